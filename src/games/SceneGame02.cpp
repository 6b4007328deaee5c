/*
 * Plays a timed tapping game in which figures rise from behind bushes and sink again. The first
 * tap removes the help picture and calls startGame, which launches a figure and then the clock.
 * From there two loops run side by side: a figure's action sequence ends by calling generateSoal
 * for the next one, and the clock calls updateTimer until time is up. A tag of 1 means a figure
 * can still be hit, 0 that it can't.
 */
#include "games/SceneGame02.h"

#include "scenes/ScreenPictures.h"

#include "engine/core/Actions.h"
#include "engine/core/Sprite.h"
#include "engine/services/Random.h"
#include "scenes/ScreenKit.h"
#include "shared/KavroAudio.h"

#include <algorithm>
#include <iterator>

namespace {

using eng::Vec2;

// Fixed pictures in drawing order; the figures come between the panels and the bushes.
using Picture = PlacedPicture;
constexpr Picture kBackground{"SceneGame02/Background.jpg", {512, 384}};
constexpr Picture kScorePanel{"PanelScore.png", {854, 712}};
constexpr Picture kTimerPanel{"PanelTimer.png", {520, 712}};
constexpr Picture kHelp{"SceneGame02/Help.png", {512, 384}};
constexpr const char* kBush = "SceneGame02/Semak.png";

// The two figures: a strip of two poses each, normal and hit.
constexpr const char* kEnemySheet = "gfx/SceneGame02/Musuh.png";
constexpr const char* kFriendSheet = "gfx/SceneGame02/Lulo.png";
constexpr eng::Rect kNormalPose{0, 0, 96, 93};
constexpr eng::Rect kHitPose{96, 0, 96, 93};
constexpr Vec2 kEnemyStart{400, 565};
constexpr Vec2 kFriendStart{170, 565};
constexpr float kHitPoseTime = 0.2f; // per frame of hit, hit, normal

// Bush centres, three rows; a figure waits 25 points below its bush's centre and rises 80.
constexpr Vec2 kBushes[] = {
    {170, 590}, {400, 590}, {630, 590}, {860, 590}, // top row
    {270, 400}, {500, 400}, {730, 400},             // middle row
    {170, 210}, {400, 210}, {630, 210}, {860, 210}, // bottom row
};
constexpr Vec2 kBelowBush{0, -25};
constexpr Vec2 kRise{0, 80};

// The pop-up speed by the seconds left when it starts.
struct SpeedBand {
    int fromSecondsLeft;
    float moveTime;
    float stayTime;
};
// Rows run from the highest threshold down because the first match wins: 60 seconds left fails 61
// and takes the 26 row. The 0 row must stay last, as the lookup has no other fallback.
constexpr SpeedBand kSpeedBands[] = {
    {61, 0.5f, 1.0f}, // more than 60 s
    {26, 0.4f, 0.8f}, // 26 to 60 s
    {0, 0.3f, 0.4f},  // 25 s or less
};

// Final score to stars. 300 to 399 continues the 4-star band up to where 5 begin.
constexpr StarBand kStars[] = {
    {0, 0}, {1, 1}, {50, 2}, {120, 3}, {200, 4}, {400, 5},
};

constexpr float kEndPause = 0.5f;

// One pass shows three frames of 0.2 s, so it lasts 0.6 s and ends on the normal pose.
eng::FinitePtr hitAnimation(const char* sheet) {
    const eng::SpriteFrame normal = eng::SpriteFrame::create(sheet, kNormalPose);
    const eng::SpriteFrame hit = eng::SpriteFrame::create(sheet, kHitPose);
    return eng::animate(eng::Animation{{hit, hit, normal}, kHitPoseTime, 1, false});
}

} // namespace

SceneGame02::SceneGame02(int secondsLeft, int score)
    : GameScreen("SceneGame02", {"SceneBermainTapTap", kGameNumber, secondsLeft, score, kStars}) {}

void SceneGame02::build() {
    addPicture(this, kBackground.name, kBackground.place);
    eng::Sprite* scorePanel = addPicture(this, kScorePanel.name, kScorePanel.place);
    eng::Sprite* timerPanel = addPicture(this, kTimerPanel.name, kTimerPanel.place);

    enemyNormalPose_ = eng::SpriteFrame::create(kEnemySheet, kNormalPose);
    enemy_ = addChild(eng::Sprite::create(enemyNormalPose_));
    enemy_->setPosition(kEnemyStart);
    enemy_->setTag(0);
    friend_ = addChild(eng::Sprite::create(kFriendSheet, kNormalPose));
    friend_->setPosition(kFriendStart);
    friend_->setTag(0);
    enemyHit_ = hitAnimation(kEnemySheet);
    friendHit_ = hitAnimation(kFriendSheet);

    // Added after the figures so that a waiting figure is covered by its bush.
    for (Vec2 bush : kBushes) {
        addPicture(this, kBush, bush);
    }
    help_ = addPicture(this, kHelp.name, kHelp.place);
    addReadings(*timerPanel, *scorePanel);
}

