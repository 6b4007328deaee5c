#pragma once

#include "scenes/menu/MenuPanel.h"

#include <string>
#include <vector>

namespace eng {
class Sprite;
}

// The exit dialog: the review button and text, the exit button on its tab, and its close
// button.
class MenuExitDialog : public MenuPanelPiece {
public:
    using MenuPanelPiece::MenuPanelPiece;

    // The pictures it puts on its panel (ScreenPictures).
    static std::vector<std::string> pictures();
    void build(eng::Sprite* panel);
    void open() override;
    // Whether the dialog is still moving (the back key waits for it).
    bool isMoving() const;

    void touchBegan(eng::Vec2 p) override;
    void touchEnded(const std::function<bool(eng::Node*)>& acts) override;
    void backKey() override;

private:
    void startEntry();

    eng::Sprite* exitDialog = nullptr;
    eng::Sprite* exitTab = nullptr;
    eng::Sprite* reviewText = nullptr;
    eng::Sprite* exitClose = nullptr;
    eng::Sprite* reviewButton = nullptr;
    eng::Sprite* exitButton = nullptr;
};
