#pragma once

#include "engine/backends/sdl/FrameLog.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/backends/sdl/SdlHandles.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/backends/sdl/WindowScript.h"
#include "engine/core/FrameLoop.h"

#include <memory>

namespace eng {
class Director;
}

namespace eng::sdl {

class EmbeddedWebViews;

// The desktop frame loop: window events to the director and the application, then a
// tick and a frame at the director's animation interval; in the time left over, the
// pictures decoded ahead go to the GPU.
class DesktopRunner {
public:
    DesktopRunner(Application& app, Platform& platform, const DesktopOptions& options);
    ~DesktopRunner();
    DesktopRunner(const DesktopRunner&) = delete;
    DesktopRunner& operator=(const DesktopRunner&) = delete;

    int run();

private:
    bool open();
    void installServices(SDL_Window* window);
    // False once the window was closed.
    bool handle(const SDL_Event& e);
    void handleWindow(const SDL_WindowEvent& e);
    void enterBackground();
    void enterForeground();
    Size windowSize() const;
    // A mouse position in whole window pixels, taken at the centre of the pixel.
    static Vec2 pixelCentre(int x, int y);
    void toggleFullscreen();

    Application& app_;
    Platform& platform_;
    DesktopOptions options_;
    bool videoUp_ = false;
    WindowPtr window_;
    SdlRenderer* renderer_ = nullptr;      // owned by the platform
    EmbeddedWebViews* webViews_ = nullptr; // owned by the platform; null: pages go outside
    bool inBackground_ = false;
    FrameLoop loop_;
    std::unique_ptr<WindowScript> script_;
    std::unique_ptr<FrameLog> frameLog_;
};

} // namespace eng::sdl
