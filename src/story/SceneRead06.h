#pragma once

#include "scenes/PlaceholderScreen.h"

// Story page 6, until it is built.
class SceneRead06 : public PlaceholderScreen {
public:
    static std::unique_ptr<eng::Scene> scene() { return makeScene<SceneRead06>(); }
    SceneRead06() : PlaceholderScreen("SceneRead06") {}
};
