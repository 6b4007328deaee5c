/*
 * Implements the scene graph node: its child tree, transforms, stage life, actions, timed
 * callbacks, listeners and drawing. Children stay sorted by z-order, and both drawing and entering
 * the stage walk that order from parent to child. Actions and schedules are stepped only while the
 * node is registered for work with the Director, which happens on stage and when there is
 * something to step. Callbacks may change the very lists being walked, so the stepping loops use
 * indices, leave holes or dead entries and tidy up afterwards. Removed children and retired
 * actions are handed to the Director's `discard`.
 */
#include "engine/core/Node.h"

#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/core/DrawContext.h"
#include "engine/core/Input.h"
#include "engine/services/Log.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {
// Numbers start at 1 and grow across all parents, so 0 marks a node that was never inserted.
std::uint64_t nextArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}
} // namespace

std::unique_ptr<Node> Node::create() {
    return std::make_unique<Node>();
}

Node::Node() = default;

Node::~Node() {
    // Takes the node off the Director's work lists, which refer to it by pointer. The destructor
    // does not call `onExit`.
    if (workSlot[0] >= 0 || workSlot[1] >= 0) {
        Director::instance().unregisterWork(this, Director::kActionWork);
        Director::instance().unregisterWork(this, Director::kScheduleWork);
    }
    // Children go first, while their parent is still whole.
    children_.clear();
}

// ---- tree ----

bool Node::addChildNode(std::unique_ptr<Node> child, int z, int tag) {
    if (!child) {
        log::error("addChild: the child is null");
        return false;
    }
    if (child->parent_ != nullptr || child.get() == this) {
        log::error("addChild: the child already has a parent");
        return false;
    }
    Node* raw = child.get();
    raw->z_ = z;
    // -1 means no tag was given, so a tag set on the child earlier survives. The z-order has no
    // such exception and is always overwritten.
    if (tag != -1) {
        raw->tag_ = tag;
    }
    raw->parent_ = this;
    insertSorted(std::move(child));
    // Entering comes last, when the child is linked and in the list, so its `onEnter` can use its
    // parent and siblings. Under a parent that is off stage, the child waits for the parent's own
    // `onEnter`.
    if (running_) {
        raw->onEnter();
    }
    return true;
}

void Node::insertSorted(std::unique_ptr<Node> child) {
    child->arrival_ = nextArrival();
    const int z = child->z_;
    // `upper_bound` finds the place after all children of equal z: adding z 0 to children with z
    // -1, 0, 0, 5 inserts at index 3, just before the 5. Later additions therefore draw over
    // earlier ones of the same z.
    auto it =
        std::upper_bound(children_.begin(), children_.end(), z,
                         [](int value, const std::unique_ptr<Node>& n) { return value < n->z_; });
    children_.insert(it, std::move(child));
}

std::unique_ptr<Node> Node::detachChild(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const std::unique_ptr<Node>& n) { return n.get() == child; });
    if (it == children_.end()) {
        return nullptr;
    }
    std::unique_ptr<Node> owned = std::move(*it);
    // The slot is erased before `onExit` runs, so an override that changes the parent's children
    // cannot invalidate the iterator. `parent_` is cleared only afterwards and is still readable
    // during `onExit`.
    children_.erase(it);
    if (owned->running_) {
        owned->onExit();
    }
    owned->parent_ = nullptr;
    return owned;
}

void Node::removeChild(Node* child) {
    if (child == nullptr) {
        return;
    }
    std::unique_ptr<Node> owned = detachChild(child);
    if (owned) {
        Director::instance().discard(std::move(owned));
    }
}

void Node::removeFromParent() {
    if (parent_ != nullptr) {
        parent_->removeChild(this);
    }
}

void Node::removeAllChildren() {
    // Takes the last child each time and reads the list afresh, since an `onExit` override may
    // alter it.
    while (!children_.empty()) {
        removeChild(children_.back().get());
    }
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& c : children_) {
        if (c->tag_ == tag) {
            return c.get();
        }
    }
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (parent_ == nullptr) {
        z_ = z;
        return;
    }
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const std::unique_ptr<Node>& n) { return n.get() == this; });
    if (it == siblings.end()) {
        z_ = z;
        return;
    }
    // Moves only the owning pointer, so the node stays on stage without `onExit` or `onEnter`. It
    // lands after its equals even when z is unchanged, which brings it to the front of that group.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    z_ = z;
    parent_->insertSorted(std::move(self));
}

// ---- geometry ----

