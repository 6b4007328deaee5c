#pragma once

#include "engine/services/WebView.h"

#include <string>

namespace eng::web {

// The embedded web view as a real <iframe> over the canvas, at the view's frame. The
// view asks the screen before a page loads (when it is first on stage, so that the
// screen has set its handlers by then) and reports the page as loaded when the frame's
// load event comes, or as failed when the address cannot be reached.
//
// What the browser keeps from a page about a frame of another site: where its links
// go, its navigations and their addresses, and whether what it shows is the page or an
// error page (the load event comes for both). So only the first load is reported, a
// failure is found by asking for the address directly (a network error, the page being
// offline) or by a load that never comes, and a link followed inside a catalogue of
// another site stays inside the frame, or opens a new tab where the link asks for one.
// A page of the book's own site is seen whole: its link clicks are asked about first.
// The `webview` events of the page's trace are those of the headless driver.
class FrameWebViewFactory final : public WebViewFactory {
public:
    std::unique_ptr<PlatformWebView> create(WebViewCallbacks callbacks) override;

    // The page reports on a view: 0 loaded, 1 failed, 2 asks whether it may navigate.
    // Returns the answer for 2 (1 for the others).
    static int deliver(int handle, int kind, const std::string& url);
};

} // namespace eng::web
