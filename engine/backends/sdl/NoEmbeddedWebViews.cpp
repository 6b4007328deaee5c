// A build without WebKitGTK: pages cannot be embedded, the desktop hands them to the
// system browser (BrowserHandoffWebView).
#include "engine/backends/sdl/EmbeddedWebViews.h"

#include "engine/services/Log.h"

namespace eng::sdl {

std::unique_ptr<EmbeddedWebViews> EmbeddedWebViews::forWindow(SDL_Window*, BackKey) {
    log::info("built without WebKitGTK: web pages open in the system browser");
    return nullptr;
}

bool EmbeddedWebViews::built() {
    return false;
}

} // namespace eng::sdl
