#pragma once

#include "scenes/PlaceholderScreen.h"

// The more-apps page, until it is built.
class SceneMore : public PlaceholderScreen {
public:
    static std::unique_ptr<eng::Scene> scene() { return makeScene<SceneMore>(); }
    SceneMore() : PlaceholderScreen("SceneMore") {}
};
