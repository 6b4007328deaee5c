#pragma once

#include "scenes/PlaceholderScreen.h"

// Mini game 3, until it is built.
class SceneGame03 : public PlaceholderScreen {
public:
    static std::unique_ptr<eng::Scene> scene() { return makeScene<SceneGame03>(); }
    SceneGame03() : PlaceholderScreen("SceneGame03") {}
};
