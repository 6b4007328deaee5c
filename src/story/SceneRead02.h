#pragma once

#include "scenes/PlaceholderScreen.h"

// Story page 2, until it is built.
class SceneRead02 : public PlaceholderScreen {
public:
    static std::unique_ptr<eng::Scene> scene() { return makeScene<SceneRead02>(); }
    SceneRead02() : PlaceholderScreen("SceneRead02") {}
};