void SceneGame02::playOpening() {
    GameScreen::playOpening();
    KavroAudio::preloadEffect(hitSound_);
    KavroAudio::preloadEffect(penaltySound_);
    help_->runAction(eng::repeatForever(eng::seq(eng::fadeOut(1.0), eng::fadeIn(0.2))));
}

void SceneGame02::startGame() {
    generateSoal();
    clock().start([this] { updateTimer(); });
}

void SceneGame02::generateSoal() {
    bushIndex_ = static_cast<int>(eng::Rand48::next() % static_cast<long>(std::size(kBushes)));
    // Two of the three values mean the enemy, so it comes up about twice as often as the friend.
    figureChoice_ = static_cast<int>(eng::Rand48::next() % 3);

    const int secondsLeft = clock().secondsLeft();
    const SpeedBand& band = *std::find_if(
        std::begin(kSpeedBands), std::end(kSpeedBands),
        [secondsLeft](const SpeedBand& b) { return secondsLeft >= b.fromSecondsLeft; });
    moveTime_ = band.moveTime;
    stayTime_ = band.stayTime;

    eng::Sprite* figure = figureChoice_ == 0 ? friend_ : enemy_;
    // A late hit may still be animating, since its two passes take 1.2 s. Stopping it and
    // restoring the frame keeps the enemy from rising in its hit pose.
    if (figure == enemy_) {
        enemy_->stopAllActions();
        enemy_->setSpriteFrame(enemyNormalPose_);
    }
    figure->setTag(1);
    // For the first bush, (170, 590), this gives (170, 565), and the rise ends at (170, 645).
    figure->setPosition(kBushes[bushIndex_] + kBelowBush);
    // One appearance takes 0.5 + 1.0 + 0.5 = 2 s in the slowest band and 0.3 + 0.4 + 0.3 = 1 s in
    // the fastest. The closing call keeps the game going, so stopping this sequence ends the
    // appearances.
    figure->runAction(eng::seq(eng::moveBy(moveTime_, kRise), eng::delay(stayTime_),
                               eng::moveBy(moveTime_, kRise * -1.0f),
                               eng::call([this] { generateSoal(); })));
}

bool SceneGame02::onTouchBegan(const eng::Touch& touch) {
    if (isLeaving()) {
        return true;
    }
    // The visible help picture doubles as the "not started" flag; the tap that removes it returns
    // before the hit tests.
    if (help_->isVisible()) {
        help_->stopAllActions();
        help_->setVisible(false);
        startGame();
        return true;
    }
    const Vec2 point = convertToNodeSpace(touch.location);
    if (hitFigure(enemy_, point)) {
        KavroAudio::playEffect(hitSound_);
        addPoints(kHitPoints);
        // Runs beside the movement; stopping the enemy's actions here would also drop the call
        // that brings the next figure.
        enemy_->runAction(eng::repeat(enemyHit_->cloneFinite(), 2));
    }
    if (hitFigure(friend_, point)) {
        KavroAudio::playEffect(penaltySound_);
        addPoints(-kPenaltyPoints);
        friend_->runAction(eng::repeat(friendHit_->cloneFinite(), 2));
    }
    return true;
}

// An armed figure under the point is disarmed and counts, wherever it stands.
bool SceneGame02::hitFigure(eng::Sprite* figure, Vec2 point) {
    if (figure->tag() != 1 || !figure->boundingBox().contains(point)) {
        return false;
    }
    // Disarmed at the first hit, so further taps on the same appearance score nothing.
    figure->setTag(0);
    return true;
}

void SceneGame02::updateTimer() {
    if (clock().countDown() > 0) {
        return;
    }
    // Stopping the sequence cuts off its closing call, so no new figure appears during the end
    // pause.
    for (eng::Sprite* figure : {enemy_, friend_}) {
        figure->stopAllActions();
        figure->setVisible(false);
    }
    finish(kEndPause);
}

std::vector<std::string> SceneGame02::pictures() {
    constexpr Picture kFixed[] = {kBackground, kScorePanel, kTimerPanel, kHelp};
    return framePictures()
        .pictures(kFixed, nameOf)
        .picture(kBush)
        .file(kEnemySheet)
        .file(kFriendSheet);
}
