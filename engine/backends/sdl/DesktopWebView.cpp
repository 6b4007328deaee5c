/*
 * Stands in for a web view by logging each address it is asked to load and ignoring frame,
 * visibility and scaling.
 */
#include "engine/backends/sdl/DesktopWebView.h"

#include "engine/services/Log.h"

namespace eng::sdl {
namespace {

class DesktopWebView final : public PlatformWebView {
public:
    explicit DesktopWebView(WebViewCallbacks callbacks) : callbacks_(std::move(callbacks)) {}

    void loadUrl(const std::string& url) override {
        log::info("no embedded web view on the desktop: " + url + " is not shown");
    }
    void setFrame(Rect) override {}
    void setVisible(bool) override {}
    void setScalesPageToFit(bool) override {}

private:
    // Held but not called here: loadUrl returns without a finished or failed report, so nothing
    // may wait for one.
    WebViewCallbacks callbacks_;
};

} // namespace

std::unique_ptr<PlatformWebView> DesktopWebViewFactory::create(WebViewCallbacks callbacks) {
    return std::make_unique<DesktopWebView>(std::move(callbacks));
}

} // namespace eng::sdl