Affine Node::nodeToParentTransform() const {
    const float rad = rotation_ * std::numbers::pi_v<float> / 180.0f;
    const float cs = rotation_ == 0 ? 1.0f : std::cos(rad);
    const float sn = rotation_ == 0 ? 0.0f : std::sin(rad);
    Affine t;
    // Clockwise rotation in a y-up space.
    t.a = cs * scaleX_;
    t.b = -sn * scaleX_;
    t.c = sn * scaleY_;
    t.d = cs * scaleY_;
    const Vec2 ap = anchorInPoints();
    // Shifts the result so that the anchor lands exactly on `position_`. For a 100 x 40 node
    // anchored at (0.5, 0.5) and placed at (200, 100), unrotated and unscaled, the origin goes to
    // (150, 80).
    t.tx = position_.x - (t.a * ap.x + t.c * ap.y);
    t.ty = position_.y - (t.b * ap.x + t.d * ap.y);
    return t;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    for (const Node* p = parent_; p != nullptr; p = p->parent_) {
        // Each ancestor multiplies from the left, so the node's own transform is applied to a
        // point first and the root's last.
        t = p->nodeToParentTransform() * t;
    }
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return worldToNodeTransform().apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return nodeToWorldTransform().apply(local);
}

namespace {
// Gives the upright box around all four transformed corners. All four are needed because rotation
// can make any of them the extreme: a 100 x 40 node turned by 90 degrees has a 40 x 100 box.
Rect transformRect(const Affine& t, Size s) {
    const Vec2 p[4] = {t.apply({0, 0}), t.apply({s.width, 0}), t.apply({s.width, s.height}),
                       t.apply({0, s.height})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}
} // namespace

Rect Node::boundingBox() const {
    return transformRect(nodeToParentTransform(), contentSize_);
}

Rect Node::worldBoundingBox() const {
    return transformRect(nodeToWorldTransform(), contentSize_);
}

bool Node::isDrawn() const {
    for (const Node* n = this; n != nullptr; n = n->parent_) {
        if (!n->visible_) {
            return false;
        }
    }
    return true;
}

// ---- stage ----

void Node::onEnter() {
    // Set before anything else, so a child added by an override or an action started here sees a
    // running parent and enters at once.
    running_ = true;
    Director& director = Director::instance();
    // Work that joins in the middle of an update is marked with the current tick, and the stepping
    // loops pass over it until the next one.
    const std::uint64_t skip = director.isUpdating() ? director.currentTick() : 0;
    for (auto& a : actions_) {
        // Actions started during an earlier stay on stage are not started again; they go on from
        // where they were.
        if (a && !a->isStarted() && !a->isDone()) {
            a->skipTick = skip;
            a->start(this);
        }
    }
    for (auto& s : schedules_) {
        s.skipTick = skip;
    }
    updateWorkRegistration();
    // Index loop: an override may add children while entering.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        Node* c = children_[i].get();
        // A child added while this loop runs has already entered through `addChildNode`, so the
        // check prevents a second `onEnter`.
        if (!c->running_) {
            c->onEnter();
        }
    }
}

// Children leave first, while this node still counts as running. Actions and schedules are kept,
// and `onEnter` registers them again if the node returns.
void Node::onExit() {
    for (std::size_t i = 0; i < children_.size(); ++i) {
        Node* c = children_[i].get();
        if (c->running_) {
            c->onExit();
        }
    }
    running_ = false;
    ++actionEpoch_;
    if (workSlot[0] >= 0 || workSlot[1] >= 0) {
        Director::instance().unregisterWork(this, Director::kActionWork);
        Director::instance().unregisterWork(this, Director::kScheduleWork);
    }
}

// Can be called at any time: it does nothing off stage, and a slot of 0 or more means that kind of
// work is already registered.
void Node::updateWorkRegistration() {
    if (!running_) {
        return;
    }
    if (workSlot[Director::kActionWork] < 0 && !actions_.empty()) {
        Director::instance().registerWork(this, Director::kActionWork);
    }
    if (workSlot[Director::kScheduleWork] < 0 && !schedules_.empty()) {
        Director::instance().registerWork(this, Director::kScheduleWork);
    }
}

// ---- actions ----

Action* Node::runAction(std::unique_ptr<Action> action) {
    if (!action) {
        log::error("runAction: the action is null");
        return nullptr;
    }
    Action* raw = action.get();
    actions_.push_back(std::move(action));
    // Off stage the action is only stored, and `onEnter` starts it later.
    if (running_) {
        Director& director = Director::instance();
        raw->skipTick = director.isUpdating() ? director.currentTick() : 0;
        raw->start(this);
        updateWorkRegistration();
    }
    return raw;
}

void Node::retireAction(std::unique_ptr<Action> action) {
    Director::instance().discard(std::move(action));
}

