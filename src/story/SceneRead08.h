#pragma once

#include "scenes/PlaceholderScreen.h"

// Story page 8, until it is built.
class SceneRead08 : public PlaceholderScreen {
public:
    static std::unique_ptr<eng::Scene> scene() { return makeScene<SceneRead08>(); }
    SceneRead08() : PlaceholderScreen("SceneRead08") {}
};
