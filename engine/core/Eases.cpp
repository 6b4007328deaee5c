/*
 * Bends the time line of a finite action. Each public function wraps its argument in an Ease,
 * which sends the time fraction it receives through a curve and passes the result to the inner
 * action's update. Start and stop are forwarded, so the inner action runs along with its wrapper.
 * The built-in curves lead from 0 to 1, but the back and elastic ones leave that range on the way,
 * so inner actions must cope with fractions below 0 and above 1.
 */
#include "engine/core/Actions.h"
#include "engine/core/Node.h"
#include "engine/services/Log.h"

#include <cmath>
#include <numbers>

namespace eng {

namespace curves {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;

float easeIn(float t, float rate) {
    return std::pow(t, rate);
}
// The inverse of easeIn at the same rate, not its mirror image: at rate 2, t = 0.5 gives about
// 0.71 here and 0.25 there. The rate must not be 0.
float easeOut(float t, float rate) {
    return std::pow(t, 1.0f / rate);
}
float easeInOut(float t, float rate) {
    // Each half of the time covers half the way, the second half being the first turned around: at
    // rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    t *= 2;
    if (t < 1) {
        return 0.5f * std::pow(t, rate);
    }
    return 1.0f - 0.5f * std::pow(2 - t, rate);
}
float sineIn(float t) {
    return 1.0f - std::cos(t * kPi / 2);
}
float sineOut(float t) {
    return std::sin(t * kPi / 2);
}
float sineInOut(float t) {
    return -0.5f * (std::cos(kPi * t) - 1);
}
float backIn(float t) {
    // Negative until t reaches about 0.63, so the action first backs away from its goal: t = 0.5
    // gives about -0.088.
    return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}
float backOut(float t) {
    // The backIn shape turned around: it runs past the goal and returns, so t = 0.5 gives about
    // 1.088.
    t -= 1;
    return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}
float bounceOut(float t) {
    // Four parabolas with the same steepness that meet at 1. The later ones dip to 0.75, 0.9375
    // and 0.984375, each a shallower bounce: t = 0.5 falls in the second and gives about 0.766.
    if (t < 1 / 2.75f) {
        return 7.5625f * t * t;
    }
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
float bounceIn(float t) {
    return 1.0f - bounceOut(1.0f - t);
}
float elasticOut(float t, float period) {
    // The decaying wave has not quite died out at t = 1, so the ends are returned exactly. The
    // period must not be 0.
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0.0f : 1.0f;
    }
    // A quarter period of shift puts the sine at -1 for t = 0, which makes the curve start at 0.
    const float s = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * kPi * 2 / period) + 1;
}
float elasticIn(float t, float period) {
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0.0f : 1.0f;
    }
    const float s = period / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * kPi * 2 / period);
}

} // namespace curves

namespace {

enum class Curve {
    In,
    Out,
    InOut,
    SineIn,
    SineOut,
    SineInOut,
    BackIn,
    BackOut,
    BounceIn,
    BounceOut,
    ElasticIn,
    ElasticOut,
    Custom
};

// `p` is the rate for In, Out and InOut and the period for the elastic curves; the others ignore
// it.
float apply(Curve c, float t, float p, const std::function<float(float)>& custom) {
    switch (c) {
    case Curve::In:
        return curves::easeIn(t, p);
    case Curve::Out:
        return curves::easeOut(t, p);
    case Curve::InOut:
        return curves::easeInOut(t, p);
    case Curve::SineIn:
        return curves::sineIn(t);
    case Curve::SineOut:
        return curves::sineOut(t);
    case Curve::SineInOut:
        return curves::sineInOut(t);
    case Curve::BackIn:
        return curves::backIn(t);
    case Curve::BackOut:
        return curves::backOut(t);
    case Curve::BounceIn:
        return curves::bounceIn(t);
    case Curve::BounceOut:
        return curves::bounceOut(t);
    case Curve::ElasticIn:
        return curves::elasticIn(t, p);
    case Curve::ElasticOut:
        return curves::elasticOut(t, p);
    case Curve::Custom:
        // An empty function leaves the time line linear.
        return custom ? custom(t) : t;
    }
    return t;
}

// Runs its inner action on a remapped time line of the same length.
class Ease final : public FiniteAction {
public:
    // The base class is initialised first, so the duration is read before `inner` is moved from.
    // `inner` must not be null.
    Ease(FinitePtr inner, Curve curve, float param, std::function<float(float)> custom = {})
        : FiniteAction(inner->duration()), inner_(std::move(inner)), curve_(curve), param_(param),
          custom_(std::move(custom)) {
        inner_->owner = this;
    }
    ActionPtr clone() const override {
        return std::make_unique<Ease>(inner_->cloneFinite(), curve_, param_, custom_);
    }
    void start(Node* target) override {
        FiniteAction::start(target);
        inner_->start(target);
    }
    void update(double t) override {
        // The inner action ends on exactly 1.0 whatever the curve yields there, since actions such
        // as moves test for that value to land precisely. In nested eases this also cuts an outer
        // overshoot down to 1.
        if (t >= 1.0) {
            inner_->update(1.0);
            return;
        }
        inner_->update(apply(curve_, static_cast<float>(t), param_, custom_));
    }

protected:
    void onStop() override { inner_->stop(); }

private:
    FinitePtr inner_;
    Curve curve_;
    float param_;
    std::function<float(float)> custom_;
};

FinitePtr make(FinitePtr a, Curve c, float p = 0, std::function<float(float)> custom = {}) {
    // Ease reads its inner action at once, so a null one is replaced by an empty delay and callers
    // still get a usable action.
    if (!a) {
        log::error("ease: null action");
        return delay(0);
    }
    return std::make_unique<Ease>(std::move(a), c, p, std::move(custom));
}

} // namespace

FinitePtr easeIn(FinitePtr a, float rate) {
    return make(std::move(a), Curve::In, rate);
}
FinitePtr easeOut(FinitePtr a, float rate) {
    return make(std::move(a), Curve::Out, rate);
}
FinitePtr easeInOut(FinitePtr a, float rate) {
    return make(std::move(a), Curve::InOut, rate);
}
FinitePtr sineIn(FinitePtr a) {
    return make(std::move(a), Curve::SineIn);
}
FinitePtr sineOut(FinitePtr a) {
    return make(std::move(a), Curve::SineOut);
}
FinitePtr sineInOut(FinitePtr a) {
    return make(std::move(a), Curve::SineInOut);
}
FinitePtr backIn(FinitePtr a) {
    return make(std::move(a), Curve::BackIn);
}
FinitePtr backOut(FinitePtr a) {
    return make(std::move(a), Curve::BackOut);
}
FinitePtr bounceIn(FinitePtr a) {
    return make(std::move(a), Curve::BounceIn);
}
FinitePtr bounceOut(FinitePtr a) {
    return make(std::move(a), Curve::BounceOut);
}
FinitePtr elasticIn(FinitePtr a, float period) {
    return make(std::move(a), Curve::ElasticIn, period);
}
FinitePtr elasticOut(FinitePtr a, float period) {
    return make(std::move(a), Curve::ElasticOut, period);
}
FinitePtr ease(FinitePtr a, std::function<float(float)> curve) {
    return make(std::move(a), Curve::Custom, 0, std::move(curve));
}

} // namespace eng