void Node::stopAllActions() {
    if (actions_.empty()) {
        return;
    }
    ++actionEpoch_;
    std::vector<std::unique_ptr<Action>> old;
    // The list is swapped out first because stopping an action may run code that adds new ones;
    // those go into the fresh list and are not stopped here. A stepping loop in progress sees the
    // emptied list through its index check.
    old.swap(actions_);
    Director::instance().noteIdle(Director::kActionWork);
    // Slots emptied by `stopAction` during stepping hold null and must go before the loops below
    // dereference them.
    std::erase_if(old, [](const std::unique_ptr<Action>& a) { return !a; });
    for (auto& a : old) {
        a->cancel();
        if (a->isStarted() && !a->isDone()) {
            a->stop();
        }
    }
    for (auto& a : old) {
        retireAction(std::move(a));
    }
}

void Node::stopAction(Action* action) {
    auto it =
        std::find_if(actions_.begin(), actions_.end(),
                     [action](const std::unique_ptr<Action>& a) { return a.get() == action; });
    if (it == actions_.end()) {
        return;
    }
    ++actionEpoch_;
    std::unique_ptr<Action> owned = std::move(*it);
    if (steppingActions_) {
        // The loop over the actions is running: leave a hole, closed after it.
        hasHoles_ = true;
    } else {
        actions_.erase(it);
    }
    // Cancelled whether started or not, but `stop` is kept for an action that is under way. The
    // object goes to `discard` at the end because the call may come from inside its own step.
    owned->cancel();
    if (owned->isStarted() && !owned->isDone()) {
        owned->stop();
    }
    retireAction(std::move(owned));
}

void Node::stopActionByTag(int tag) {
    if (Action* a = getActionByTag(tag)) {
        stopAction(a);
    }
}

// Returns the first match in the order of adding. Actions still waiting for the stage count too,
// while finished and cancelled ones do not.
Action* Node::getActionByTag(int tag) const {
    for (const auto& a : actions_) {
        if (a && a->tag() == tag && !a->isDone() && !a->isCancelled()) {
            return a.get();
        }
    }
    return nullptr;
}

int Node::numberOfRunningActions() const {
    int n = 0;
    for (const auto& a : actions_) {
        if (a && !a->isDone() && !a->isCancelled()) {
            ++n;
        }
    }
    return n;
}

void Node::stepActions(double dt, std::uint64_t tick) {
    // Index loop: a step's callback may run new actions on this node (they wait for the
    // next frame), stop one (its slot empties) or stop them all (the list empties).
    steppingActions_ = true;
    bool finished = false;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        Action* a = actions_[i].get();
        // Passes over holes, actions added during this tick and actions not yet started.
        if (a == nullptr || a->skipTick == tick || !a->isStarted()) {
            continue;
        }
        if (!a->isDone()) {
            a->step(dt);
            if (!running_) {
                break; // the node left the stage in a callback
            }
        }
        // Finished actions are only noted here; removing one now would shift the next action into
        // its slot and the loop would miss it.
        finished = finished || a->isDone();
    }
    steppingActions_ = false;
    if (finished || hasHoles_) {
        hasHoles_ = false;
        // Retiring moves the pointer out and leaves null, so the single erase below closes both
        // these slots and the holes left by `stopAction`.
        for (auto& a : actions_) {
            if (a && a->isDone()) {
                retireAction(std::move(a));
            }
        }
        std::erase_if(actions_, [](const std::unique_ptr<Action>& a) { return !a; });
        if (actions_.empty()) {
            Director::instance().noteIdle(Director::kActionWork);
        }
    }
}

// ---- scheduler ----

void Node::schedule(std::function<void(float)> fn, float interval, std::string key) {
    for (auto& s : schedules_) {
        // Dead entries do not match, so a callback that cancels its key and schedules it again
        // gets a fresh entry. A live entry keeps its elapsed time when replaced.
        if (s.key == key && !s.dead) {
            s.fn = std::move(fn);
            s.interval = interval;
            s.once = false;
            return;
        }
    }
    ScheduleEntry e;
    e.key = std::move(key);
    e.fn = std::move(fn);
    e.interval = interval < 0 ? 0 : interval;
    Director& director = Director::instance();
    e.skipTick = director.isUpdating() ? director.currentTick() : 0;
    schedules_.push_back(std::move(e));
    updateWorkRegistration();
}

void Node::scheduleOnce(std::function<void(float)> fn, float delaySeconds, std::string key) {
    // The key is copied, not moved, because the loop below still needs it to find the entry.
    schedule(std::move(fn), delaySeconds, key);
    for (auto& s : schedules_) {
        if (s.key == key && !s.dead) {
            s.once = true;
        }
    }
}

void Node::unschedule(const std::string& key) {
    for (auto& s : schedules_) {
        if (s.key == key) {
            // Only marked at first: erasing while `stepSchedules` runs would shift the entries
            // under its index, so it removes the dead ones itself after the loop.
            s.dead = true;
        }
    }
    if (!steppingSchedules_) {
        std::erase_if(schedules_, [](const ScheduleEntry& s) { return s.dead; });
        if (schedules_.empty()) {
            Director::instance().noteIdle(Director::kScheduleWork);
        }
    }
}

