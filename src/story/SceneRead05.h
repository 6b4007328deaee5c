#pragma once

#include "scenes/PlaceholderScreen.h"

// Story page 5, until it is built.
class SceneRead05 : public PlaceholderScreen {
public:
    static std::unique_ptr<eng::Scene> scene() { return makeScene<SceneRead05>(); }
    SceneRead05() : PlaceholderScreen("SceneRead05") {}
};
