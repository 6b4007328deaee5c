#include "engine/core/WebView.h"

#include "engine/core/Director.h"
#include "engine/services/Platform.h"

namespace eng {

namespace {
const char* const kSyncKey = "webview.sync";
}

std::unique_ptr<WebView> WebView::create() {
    return std::make_unique<WebView>();
}

WebView::WebView() {
    setAnchorPoint({0.5f, 0.5f});
    if (WebViewFactory* factory = platform().webViews.get()) {
        WebViewCallbacks callbacks;
        // The platform view is owned by this node and goes with it, so `this` outlives it.
        // Each forwards a copy of the node's handler: the handler may remove this node
        // (and with it the platform view), which then goes at once.
        callbacks.shouldStartLoading = [this](const std::string& url) {
            auto fn = onShouldStartLoading;
            return fn ? fn(this, url) : true;
        };
        callbacks.didFinishLoading = [this](const std::string& url) {
            if (auto fn = onDidFinishLoading) {
                fn(this, url);
            }
        };
        callbacks.didFailLoading = [this](const std::string& url) {
            if (auto fn = onDidFailLoading) {
                fn(this, url);
            }
        };
        callbacks.didOpenOutside = [this](const std::string& url) {
            if (auto fn = onDidOpenOutside) {
                fn(this, url);
            }
        };
        view_ = factory->create(std::move(callbacks));
    }
}

WebView::~WebView() {
    view_.reset();
}

void WebView::loadURL(const std::string& url) {
    url_ = url;
    if (view_) {
        view_->loadUrl(url);
    }
}

void WebView::setScalesPageToFit(bool fit) {
    if (view_) {
        view_->setScalesPageToFit(fit);
    }
}

void WebView::onEnter() {
    // The platform view may report at once (a web view that hands its page over reports
    // when it reaches the stage), and the report may remove this node: it then stays
    // until this ends.
    Director::Guard guard(Director::instance());
    Node::onEnter();
    syncFrame();
    schedule([this](float) { syncFrame(); }, 0, kSyncKey);
}

void WebView::onExit() {
    Director::Guard guard(Director::instance());
    Node::onExit();
    if (view_ && lastShown_ != 0) {
        view_->setVisible(false);
        lastShown_ = 0;
    }
}

void WebView::syncFrame() {
    if (!view_) {
        return;
    }
    Director::Guard guard(Director::instance()); // as in onEnter
    const Rect frame = worldBoundingBox();
    if (!(frame == lastFrame_)) {
        lastFrame_ = frame;
        view_->setFrame(frame);
    }
    const int shown = isDrawn() ? 1 : 0;
    if (shown != lastShown_) {
        lastShown_ = shown;
        view_->setVisible(shown == 1);
    }
}

} // namespace eng
