#pragma once

#include "scenes/menu/MenuPanel.h"

namespace eng {
class Sprite;
}

// The hub itself: the games, story, parents and more-stories buttons and the title.
class MenuMainPanel : public MenuPanelPiece {
public:
    // The menu's own pictures that answer touches.
    struct Buttons {
        eng::Sprite* games = nullptr;
        eng::Sprite* story = nullptr;
        eng::Sprite* parents = nullptr;
        eng::Sprite* moreStories = nullptr;
        eng::Sprite* title = nullptr;
    };

    using MenuPanelPiece::MenuPanelPiece;

    void build(const Buttons& buttons) { buttons_ = buttons; }

    void touchBegan(eng::Vec2 p) override;
    void touchEnded(const std::function<bool(eng::Node*)>& acts) override;
    void backKey() override;

private:
    Buttons buttons_;
};
