/*
 * Owns the scenes on stage and drives them: each tick starts a requested scene, steps actions and
 * schedules and advances the transition, and draw shows the result. A replacement is only stored
 * when asked for and carried out by the next tick, so a scene may ask for it from inside its own
 * step. Nodes with work sit in two lists of plain pointers and remember their slots. While busy_
 * is above zero, discarded nodes and actions are kept back, so that code still running on them
 * does not lose its object.
 */
#include "engine/core/Director.h"

#include "engine/core/Action.h"
#include "engine/core/DrawContext.h"
#include "engine/core/Transition.h"
#include "engine/services/Log.h"
#include "engine/services/Platform.h"

#include <algorithm>

namespace eng {

namespace {
// Held through a pointer so that reset can put a new director in its place; references taken from
// instance before that are no longer valid.
std::unique_ptr<Director>& holder() {
    // The platform is made first so that it is destroyed last: scenes still talk to its
    // renderer when the director goes at exit.
    (void)platform();
    static std::unique_ptr<Director> d;
    return d;
}
} // namespace

const char* transitionName(TransitionKind kind) {
    switch (kind) {
    case TransitionKind::None:
        return "none";
    case TransitionKind::Fade:
        return "fade";
    case TransitionKind::FadeTilesUp:
        return "fade-tiles-up";
    case TransitionKind::FadeTilesBottomLeft:
        return "fade-tiles-bottom-left";
    case TransitionKind::PageTurnForward:
        return "page-turn-forward";
    case TransitionKind::PageTurnBackward:
        return "page-turn-backward";
    }
    return "none";
}

Director& Director::instance() {
    auto& d = holder();
    if (!d) {
        d = std::make_unique<Director>();
    }
    return *d;
}

void Director::reset() {
    auto& d = holder();
    if (d) {
        // Scenes go while the director they talk to is still whole.
        d->destroyScenes();
        d->pictures_.clear();
        d.reset();
    }
    d = std::make_unique<Director>();
}

Director::Director() = default;

Director::~Director() {
    destroyScenes();
}

// Scenes leave the stage first and are destroyed after. busy_ is raised meanwhile, so whatever
// their exits discard waits for the flush below.
void Director::destroyScenes() {
    ++busy_;
    transition_.reset();
    for (auto* s : {&outgoing_, &running_, &pending_}) {
        // A pending scene has not entered yet, so it gets no exit.
        if (*s && (*s)->isRunning()) {
            (*s)->onExit();
        }
    }
    hasPending_ = false;
    input_.dropTouch();
    --busy_;
    outgoing_.reset();
    running_.reset();
    pending_.reset();
    flushDiscarded();
    // The lists do not own their nodes; the pointers left in them would dangle now.
    work_[0].clear();
    work_[1].clear();
}

// The scene's own name wins; otherwise the first direct child with a screen name gives it. The
// result is empty when neither has one.
std::string Director::screenNameOf(const Scene* scene) {
    if (scene == nullptr) {
        return {};
    }
    if (!scene->name().empty()) {
        return scene->name();
    }
    for (const auto& child : scene->children()) {
        if (!child->screenName.empty()) {
            return child->screenName;
        }
    }
    return {};
}

// ---- scenes ----

void Director::runWithScene(std::unique_ptr<Scene> scene) {
    if (!scene) {
        log::error("runWithScene: the scene is null");
        return;
    }
    if (running_) {
        replaceScene(std::move(scene));
        return;
    }
    // Taken now because the scene is moved away before the second report needs it.
    const std::string name = screenNameOf(scene.get());
    if (onReplace_) {
        onReplace_(name, TransitionKind::None, 0);
    }
    running_ = std::move(scene);
    running_->onEnter();
    if (onRunning_) {
        onRunning_(name);
    }
    afterSceneChange();
}

// Stores the request after making kind and duration agree: a fade of 0 seconds becomes no
// transition, and no transition has duration 0. Observers hear of it here, at the request, so two
// requests in one frame give two reports though only the second scene starts.
void Director::replaceScene(std::unique_ptr<Scene> scene, TransitionKind kind, float duration) {
    if (!scene) {
        log::error("replaceScene: the scene is null");
        return;
    }
    if (duration <= 0) {
        kind = TransitionKind::None;
    }
    if (kind == TransitionKind::None) {
        duration = 0;
    }
    if (onReplace_) {
        onReplace_(screenNameOf(scene.get()), kind, duration);
    }
    if (pending_) {
        // A second request in the same frame wins; the first scene never ran.
        discard(std::unique_ptr<Node>(std::move(pending_)));
    }
    pending_ = std::move(scene);
    pendingKind_ = kind;
    pendingDuration_ = duration;
    hasPending_ = true;
}

void Director::startPending() {
    if (!hasPending_) {
        return;
    }
    // Cleared before any scene code runs, so a request made while a scene enters is kept for the
    // next tick.
    hasPending_ = false;
    // A transition still under way is completed at once, so there are never two outgoing scenes.
    if (transition_) {
        finishTransition();
    }
    // The touch in progress belongs to the old scene.
    input_.dropTouch();

    std::unique_ptr<Scene> incoming = std::move(pending_);
    // Without a running scene there is nothing to change from, so the new one starts directly
    // whatever the kind.
    if (pendingKind_ == TransitionKind::None || !running_) {
        if (running_) {
            std::unique_ptr<Scene> old = std::move(running_);
            old->onExit();
            discard(std::unique_ptr<Node>(std::move(old)));
        }
        running_ = std::move(incoming);
        running_->onEnter();
        if (onRunning_) {
            onRunning_(screenNameOf(running_.get()));
        }
        afterSceneChange();
        return;
    }
    // Here the old scene stays on stage and gets its exit only when the transition finishes. The
    // running report waits until then too.
    outgoing_ = std::move(running_);
    running_ = std::move(incoming);
    // Made before the scene enters, because entering may ask for another replacement and overwrite
    // the pending kind and duration.
    transition_ = std::make_unique<Transition>(pendingKind_, pendingDuration_);
    running_->onEnter();
    afterSceneChange();
}

void Director::finishTransition() {
    transition_.reset();
    if (outgoing_) {
        std::unique_ptr<Scene> old = std::move(outgoing_);
        if (old->isRunning()) {
            old->onExit();
        }
        discard(std::unique_ptr<Node>(std::move(old)));
    }
    if (onRunning_) {
        onRunning_(screenNameOf(running_.get()));
    }
    afterSceneChange();
}

void Director::afterSceneChange() {
    if (onSceneChange_) {
        onSceneChange_();
    }
    // The pending scene counts as on stage, so pictures it shares with the old scene are not
    // released just before it needs them.
    Node* const onStage[] = {running_.get(), outgoing_.get(), pending_.get()};
    pictures_.releaseUnused(onStage);
}

// ---- frame loop ----

void Director::tick(double dt) {
    if (!animating_ || ended_) {
        return;
    }
    Guard busy(*this);
    // The steps receive this number, so that work added during the pass can be told to wait for
    // the next tick.
    ++tick_;
    startPending();

    updating_ = true;
    // New work joins at the end; removed nodes leave holes, closed after the pass.
    auto& acting = work_[kActionWork];
    // Goes by index and reads the size anew each round, because a step may register nodes and make
    // the vector move its storage.
    for (std::size_t i = 0; i < acting.size(); ++i) {
        if (Node* n = acting[i]) {
            n->stepActions(dt, tick_);
        }
    }
    auto& scheduled = work_[kScheduleWork];
    for (std::size_t i = 0; i < scheduled.size(); ++i) {
        if (Node* n = scheduled[i]) {
            n->stepSchedules(dt, tick_);
        }
    }
    updating_ = false;
    compactWork(kActionWork);
    compactWork(kScheduleWork);

    // Comes last, so a transition started at the top of this tick already advances by dt in it.
    if (transition_ && transition_->advance(dt)) {
        finishTransition();
    }
}

// Closes the holes in order and renumbers the slots: from A, hole, B, C with B idle, A keeps slot
// 0, C moves to slot 1 and the list shrinks to two.
void Director::compactWork(int list) {
    if (!workDirty_[list]) {
        return;
    }
    workDirty_[list] = false;
    auto& work = work_[list];
    std::size_t out = 0;
    for (std::size_t i = 0; i < work.size(); ++i) {
        Node* n = work[i];
        if (n == nullptr) {
            continue;
        }
        const bool busy = list == kActionWork ? n->hasActions() : n->hasSchedules();
        if (!busy) {
            // Marks the node as absent, so that it can register again later.
            n->workSlot[list] = -1;
            continue;
        }
        n->workSlot[list] = static_cast<int>(out);
        work[out++] = n;
    }
    work.resize(out);
}

void Director::registerWork(Node* node, int list) {
    // A slot of 0 or more means that the node is already listed; a second entry would step it
    // twice in a tick.
    if (node->workSlot[list] >= 0) {
        return;
    }
    node->workSlot[list] = static_cast<int>(work_[list].size());
    work_[list].push_back(node);
}

void Director::unregisterWork(Node* node, int list) {
    auto& work = work_[list];
    const int slot = node->workSlot[list];
    node->workSlot[list] = -1;
    // The slot may be out of date after the lists were cleared, so it counts only if it still
    // holds this very node.
    if (slot < 0 || static_cast<std::size_t>(slot) >= work.size() ||
        work[static_cast<std::size_t>(slot)] != node) {
        return;
    }
    if (updating_ || workDirty_[list]) {
        // Indices are in use (or holes are pending): leave a hole.
        work[static_cast<std::size_t>(slot)] = nullptr;
        workDirty_[list] = true;
        return;
    }
    // Swap with the last one.
    Node* last = work.back();
    // Removing A from A, B, C leaves C, B with C in slot 0, without shifting the rest. When the
    // node is itself the last, its slot must stay -1, hence the test below.
    work[static_cast<std::size_t>(slot)] = last;
    if (last != nullptr && last != node) {
        last->workSlot[list] = slot;
    }
    work.pop_back();
}

void Director::discard(std::unique_ptr<Node> node) {
    if (!node) {
        return;
    }
    if (busy_ > 0) {
        discardedNodes_.push_back(std::move(node));
    }
    // Otherwise it goes right here.
}

void Director::discard(std::unique_ptr<Action> action) {
    if (action && busy_ > 0) {
        discardedActions_.push_back(std::move(action));
    }
}

void Director::flushDiscarded() {
    // Destroying may discard more (a node's children): repeat until nothing is left.
    while (!discardedNodes_.empty() || !discardedActions_.empty()) {
        std::vector<std::unique_ptr<Node>> nodes;
        // Swapped into local vectors, so destructors can add to the members without disturbing the
        // one being cleared. With busy_ raised, what they discard is queued for the next round
        // instead of being destroyed within this one.
        nodes.swap(discardedNodes_);
        std::vector<std::unique_ptr<Action>> actions;
        actions.swap(discardedActions_);
        ++busy_;
        nodes.clear();
        actions.clear();
        --busy_;
    }
}

void Director::draw(bool evenIfNotDrawingFrames) {
    Renderer* r = platform().renderer.get();
    if (r == nullptr || (!r->drawsFrames() && !evenIfNotDrawingFrames)) {
        return;
    }
    // A transition draws both scenes and is left to open and close the frame itself.
    if (transition_ && outgoing_ && running_) {
        transition_->draw(*r, outgoing_.get(), running_.get());
        return;
    }
    r->beginFrame({0, 0, 0, 255});
    if (running_) {
        DrawContext ctx(*r);
        running_->visit(ctx, DrawState{});
    }
    r->endFrame();
}

// ---- canvas ----

void Director::setDepthTest(bool on) {
    // Remembered even when there is no renderer to pass it to.
    depthTest_ = on;
    if (Renderer* r = platform().renderer.get()) {
        r->setDepthTest(on);
    }
}

// ---- input ----
// The running scene takes input unless a transition runs (or the director has ended); the
// dispatcher finds the listeners. A touch that began still ends or is cancelled.

void Director::dispatchTouchBegan(Vec2 point) {
    if (transition_ || !running_ || ended_) {
        return;
    }
    Guard busy(*this);
    input_.touchBegan(*running_, point, [this] { return transition_ != nullptr; });
}

void Director::dispatchTouchMoved(Vec2 point) {
    if (transition_ || !running_ || !input_.touchDown()) {
        return;
    }
    Guard busy(*this);
    input_.touchMoved(point);
}

void Director::dispatchTouchEnded(Vec2 point) {
    if (!input_.touchDown()) {
        return;
    }
    if (transition_ || !running_) {
        input_.dropTouch();
        return;
    }
    Guard busy(*this);
    input_.touchEnded(point);
}

void Director::dispatchTouchCancelled(Vec2 point) {
    // Unlike an ending touch, a cancelled one is still passed on during a transition.
    if (!input_.touchDown()) {
        return;
    }
    Guard busy(*this);
    input_.touchCancelled(point);
}

void Director::dispatchKey(int code, bool pressed) {
    // A release is dropped here like a press, so a key held as a transition starts may never be
    // reported as let go.
    if (transition_ || !running_ || ended_) {
        return;
    }
    Guard busy(*this);
    input_.key(*running_, code, pressed);
}

} // namespace eng
