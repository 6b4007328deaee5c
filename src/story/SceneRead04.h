#pragma once

#include "scenes/PlaceholderScreen.h"

// Story page 4, until it is built.
class SceneRead04 : public PlaceholderScreen {
public:
    static std::unique_ptr<eng::Scene> scene() { return makeScene<SceneRead04>(); }
    SceneRead04() : PlaceholderScreen("SceneRead04") {}
};