void Node::unscheduleAll() {
    for (auto& s : schedules_) {
        s.dead = true;
    }
    if (!steppingSchedules_) {
        schedules_.clear();
        Director::instance().noteIdle(Director::kScheduleWork);
    }
}

bool Node::isScheduled(const std::string& key) const {
    return std::any_of(schedules_.begin(), schedules_.end(),
                       [&key](const ScheduleEntry& s) { return s.key == key && !s.dead; });
}

// Entries are reached by index each time, never through a kept reference, because a callback may
// schedule more and make the vector reallocate.
void Node::stepSchedules(double dt, std::uint64_t tick) {
    if (schedules_.empty()) {
        return;
    }
    steppingSchedules_ = true;
    bool anyDead = false;
    for (std::size_t i = 0; i < schedules_.size(); ++i) {
        if (schedules_[i].dead || schedules_[i].skipTick == tick) {
            anyDead = anyDead || schedules_[i].dead;
            continue;
        }
        schedules_[i].elapsed += dt;
        // An interval of 0 fires on every step and passes the real time since the last call,
        // whereas a timed entry passes its nominal interval.
        if (schedules_[i].interval <= 0) {
            const float e = static_cast<float>(schedules_[i].elapsed);
            schedules_[i].elapsed = 0;
            if (schedules_[i].once) {
                // Marked dead before the call, so the callback can schedule the same key again and
                // have it added as a new entry.
                schedules_[i].dead = true;
            }
            // Copy: the callback may replace or cancel its own entry.
            auto fn = schedules_[i].fn;
            fn(e);
        } else if (schedules_[i].elapsed + kTimeEpsilon >= schedules_[i].interval) {
            const float e = static_cast<float>(schedules_[i].interval);
            // The remainder is carried over to keep the average rate. With interval 0.5 and a step
            // of 1.2 the callback runs once and 0.7 stays, so it runs again on the next step;
            // there is at most one call per step.
            schedules_[i].elapsed -= schedules_[i].interval;
            if (schedules_[i].elapsed < 0) {
                schedules_[i].elapsed = 0;
            }
            if (schedules_[i].once) {
                schedules_[i].dead = true;
            }
            auto fn = schedules_[i].fn;
            fn(e);
        }
        // The callback took the node off stage, so the remaining entries must not run.
        if (!running_) {
            break;
        }
        anyDead = anyDead || (i < schedules_.size() && schedules_[i].dead);
    }
    steppingSchedules_ = false;
    if (anyDead) {
        std::erase_if(schedules_, [](const ScheduleEntry& s) { return s.dead; });
        if (schedules_.empty()) {
            Director::instance().noteIdle(Director::kScheduleWork);
        }
    }
}

// ---- input ----

TouchListener* Node::addTouchListener(TouchListener listener) {
    listener.owner = this;
    // Each listener is allocated on its own, so the returned pointer stays valid when more
    // listeners are added and the vector grows.
    touchListeners_.push_back(std::make_shared<TouchListener>(std::move(listener)));
    return touchListeners_.back().get();
}

KeyListener* Node::addKeyListener(KeyListener listener) {
    listener.owner = this;
    keyListeners_.push_back(std::make_shared<KeyListener>(std::move(listener)));
    return keyListeners_.back().get();
}

void Node::removeAllListeners() {
    touchListeners_.clear();
    keyListeners_.clear();
}

// ---- drawing ----

void Node::visit(DrawContext& ctx, const DrawState& parent) {
    if (!visible_) {
        return;
    }
    DrawState self;
    // Parent first, then the node's own transform, the same order as in `nodeToWorldTransform` but
    // built up on the way down.
    self.world = parent.world * nodeToParentTransform();
    // The parent hands down white and full opacity unless it cascades.
    self.color = {static_cast<std::uint8_t>(color_.r * parent.color.r / 255),
                  static_cast<std::uint8_t>(color_.g * parent.color.g / 255),
                  static_cast<std::uint8_t>(color_.b * parent.color.b / 255)};
    self.opacity = static_cast<std::uint8_t>(opacity_ * parent.opacity / 255);

    DrawState down;
    down.world = self.world;
    down.color = cascadeColor_ ? self.color : Color3B{};
    down.opacity = cascadeOpacity_ ? self.opacity : std::uint8_t{255};

    std::size_t i = 0;
    // Relies on the children being sorted: those with negative z are drawn behind the node's own
    // content, and the second loop goes on from the same index with the rest, so z 0 is already in
    // front.
    for (; i < children_.size() && children_[i]->z_ < 0; ++i) {
        children_[i]->visit(ctx, down);
    }
    draw(ctx, self);
    for (; i < children_.size(); ++i) {
        children_[i]->visit(ctx, down);
    }
}

void Node::draw(DrawContext&, const DrawState&) {}

} // namespace eng
