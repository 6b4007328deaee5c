#pragma once

#include "engine/core/Action.h"
#include "engine/core/SpriteFrame.h"
#include "games/GameClock.h"
#include "scenes/Screen.h"

#include <memory>
#include <string>

namespace eng {
class Label;
class MenuItem;
class Sprite;
} // namespace eng

// Mini game 2, tap-tap: an enemy or the friendly mascot rises from behind one of eleven
// bushes at a time; tapping the enemy scores, tapping the friend costs. 90 seconds, then
// the score goes to the result screen.
class SceneGame02 : public Screen {
public:
    static constexpr int kGameNumber = 2;
    static constexpr int kGameSeconds = 90;
    static constexpr int kHitPoints = 20;
    static constexpr int kPenaltyPoints = 5;

    // End modes of afterClosing.
    static constexpr int kEndToMenu = 0;
    static constexpr int kEndTimeUp = 1;

    static std::unique_ptr<eng::Scene> scene() { return makeScene<SceneGame02>(); }
    // A game already under way, with this much time left and this score (tests, demos).
    static std::unique_ptr<eng::Scene> sceneAt(int secondsLeft, int score) {
        return makeScene<SceneGame02>(secondsLeft, score);
    }
    // Stars for a final score.
    static int starsForScore(int score);

    explicit SceneGame02(int secondsLeft = kGameSeconds, int score = 0)
        : Screen("SceneGame02"), clock_(secondsLeft), score_(score) {}

    void playOpening() override;
    void afterClosing() override;

    void startGame();
    void generateSoal();
    void updateTimer();
    void defaultButtonCallback(eng::MenuItem* sender);

    bool onTouchBegan(const eng::Touch& touch) override;
    void onBackKey() override;

protected:
    bool init() override;

private:
    void build();
    bool hitFigure(eng::Sprite* figure, eng::Vec2 point);
    void refreshScore();

    eng::Sprite* help_ = nullptr;
    eng::Sprite* enemy_ = nullptr;
    eng::Sprite* friend_ = nullptr;
    eng::Label* scoreLabel_ = nullptr;
    eng::MenuItem* homeButton_ = nullptr;
    eng::SpriteFrame enemyNormalPose_;
    // The figures' hit animations, made once; each use runs a clone.
    eng::FinitePtr enemyHit_;
    eng::FinitePtr friendHit_;

    GameClock clock_;
    int endMode_ = kEndToMenu;
    bool leaving_ = false; // the screen is on its way out: input is ignored
    int bushIndex_ = 0;
    int figureChoice_ = 0; // 0 the friend, 1 or 2 the enemy
    int score_ = 0;
    float stayTime_ = 1.0f;
    float moveTime_ = 0.5f;
    std::string hitSound_ = "sfx/star";
    std::string penaltySound_ = "sfx/wrong";
};
