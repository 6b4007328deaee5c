#pragma once

#include "engine/base/Geometry.h"

#include <functional>

namespace eng {

class Node;

// The back key (Escape on a desktop keyboard).
inline constexpr int kKeyBack = 6;

// One finger. Points are design points of the canvas (origin bottom-left).
struct Touch {
    Vec2 location;      // where the finger is now
    Vec2 startLocation; // where it went down
    Vec2 previousLocation;
};

// A single-touch listener at scene-graph priority on its node. A listener whose
// `began` returns true claims the touch and receives its moved, ended and cancelled
// phases; with `swallow` on, listeners behind it do not see the touch at all.
struct TouchListener {
    std::function<bool(const Touch&)> began;
    std::function<void(const Touch&)> moved;
    std::function<void(const Touch&)> ended;
    std::function<void(const Touch&)> cancelled;
    bool swallow = false;
    bool enabled = true;
    Node* owner = nullptr; // set when the listener is added to its node
};

struct KeyListener {
    std::function<void(int code)> pressed;
    std::function<void(int code)> released;
    bool enabled = true;
    Node* owner = nullptr;
};

} // namespace eng
