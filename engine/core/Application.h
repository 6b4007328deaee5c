#pragma once

namespace eng {

// Attributes of the rendering surface, handed to the engine before it makes one.
struct SurfaceAttributes {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 8;
    int depth = 24;
    int stencil = 8;
};

// The program's application object; the backend calls it over a run.
class Application {
public:
    virtual ~Application() = default;

    // Before the surface is made.
    virtual SurfaceAttributes surfaceAttributes() { return {}; }
    // The launch has finished: configure the director and run the first scene.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

} // namespace eng
