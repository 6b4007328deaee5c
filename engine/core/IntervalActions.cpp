/*
 * Changes a node's position, scale, rotation, opacity, colour or sprite frame over time. The
 * factories at the end only store the goal; start reads the node's current state, and each update
 * computes the new value from that state and the time fraction. So start must precede update, and
 * a clone carries the goal but no progress. Fractions may lie outside 0 to 1 when an ease drives
 * the action, and each class either extrapolates or clamps.
 */
#include "engine/core/Actions.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "engine/services/Log.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

float lerp(float a, float b, double t) {
    // The difference is rounded as a float before scaling, so t = 1 can miss `b` slightly; callers
    // that must land exactly handle 1.0 themselves.
    return static_cast<float>(a + (b - a) * t);
}

std::uint8_t toByte(double v) {
    // An easing overshoot can leave the byte range: 277 becomes 255 here, where a bare cast would
    // wrap to 21.
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

class MoveTo final : public FiniteAction {
public:
    MoveTo(double d, Vec2 to) : FiniteAction(d), to_(to) {}
    ActionPtr clone() const override { return std::make_unique<MoveTo>(duration(), to_); }
    void start(Node* target) override {
        FiniteAction::start(target);
        from_ = target->position();
    }
    void update(double t) override {
        if (t == 1.0) { // lands exactly; eases may pass beyond 1 on the way
            target_->setPosition(to_);
        } else {
            target_->setPosition({lerp(from_.x, to_.x, t), lerp(from_.y, to_.y, t)});
        }
    }

private:
    Vec2 to_;
    Vec2 from_;
};

// Relative moves follow the node when something else moves it too.
class MoveBy final : public FiniteAction {
public:
    MoveBy(double d, Vec2 delta) : FiniteAction(d), delta_(delta) {}
    ActionPtr clone() const override { return std::make_unique<MoveBy>(duration(), delta_); }
    void start(Node* target) override {
        FiniteAction::start(target);
        from_ = previous_ = target->position();
    }
    void update(double t) override {
        // Whatever moved the node since the last update is added to the starting point. With a
        // delta of 100 from 0, t = 0.5 sets 50; if something else pushes the node to 60, the start
        // becomes 10 and t = 0.6 sets 70. Two relative moves on one node therefore add up.
        from_ = from_ + (target_->position() - previous_);
        const Vec2 p{static_cast<float>(from_.x + delta_.x * t),
                     static_cast<float>(from_.y + delta_.y * t)};
        target_->setPosition(p);
        // Must hold exactly what was set, or the next update would take this action's own step for
        // outside movement.
        previous_ = p;
    }

private:
    Vec2 delta_;
    Vec2 from_;
    Vec2 previous_;
};

class JumpBy : public FiniteAction {
public:
    // Negative jump counts become 0, which leaves a straight move without arcs.
    JumpBy(double d, Vec2 delta, float height, int jumps)
        : FiniteAction(d), delta_(delta), height_(height), jumps_(std::max(jumps, 0)) {}
    ActionPtr clone() const override {
        return std::make_unique<JumpBy>(duration(), delta_, height_, jumps_);
    }
    void start(Node* target) override {
        FiniteAction::start(target);
        from_ = previous_ = target->position();
    }
    void update(double t) override {
        from_ = from_ + (target_->position() - previous_);
        // The whole part counts finished jumps and the fraction is the place within the current
        // one. With 2 jumps, t = 0.25 gives phase 0.5, the top of the first arc, and t = 0.5 gives
        // 1, back on the line.
        const double phase = t * jumps_;
        // fmod is the identity within the first arc, the common case.
        const double frac = phase >= 0 && phase < 1 ? phase : std::fmod(phase, 1.0);
        // The product frac * (1 - frac) peaks at 0.25, so the factor 4 makes the top exactly
        // height_.
        const double arc = height_ * 4.0 * frac * (1.0 - frac);
        const Vec2 p{static_cast<float>(from_.x + delta_.x * t),
                     static_cast<float>(from_.y + delta_.y * t + arc)};
        target_->setPosition(p);
        previous_ = p;
    }

protected:
    Vec2 delta_;
    float height_;
    int jumps_;
    Vec2 from_;
    Vec2 previous_;
};

// Reuses the relative jump by turning the goal into a delta at start. Outside movement shifts the
// arc on the way, but the last step still lands on the goal.
class JumpTo final : public JumpBy {
public:
    JumpTo(double d, Vec2 to, float height, int jumps) : JumpBy(d, {}, height, jumps), to_(to) {}
    ActionPtr clone() const override {
        return std::make_unique<JumpTo>(duration(), to_, height_, jumps_);
    }
    void start(Node* target) override {
        JumpBy::start(target);
        // Known only now, because the distance depends on where the node stands when the action
        // starts.
        delta_ = to_ - target->position();
    }
    void update(double t) override {
        if (t == 1.0) { // lands exactly; eases may pass beyond 1 on the way
            target_->setPosition(to_);
            // An ease may yield exactly 1.0 midway and continue, so the landing is recorded as
            // this action's own step.
            previous_ = to_;
        } else {
            JumpBy::update(t);
        }
    }

private:
    Vec2 to_;
};

class ScaleTo final : public FiniteAction {
public:
    ScaleTo(double d, float sx, float sy, bool relative)
        : FiniteAction(d), sx_(sx), sy_(sy), relative_(relative) {}
    ActionPtr clone() const override {
        return std::make_unique<ScaleTo>(duration(), sx_, sy_, relative_);
    }
    void start(Node* target) override {
        FiniteAction::start(target);
        fromX_ = target->scaleX();
        fromY_ = target->scaleY();
        // A relative scale multiplies the scale found at start, so a factor of 2 on a node at 1.5
        // leads to 3, and running it again leads to 6.
        toX_ = relative_ ? fromX_ * sx_ : sx_;
        toY_ = relative_ ? fromY_ * sy_ : sy_;
    }
    void update(double t) override {
        if (t == 1.0) { // lands exactly; eases may pass beyond 1 on the way
            target_->setScale(toX_, toY_);
        } else {
            target_->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t));
        }
    }

