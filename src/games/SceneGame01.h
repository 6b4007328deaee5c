#pragma once

#include "games/GameScreen.h"

#include <string>
#include <vector>

#include <array>
#include <memory>

namespace eng {
class Sprite;
}

// Mini game 1, dress-up: a man and a woman side by side; each tap on a figure dresses
// it in its next outfit with a sound and a sparkle. Free play, left only for the menu.
class SceneGame01 : public GameScreen {
public:
    // The pictures it shows (ScreenPictures).
    static std::vector<std::string> pictures();
    static constexpr int kOutfitCount = 5;

    static std::unique_ptr<eng::Scene> scene() { return makeScene<SceneGame01>(); }

    SceneGame01() : GameScreen("SceneGame01", {.analyticsName = "SceneBermainDressUpCouple"}) {}

    void playOpening() override;
    void afterClosing() override;

    void particleAdam();
    void particleHawa();

    bool onTouchBegan(const eng::Touch& touch) override;

private:
    // One of the two figures: its body, its outfits and the outfit it wears.
    struct Figure {
        eng::Sprite* body = nullptr;
        std::array<eng::Sprite*, kOutfitCount> outfits{};
        int outfit = 0; // 0 to 4
    };

    void build() override;
    // The next outfit on the figure, with its sounds; `sparkle` is the figure's burst.
    void dress(Figure& figure, const char* tapSound, void (SceneGame01::*sparkle)());

    Figure man_;
    Figure woman_;
};
