#pragma once

#include "scenes/PlaceholderScreen.h"

// Story page 9, until it is built.
class SceneRead09 : public PlaceholderScreen {
public:
    static std::unique_ptr<eng::Scene> scene() { return makeScene<SceneRead09>(); }
    SceneRead09() : PlaceholderScreen("SceneRead09") {}
};
