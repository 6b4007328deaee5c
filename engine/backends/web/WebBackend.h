#pragma once

// What the page's start-up needs from the web backend.
#include "engine/core/Application.h"
#include "engine/services/HostChannel.h"
#include "engine/services/Platform.h"

#include <functional>
#include <string>
#include <vector>

namespace eng::web {

struct WebOptions {
    std::string assetRoot = "/assets"; // in the program's file system
    std::string canvas = "#canvas";    // the canvas the book draws on
    std::string storeKey;              // the settings' local-storage key: the program names it
};

// Analytics reports go to the browser console and the page's trace; host operations go
// to the trace and then to `action`, which does them in the browser.
class PageHostChannel final : public HostChannel {
public:
    using Action = std::function<void(const std::string& op, const std::vector<std::string>& args)>;
    explicit PageHostChannel(Action action) : action_(std::move(action)) {}
    void analytics(const std::string& op, const std::vector<std::string>& args) override;
    void host(const std::string& op, const std::vector<std::string>& args) override;

private:
    Action action_;
};

// Makes the WebGL context on the canvas and every service of the page: Web Audio, the
// store in local storage, the <iframe> web view, new tabs for addresses, a message box
// drawn by the page. A service already installed is kept. Log lines go to the browser
// console and errors also to the page's trace. The page is told that the book is ready
// to start, or, with a logged error and false, that the canvas gives no WebGL.
bool installServices(Platform& platform, const WebOptions& options);

// Launches the application (its first screen starts now) and runs its frames on the
// browser's animation frames; the pointer, Escape and Backspace, the browser's back and
// the page being hidden or shown reach it from now on. When the program ends itself the
// page shows its goodbye. Returns at once.
void run(Application& app, Platform& platform, const WebOptions& options);

} // namespace eng::web
