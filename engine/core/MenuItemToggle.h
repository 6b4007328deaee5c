#pragma once

#include "engine/core/MenuItem.h"

#include <vector>

namespace eng {

// An item that shows one of several items and steps to the next one on each release,
// switching its selected index before the callback runs.
class MenuItemToggle : public MenuItem {
public:
    static std::unique_ptr<MenuItemToggle> create(Callback callback,
                                                  std::vector<std::unique_ptr<MenuItem>> items);
    static std::unique_ptr<MenuItemToggle>
    create(Callback callback, std::unique_ptr<MenuItem> first, std::unique_ptr<MenuItem> second);

    MenuItemToggle();
    const char* typeName() const override { return "MenuItemToggle"; }

    void addSubItem(std::unique_ptr<MenuItem> item);
    void setSelectedIndex(int index);
    int selectedIndex() const { return index_; }
    MenuItem* selectedItem() const;
    const std::vector<MenuItem*>& subItems() const { return items_; }

    void selected() override;
    void unselected() override;
    void activate() override;

private:
    std::vector<MenuItem*> items_;
    int index_ = 0;
};

} // namespace eng
