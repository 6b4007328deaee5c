#pragma once

#include "engine/base/Geometry.h"
#include "engine/core/Action.h"
#include "engine/core/Animation.h"

#include <functional>
#include <utility>
#include <vector>

// The action set. Durations are seconds; relative actions (…By) are relative to the
// node's state when the action starts, and concurrent relative moves add up.
namespace eng {

FinitePtr moveTo(double d, Vec2 to);
FinitePtr moveBy(double d, Vec2 delta);
FinitePtr scaleTo(double d, float s);
FinitePtr scaleTo(double d, float sx, float sy);
FinitePtr scaleBy(double d, float s);
FinitePtr scaleBy(double d, float sx, float sy);
// Degrees, positive clockwise; rotateTo turns the short way round.
FinitePtr rotateTo(double d, float degrees);
FinitePtr rotateBy(double d, float degrees);
FinitePtr fadeIn(double d);
FinitePtr fadeOut(double d);
FinitePtr fadeTo(double d, std::uint8_t opacity);
FinitePtr tintTo(double d, Color3B color);
// `jumps` arcs of the given height (a negative height dips below the path).
FinitePtr jumpTo(double d, Vec2 to, float height, int jumps);
FinitePtr jumpBy(double d, Vec2 delta, float height, int jumps);
FinitePtr delay(double d);
// Frame animation on a sprite.
FinitePtr animate(const Animation& animation);

// Instant actions.
FinitePtr call(std::function<void()> fn);
FinitePtr show();
FinitePtr hide();
FinitePtr place(Vec2 p);
FinitePtr flipX(bool flip);
FinitePtr removeSelf();

// Composites. Each step starts when the one before ends, in the same frame: the time
// left over by one step goes to the next.
FinitePtr seq(std::vector<FinitePtr> steps);
FinitePtr spawn(std::vector<FinitePtr> parts);
FinitePtr repeat(FinitePtr action, int times);
ActionPtr repeatForever(FinitePtr action);

template <class... A> FinitePtr seq(FinitePtr first, A&&... rest) {
    std::vector<FinitePtr> v;
    v.reserve(1 + sizeof...(rest));
    v.push_back(std::move(first));
    (v.push_back(std::forward<A>(rest)), ...);
    return seq(std::move(v));
}
template <class... A> FinitePtr spawn(FinitePtr first, A&&... rest) {
    std::vector<FinitePtr> v;
    v.reserve(1 + sizeof...(rest));
    v.push_back(std::move(first));
    (v.push_back(std::forward<A>(rest)), ...);
    return spawn(std::move(v));
}

// Eases: remap the progress of one finite action.
FinitePtr easeIn(FinitePtr a, float rate);
FinitePtr easeOut(FinitePtr a, float rate);
FinitePtr easeInOut(FinitePtr a, float rate);
FinitePtr sineIn(FinitePtr a);
FinitePtr sineOut(FinitePtr a);
FinitePtr sineInOut(FinitePtr a);
FinitePtr backIn(FinitePtr a);
FinitePtr backOut(FinitePtr a);
FinitePtr bounceIn(FinitePtr a);
FinitePtr bounceOut(FinitePtr a);
FinitePtr elasticIn(FinitePtr a, float period = 0.3f);
FinitePtr elasticOut(FinitePtr a, float period = 0.3f);
// Any curve with f(0) = 0 and f(1) = 1.
FinitePtr ease(FinitePtr a, std::function<float(float)> curve);

// The curves themselves, t in [0, 1].
namespace curves {
float easeIn(float t, float rate);
float easeOut(float t, float rate);
float easeInOut(float t, float rate);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float backIn(float t);
float backOut(float t);
float bounceOut(float t);
float bounceIn(float t);
float elasticIn(float t, float period);
float elasticOut(float t, float period);
} // namespace curves

} // namespace eng
