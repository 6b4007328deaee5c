/*
 * Plays a list of steps against a window by pushing SDL events. Each call of post runs the steps
 * that are due and stops at the first that is not; waits and drags move the script's clock by
 * their planned length, not by the time of the call, so late frames do not add up. Screenshots are
 * only queued here, and the script does not count as finished until takeScreenshot has emptied
 * that queue.
 */
#include "engine/backends/sdl/WindowScript.h"

#include "engine/core/CanvasMapping.h"
#include "engine/core/Director.h"
#include "engine/services/Log.h"

#include <algorithm>
#include <cmath>

namespace eng::sdl {

using Kind = ScriptStep::Kind;

WindowScript::WindowScript(std::vector<ScriptStep> steps) : steps_(std::move(steps)) {}

void WindowScript::mouse(Uint32 type, Vec2 design, SDL_Window* window) {
    int w = 1, h = 1;
    SDL_GetWindowSize(window, &w, &h);
    const CanvasMapping m{Director::instance().designSize(),
                          {static_cast<float>(w), static_cast<float>(h)}};
    const Vec2 p = m.toOutput(design);
    // The last valid column is w - 1: in a window 800 wide, a point mapped to 800 becomes 799. The
    // inner max keeps the upper bound from falling below the lower one, which std::clamp does not
    // allow.
    const int x = std::clamp(static_cast<int>(std::floor(p.x)), 0, std::max(0, w - 1));
    const int y = std::clamp(static_cast<int>(std::floor(p.y)), 0, std::max(0, h - 1));
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = SDL_GetWindowID(window);
        // Motion is reported with the left button held, so it reads as a drag rather than a hover.
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.windowID = SDL_GetWindowID(window);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

void WindowScript::key(SDL_Window* window) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = SDL_GetWindowID(window);
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = SDLK_ESCAPE;
        e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        SDL_PushEvent(&e);
    }
}

void WindowScript::run(const ScriptStep& step, SDL_Window* window) {
    switch (step.kind) {
    case Kind::Wait:
        at_ += step.seconds;
        break;
    case Kind::Down:
        mouse(SDL_MOUSEBUTTONDOWN, step.at, window);
        break;
    case Kind::Move:
        mouse(SDL_MOUSEMOTION, step.at, window);
        break;
    case Kind::Up:
        mouse(SDL_MOUSEBUTTONUP, step.at, window);
        break;
    case Kind::Drag:
        // Only the press happens here. The clock stays at the drag's start, from which post works
        // out the moves, and post also sends the release.
        mouse(SDL_MOUSEBUTTONDOWN, step.at, window);
        dragging_ = true;
        dragFrom_ = step.at;
        dragTo_ = step.to;
        dragSeconds_ = step.seconds;
        break;
    case Kind::BackKey:
        key(window);
        break;
    case Kind::Background:
    case Kind::Foreground: {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window);
        e.window.event = step.kind == Kind::Background ? SDL_WINDOWEVENT_FOCUS_LOST
                                                       : SDL_WINDOWEVENT_FOCUS_GAINED;
        SDL_PushEvent(&e);
        break;
    }
    case Kind::Screenshot:
        screenshots_.push_back(step.file);
        break;
    case Kind::Quit: {
        SDL_Event e{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
        next_ = steps_.size(); // nothing after it runs
        break;
    }
    case Kind::Skipped:
        log::info("window script: line " + std::to_string(step.line) + ": " + step.file +
                  " runs only headless; skipped");
        break;
    }
}

void WindowScript::post(double now, SDL_Window* window) {
    while (true) {
        if (dragging_) {
            // One move per frame along the way, then the finger lifts at the end.
            const double k = dragSeconds_ > 0 ? std::min(1.0, (now - at_) / dragSeconds_) : 1.0;
            mouse(SDL_MOUSEMOTION, dragFrom_ + (dragTo_ - dragFrom_) * static_cast<float>(k),
                  window);
            // Later steps wait until the drag has ended, even those without a wait before them.
            if (k < 1.0) {
                return;
            }
            mouse(SDL_MOUSEBUTTONUP, dragTo_, window);
            dragging_ = false;
            // After a wait of 0.5 and a drag of 2 seconds the clock reads 2.5, even if this call
            // comes at 2.52.
            at_ += dragSeconds_;
        }
        if (next_ >= steps_.size() || at_ > now) {
            return;
        }
        // The index moves on before the step runs, so the end position that Quit sets is not
        // changed afterwards.
        run(steps_[next_++], window);
    }
}

// Hands out one name per call, oldest first, so queued screenshots keep the script's order.
std::optional<std::string> WindowScript::takeScreenshot() {
    if (screenshots_.empty()) {
        return std::nullopt;
    }
    std::string file = std::move(screenshots_.front());
    screenshots_.erase(screenshots_.begin());
    return file;
}

} // namespace eng::sdl
