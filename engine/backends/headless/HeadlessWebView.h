#pragma once

#include "engine/services/WebView.h"

#include <string>
#include <vector>

namespace eng::headless {

class HeadlessWebViewFactory;

// A web view that loads nothing: it records what it is asked to do and writes `webview`
// events. The driver plays the page's side (finished, failed, navigation requests).
class HeadlessWebView final : public PlatformWebView {
public:
    HeadlessWebView(HeadlessWebViewFactory& factory, WebViewCallbacks callbacks);
    ~HeadlessWebView() override;
    HeadlessWebView(const HeadlessWebView&) = delete;
    HeadlessWebView& operator=(const HeadlessWebView&) = delete;

    void loadUrl(const std::string& url) override;
    void setFrame(Rect designRect) override { frame_ = designRect; }
    void setVisible(bool visible) override { visible_ = visible; }
    void setScalesPageToFit(bool fit) override { fit_ = fit; }

    const std::string& url() const { return url_; }
    Rect frame() const { return frame_; }
    bool isVisible() const { return visible_; }
    bool scalesPageToFit() const { return fit_; }
    const WebViewCallbacks& callbacks() const { return callbacks_; }

private:
    HeadlessWebViewFactory& factory_;
    WebViewCallbacks callbacks_;
    std::string url_;
    Rect frame_;
    bool visible_ = true;
    bool fit_ = false;
};

class HeadlessWebViewFactory final : public WebViewFactory {
public:
    ~HeadlessWebViewFactory() override;

    std::unique_ptr<PlatformWebView> create(WebViewCallbacks callbacks) override;

    // The most recently created view that still exists, or null.
    HeadlessWebView* liveView() const { return live_.empty() ? nullptr : live_.back(); }

    // The page's side. Each returns false (with a logged error) when no view exists.
    // A callback may destroy the view it was called on.
    bool deliverFinish(const std::string& url);
    bool deliverFail(const std::string& url);
    bool deliverNavigate(const std::string& url);

private:
    friend class HeadlessWebView;
    std::vector<HeadlessWebView*> live_;
};

} // namespace eng::headless
