/*
 * Walks the node tree to list listeners from front to back, then calls them in that order. A touch
 * lives from touchBegan to touchEnded or touchCancelled: the first fills claimed_, and later
 * phases go to those listeners without another walk. Lists hold weak pointers, and each entry is
 * locked and checked just before its call, because an earlier callback may have removed or
 * disabled it.
 */
#include "engine/core/InputDispatcher.h"

#include "engine/core/Node.h"

#include <utility>

namespace eng {
namespace {

template <class L> bool live(const std::shared_ptr<L>& l) {
    return l && l->enabled && l->owner != nullptr && l->owner->isRunning();
}

} // namespace

void InputDispatcher::collectTouchListeners(Node& node) {
    // Front-most first: the reverse of drawing order.
    const auto& kids = node.children();
    // Relies on children being sorted by ascending z-order: with -1, 0 and 2 the visit goes 2, 0,
    // the node's own listeners, then -1. The index carries over to the second loop.
    std::size_t i = kids.size();
    for (; i > 0 && kids[i - 1]->localZOrder() >= 0; --i) {
        collectTouchListeners(*kids[i - 1]);
    }
    for (const auto& l : node.touchListeners()) {
        touchScratch_.push_back(l);
    }
    for (; i > 0; --i) {
        collectTouchListeners(*kids[i - 1]);
    }
}

void InputDispatcher::collectKeyListeners(Node& node) {
    const auto& kids = node.children();
    std::size_t i = kids.size();
    for (; i > 0 && kids[i - 1]->localZOrder() >= 0; --i) {
        collectKeyListeners(*kids[i - 1]);
    }
    for (const auto& l : node.keyListeners()) {
        keyScratch_.push_back(l);
    }
    for (; i > 0; --i) {
        collectKeyListeners(*kids[i - 1]);
    }
}

void InputDispatcher::dropTouch() {
    claimed_.clear();
    touchDown_ = false;
}

void InputDispatcher::touchBegan(Node& root, Vec2 point, const std::function<bool()>& interrupted) {
    if (touchDown_) {
        // A finger went down again without lifting: the touch before is cancelled.
        const Touch old{touchLast_, touchStart_, touchLast_};
        // Moved to a local list so that callbacks can change claimed_ without disturbing this
        // loop.
        auto claimed = std::move(claimed_);
        for (const auto& weak : claimed) {
            auto l = weak.lock();
            if (live(l) && l->cancelled) {
                l->cancelled(old);
            }
        }
    }
    claimed_.clear();
    touchDown_ = true;
    touchStart_ = touchLast_ = point;
    touchScratch_.clear();
    collectTouchListeners(root);
    const Touch touch{point, point, point};
    for (const auto& weak : touchScratch_) {
        auto l = weak.lock();
        if (!live(l) || !l->began) {
            continue;
        }
        if (l->began(touch)) {
            claimed_.push_back(l);
            // Swallowing counts only for a listener that claimed the touch; one that returned
            // false lets it pass.
            if (l->swallow) {
                break;
            }
        }
        // Asked after a refusal too, since `began` may have had side effects.
        if (interrupted()) {
            break;
        }
    }
    touchScratch_.clear();
}

void InputDispatcher::touchMoved(Vec2 point) {
    // Built before touchLast_ changes, so previousLocation is the point of the phase before.
    const Touch touch{point, touchStart_, touchLast_};
    touchLast_ = point;
    for (const auto& weak : claimed_) {
        auto l = weak.lock();
        if (live(l) && l->moved) {
            l->moved(touch);
        }
    }
}

void InputDispatcher::touchEnded(Vec2 point) {
    deliverEnd(point, false);
}

void InputDispatcher::touchCancelled(Vec2 point) {
    deliverEnd(point, true);
}

void InputDispatcher::deliverEnd(Vec2 point, bool cancelled) {
    // The touch is over before any callback runs, so touchDown() is already false inside them.
    touchDown_ = false;
    const Touch touch{point, touchStart_, touchLast_};
    auto claimed = std::move(claimed_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    claimed_.clear();
    for (const auto& weak : claimed) {
        auto l = weak.lock();
        if (!live(l)) {
            continue;
        }
        const auto& fn = cancelled ? l->cancelled : l->ended;
        if (fn) {
            fn(touch);
        }
    }
}

void InputDispatcher::key(Node& root, int code, bool pressed) {
    keyScratch_.clear();
    collectKeyListeners(root);
    for (const auto& weak : keyScratch_) {
        auto l = weak.lock();
        if (!live(l)) {
            continue;
        }
        const auto& fn = pressed ? l->pressed : l->released;
        if (fn) {
            // Calls a copy, so the handler stays alive even if it replaces its own callback in the
            // listener.
            auto copy = fn;
            copy(code);
        }
    }
    keyScratch_.clear();
}

} // namespace eng
