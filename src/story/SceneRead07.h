#pragma once

#include "scenes/PlaceholderScreen.h"

// Story page 7, until it is built.
class SceneRead07 : public PlaceholderScreen {
public:
    static std::unique_ptr<eng::Scene> scene() { return makeScene<SceneRead07>(); }
    SceneRead07() : PlaceholderScreen("SceneRead07") {}
};
