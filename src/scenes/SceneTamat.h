#pragma once

#include <string>
#include <vector>

#include "engine/core/Sprite.h"
#include "scenes/Screen.h"

#include <memory>

// The story's end card: a closing song, then back to the menu by the close button, the
// back key, or by itself in the automatic reading mode.
class SceneTamat : public Screen {
public:
    // The pictures it shows (ScreenPictures).
    static std::vector<std::string> pictures();
    static std::unique_ptr<eng::Scene> scene() { return makeScene<SceneTamat>(); }

    // How long the closing song holds the card.
    static constexpr double kSongTime = 34.5;

    SceneTamat() : Screen("SceneTamat") {}

    void playOpening() override;
    void afterOpening() override;
    void playClosing() override;
    void afterClosing() override;
    void closeScene();

    bool onTouchBegan(const eng::Touch& touch) override;
    void onBackKey() override;

protected:
    bool init() override;

private:
    bool songPlaying = false;
    bool closing = false;
    eng::Sprite* closeButton = nullptr;
};
