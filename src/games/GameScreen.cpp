/*
 * Runs the life of a game screen from set-up to hand-over. init lets the game build its pictures,
 * then adds the home button, the listeners and the opening. The home button, the back key and
 * finish all lead to afterClosing, where finished_ chooses between the menu and the result screen,
 * while leaving_ keeps a second way out from starting.
 */
#include "games/GameScreen.h"

#include "engine/core/Actions.h"
#include "engine/core/Label.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "games/ScoreLabel.h"
#include "scenes/ScreenPictures.h"
#include "scenes/ScreenRegistry.h"
#include "shared/GlobalVar.h"
#include "shared/KavroAnalytics.h"
#include "shared/KavroAudio.h"
#include "shared/KavroRes.h"

#include <algorithm>

namespace {

constexpr const char* kHomePicture = "ButtonHome.png";
constexpr eng::Vec2 kHomeButton{50, 718};
constexpr const char* kTimeRingSound = "sfx/timering";

} // namespace

GameScreen::GameScreen(std::string name, const Setup& setup)
    : Screen(std::move(name)), analyticsName_(setup.analyticsName), gameNumber_(setup.gameNumber),
      timed_(setup.clockSeconds.has_value()), clock_(setup.clockSeconds.value_or(0)),
      score_(setup.score), stars_(setup.stars) {}

ScreenPictures GameScreen::framePictures() {
    return ScreenPictures().picture(kHomePicture);
}

bool GameScreen::init() {
    KavroAnalytics::logScreen(analyticsName_);
    // Called from init and not from the constructor, so that the game's own override runs.
    // homeButton_ is still null during it.
    build();

    auto home = eng::MenuItem::create(KavroRes::createSprite(kHomePicture),
                                      KavroRes::createSprite(kHomePicture), nullptr,
                                      [this](eng::MenuItem* sender) { homePressed(sender); });
    home->setPosition(kHomeButton);
    auto menu = eng::Menu::create();
    // The menu takes over the item; the pointer kept here is what homePressed compares its sender
    // with.
    homeButton_ = menu->addItem(std::move(home));
    addChild(std::move(menu), 1);

    registerTouch();
    registerKeys();
    playOpening();
    return true;
}

void GameScreen::addReadings(eng::Node& timerPanel, eng::Node& scorePanel) {
    eng::Label* timerLabel =
        addPanelLabel(timerPanel, clockText(clock_.secondsLeft()), eng::HAlign::Left);
    clock_.attach(this, timerLabel);
    scoreLabel_ = addPanelLabel(scorePanel, scoreText(score_), eng::HAlign::Right);
}

void GameScreen::addPoints(int points) {
    // A loss stops at zero: 5 points and a change of -10 give 0, not -5.
    score_ = std::max(0, score_ + points);
    // Stays null in a game that never calls addReadings.
    if (scoreLabel_ != nullptr) {
        scoreLabel_->setString(scoreText(score_));
    }
}

void GameScreen::playOpening() {
    KavroAudio::playMainTheme();
}

void GameScreen::onBackKey() {
    // Passing the button itself as sender makes the key take the same path as a press, animation
    // included.
    homePressed(homeButton_);
}

void GameScreen::homePressed(eng::MenuItem* sender) {
    if (leaving_) {
        return;
    }
    KavroAudio::playEffect(kTouchSound);
    if (sender == homeButton_) {
        // The choice is made: the clock stops so the time cannot run out under the press.
        leaving_ = true;
        clock_.stop();
        homeButton_->runAction(pressAnimation(kPressRhythm, [this] { afterClosing(); }));
    }
}

void GameScreen::finish(float pause) {
    clock_.stop();
    // Set before the pause, so a home press during it cannot start a second exit.
    leaving_ = true;
    finished_ = true;
    if (pause > 0) {
        runAction(eng::seq(eng::delay(pause), eng::call([this] { afterClosing(); })));
    } else {
        afterClosing();
    }
}

void GameScreen::afterClosing() {
    KavroAudio::stopAllEffects();
    KavroAudio::stopBackgroundMusic();
    stopAllActions();
    // Both usual ways here have stopped the clock already; this covers a direct call.
    clock_.stop();
    stopPlay();
    if (!finished_) {
        changeScreen("SceneMenu"); // fade, 1 s
        return;
    }
    if (timed_) {
        KavroAudio::playEffect(kTimeRingSound);
    }
    GlobalVar::resultsType = timed_ ? 1 : 0;
    GlobalVar::resultsGame = gameNumber_;
    // An untimed game leaves resultsScore as it was, with resultsType at 0.
    if (timed_) {
        GlobalVar::resultsScore = score_;
    }
    GlobalVar::resultsStar = resultStars();
    changeScreen("SceneResult"); // tiles fading, 1 s
}
