#pragma once

#include "engine/core/MenuItem.h"

namespace eng {

// Holds menu items and is their touch listener (swallowing, above the layer it sits
// on): the front-most enabled item under the finger shows its selected picture while
// the finger is on it and fires when the finger is released on it.
class Menu : public Node {
public:
    static std::unique_ptr<Menu> create();
    // Convenience: a menu with these items at the items' own positions.
    static std::unique_ptr<Menu> create(std::vector<std::unique_ptr<MenuItem>> items);

    Menu();
    const char* typeName() const override { return "Menu"; }

    MenuItem* addItem(std::unique_ptr<MenuItem> item, int z = 0, int tag = -1) {
        return addChild(std::move(item), z, tag);
    }
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    MenuItem* pressedItem() const { return owns(pressed_) ? pressed_ : nullptr; }

private:
    MenuItem* itemAt(Vec2 world) const;
    bool owns(const MenuItem* item) const;
    bool touchBegan(Vec2 world);
    void touchMoved(Vec2 world);
    void touchEnded(Vec2 world);
    void touchCancelled();

    bool enabled_ = true;
    MenuItem* pressed_ = nullptr;
};

} // namespace eng
