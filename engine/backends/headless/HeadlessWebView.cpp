/*
 * Plays the part of a web page without loading one: views trace what the program asks of them, and
 * the factory feeds the page's answers into their callbacks. A view enters itself in the factory's
 * list when built and leaves it when destroyed, so the last entry is the newest view alive, and
 * the deliver methods address that one. The list owns nothing and each view refers back to its
 * factory, so the factory has to outlive its views.
 */
#include "engine/backends/headless/HeadlessWebView.h"

#include "engine/backends/headless/Trace.h"
#include "engine/services/Log.h"

#include <algorithm>

namespace eng::headless {

HeadlessWebView::HeadlessWebView(HeadlessWebViewFactory& factory, WebViewCallbacks callbacks)
    : factory_(factory), callbacks_(std::move(callbacks)) {
    factory_.live_.push_back(this);
    emitEvent("webview", {{"op", "create"}});
}

HeadlessWebView::~HeadlessWebView() {
    auto& live = factory_.live_;
    // Views may go in any order, so the whole list is searched. When the newest goes, the one
    // created before it becomes the live view again.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    emitEvent("webview", {{"op", "remove"}, {"url", url_}});
}

void HeadlessWebView::loadUrl(const std::string& url) {
    // Kept so that the "remove" event can name the last page asked for.
    url_ = url;
    emitEvent("webview", {{"op", "load"}, {"url", url}});
}

HeadlessWebViewFactory::~HeadlessWebViewFactory() {
    // Views that outlive their factory must not reach back into it.
    if (!live_.empty()) {
        log::error("webview: the factory went away while a view still existed");
    }
}

std::unique_ptr<PlatformWebView> HeadlessWebViewFactory::create(WebViewCallbacks callbacks) {
    return std::make_unique<HeadlessWebView>(*this, std::move(callbacks));
}

namespace {

// Hands the view through unchanged and logs when there is none, so the three deliver methods share
// one error.
HeadlessWebView* viewFor(HeadlessWebView* view, const char* what) {
    if (view == nullptr) {
        log::error(std::string("webview: ") + what + " but no web view exists");
    }
    return view;
}

} // namespace

bool HeadlessWebViewFactory::deliverFinish(const std::string& url) {
    HeadlessWebView* view = viewFor(liveView(), "a page finished loading");
    if (view == nullptr) {
        return false;
    }
    // A copy: the callback may destroy the view and with it the callbacks.
    const auto callback = view->callbacks().didFinishLoading;
    if (callback) {
        callback(url);
    }
    return true;
}

bool HeadlessWebViewFactory::deliverFail(const std::string& url) {
    HeadlessWebView* view = viewFor(liveView(), "a page failed to load");
    if (view == nullptr) {
        return false;
    }
    // Copied as in deliverFinish; once the callback has run, `view` may be gone and must not be
    // used.
    const auto callback = view->callbacks().didFailLoading;
    if (callback) {
        callback(url);
    }
    return true;
}

bool HeadlessWebViewFactory::deliverNavigate(const std::string& url) {
    HeadlessWebView* view = viewFor(liveView(), "a page asked to navigate");
    if (view == nullptr) {
        return false;
    }
    const auto callback = view->callbacks().shouldStartLoading;
    // Without a callback the navigation counts as allowed. The answer is only traced: nothing is
    // loaded here, and the event uses the argument rather than the view.
    const bool allow = callback ? callback(url) : true;
    emitEvent("webview", {{"op", "decide"}, {"url", url}, {"allow", allow}});
    return true;
}

} // namespace eng::headless
