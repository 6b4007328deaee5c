/*
 * Runs actions on a node: start resets the state, step advances a timed action to its duration,
 * and stop calls onStop at most once per start.
 */
#include "engine/core/Action.h"

#include "engine/core/Node.h"

#include <algorithm>

namespace eng {

void Action::start(Node* target) {
    target_ = target;
    done_ = false;
    stopped_ = false;
}

void Action::stop() {
    if (!stopped_) {
        stopped_ = true;
        onStop();
    }
}

bool Action::isCancelled() const {
    // A node that left the stage (removed, or its scene replaced) runs nothing more.
    if (target_ != nullptr && !target_->isRunning()) {
        return true;
    }
    // Cancelling an outer action also cancels those nested in it.
    for (const Action* a = this; a != nullptr; a = a->owner) {
        if (a->cancelled_) {
            return true;
        }
    }
    return false;
}

void FiniteAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
}

double FiniteAction::step(double dt) {
    if (isDone()) {
        return dt;
    }
    elapsed_ += dt;
    if (duration_ <= 0 || elapsed_ + kTimeEpsilon >= duration_) {
        update(1.0);
        markDone();
        if (!isCancelled()) {
            stop();
        }
        // Hands back unused time: 0.25 s added at 0.9 of a 1 s action returns 0.15. While running,
        // step returns -1.
        return std::max(0.0, elapsed_ - duration_);
    }
    update(elapsed_ / duration_);
    return -1;
}

} // namespace eng
