#pragma once

#include "engine/services/WebView.h"

#include <functional>
#include <string>

namespace eng::sdl {

// Where a desktop window cannot embed a browser (a build without WebKitGTK, a window
// that is not on X11), a web view hands the page it is asked to load to the system
// browser instead: the page is asked first whether the address may load, then the
// address goes to the opener, and the view reports that the page opened outside. When
// the opener refuses it or cannot start the browser, the view reports that the page
// failed to load. It never reports a page as loaded, because nothing is shown inside
// the window.
//
// Reports wait until the view is on stage (its first frame), so that the screen that
// made it has set its callbacks by then.
class BrowserHandoffWebViewFactory final : public WebViewFactory {
public:
    // Hands an address outside; false when it could not.
    using Opener = std::function<bool(const std::string& url)>;

    // The platform's URL opener.
    BrowserHandoffWebViewFactory();
    explicit BrowserHandoffWebViewFactory(Opener opener);

    std::unique_ptr<PlatformWebView> create(WebViewCallbacks callbacks) override;

private:
    Opener opener_;
};

} // namespace eng::sdl
