#pragma once

#include "engine/base/Geometry.h"

namespace eng {

// What every runner's frame loop shares, whatever the platform: the step clamp, the
// finger's state, window pixels to design points and the frame's upload budget. A runner
// keeps only its platform's event pump and timing, and calls these.
class FrameLoop {
public:
    // Seconds; a stall does not jump the story ahead.
    static constexpr double kLongestStep = 0.25;
    // Of a frame's spare time, at most this much goes to copying pictures to the GPU.
    static constexpr double kUploadShare = 0.006;

    // ---- the finger: window pixels from the top-left, in a window of `window` pixels ----
    void fingerDown(Vec2 pixel, Size window);
    void fingerMoved(Vec2 pixel, Size window);
    void fingerUp(Vec2 pixel, Size window);
    // The system took the finger away (the window lost the focus, the page was hidden).
    void fingerCancelled();
    bool fingerIsDown() const { return fingerDown_; }
    // Window pixels to design points (exact fit).
    static Vec2 toDesign(Vec2 pixel, Size window);

    // ---- a frame ----
    // Starts the step clock at `now` (seconds): the launch, a return from the background.
    void restartClock(double now) { last_ = now; }
    // The step from the last frame to `now`, at most kLongestStep.
    double step(double now);
    // Sound, then, unless the loop is stopped or the program has ended, a tick of `dt`.
    // True when the frame is to be drawn.
    static bool update(double dt);
    static void draw();
    // Pictures to the GPU within the frame's spare time (at most kUploadShare).
    static void upload(double spareSeconds);

private:
    bool fingerDown_ = false;
    Vec2 lastFinger_;
    double last_ = 0;
};

} // namespace eng
