#pragma once

#include "engine/base/Geometry.h"

#include <functional>

namespace eng {
class Node;
}
class MenuHost;

// The panel of the menu that takes the touches.
enum class MenuPanel { MainMenu = 1, GameChooser, PageChooser, ExitDialog };

// One panel of the menu: how it opens, and how a touch that begins on it, a touch that
// lifts on it and the back key act while it is the active panel. What it needs of the
// menu it asks through MenuHost.
class MenuPanelPiece {
public:
    // How far a panel drops from where it waits above the screen.
    static constexpr float kTravel = 768;

    explicit MenuPanelPiece(MenuHost& menu) : menu_(menu) {}
    virtual ~MenuPanelPiece() = default;
    MenuPanelPiece(const MenuPanelPiece&) = delete;
    MenuPanelPiece& operator=(const MenuPanelPiece&) = delete;

    // The menu has made it the active panel.
    virtual void open() {}
    virtual void touchBegan(eng::Vec2 p) = 0;
    // The armed touch lifts at `p`; acts(target) tells whether it lifted on the target
    // (and disarms the touch when it did).
    virtual void touchEnded(const std::function<bool(eng::Node*)>& acts) = 0;
    // After the menu's own part of the back key (sounds, the title).
    virtual void backKey() = 0;

protected:
    // The panel drops over the menu.
    static void slideDown(eng::Node* panel);
    // The main menu takes the touches again and the panel goes up out of sight.
    void slideAway(eng::Node* panel);

    MenuHost& menu_;
};
