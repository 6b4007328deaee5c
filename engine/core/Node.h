#pragma once

#include "engine/base/Geometry.h"
#include "engine/services/Renderer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Action;
class DrawContext;
struct TouchListener;
struct KeyListener;

// What a node hands down to its children while drawing: its world transform and the
// colour and opacity that reach it through cascading.
struct DrawState {
    Affine world;
    Color3B color;
    std::uint8_t opacity = 255;
};

// A node of the scene graph. A node owns its children, its actions, its scheduled
// callbacks and its input listeners; all of them go when the node goes.
class Node {
public:
    static std::unique_ptr<Node> create();

    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // The type name reported by the scene dump.
    virtual const char* typeName() const { return "Node"; }

    // ---- tree ----
    // Takes ownership and returns the raw pointer; a null child logs an error and gives null.
    template <class T> T* addChild(std::unique_ptr<T> child, int z = 0, int tag = -1) {
        T* raw = child.get();
        return addChildNode(std::unique_ptr<Node>(std::move(child)), z, tag) ? raw : nullptr;
    }
    // Removing destroys the child (deferred to the end of the frame while the engine is
    // updating or dispatching, so a callback may remove its own node safely).
    void removeFromParent();
    void removeChild(Node* child);
    void removeAllChildren();
    Node* getChildByTag(int tag) const;
    // Children in drawing order (local z-order, ties in order of adding).
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    Node* parent() const { return parent_; }

    // ---- geometry ----
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 position() const { return position_; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 anchorPoint() const { return anchor_; }
    virtual void setContentSize(Size s) { contentSize_ = s; }
    Size contentSize() const { return contentSize_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx, scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    // The horizontal scale (the uniform scale when both agree).
    float scale() const { return scaleX_; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // Degrees, positive clockwise.
    void setRotation(float degrees) { rotation_ = degrees; }
    float rotation() const { return rotation_; }
    // Horizontal mirror of the node's own picture (sprites); children are not mirrored.
    void setFlipX(bool flip) { flipX_ = flip; }
    bool flipX() const { return flipX_; }

    // Content rectangle (0, 0, w, h) to the parent's space.
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // The content rectangle through the node's transform, in the parent's space.
    Rect boundingBox() const;
    // The content rectangle through every ancestor's transform, in design points.
    Rect worldBoundingBox() const;

    // ---- look ----
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    // Visible and every ancestor visible.
    bool isDrawn() const;
    void setLocalZOrder(int z);
    int localZOrder() const { return z_; }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }
    virtual void setColor(Color3B c) { color_ = c; }
    Color3B color() const { return color_; }
    virtual void setOpacity(std::uint8_t o) { opacity_ = o; }
    std::uint8_t opacity() const { return opacity_; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }

    // A name for tools, empty on most nodes: the dump shows it (its `screen` field), and a
    // scene that has no name of its own (Scene::setName) is known by the first of its
    // children that has one. What a name means is the program's: the book names each
    // screen's layer after the screen.
    std::string screenName;

    // ---- stage ----
    bool isRunning() const { return running_; }
    // Called when the node (with its tree) joins / leaves the running scene. Overrides
    // must call the base.
    virtual void onEnter();
    virtual void onExit();

    // ---- actions ----
    // Actions on a node that is not on stage wait until it enters.
    Action* runAction(std::unique_ptr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    int numberOfRunningActions() const;

    // ---- scheduler ----
    // Calls `fn(elapsed)` every `interval` seconds (0: every frame) while on stage. A key
    // that is already scheduled is replaced.
    void schedule(std::function<void(float)> fn, float interval, std::string key);
    // Calls `fn` once after `delay` seconds.
    void scheduleOnce(std::function<void(float)> fn, float delay, std::string key);
    void unschedule(const std::string& key);
    void unscheduleAll();
    bool isScheduled(const std::string& key) const;

    // ---- input ----
    // Listeners receive input in scene-graph order (front-most node first) while the node
    // is on stage. They are removed with the node.
    TouchListener* addTouchListener(TouchListener listener);
    KeyListener* addKeyListener(KeyListener listener);
    void removeAllListeners();
    const std::vector<std::shared_ptr<TouchListener>>& touchListeners() const {
        return touchListeners_;
    }
    const std::vector<std::shared_ptr<KeyListener>>& keyListeners() const { return keyListeners_; }

    // ---- drawing (engine internal) ----
    // Draws the node and its children in order; `parent` is what the parent hands down.
    void visit(DrawContext& ctx, const DrawState& parent);
    // Draws the node's own content with its world state.
    virtual void draw(DrawContext& ctx, const DrawState& self);
    // Hands every cached picture the node itself shows (or may show) to `use`; its
    // children are asked on their own. The picture store keeps those when it releases.
    virtual void texturesInUse(const std::function<void(TextureId)>& use) const { (void)use; }

    // ---- engine internal: per-frame stepping ----
    void stepActions(double dt, std::uint64_t tick);
    void stepSchedules(double dt, std::uint64_t tick);
    bool hasActions() const { return !actions_.empty(); }
    bool hasSchedules() const { return !schedules_.empty(); }
    bool hasWork() const { return !actions_.empty() || !schedules_.empty(); }
    // Changes whenever actions are stopped or the node leaves the stage: composite
    // actions compare it around each step instead of walking their owners every time.
    std::uint32_t actionEpoch() const { return actionEpoch_; }
    int workSlot[2] = {-1, -1}; // indices in the director's lists of nodes with work

protected:
    // The anchor point in points of the content size.
    Vec2 anchorInPoints() const {
        return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    }

private:
    struct ScheduleEntry {
        std::string key;
        std::function<void(float)> fn;
        double interval = 0;
        double elapsed = 0;
        bool once = false;
        bool dead = false;
        std::uint64_t skipTick = 0;
    };

    bool addChildNode(std::unique_ptr<Node> child, int z, int tag);
    std::unique_ptr<Node> detachChild(Node* child);
    void insertSorted(std::unique_ptr<Node> child);
    void updateWorkRegistration();
    void retireAction(std::unique_ptr<Action> action);

    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::uint64_t arrival_ = 0;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    bool flipX_ = false;
    bool visible_ = true;
    int z_ = 0;
    int tag_ = -1;
    Color3B color_;
    std::uint8_t opacity_ = 255;
    bool cascadeColor_ = false;
    bool cascadeOpacity_ = false;
    bool running_ = false;

    std::vector<std::unique_ptr<Action>> actions_; // null slots while stepping
    bool steppingActions_ = false;
    bool hasHoles_ = false;
    std::uint32_t actionEpoch_ = 0;
    std::vector<ScheduleEntry> schedules_;
    bool steppingSchedules_ = false;
    std::vector<std::shared_ptr<TouchListener>> touchListeners_;
    std::vector<std::shared_ptr<KeyListener>> keyListeners_;
};

} // namespace eng
