#pragma once

#include <string>
#include <vector>

#include "scenes/Screen.h"

#include <array>
#include <memory>

namespace eng {
class Sprite;
} // namespace eng

// The result of a finished mini game: its picture, up to five gold stars popping in,
// the score or a message for the stars, then play again or back to the menu.
class SceneResult : public Screen {
public:
    // The pictures it shows (ScreenPictures).
    static std::vector<std::string> pictures();
    static constexpr int kMaxStars = 5;
    static constexpr int kGames = 4;
    // Next-screen choices: the menu, or game 1 to 4 anew.
    static constexpr int kNextMenu = 0;

    static std::unique_ptr<eng::Scene> scene() { return makeScene<SceneResult>(); }

    SceneResult() : Screen("SceneResult") {}

    void playOpening() override;
    void afterClosing() override;

    void sStar();
    void sStarAll();
    void showFinal();

    bool onTouchBegan(const eng::Touch& touch) override;
    void onBackKey() override;

protected:
    bool init() override;

private:
    void build();
    // A button counts only once fully grown.
    bool isPressed(const eng::Sprite* button, eng::Vec2 point) const;
    void leaveBy(eng::Sprite* button, int next);

    std::array<eng::Sprite*, kGames> gamePictures_{};
    std::array<eng::Sprite*, kMaxStars> goldStars_{};
    std::array<eng::Sprite*, kMaxStars> messages_{};
    eng::Sprite* playAgainButton_ = nullptr;
    eng::Sprite* menuButton_ = nullptr;

    // Read from the hand-over when the screen is made.
    int type_ = 0;
    int game_ = 0;
    int score_ = 0;
    int stars_ = 0;

    int nextScreen_ = kNextMenu;
    bool leaving_ = false; // a choice was made: input is ignored
};
