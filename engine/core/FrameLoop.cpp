/*
 * Turns a runner's window events and clock readings into calls on the shared Director. The down
 * flag filters finger events, so moves and releases without a press go nowhere. Each frame, step's
 * result feeds update, whose answer decides whether to draw.
 */
#include "engine/core/FrameLoop.h"

#include "engine/core/CanvasMapping.h"
#include "engine/core/Director.h"
#include "engine/services/Platform.h"

#include <algorithm>

namespace eng {

Vec2 FrameLoop::toDesign(Vec2 pixel, Size window) {
    // A 0 x 0 window counts as 1 x 1, keeping zero sides out of the mapping.
    const CanvasMapping m{Director::instance().designSize(),
                          {std::max(1.0f, window.width), std::max(1.0f, window.height)}};
    return m.toDesign(pixel);
}

void FrameLoop::fingerDown(Vec2 pixel, Size window) {
    if (fingerDown_) {
        return;
    }
    fingerDown_ = true;
    lastFinger_ = toDesign(pixel, window);
    Director::instance().dispatchTouchBegan(lastFinger_);
}

void FrameLoop::fingerMoved(Vec2 pixel, Size window) {
    if (!fingerDown_) {
        return;
    }
    lastFinger_ = toDesign(pixel, window);
    Director::instance().dispatchTouchMoved(lastFinger_);
}

void FrameLoop::fingerUp(Vec2 pixel, Size window) {
    if (!fingerDown_) {
        return;
    }
    fingerDown_ = false;
    Director::instance().dispatchTouchEnded(toDesign(pixel, window));
}

void FrameLoop::fingerCancelled() {
    if (!fingerDown_) {
        return;
    }
    fingerDown_ = false;
    // No position comes with a cancel, so the last one seen stands in.
    Director::instance().dispatchTouchCancelled(lastFinger_);
}

double FrameLoop::step(double now) {
    // From 7.0 to 10.0 gives 0.25, the rest being dropped; a clock running backwards gives 0.
    const double dt = std::clamp(now - last_, 0.0, kLongestStep);
    last_ = now;
    return dt;
}

bool FrameLoop::update(double dt) {
    // Ahead of the early return, so sound advances even while the loop is stopped.
    if (auto& audio = platform().audio) {
        audio->update(dt);
    }
    Director& d = Director::instance();
    if (d.hasEnded() || !d.isAnimating()) {
        return false;
    }
    d.tick(dt);
    // Asked again because the tick itself may end the program.
    return !d.hasEnded();
}

void FrameLoop::draw() {
    Director::instance().draw();
}

void FrameLoop::upload(double spareSeconds) {
    Director::instance().pictures().upload(std::min(kUploadShare, spareSeconds));
}

} // namespace eng
