#pragma once

#include "engine/base/Geometry.h"

#include <functional>
#include <memory>
#include <string>

namespace eng {

struct WebViewCallbacks {
    // Asked before any address loads; false keeps it from loading.
    std::function<bool(const std::string& url)> shouldStartLoading;
    std::function<void(const std::string& url)> didFinishLoading;
    std::function<void(const std::string& url)> didFailLoading;
    // The view cannot show pages itself and handed this address to the system browser.
    std::function<void(const std::string& url)> didOpenOutside;
};

// The platform's embedded web view, owned by the engine's WebView node.
class PlatformWebView {
public:
    virtual ~PlatformWebView() = default;
    virtual void loadUrl(const std::string& url) = 0;
    virtual void setFrame(Rect designRect) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void setScalesPageToFit(bool fit) = 0;
};

class WebViewFactory {
public:
    virtual ~WebViewFactory() = default;
    // The callbacks object outlives nothing: the view drops it when destroyed.
    virtual std::unique_ptr<PlatformWebView> create(WebViewCallbacks callbacks) = 0;
};

} // namespace eng
