#pragma once

#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/SpriteFrame.h"
#include "games/GameScreen.h"

#include <memory>
#include <string>

namespace eng {
class Sprite;
}

// Mini game 2, tap-tap: an enemy or the friendly mascot rises from behind one of eleven
// bushes at a time; tapping the enemy scores, tapping the friend costs. 90 seconds, then
// the score goes to the result screen.
class SceneGame02 : public GameScreen {
public:
    // The pictures it shows (ScreenPictures).
    static std::vector<std::string> pictures();
    static constexpr int kGameNumber = 2;
    static constexpr int kGameSeconds = 90;
    static constexpr int kHitPoints = 20;
    static constexpr int kPenaltyPoints = 5;

    static std::unique_ptr<eng::Scene> scene() { return makeScene<SceneGame02>(); }
    // A game already under way, with this much time left and this score (tests, demos).
    static std::unique_ptr<eng::Scene> sceneAt(int secondsLeft, int score) {
        return makeScene<SceneGame02>(secondsLeft, score);
    }

    explicit SceneGame02(int secondsLeft = kGameSeconds, int score = 0);

    void playOpening() override;

    void startGame();
    void generateSoal();
    void updateTimer();

    bool onTouchBegan(const eng::Touch& touch) override;

private:
    void build() override;
    bool hitFigure(eng::Sprite* figure, eng::Vec2 point);

    eng::Sprite* help_ = nullptr;
    eng::Sprite* enemy_ = nullptr;
    eng::Sprite* friend_ = nullptr;
    eng::SpriteFrame enemyNormalPose_;
    // The figures' hit animations, made once; each use runs a clone.
    eng::FinitePtr enemyHit_;
    eng::FinitePtr friendHit_;

    int bushIndex_ = 0;
    int figureChoice_ = 0; // 0 the friend, 1 or 2 the enemy
    float stayTime_ = 1.0f;
    float moveTime_ = 0.5f;
    std::string hitSound_ = "sfx/star";
    std::string penaltySound_ = "sfx/wrong";
};