private:
    float sx_, sy_;
    bool relative_;
    float fromX_ = 1, fromY_ = 1, toX_ = 1, toY_ = 1;
};

class RotateTo final : public FiniteAction {
public:
    RotateTo(double d, float degrees) : FiniteAction(d), to_(degrees) {}
    ActionPtr clone() const override { return std::make_unique<RotateTo>(duration(), to_); }
    void start(Node* target) override {
        FiniteAction::start(target);
        // Whole turns are dropped from the start angle, so a node at 725 degrees continues from 5,
        // which looks the same.
        from_ = std::fmod(target->rotation(), 360.0f);
        float diff = std::fmod(to_ - from_, 360.0f);
        // Takes the shorter way round: from 350 to 10 the difference of -340 becomes 20, and the
        // node turns on to 370. Exactly half a turn keeps its sign.
        if (diff > 180) {
            diff -= 360;
        } else if (diff < -180) {
            diff += 360;
        }
        diff_ = diff;
    }
    void update(double t) override { target_->setRotation(static_cast<float>(from_ + diff_ * t)); }

private:
    float to_;
    float from_ = 0;
    float diff_ = 0;
};

class RotateBy final : public FiniteAction {
public:
    RotateBy(double d, float degrees) : FiniteAction(d), delta_(degrees) {}
    ActionPtr clone() const override { return std::make_unique<RotateBy>(duration(), delta_); }
    void start(Node* target) override {
        FiniteAction::start(target);
        from_ = target->rotation();
    }
    // Computed from the start angle alone, so unlike MoveBy it overwrites rotation set by others
    // meanwhile.
    void update(double t) override { target_->setRotation(static_cast<float>(from_ + delta_ * t)); }

private:
    float delta_;
    float from_ = 0;
};

class FadeTo final : public FiniteAction {
public:
    FadeTo(double d, std::uint8_t to) : FiniteAction(d), to_(to) {}
    ActionPtr clone() const override { return std::make_unique<FadeTo>(duration(), to_); }
    void start(Node* target) override {
        FiniteAction::start(target);
        from_ = target->opacity();
    }
    // The bytes are promoted to int before subtracting, so fading down from 255 to 0 gives -255
    // rather than wrapping.
    void update(double t) override { target_->setOpacity(toByte(from_ + (to_ - from_) * t)); }

private:
    std::uint8_t to_;
    std::uint8_t from_ = 255;
};

class TintTo final : public FiniteAction {
public:
    TintTo(double d, Color3B to) : FiniteAction(d), to_(to) {}
    ActionPtr clone() const override { return std::make_unique<TintTo>(duration(), to_); }
    void start(Node* target) override {
        FiniteAction::start(target);
        from_ = target->color();
    }
    void update(double t) override {
        target_->setColor({toByte(from_.r + (to_.r - from_.r) * t),
                           toByte(from_.g + (to_.g - from_.g) * t),
                           toByte(from_.b + (to_.b - from_.b) * t)});
    }

private:
    Color3B to_;
    Color3B from_;
};

