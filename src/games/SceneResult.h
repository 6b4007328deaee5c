#pragma once

#include "scenes/PlaceholderScreen.h"

// The result screen, until it is built.
class SceneResult : public PlaceholderScreen {
public:
    static std::unique_ptr<eng::Scene> scene() { return makeScene<SceneResult>(); }
    SceneResult() : PlaceholderScreen("SceneResult") {}
};
