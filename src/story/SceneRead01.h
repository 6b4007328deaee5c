#pragma once

#include "scenes/PlaceholderScreen.h"

// Story page 1, until it is built.
class SceneRead01 : public PlaceholderScreen {
public:
    static std::unique_ptr<eng::Scene> scene() { return makeScene<SceneRead01>(); }
    SceneRead01() : PlaceholderScreen("SceneRead01") {}
};
