#pragma once

#include "engine/services/WebView.h"

namespace eng::sdl {

// The desktop has no embedded browser: views are made, keep their callbacks and load
// nothing (the page shows what the screen draws around it).
class DesktopWebViewFactory final : public WebViewFactory {
public:
    std::unique_ptr<PlatformWebView> create(WebViewCallbacks callbacks) override;
};

} // namespace eng::sdl
