#pragma once

#include <cstdint>
#include <memory>

namespace eng {

class Node;

// Something a node does over time. A node owns its actions; an action is started when
// it is run on a node that is on stage (or when that node enters the stage), and it
// reads where its node is at that moment.
class Action {
public:
    virtual ~Action() = default;
    Action() = default;
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    virtual std::unique_ptr<Action> clone() const = 0;

    // Binds the action to its node and reads the node's starting state.
    virtual void start(Node* target);
    // Advances by dt seconds. Returns the time left over once the action has finished
    // within this step (>= 0), or -1 while it runs on.
    virtual double step(double dt) = 0;
    // Ends the action (finished or stopped from outside); runs onStop once per start.
    void stop();

    bool isDone() const { return done_; }
    bool isStarted() const { return target_ != nullptr; }
    Node* target() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }

    // True once the action (or the action it is a step of) was stopped from outside, or
    // its node left the stage: composite actions check it after every step they run.
    bool isCancelled() const;
    void cancel() { cancelled_ = true; }

    // Engine internal.
    Action* owner = nullptr;    // the composite this action is a step of
    std::uint64_t skipTick = 0; // not stepped during this tick (added while updating)

protected:
    virtual void onStop() {}
    void markDone() { done_ = true; }
    Node* target_ = nullptr;

private:
    bool done_ = false;
    bool stopped_ = false;
    bool cancelled_ = false;
    int tag_ = -1;
};

// An action of fixed duration (0 for instant ones). Progress is a fraction t in [0, 1]
// of the duration; eases remap it.
class FiniteAction : public Action {
public:
    explicit FiniteAction(double duration) : duration_(duration < 0 ? 0 : duration) {}

    double duration() const { return duration_; }
    double elapsed() const { return elapsed_; }
    void start(Node* target) override;
    double step(double dt) override;
    // Sets the state at fraction t of the duration (t may leave [0, 1] under some eases).
    virtual void update(double t) = 0;

    std::unique_ptr<FiniteAction> cloneFinite() const {
        return std::unique_ptr<FiniteAction>(static_cast<FiniteAction*>(clone().release()));
    }

private:
    double duration_;
    double elapsed_ = 0;
};

using ActionPtr = std::unique_ptr<Action>;
using FinitePtr = std::unique_ptr<FiniteAction>;

// Time tolerance for the end of an action: a 1 s action ends after 60 frames of 1/60 s.
inline constexpr double kTimeEpsilon = 1e-6;

} // namespace eng
