/*
 * Holds the latest requested address until the first setFrame or setVisible call, then takes it
 * through shouldStartLoading and the opener to a report, didOpenOutside or didFailLoading. After
 * that first call, loadUrl hands over at once. The factory gives each view a copy of its opener.
 */
#include "engine/backends/sdl/BrowserHandoffWebView.h"

#include "engine/services/Log.h"
#include "engine/services/Platform.h"
#include "engine/services/UrlOpener.h"

#include <memory>
#include <utility>

namespace eng::sdl {
namespace {

class BrowserHandoffWebView final : public PlatformWebView {
public:
    BrowserHandoffWebView(BrowserHandoffWebViewFactory::Opener opener, WebViewCallbacks callbacks)
        : opener_(std::move(opener)), callbacks_(std::move(callbacks)) {}
    ~BrowserHandoffWebView() override { *alive_ = false; }
    BrowserHandoffWebView(const BrowserHandoffWebView&) = delete;
    BrowserHandoffWebView& operator=(const BrowserHandoffWebView&) = delete;

    void loadUrl(const std::string& url) override {
        // Before the stage is reached, a second address replaces the first, so one page opens, not
        // two.
        pending_ = url;
        hasPending_ = true;
        if (onStage_) {
            handOver();
        }
    }
    void setFrame(Rect) override { reachStage(); }
    // The value is ignored: even false counts as reaching the stage.
    void setVisible(bool) override { reachStage(); }
    void setScalesPageToFit(bool) override {}

private:
    void reachStage() {
        onStage_ = true;
        if (hasPending_) {
            handOver();
        }
    }

    void handOver() {
        // Cleared before any callback runs, so that one calling setFrame does not hand the same
        // address over again.
        hasPending_ = false;
        const std::string url = std::move(pending_);
        // Copies and a liveness token: a callback may destroy this view.
        const auto alive = alive_;
        const auto shouldStart = callbacks_.shouldStartLoading;
        // An unset callback counts as consent; a refusal ends here with neither report.
        if (shouldStart && !shouldStart(url)) {
            return;
        }
        if (!*alive) {
            return;
        }
        if (opener_ && opener_(url)) {
            log::info("no embedded browser on the desktop: the page opens in the system "
                      "browser");
            // The opener runs outside code too, so the members may be read only if the view still
            // exists.
            if (*alive) {
                const auto outside = callbacks_.didOpenOutside;
                if (outside) {
                    outside(url);
                }
            }
            return;
        }
        log::error("the page could not be handed to the system browser");
        const auto failed = callbacks_.didFailLoading;
        if (failed) {
            failed(url);
        }
    }

    BrowserHandoffWebViewFactory::Opener opener_;
    WebViewCallbacks callbacks_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::string pending_;
    bool hasPending_ = false;
    bool onStage_ = false;
};

} // namespace

BrowserHandoffWebViewFactory::BrowserHandoffWebViewFactory()
    : BrowserHandoffWebViewFactory([](const std::string& url) {
          // Looked up at each call, so an opener installed after the factory was made is still
          // used. A null one gives false, which leads to didFailLoading.
          auto& opener = platform().urlOpener;
          return opener && opener->open(url);
      }) {}

BrowserHandoffWebViewFactory::BrowserHandoffWebViewFactory(Opener opener)
    : opener_(std::move(opener)) {}

std::unique_ptr<PlatformWebView> BrowserHandoffWebViewFactory::create(WebViewCallbacks callbacks) {
    return std::make_unique<BrowserHandoffWebView>(opener_, std::move(callbacks));
}

} // namespace eng::sdl
