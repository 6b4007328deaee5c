#pragma once

#include "scenes/PlaceholderScreen.h"

// Mini game 1, until it is built.
class SceneGame01 : public PlaceholderScreen {
public:
    static std::unique_ptr<eng::Scene> scene() { return makeScene<SceneGame01>(); }
    SceneGame01() : PlaceholderScreen("SceneGame01") {}
};
