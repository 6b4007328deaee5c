#pragma once

#include "scenes/Screen.h"

#include <string>

// Stands in for a screen that is not built yet: it logs its name, shows it, and goes
// back to the menu on the back key.
class PlaceholderScreen : public Screen {
public:
    void onBackKey() override;

protected:
    explicit PlaceholderScreen(std::string name) : Screen(std::move(name)) {}
    bool init() override;

private:
    bool leaving_ = false;
};
