#pragma once

#include "scenes/PlaceholderScreen.h"

// Story page 3, until it is built.
class SceneRead03 : public PlaceholderScreen {
public:
    static std::unique_ptr<eng::Scene> scene() { return makeScene<SceneRead03>(); }
    SceneRead03() : PlaceholderScreen("SceneRead03") {}
};
