/*
 * Each view is known by two numbers: the handle that the page sends back with its reports, and the
 * page's own number that goes into the calls to it. A requested address waits in pending_ until
 * setFrame() or setVisible() has put the view on stage; start() then asks the screen's handler and
 * hands the address to the page. Reports come the other way, through the factory's deliver(),
 * which looks the handle up among the live views.
 */
#include "engine/backends/web/FrameWebView.h"

#include "engine/backends/web/BrowserCalls.h"
#include "engine/backends/web/Trace.h"
#include "engine/core/Director.h"
#include "engine/services/Log.h"

#include <map>
#include <memory>

namespace eng::web {
namespace {

class FrameWebView;

// Pointers without ownership: the constructor adds a view and the destructor takes it out, so an
// entry does not outlive its view.
std::map<int, FrameWebView*>& liveViews() {
    static std::map<int, FrameWebView*> views;
    return views;
}

int nextHandle() {
    // Counts from 1 and does not reuse a number, so a late report for a removed view cannot reach
    // a newer one.
    static int handle = 0;
    return ++handle;
}

class FrameWebView final : public PlatformWebView {
public:
    explicit FrameWebView(WebViewCallbacks callbacks)
        : callbacks_(std::move(callbacks)), handle_(nextHandle()) {
        liveViews()[handle_] = this;
        view_ = pb_webview_create(handle_);
        emit("webview", TraceFields().str("op", "create"));
    }
    ~FrameWebView() override {
        *alive_ = false;
        liveViews().erase(handle_);
        pb_webview_destroy(view_);
        emit("webview", TraceFields().str("op", "remove").str("url", url_));
    }
    FrameWebView(const FrameWebView&) = delete;
    FrameWebView& operator=(const FrameWebView&) = delete;

    void loadUrl(const std::string& url) override {
        url_ = url;
        emit("webview", TraceFields().str("op", "load").str("url", url));
        pending_ = url;
        hasPending_ = true;
        if (onStage_) {
            start();
        }
    }
    void setFrame(Rect r) override {
        const Size design = Director::instance().designSize();
        pb_webview_frame(view_, r.x, r.y, r.width, r.height, design.width, design.height);
        reachStage();
    }
    void setVisible(bool visible) override {
        pb_webview_visible(view_, visible ? 1 : 0);
        reachStage();
    }
    void setScalesPageToFit(bool) override {} // a page scales itself by its viewport

    int deliver(int kind, const std::string& url) {
        // Copies: a handler may destroy this view.
        if (kind == 0) {
            if (const auto done = callbacks_.didFinishLoading) {
                done(url);
            }
            return 1;
        }
        if (kind == 1) {
            if (const auto failed = callbacks_.didFailLoading) {
                failed(url);
            }
            return 1;
        }
        // Taken before the handler runs: if the handler destroys the view, the shared flag lives
        // on in this copy and reads false, and url_ is left alone.
        const auto alive = alive_;
        const auto ask = callbacks_.shouldStartLoading;
        const bool allow = ask ? ask(url) : true;
        emit("webview", TraceFields().str("op", "decide").str("url", url).boolean("allow", allow));
        if (allow && *alive) {
            url_ = url;
        }
        return allow ? 1 : 0;
    }

private:
    void reachStage() {
        onStage_ = true;
        if (hasPending_) {
            start();
        }
    }

    void start() {
        // Cleared before the handler is asked, so that a setFrame() or setVisible() call made from
        // it does not start this load a second time.
        hasPending_ = false;
        const std::string url = std::move(pending_);
        const auto alive = alive_;
        const auto ask = callbacks_.shouldStartLoading;
        if (ask && !ask(url)) {
            return;
        }
        if (*alive) {
            pb_webview_load(view_, url.c_str());
        }
    }

    WebViewCallbacks callbacks_;
    int handle_;
    int view_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::string url_;
    std::string pending_;
    bool hasPending_ = false;
    bool onStage_ = false;
};

} // namespace

std::unique_ptr<PlatformWebView> FrameWebViewFactory::create(WebViewCallbacks callbacks) {
    return std::make_unique<FrameWebView>(std::move(callbacks));
}

int FrameWebViewFactory::deliver(int handle, int kind, const std::string& url) {
    const auto it = liveViews().find(handle);
    if (it == liveViews().end()) {
        return 0; // the view went away meanwhile
    }
    Director::Guard guard(Director::instance());
    return it->second->deliver(kind, url);
}

} // namespace eng::web
