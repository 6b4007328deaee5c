/*
 * Provides actions of zero length that do one thing to their node or call a function. Instant
 * holds the shared logic: start arms it, the first update after that runs the subclass's act, and
 * later updates do nothing. The subclasses supply only the effect and a clone, which begins
 * unfired with the same settings.
 */
#include "engine/core/Actions.h"
#include "engine/core/Node.h"

namespace eng {

namespace {

// Runs `act` once, the first time its time point is reached.
class Instant : public FiniteAction {
public:
    Instant() : FiniteAction(0) {}
    void start(Node* target) override {
        FiniteAction::start(target);
        // Rearms the action, so one that is started again, as in a repeat, fires again.
        fired_ = false;
    }
    // The time fraction is ignored: any update counts as reaching the time point, even one from an
    // ease that yields less than 1.
    void update(double) override {
        if (!fired_ && !isCancelled()) {
            // Set before act(), so an update triggered from inside the effect cannot run it twice.
            fired_ = true;
            act();
        }
    }

protected:
    virtual void act() = 0;

private:
    bool fired_ = false;
};

class Call final : public Instant {
public:
    explicit Call(std::function<void()> fn) : fn_(std::move(fn)) {}
    ActionPtr clone() const override { return std::make_unique<Call>(fn_); }

protected:
    void act() override {
        // An empty function is allowed and makes the action do nothing.
        if (fn_) {
            fn_();
        }
    }

private:
    std::function<void()> fn_;
};

class SetVisible final : public Instant {
public:
    explicit SetVisible(bool v) : visible_(v) {}
    ActionPtr clone() const override { return std::make_unique<SetVisible>(visible_); }

protected:
    void act() override { target_->setVisible(visible_); }

private:
    bool visible_;
};

class Place final : public Instant {
public:
    explicit Place(Vec2 p) : p_(p) {}
    ActionPtr clone() const override { return std::make_unique<Place>(p_); }

protected:
    void act() override { target_->setPosition(p_); }

private:
    Vec2 p_;
};

class FlipX final : public Instant {
public:
    explicit FlipX(bool f) : flip_(f) {}
    ActionPtr clone() const override { return std::make_unique<FlipX>(flip_); }

protected:
    void act() override { target_->setFlipX(flip_); }

private:
    bool flip_;
};

class RemoveSelf final : public Instant {
public:
    ActionPtr clone() const override { return std::make_unique<RemoveSelf>(); }

protected:
    // Removal may release the node, so nothing here uses target_ afterwards.
    void act() override { target_->removeFromParent(); }
};

} // namespace

FinitePtr call(std::function<void()> fn) {
    return std::make_unique<Call>(std::move(fn));
}
FinitePtr show() {
    return std::make_unique<SetVisible>(true);
}
FinitePtr hide() {
    return std::make_unique<SetVisible>(false);
}
FinitePtr place(Vec2 p) {
    return std::make_unique<Place>(p);
}
FinitePtr flipX(bool flip) {
    return std::make_unique<FlipX>(flip);
}
FinitePtr removeSelf() {
    return std::make_unique<RemoveSelf>();
}

} // namespace eng
