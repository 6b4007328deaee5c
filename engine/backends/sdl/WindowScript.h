#pragma once

#include "engine/backends/sdl/SdlBackend.h"

#include <SDL.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace eng::sdl {

// `--script FILE` in the window: the steps played as real input. Touches and the back
// key go through SDL's event queue as a person's mouse and keyboard would, waits take
// real time, background and foreground are the window losing and gaining the focus, a
// screenshot saves the next frame drawn, and quit (or the end) closes the window; what
// only a headless run can obey is skipped with a note in the log.
class WindowScript {
public:
    explicit WindowScript(std::vector<ScriptStep> steps);

    // Posts to the window the events due by `now` (seconds since the script started).
    void post(double now, SDL_Window* window);
    // The file that the frame just drawn goes into, once a screenshot is due.
    std::optional<std::string> takeScreenshot();
    // Every step has run, a last wait included, at `now`.
    bool finished(double now) const {
        return next_ >= steps_.size() && !dragging_ && screenshots_.empty() && now >= at_;
    }

private:
    void run(const ScriptStep& step, SDL_Window* window);
    static void mouse(Uint32 type, Vec2 design, SDL_Window* window);
    static void key(SDL_Window* window);

    std::vector<ScriptStep> steps_;
    std::size_t next_ = 0;
    double at_ = 0; // the script's clock: when the next step is due
    bool dragging_ = false;
    Vec2 dragFrom_, dragTo_;
    double dragSeconds_ = 0;
    std::vector<std::string> screenshots_;
};

} // namespace eng::sdl
