#pragma once

#include "scenes/Screen.h"

// The main menu. For now only its background and theme; the menu itself replaces this.
class SceneMenu : public Screen {
public:
    static std::unique_ptr<eng::Scene> scene() { return makeScene<SceneMenu>(); }

    SceneMenu() : Screen("SceneMenu") {}

    void playOpening() override;

protected:
    bool init() override;
};
