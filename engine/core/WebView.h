#pragma once

#include "engine/core/Node.h"
#include "engine/services/WebView.h"

#include <functional>
#include <memory>
#include <string>

namespace eng {

// The embedded web view as a node: it owns a platform view (none when the platform has
// no web views, then it does nothing) whose frame follows the node's bounding box and
// which is shown while the node is drawn. Removing the node removes the view.
class WebView : public Node {
public:
    static std::unique_ptr<WebView> create();
    WebView();
    ~WebView() override;
    const char* typeName() const override { return "WebView"; }

    void loadURL(const std::string& url);
    const std::string& url() const { return url_; }
    void setScalesPageToFit(bool fit);

    // Asked before an address loads; without a callback every address loads.
    std::function<bool(WebView* view, const std::string& url)> onShouldStartLoading;
    std::function<void(WebView* view, const std::string& url)> onDidFinishLoading;
    std::function<void(WebView* view, const std::string& url)> onDidFailLoading;
    // The platform could not show the page and opened it in the system browser instead.
    std::function<void(WebView* view, const std::string& url)> onDidOpenOutside;

    PlatformWebView* platformView() const { return view_.get(); }

    void onEnter() override;
    void onExit() override;

private:
    void syncFrame();

    std::unique_ptr<PlatformWebView> view_;
    std::string url_;
    Rect lastFrame_{-1, -1, -1, -1};
    int lastShown_ = -1;
};

} // namespace eng
