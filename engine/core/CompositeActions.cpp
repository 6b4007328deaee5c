/*
 * Combines finite actions into one: in sequence, side by side, a set number of times, or without
 * end. Each composite owns its inner actions and makes itself their owner, so that they can tell
 * when the whole was stopped. The finite ones turn their fraction t into seconds, find the inner
 * actions due at that moment and pass each a fraction of its own duration; the endless one keeps a
 * clock of its own. An inner action that runs its course is brought to 1.0 and then stopped, and
 * stepSurvives tells the composite whether it may go on after that.
 */
#include "engine/core/Actions.h"
#include "engine/core/Node.h"
#include "engine/services/Log.h"

#include <algorithm>
#include <limits>

namespace eng {

namespace {

// Updates one step; false when the composite was stopped meanwhile (a callback stopped
// the node's actions or took the node off stage).
inline bool stepSurvives(const Action& self, FiniteAction& step, double t) {
    // The epoch is read before the update, because the update may run a callback that changes it.
    // An unchanged epoch settles the matter without asking isCancelled; a changed one does not by
    // itself end the composite, which goes on unless it was cancelled.
    Node* node = self.target();
    const std::uint32_t epoch = node->actionEpoch();
    step.update(t);
    return node->actionEpoch() == epoch || !self.isCancelled();
}

// The entries must not be null. The constructor that receives the copies points their owner at the
// new composite.
std::vector<FinitePtr> cloneAll(const std::vector<FinitePtr>& v) {
    std::vector<FinitePtr> out;
    out.reserve(v.size());
    for (const auto& a : v) {
        out.push_back(a->cloneFinite());
    }
    return out;
}

// Lets the composites dereference their entries without a check. However many nulls are dropped,
// one message is logged, and a list left empty still makes an action, of duration 0.
std::vector<FinitePtr> withoutNulls(std::vector<FinitePtr> v, const char* what) {
    const auto before = v.size();
    std::erase_if(v, [](const FinitePtr& a) { return !a; });
    if (v.size() != before) {
        log::error(std::string(what) + ": null step ignored");
    }
    return v;
}

double sumDurations(const std::vector<FinitePtr>& v) {
    double d = 0;
    for (const auto& a : v) {
        d += a->duration();
    }
    return d;
}

double maxDuration(const std::vector<FinitePtr>& v) {
    double d = 0;
    for (const auto& a : v) {
        d = std::max(d, a->duration());
    }
    return d;
}

// Steps one after another on a shared time line: each step starts where the one
// before ended, so time left over in a frame flows on to the next step.
class Sequence final : public FiniteAction {
public:
    // The base is initialised first, so the durations are summed before steps is moved from.
    // begins_ holds running totals: steps of 1, 0.5 and 2 seconds begin at 0, 1 and 1.5, and the
    // whole lasts 3.5.
    explicit Sequence(std::vector<FinitePtr> steps)
        : FiniteAction(sumDurations(steps)), steps_(std::move(steps)) {
        double at = 0;
        begins_.reserve(steps_.size());
        for (auto& s : steps_) {
            s->owner = this;
            begins_.push_back(at);
            at += s->duration();
        }
    }
    ActionPtr clone() const override { return std::make_unique<Sequence>(cloneAll(steps_)); }
    // No step is started here: each starts in update when its turn comes, and so reads the node as
    // the steps before it left it.
    void start(Node* target) override {
        FiniteAction::start(target);
        current_ = 0;
        running_ = nullptr;
    }
    void update(double t) override {
        // With steps of 1 s and 2 s, t = 0.5 gives now = 1.5: the first step is brought to 1.0 and
        // stopped, then the second starts and gets (1.5 - 1) / 2 = 0.25 in the same call.
        const double now = t * duration();
        // Most frames stay within the running step.
        if (running_ != nullptr && t < 1.0 && now + kTimeEpsilon < runningEnd_) {
            running_->update((now - runningBegin_) / running_->duration());
            return;
        }
        while (current_ < steps_.size()) {
            FiniteAction& s = *steps_[current_];
            if (running_ == nullptr) {
                s.start(target_);
                running_ = &s;
                runningBegin_ = begins_[current_];
                runningEnd_ = runningBegin_ + s.duration();
            }
            // At t = 1.0 the remaining steps are completed whatever rounding did to the sums, so
            // instant steps at the end still run.
            if (t >= 1.0 || now + kTimeEpsilon >= runningEnd_) {
                if (!stepSurvives(*this, s, 1.0)) {
                    return;
                }
                s.stop();
                ++current_;
                running_ = nullptr;
                continue;
            }
            s.update((now - runningBegin_) / s.duration());
            return;
        }
    }

protected:
    void onStop() override {
        // running_ is null once a step has ended by itself, so that step is not stopped again;
        // steps not yet reached were not started and need no stop.
        if (running_ != nullptr) {
            running_->stop();
        }
    }

private:
    std::vector<FinitePtr> steps_;
    std::vector<double> begins_;
    std::size_t current_ = 0;
    FiniteAction* running_ = nullptr; // the started step, until it ends
    double runningBegin_ = 0;
    double runningEnd_ = 0;
};

// Parts at the same time; the whole lasts as long as the longest part.
class Spawn final : public FiniteAction {
public:
    // finished_ takes its size from parts_, not from the moved-from parameter, which works because
    // parts_ is declared before it.
    explicit Spawn(std::vector<FinitePtr> parts)
        : FiniteAction(maxDuration(parts)), parts_(std::move(parts)), finished_(parts_.size()) {
        for (auto& p : parts_) {
            p->owner = this;
        }
    }
    ActionPtr clone() const override { return std::make_unique<Spawn>(cloneAll(parts_)); }
    void start(Node* target) override {
        FiniteAction::start(target);
        for (std::size_t i = 0; i < parts_.size(); ++i) {
            parts_[i]->start(target);
            finished_[i] = false;
        }
    }
    void update(double t) override {
        const double now = t * duration();
        for (std::size_t i = 0; i < parts_.size(); ++i) {
            if (finished_[i]) {
                continue;
            }
            FiniteAction& p = *parts_[i];
            // Parts of 1 s and 2 s at t = 0.5 have now = 1: the first ends with exactly 1.0, the
            // second gets 0.5. A part of no length ends already at now = 0, before any division by
            // its duration.
            const bool ends = t >= 1.0 || now + kTimeEpsilon >= p.duration();
            if (!stepSurvives(*this, p, ends ? 1.0 : now / p.duration())) {
                return;
            }
            if (ends) {
                // Marked before the stop, so that onStop cannot stop the same part a second time.
                finished_[i] = true;
                p.stop();
            }
        }
    }

protected:
    void onStop() override {
        for (std::size_t i = 0; i < parts_.size(); ++i) {
            if (!finished_[i]) {
                parts_[i]->stop();
            }
        }
    }

private:
    std::vector<FinitePtr> parts_;
    std::vector<char> finished_; // not a bit vector: read for every part every frame
};

// The inner action `times` times; each round starts from where the last one left off.
class Repeat final : public FiniteAction {
public:
    // inner must not be null: its duration is read before it is moved into inner_. A count below
    // zero becomes 0, which gives a duration of 0 and an update that does nothing.
    Repeat(FinitePtr inner, int times)
        : FiniteAction(inner->duration() * std::max(times, 0)), inner_(std::move(inner)),
          times_(std::max(times, 0)) {
        inner_->owner = this;
    }
    ActionPtr clone() const override {
        return std::make_unique<Repeat>(inner_->cloneFinite(), times_);
    }
    void start(Node* target) override {
        FiniteAction::start(target);
        count_ = 0;
        innerStarted_ = false;
    }
    void update(double t) override {
        const double d = inner_->duration();
        const double now = t * duration();
        while (count_ < times_) {
            if (!innerStarted_) {
                inner_->start(target_);
                innerStarted_ = true;
            }
            // Three rounds of 0.5 s at t = 0.8 have now = 1.2: two rounds end, and the third,
            // which begins at 1.0, gets 0.2 / 0.5 = 0.4.
            const double begin = count_ * d;
            if (t >= 1.0 || now + kTimeEpsilon >= begin + d) {
                if (!stepSurvives(*this, *inner_, 1.0)) {
                    return;
                }
                inner_->stop();
                ++count_;
                innerStarted_ = false;
                continue;
            }
            inner_->update((now - begin) / d);
            return;
        }
    }

protected:
    void onStop() override {
        if (innerStarted_) {
            inner_->stop();
        }
    }

private:
    FinitePtr inner_;
    int times_;
    int count_ = 0;
    bool innerStarted_ = false;
};

// Has no duration and is not a FiniteAction, so it cannot be a step of the composites above; its
// step returns -1 every time. The inner action starts together with it and again after each round,
// so onStop stops it without a check.
class RepeatForever final : public Action {
public:
    explicit RepeatForever(FinitePtr inner) : inner_(std::move(inner)) { inner_->owner = this; }
    ActionPtr clone() const override {
        return std::make_unique<RepeatForever>(inner_->cloneFinite());
    }
    void start(Node* target) override {
        Action::start(target);
        inner_->start(target);
        elapsed_ = 0;
    }
    double step(double dt) override {
        const double d = inner_->duration();
        // With d no larger than the tolerance, the loop below would find its condition true even
        // at elapsed_ = 0 and would not end.
        if (d <= kTimeEpsilon) {
            // Instant rounds: one per frame.
            if (stepSurvives(*this, *inner_, 1.0)) {
                inner_->stop();
                inner_->start(target_);
            }
            return -1;
        }
        elapsed_ += dt;
        while (elapsed_ + kTimeEpsilon >= d) {
            if (!stepSurvives(*this, *inner_, 1.0)) {
                return -1;
            }
            inner_->stop();
            // With d = 0.5, a first frame of 1.2 s completes two rounds and leaves 0.2, so the
            // third gets 0.4. The clamp covers a round ended early by the tolerance, where the
            // difference is slightly negative.
            elapsed_ = std::max(0.0, elapsed_ - d);
            inner_->start(target_);
        }
        inner_->update(elapsed_ / d);
        return -1;
    }

protected:
    void onStop() override { inner_->stop(); }

private:
    FinitePtr inner_;
    double elapsed_ = 0;
};

} // namespace

FinitePtr seq(std::vector<FinitePtr> steps) {
    return std::make_unique<Sequence>(withoutNulls(std::move(steps), "seq"));
}

FinitePtr spawn(std::vector<FinitePtr> parts) {
    return std::make_unique<Spawn>(withoutNulls(std::move(parts), "spawn"));
}

FinitePtr repeat(FinitePtr action, int times) {
    if (!action) {
        // An instant delay is returned, so the caller gets an action and not a null pointer.
        log::error("repeat: null action");
        return delay(0);
    }
    return std::make_unique<Repeat>(std::move(action), times);
}

ActionPtr repeatForever(FinitePtr action) {
    if (!action) {
        log::error("repeatForever: null action");
        return delay(0);
    }
    return std::make_unique<RepeatForever>(std::move(action));
}

} // namespace eng
