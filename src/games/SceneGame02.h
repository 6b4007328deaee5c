#pragma once

#include "scenes/PlaceholderScreen.h"

// Mini game 2, until it is built.
class SceneGame02 : public PlaceholderScreen {
public:
    static std::unique_ptr<eng::Scene> scene() { return makeScene<SceneGame02>(); }
    SceneGame02() : PlaceholderScreen("SceneGame02") {}
};
