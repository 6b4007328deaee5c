#pragma once

#include "engine/base/Geometry.h"
#include "engine/core/CanvasMapping.h"
#include "engine/core/Input.h"
#include "engine/core/InputDispatcher.h"
#include "engine/core/PictureStore.h"
#include "engine/core/Scene.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

enum class TransitionKind {
    None,
    Fade,                // through black: out in the first half, in in the second
    FadeTilesUp,         // the old scene vanishes tile by tile, sweeping upwards
    FadeTilesBottomLeft, // ... sweeping toward the bottom-left corner
    PageTurnForward,     // the old page curls away
    PageTurnBackward,    // the new page curls back in
};

// The trace's name of a transition ("none", "fade", "fade-tiles-up", ...).
const char* transitionName(TransitionKind kind);

class Transition;

// Runs one scene at a time and drives every frame: replacements and transitions, actions,
// scheduled callbacks, input (through its InputDispatcher) and drawing.
class Director {
public:
    static Director& instance();
    // Drops every scene and all state (tests, a new run in the same process).
    static void reset();

    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // ---- scenes ----
    // The first scene: it enters the stage at once and becomes the running scene.
    void runWithScene(std::unique_ptr<Scene> scene);
    // Takes effect at the start of the next frame. The incoming scene enters the stage
    // when the transition starts; the old one leaves and is destroyed when it ends.
    void replaceScene(std::unique_ptr<Scene> scene, TransitionKind kind = TransitionKind::None,
                      float duration = 0);
    // During a transition: the incoming scene.
    Scene* runningScene() const { return running_.get(); }
    // The scene a transition is taking away (null when none runs).
    Scene* outgoingScene() const { return outgoing_.get(); }
    bool isInTransition() const { return transition_ != nullptr; }

    // Observers for the driver and the trace.
    // A screen asked for a scene: toScreen is the scene's name (screenNameOf).
    void onReplace(std::function<void(const std::string& toScreen, TransitionKind, float)> fn) {
        onReplace_ = std::move(fn);
    }
    // A scene became the running scene (the end of its transition).
    void onRunning(std::function<void(const std::string& screen)> fn) {
        onRunning_ = std::move(fn);
    }
    // The name a scene goes by: its own (Scene::name), else the name of its first child
    // that has one (Node::screenName); empty for none.
    static std::string screenNameOf(const Scene* scene);
    // After every scene change (the first scene, a scene replaced at once, a transition
    // beginning or ending), before the picture store releases the pictures that no scene
    // on stage shows: the place to plan what may come next.
    void onSceneChange(std::function<void()> fn) { onSceneChange_ = std::move(fn); }

    // ---- frame loop ----
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double animationInterval() const { return interval_; }
    void stopAnimation() {
        animating_ = false;
        if (onAnimationChange_) {
            onAnimationChange_(false);
        }
    }
    void startAnimation() {
        animating_ = true;
        if (onAnimationChange_) {
            onAnimationChange_(true);
        }
    }
    // Observer of every stop and start of the render loop (the trace's `render` event).
    void onAnimationChange(std::function<void(bool running)> fn) {
        onAnimationChange_ = std::move(fn);
    }
    bool isAnimating() const { return animating_; }
    void end() { ended_ = true; }
    bool hasEnded() const { return ended_; }
    // One frame: pending replacement, actions, scheduled callbacks, transitions. Does
    // nothing to any node while the loop is stopped.
    void tick(double dt);
    // Draws the running scene (or the transition) through the platform renderer, if it
    // draws frames or when asked to regardless (a screenshot of a headless run).
    void draw(bool evenIfNotDrawingFrames = false);
    // Ticks so far (frames that updated).
    std::uint64_t frames() const { return tick_; }

    // ---- canvas ----
    void setDesignResolution(float width, float height) { design_ = {width, height}; }
    Size designSize() const { return design_; }
    void setDepthTest(bool on);
    bool depthTest() const { return depthTest_; }

    // ---- input (backends and the driver call these with design points) ----
    void dispatchTouchBegan(Vec2 point);
    void dispatchTouchMoved(Vec2 point);
    void dispatchTouchEnded(Vec2 point);
    void dispatchTouchCancelled(Vec2 point);
    void dispatchKey(int code, bool pressed);

    PictureStore& pictures() { return pictures_; }

    // While a guard lives, removed nodes and stopped actions are kept alive; they go
    // when the outermost guard ends. Ticks and input dispatch hold one; so should any
    // other entry point whose callbacks may remove the node that called them.
    class Guard {
    public:
        explicit Guard(Director& d) : director_(d) { ++director_.busy_; }
        ~Guard() {
            if (--director_.busy_ == 0) {
                director_.flushDiscarded();
            }
        }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        Director& director_;
    };

    // ---- engine internal ----
    // While updating or dispatching, removed nodes and stopped actions are kept until
    // the end of it, so callbacks can remove their own node safely.
    bool isBusy() const { return busy_ > 0; }
    bool isUpdating() const { return updating_; }
    std::uint64_t currentTick() const { return tick_; }
    void discard(std::unique_ptr<Node> node);
    void discard(std::unique_ptr<Action> action);
    // Nodes on stage with actions (list 0) or scheduled callbacks (list 1).
    static constexpr int kActionWork = 0;
    static constexpr int kScheduleWork = 1;
    void registerWork(Node* node, int list);
    void unregisterWork(Node* node, int list);
    // A node's list of that kind became empty: compact after the pass.
    void noteIdle(int list) { workDirty_[list] = true; }

private:
    void startPending();
    void finishTransition();
    void flushDiscarded();
    void compactWork(int list);
    void destroyScenes();
    void afterSceneChange();

    std::unique_ptr<Scene> running_;
    std::unique_ptr<Scene> outgoing_;
    std::unique_ptr<Scene> pending_;
    TransitionKind pendingKind_ = TransitionKind::None;
    float pendingDuration_ = 0;
    bool hasPending_ = false;
    std::unique_ptr<Transition> transition_;

    std::function<void(const std::string&, TransitionKind, float)> onReplace_;
    std::function<void(const std::string&)> onRunning_;
    std::function<void(bool)> onAnimationChange_;
    std::function<void()> onSceneChange_;

    double interval_ = 1.0 / 60;
    bool animating_ = true;
    bool ended_ = false;
    std::uint64_t tick_ = 0;
    Size design_ = kDesignCanvas; // the program sets its own
    bool depthTest_ = false;

    int busy_ = 0;
    bool updating_ = false;
    std::vector<Node*> work_[2];
    bool workDirty_[2] = {false, false};
    std::vector<std::unique_ptr<Node>> discardedNodes_;
    std::vector<std::unique_ptr<Action>> discardedActions_;

    InputDispatcher input_;

    PictureStore pictures_;
};

} // namespace eng
