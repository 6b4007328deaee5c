/*
 * Composes engine actions into the movements that pages reuse; each call returns a new action for
 * the caller to run.
 */
#include "story/PageActions.h"

#include <vector>

namespace story {

eng::FinitePtr jumpInPlace(double duration, float height, int jumps) {
    return eng::jumpBy(duration, {0, 0}, height, jumps);
}

eng::FinitePtr rotations(double each, std::initializer_list<float> angles) {
    std::vector<eng::FinitePtr> steps;
    for (float angle : angles) {
        // Turns are relative, so the angles must add up to 0 for the sprite to end as it began.
        steps.push_back(eng::rotateBy(each, angle));
    }
    return eng::seq(std::move(steps));
}

eng::FinitePtr frames(const Sheet& sheet, std::initializer_list<int> order, float delay,
                      int loops) {
    eng::Animation animation;
    for (int n : order) {
        animation.frames.push_back(sheet.frame(n));
    }
    animation.delayPerFrame = delay;
    animation.loops = loops;
    // Keeps the last frame showing, so an order should end on the resting frame.
    animation.restoreOriginalFrame = false;
    return eng::animate(animation);
}

eng::FinitePtr figurePulse() {
    using eng::scaleTo;
    // The scales are absolute, so the figure ends at 0.5 whatever its size before.
    return eng::seq(scaleTo(0.5, 0.7f), scaleTo(0.2, 0.3f), scaleTo(0.2, 0.6f), scaleTo(0.1, 0.4f),
                    scaleTo(0.1, 0.5f));
}

eng::FinitePtr buttonPress() {
    using eng::scaleTo;
    return eng::seq(scaleTo(0.15, 1.3f), scaleTo(0.1, 0.5f), scaleTo(0.1, 1.0f),
                    scaleTo(0.075, 0.7f), scaleTo(0.075, 1.0f));
}

} // namespace story
