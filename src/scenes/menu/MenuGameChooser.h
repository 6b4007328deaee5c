#pragma once

#include "scenes/menu/MenuPanel.h"

#include <string>
#include <vector>

#include <array>

namespace eng {
class Sprite;
}

// The game chooser: four games to pick from, and its close button.
class MenuGameChooser : public MenuPanelPiece {
public:
    using MenuPanelPiece::MenuPanelPiece;

    // The pictures it puts on its panel (ScreenPictures).
    static std::vector<std::string> pictures();
    // Its pictures on the panel the menu made for it.
    void build(eng::Sprite* panel);
    void open() override;
    void close();

    void touchBegan(eng::Vec2 p) override;
    void touchEnded(const std::function<bool(eng::Node*)>& acts) override;
    void backKey() override { close(); }

private:
    eng::Sprite* gameChooser = nullptr;
    eng::Sprite* gameHeading = nullptr;
    std::array<eng::Sprite*, 4> gameChoices{};
    eng::Sprite* gameClose = nullptr;
};
