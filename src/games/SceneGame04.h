#pragma once

#include "scenes/PlaceholderScreen.h"

// Mini game 4, until it is built.
class SceneGame04 : public PlaceholderScreen {
public:
    static std::unique_ptr<eng::Scene> scene() { return makeScene<SceneGame04>(); }
    SceneGame04() : PlaceholderScreen("SceneGame04") {}
};
