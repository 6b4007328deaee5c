/*
 * Cycles through a list of child items, of which only the one at `index_` is visible. Pressing is
 * passed on to that item so that it shows its own selected picture, while a release moves the
 * index and runs the toggle's callback, not the sub-item's. `items_` holds plain pointers in cycle
 * order; the child list owns the items.
 */
#include "engine/core/MenuItemToggle.h"

#include "engine/services/Log.h"

namespace eng {

std::unique_ptr<MenuItemToggle>
MenuItemToggle::create(Callback callback, std::vector<std::unique_ptr<MenuItem>> items) {
    auto toggle = std::make_unique<MenuItemToggle>();
    toggle->setCallback(std::move(callback));
    for (auto& item : items) {
        toggle->addSubItem(std::move(item));
    }
    return toggle;
}

std::unique_ptr<MenuItemToggle> MenuItemToggle::create(Callback callback,
                                                       std::unique_ptr<MenuItem> first,
                                                       std::unique_ptr<MenuItem> second) {
    std::vector<std::unique_ptr<MenuItem>> items;
    items.push_back(std::move(first));
    items.push_back(std::move(second));
    return create(std::move(callback), std::move(items));
}

MenuItemToggle::MenuItemToggle() = default;

void MenuItemToggle::addSubItem(std::unique_ptr<MenuItem> item) {
    if (!item) {
        log::error("MenuItemToggle: null item");
        return;
    }
    item->setAnchorPoint({0, 0});
    item->setPosition({0, 0});
    items_.push_back(addChild(std::move(item)));
    // Applies the current index again, which hides the new item unless it is the one at that index
    // and sets the size when it is the first.
    setSelectedIndex(index_);
}

MenuItem* MenuItemToggle::selectedItem() const {
    if (index_ < 0 || index_ >= static_cast<int>(items_.size())) {
        return nullptr;
    }
    return items_[static_cast<std::size_t>(index_)];
}

void MenuItemToggle::setSelectedIndex(int index) {
    if (items_.empty()) {
        index_ = 0;
        return;
    }
    const int n = static_cast<int>(items_.size());
    // Wraps in both directions: with three items, 3 becomes 0, and -1 gives (-1 + 3) % 3 = 2. The
    // second modulo is needed because % keeps the sign of a negative index.
    index_ = ((index % n) + n) % n;
    for (int i = 0; i < n; ++i) {
        items_[static_cast<std::size_t>(i)]->setVisible(i == index_);
    }
    // The touch area follows the item now shown.
    setContentSize(items_[static_cast<std::size_t>(index_)]->contentSize());
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = selectedItem()) {
        item->selected();
    }
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = selectedItem()) {
        item->unselected();
    }
}

void MenuItemToggle::activate() {
    if (!isEnabled()) {
        return;
    }
    if (MenuItem* item = selectedItem()) {
        // Must come before the index moves, or the item being hidden would still look pressed when
        // the cycle returns to it.
        item->unselected();
    }
    setSelectedIndex(index_ + 1);
    runCallback();
}

} // namespace eng
