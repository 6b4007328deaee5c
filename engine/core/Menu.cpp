/*
 * Turns touches into presses on menu items. The constructor registers one listener that passes
 * each touch phase to a private method, and `pressed_` carries the item under the finger from one
 * phase to the next. That pointer does not own the item, so it is checked against the children
 * before use.
 */
#include "engine/core/Menu.h"

#include "engine/core/Input.h"

namespace eng {

std::unique_ptr<Menu> Menu::create() {
    return std::make_unique<Menu>();
}

std::unique_ptr<Menu> Menu::create(std::vector<std::unique_ptr<MenuItem>> items) {
    auto menu = std::make_unique<Menu>();
    for (auto& item : items) {
        menu->addItem(std::move(item));
    }
    return menu;
}

Menu::Menu() {
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    TouchListener l;
    l.swallow = true;
    // Capturing `this` works because the node owns the listener and both go together.
    l.began = [this](const Touch& t) { return touchBegan(t.location); };
    l.moved = [this](const Touch& t) { touchMoved(t.location); };
    l.ended = [this](const Touch& t) { touchEnded(t.location); };
    l.cancelled = [this](const Touch&) { touchCancelled(); };
    addTouchListener(std::move(l));
}

bool Menu::owns(const MenuItem* item) const {
    if (item == nullptr) {
        return false;
    }
    // Compared by address only: the pressed item may have been removed meanwhile.
    for (const auto& c : children()) {
        if (c.get() == item) {
            return true;
        }
    }
    return false;
}

// Children that are not menu items are passed over, and so are hidden or disabled items, so an
// enabled item behind one of these can still be hit.
MenuItem* Menu::itemAt(Vec2 world) const {
    const auto& kids = children();
    // Front-most first: the reverse of drawing order.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item != nullptr && item->isVisible() && item->isEnabled() &&
            item->containsWorldPoint(world)) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::touchBegan(Vec2 world) {
    if (!enabled_ || !isDrawn()) {
        return false;
    }
    pressed_ = itemAt(world);
    if (pressed_ == nullptr) {
        return false;
    }
    pressed_->selected();
    return true;
}

// The press follows the finger: pressing A and sliding to B unselects A, selects B and makes B the
// item that a release fires. Off every item, `pressed_` is null until the finger reaches one
// again.
void Menu::touchMoved(Vec2 world) {
    MenuItem* now = itemAt(world);
    if (now == pressed_) {
        return;
    }
    if (owns(pressed_)) {
        pressed_->unselected();
    }
    pressed_ = now;
    if (pressed_ != nullptr) {
        pressed_->selected();
    }
}

void Menu::touchEnded(Vec2 world) {
    MenuItem* item = pressed_;
    // Cleared before any item code runs, so a callback already sees the menu without a pressed
    // item.
    pressed_ = nullptr;
    if (!owns(item)) {
        return;
    }
    item->unselected();
    // Fires only when released on the item it was pressed on.
    if (itemAt(world) == item) {
        item->activate();
    }
}

void Menu::touchCancelled() {
    if (owns(pressed_)) {
        pressed_->unselected();
    }
    pressed_ = nullptr;
}

} // namespace eng
