#pragma once

#include <string>
#include <vector>

#include "engine/core/Sprite.h"
#include "scenes/Screen.h"

// The first screen: the maker's splash with its jingle, then the brand scene, then the
// hand-over to the main menu. It takes no input.
class SceneSplash : public Screen {
public:
    // The pictures it shows (ScreenPictures).
    static std::vector<std::string> pictures();
    static std::unique_ptr<eng::Scene> scene() { return makeScene<SceneSplash>(); }

    SceneSplash() : Screen("SceneSplash") {}

    void playOpening() override;

protected:
    bool init() override;

private:
    // Its pictures, in drawing order, with the field each is kept in.
    struct Picture;
    static const Picture kPictures[];

    void sLulo();
    void animateTitle();
    void animateGlow();
    void animateEye();
    void changeScene();

    eng::Sprite* splashKavro = nullptr;
    eng::Sprite* background = nullptr;
    eng::Sprite* glow = nullptr;
    eng::Sprite* rope = nullptr;
    eng::Sprite* star = nullptr;
    eng::Sprite* mascot = nullptr;
    eng::Sprite* eye = nullptr;
    eng::Sprite* title = nullptr;
    eng::Sprite* logo = nullptr;
    eng::Sprite* notice = nullptr;
};
