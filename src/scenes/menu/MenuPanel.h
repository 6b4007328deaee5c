#pragma once

#include "engine/base/Geometry.h"

#include <functional>

namespace eng {
class Node;
}
class SceneMenu;

// The panel of the menu that takes the touches (the menu's btnAktif).
enum class MenuPanel { MainMenu = 1, GameChooser, PageChooser, ExitDialog };

// One panel of the menu: how a touch that begins on it, a touch that lifts on it and the
// back key act while it is the active panel. The pieces share the menu's state (its
// locks, the armed touch, the choice it leaves with).
class MenuPanelPiece {
public:
    explicit MenuPanelPiece(SceneMenu& menu) : menu_(menu) {}
    virtual ~MenuPanelPiece() = default;
    MenuPanelPiece(const MenuPanelPiece&) = delete;
    MenuPanelPiece& operator=(const MenuPanelPiece&) = delete;

    virtual void touchBegan(eng::Vec2 p) = 0;
    // The armed touch lifts at `p`; acts(target) tells whether it lifted on the target
    // (and disarms the touch when it did).
    virtual void touchEnded(const std::function<bool(eng::Node*)>& acts) = 0;
    // After the menu's own part of the back key (sounds, the title).
    virtual void backKey() = 0;

protected:
    SceneMenu& menu_;
};
