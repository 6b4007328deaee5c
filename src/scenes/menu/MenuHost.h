#pragma once

#include "scenes/menu/MenuPanel.h"

// What a panel of the menu may ask of the menu: which panel takes the touches, the touch
// and input locks, the title, and the choices the menu leaves with.
class MenuHost {
public:
    // ---- panels ----
    // The panel takes the touches and comes down over the menu.
    virtual void openPanel(MenuPanel panel) = 0;
    // The main menu takes the touches again (the panel goes up by itself).
    virtual void showMainMenu() = 0;

    // ---- input ----
    // The touch that began acts when it lifts on the panel's target.
    virtual void armTouch() = 0;
    // No touch nor key acts any more: the menu is on its way out.
    virtual void lockInput() = 0;

    // ---- the title ----
    // Its animation and sound play; false (nothing happens) while the last one still runs.
    virtual bool playTitle() = 0;
    // Its animation stops where it is, and it may play again.
    virtual void stopTitle() = 0;
    // It may play again.
    virtual void readyTitle() = 0;

    // ---- choices ----
    virtual void selectStory(int index) = 0;
    // The game chooser's choice: the menu leaves for it once the press is over.
    virtual void chooseGame(int index) = 0;
    // The page chooser's reading choice: the menu leaves for the chosen page once the
    // press is over.
    virtual void readStory() = 0;
    virtual void goToParents() = 0;
    virtual void goToMoreStories() = 0;
    virtual void rate() = 0;
    virtual void exit() = 0;

protected:
    MenuHost() = default;
    ~MenuHost() = default;
    MenuHost(const MenuHost&) = delete;
    MenuHost& operator=(const MenuHost&) = delete;
};