class Delay final : public FiniteAction {
public:
    explicit Delay(double d) : FiniteAction(d) {}
    ActionPtr clone() const override { return std::make_unique<Delay>(duration()); }
    // Leaves the node alone; the duration is the whole effect.
    void update(double) override {}
};

// Shows the frames of its own copy of an animation on a sprite, spread evenly over the action's
// length.
class Animate final : public FiniteAction {
public:
    explicit Animate(const Animation& a) : FiniteAction(a.duration()), animation_(a) {}
    ActionPtr clone() const override { return std::make_unique<Animate>(animation_); }
    void start(Node* target) override {
        FiniteAction::start(target);
        sprite_ = dynamic_cast<Sprite*>(target);
        // No frame has this index, so the first update sets one even if it is frame 0.
        shown_ = -1;
        // On any other kind of node the action still runs its full length, but changes nothing.
        if (sprite_ == nullptr) {
            log::error("animate: the node is not a sprite");
        } else if (animation_.restoreOriginalFrame) {
            original_ = sprite_->spriteFrame();
        }
    }
    void update(double t) override {
        const int frames = static_cast<int>(animation_.frames.size());
        // Also keeps the modulo below from dividing by zero.
        if (sprite_ == nullptr || frames == 0) {
            return;
        }
        const int total = frames * std::max(animation_.loops, 1);
        // The epsilon keeps a frame from being held one update too long when rounding leaves the
        // product just under a whole number.
        int index = static_cast<int>(std::floor(t * total + kTimeEpsilon));
        // With 4 frames and 2 loops, t = 0.6 gives 4.8, slot 4 and so frame 0 of the second loop.
        // At t = 1 slot 8 is clamped to 7, so the animation rests on its last frame instead of
        // wrapping to the first.
        index = std::clamp(index, 0, total - 1) % frames;
        if (index != shown_) {
            shown_ = index;
            sprite_->setSpriteFrame(animation_.frames[static_cast<std::size_t>(index)]);
        }
    }

protected:
    void onStop() override {
        // sprite_ is null until a start on a sprite succeeds, so an action stopped earlier has no
        // original frame to put back.
        if (sprite_ != nullptr && animation_.restoreOriginalFrame) {
            sprite_->setSpriteFrame(original_);
        }
    }

private:
    Animation animation_;
    Sprite* sprite_ = nullptr;
    SpriteFrame original_;
    int shown_ = -1;
};

} // namespace

FinitePtr moveTo(double d, Vec2 to) {
    return std::make_unique<MoveTo>(d, to);
}
FinitePtr moveBy(double d, Vec2 delta) {
    return std::make_unique<MoveBy>(d, delta);
}
FinitePtr scaleTo(double d, float s) {
    return std::make_unique<ScaleTo>(d, s, s, false);
}
FinitePtr scaleTo(double d, float sx, float sy) {
    return std::make_unique<ScaleTo>(d, sx, sy, false);
}
// The flag makes the factors multiply the node's scale at start instead of replacing it.
FinitePtr scaleBy(double d, float s) {
    return std::make_unique<ScaleTo>(d, s, s, true);
}
FinitePtr scaleBy(double d, float sx, float sy) {
    return std::make_unique<ScaleTo>(d, sx, sy, true);
}
FinitePtr rotateTo(double d, float degrees) {
    return std::make_unique<RotateTo>(d, degrees);
}
FinitePtr rotateBy(double d, float degrees) {
    return std::make_unique<RotateBy>(d, degrees);
}
// Starts from the node's current opacity, so a node that is already opaque shows no fade.
FinitePtr fadeIn(double d) {
    return std::make_unique<FadeTo>(d, 255);
}
FinitePtr fadeOut(double d) {
    return std::make_unique<FadeTo>(d, 0);
}
FinitePtr fadeTo(double d, std::uint8_t opacity) {
    return std::make_unique<FadeTo>(d, opacity);
}
FinitePtr tintTo(double d, Color3B color) {
    return std::make_unique<TintTo>(d, color);
}
FinitePtr jumpTo(double d, Vec2 to, float height, int jumps) {
    return std::make_unique<JumpTo>(d, to, height, jumps);
}
FinitePtr jumpBy(double d, Vec2 delta, float height, int jumps) {
    return std::make_unique<JumpBy>(d, delta, height, jumps);
}
FinitePtr delay(double d) {
    return std::make_unique<Delay>(d);
}
FinitePtr animate(const Animation& animation) {
    return std::make_unique<Animate>(animation);
}

} // namespace eng
