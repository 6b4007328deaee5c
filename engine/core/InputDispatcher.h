#pragma once

#include "engine/base/Geometry.h"
#include "engine/core/Input.h"

#include <functional>
#include <memory>
#include <vector>

namespace eng {

class Node;

// Single-touch and key dispatch over a scene's tree: listeners at scene-graph priority,
// front-most node first (children with a z-order of 0 or more, then the node's own
// listeners, then the children behind it), with swallowing. A listener that claims the
// began phase receives the moved and ended (or cancelled) phases of that touch.
//
// The director decides when input reaches the running scene (not during a transition,
// nor after the end) and keeps removed nodes alive while a dispatch runs.
class InputDispatcher {
public:
    // A finger goes down on the tree at `point`. A touch still down is cancelled first.
    // `interrupted` is asked after each listener that took the touch: true ends the
    // delivery (a listener started a transition).
    void touchBegan(Node& root, Vec2 point, const std::function<bool()>& interrupted);
    void touchMoved(Vec2 point);
    void touchEnded(Vec2 point);
    void touchCancelled(Vec2 point);
    void key(Node& root, int code, bool pressed);

    bool touchDown() const { return touchDown_; }
    // Forgets the touch in progress without telling anyone (its scene went away).
    void dropTouch();

private:
    void collectTouchListeners(Node& node);
    void collectKeyListeners(Node& node);
    void deliverEnd(Vec2 point, bool cancelled);

    // The touch in progress: listeners that claimed it.
    std::vector<std::weak_ptr<TouchListener>> claimed_;
    std::vector<std::weak_ptr<TouchListener>> touchScratch_;
    std::vector<std::weak_ptr<KeyListener>> keyScratch_;
    bool touchDown_ = false;
    Vec2 touchStart_;
    Vec2 touchLast_;
};

} // namespace eng
