#pragma once

#include "scenes/menu/MenuPanel.h"

// The hub itself: the games, story, parents and more-stories buttons and the title.
class MenuMainPanel : public MenuPanelPiece {
public:
    using MenuPanelPiece::MenuPanelPiece;

    void touchBegan(eng::Vec2 p) override;
    void touchEnded(const std::function<bool(eng::Node*)>& acts) override;
    void backKey() override;
};
