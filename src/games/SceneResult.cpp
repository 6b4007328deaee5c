/*
 * Shows the outcome of a mini game. init() copies the four hand-over values out of GlobalVar,
 * build() makes the nodes, and playOpening() then hides or shrinks them and starts the star
 * sequence. The last star's sequence calls showFinal(), which lets the buttons grow. A button goes
 * through leaveBy() and its press animation to afterClosing(), which picks the next screen, while
 * the back key goes there directly. Both set leaving_, so a single choice is taken.
 */
#include "games/SceneResult.h"

#include "scenes/ScreenPictures.h"

#include "engine/core/Actions.h"
#include "engine/core/Label.h"
#include "engine/core/Menu.h"
#include "engine/core/Sprite.h"
#include "engine/services/Log.h"
#include "scenes/ScreenKit.h"
#include "scenes/ScreenRegistry.h"
#include "shared/GlobalVar.h"
#include "shared/KavroAnalytics.h"
#include "shared/KavroAudio.h"

#include <string>

namespace {

using eng::Vec2;

// Pictures in drawing order, with their places.
constexpr const char* kBackground = "BackgroundNotif.jpg";
constexpr Vec2 kBackgroundPlace{512, 384};
constexpr const char* kDialog = "ResultsDialogBox.png";
constexpr Vec2 kDialogPlace{512, 414};
constexpr const char* kTitle = "ResultsTitle.png";
constexpr Vec2 kTitlePlace{512, 678};
constexpr const char* kGamePictures[] = {
    "ButtonPilihanPermainan1.png", "ButtonPilihanPermainan2.png", "ButtonPilihanPermainan3.png",
    "ButtonPilihanPermainan4.png"};
constexpr Vec2 kGamePicturePlace{238, 384};
constexpr const char* kPanel = "ResultsPanelSkordanBintang.png";
constexpr Vec2 kUpperPanelPlace{658, 488}; // behind the score or the message
constexpr Vec2 kLowerPanelPlace{658, 282}; // behind the stars
constexpr const char* kGreyStar = "ResultsBintangAbu.png";
constexpr const char* kGoldStar = "ResultsBintangGold.png";
constexpr Vec2 kStarPlaces[] = {{458, 289}, {558, 289}, {658, 289}, {758, 289}, {858, 289}};
constexpr const char* kPlayAgain = "ResultsButtonMainLagi.png";
constexpr Vec2 kPlayAgainPlace{65, 80};
constexpr const char* kMenuButton = "ResultsButtonMenu.png";
constexpr Vec2 kMenuButtonPlace{960, 80};
constexpr const char* kMessages[] = {"ResultsHasil1.png", "ResultsHasil2.png", "ResultsHasil3.png",
                                     "ResultsHasil4.png", "ResultsHasil5.png"};
constexpr Vec2 kMessagePlace{658, 488};
constexpr Vec2 kScorePlace{658, 488};

// Timings of the star sequence.
constexpr double starWait(int k) {
    // With kGrowTime also 0.5 s, one star is full as the next begins: star 1 grows from 1.0 to 1.5
    // s, star 2 from 1.5 to 2.0 s, and star 5 ends at 3.5 s.
    return 0.5 + 0.5 * k;
} // star k of 1 to 5
constexpr double kGrowTime = 0.5;
constexpr float kMessageScale = 0.7f;

constexpr const char* kApplause = "sfx/applause";
constexpr const char* kStarSound = "sfx/star";
constexpr const char* kStarAllSound = "sfx/starall";
// The result sound of 1 to 5 stars.
constexpr const char* kResultSounds[] = {"sfx/result1", "sfx/result2", "sfx/result3", "sfx/result4",
                                         "sfx/result5"};
const char* resultSound(int stars) {
    // Needs 1 to 5, as 0 would read before the array. The preload and unload loops start at 1, and
    // showFinal() checks the range first.
    return kResultSounds[stars - 1];
}

} // namespace

bool SceneResult::init() {
    KavroAnalytics::logScreen("SceneResult");
    type_ = GlobalVar::resultsType;
    game_ = GlobalVar::resultsGame;
    score_ = GlobalVar::resultsScore;
    stars_ = GlobalVar::resultsStar;
    // The count later serves as an index into goldStars_, messages_ and the result sounds, so it
    // must be in range before anything uses it. A bad count becomes 0, not the nearest limit: 6
    // shows no star, not five.
    if (stars_ < 0 || stars_ > kMaxStars) {
        eng::log::error("SceneResult: star count " + std::to_string(stars_) +
                        " is outside 0 to 5; showing none");
        stars_ = 0;
    }
    // The nodes must exist first, because playOpening() uses the pointers that build() stores.
    build();
    registerTouch();
    registerKeys();
    playOpening();
    return true;
}

void SceneResult::build() {
    addPicture(this, kBackground, kBackgroundPlace);
    addPicture(this, kDialog, kDialogPlace);
    addPicture(this, kTitle, kTitlePlace);
    // All four lie on the same place; playOpening() leaves at most one of them visible.
    for (int g = 0; g < kGames; ++g) {
        gamePictures_[g] = addPicture(this, kGamePictures[g], kGamePicturePlace);
    }
    addPicture(this, kPanel, kUpperPanelPlace);
    addPicture(this, kPanel, kLowerPanelPlace);
    for (Vec2 place : kStarPlaces) {
        addPicture(this, kGreyStar, place);
    }
    // Added after the grey stars and on the same places, so a gold star covers its grey one as it
    // grows.
    for (int k = 0; k < kMaxStars; ++k) {
        goldStars_[k] = addPicture(this, kGoldStar, kStarPlaces[k]);
    }
    playAgainButton_ = addPicture(this, kPlayAgain, kPlayAgainPlace);
    menuButton_ = addPicture(this, kMenuButton, kMenuButtonPlace);
    // The five messages share one place and wait at scale 0; showFinal() grows the one that fits
    // the star count.
    for (int k = 0; k < kMaxStars; ++k) {
        messages_[k] = addPicture(this, kMessages[k], kMessagePlace);
        messages_[k]->setScale(0);
    }

    auto label = eng::Label::create(std::to_string(score_), "fonts/comic.ttf", 55, {120, 96},
                                    eng::HAlign::Center, eng::VAlign::Center);
    label->setColor({0, 0, 0});
    label->setPosition(kScorePlace);
    // The score sits exactly where the messages do, so type 0 hides it and leaves the place to a
    // message.
    label->setVisible(type_ != 0);
    addChild(std::move(label));
    addChild(eng::Menu::create(), 1);
}

void SceneResult::playOpening() {
    // Only type 1 with a score of 0 or less stays without applause; type 0 gets it even at score
    // 0.
    if (type_ != 1 || score_ > 0) {
        KavroAudio::playEffect(kApplause);
    }
    // Each effect preloaded here is unloaded again in afterClosing(), so the two lists must stay
    // alike.
    KavroAudio::preloadEffect(kStarSound);
    KavroAudio::preloadEffect(kStarAllSound);
    for (int n = 1; n <= kMaxStars; ++n) {
        KavroAudio::preloadEffect(resultSound(n));
    }

    for (eng::Sprite* picture : gamePictures_) {
        picture->setVisible(false);
    }
    // The game number counts from 1, the array from 0. A number outside 1 to 4 leaves all the
    // pictures hidden.
    if (game_ >= 1 && game_ <= kGames) {
        gamePictures_[game_ - 1]->setVisible(true);
    }

    for (eng::Sprite* star : goldStars_) {
        star->setScale(0);
    }
    playAgainButton_->setScale(0);
    menuButton_->setScale(0);

    // Without stars there is no last star to call showFinal(), and the buttons would never appear.
    if (stars_ == 0) {
        showFinal();
        return;
    }
    for (int k = 1; k <= stars_; ++k) {
        const bool last = k == stars_;
        // Each star waits, sounds and grows on its own; only the last one goes on to showFinal().
        // With three stars that is at 2.0 + 0.5 = 2.5 s. The fifth star has a sound of its own.
        goldStars_[k - 1]->runAction(
            eng::seq(eng::delay(starWait(k)),
                     eng::call([this, k] { k == kMaxStars ? sStarAll() : sStar(); }),
                     eng::backOut(eng::scaleTo(kGrowTime, 1)), eng::call([this, last] {
                         if (last) {
                             showFinal();
                         }
                     })));
    }
}

void SceneResult::sStar() {
    KavroAudio::playEffect(kStarSound);
}

void SceneResult::sStarAll() {
    KavroAudio::playEffect(kStarAllSound);
}

void SceneResult::showFinal() {
    // No stars means no sound and no message, but the buttons still come.
    if (stars_ >= 1 && stars_ <= kMaxStars) {
        KavroAudio::playEffect(resultSound(stars_));
        if (type_ == 0) {
            messages_[stars_ - 1]->runAction(eng::backOut(eng::scaleTo(kGrowTime, kMessageScale)));
        }
    }
    playAgainButton_->runAction(eng::scaleTo(kGrowTime, 1));
    menuButton_->runAction(eng::scaleTo(kGrowTime, 1));
}

bool SceneResult::isPressed(const eng::Sprite* button, Vec2 point) const {
    // showFinal() scales the buttons to exactly 1, so one that is still at 0 or growing does not
    // react.
    return button->boundingBox().contains(point) && button->scaleX() == 1.0f &&
           button->scaleY() == 1.0f;
}

bool SceneResult::onTouchBegan(const eng::Touch& touch) {
    if (leaving_) {
        return true;
    }
    const Vec2 point = convertToNodeSpace(touch.location);
    if (isPressed(playAgainButton_, point)) {
        leaveBy(playAgainButton_, game_);
    } else if (isPressed(menuButton_, point)) {
        leaveBy(menuButton_, kNextMenu);
    }
    return true;
}

void SceneResult::leaveBy(eng::Sprite* button, int next) {
    // Set before the animation starts, so that a second tap or the back key during it cannot
    // choose again. nextScreen_ must also be set by then, as afterClosing() reads it at the end.
    leaving_ = true;
    KavroAudio::playEffect(kTouchSound);
    nextScreen_ = next;
    button->runAction(pressAnimation(kPressRhythm, [this] { afterClosing(); }));
}

void SceneResult::onBackKey() {
    if (leaving_) {
        return;
    }
    // This does not wait for the buttons: the back key also works while stars are still popping
    // in.
    leaving_ = true;
    KavroAudio::playEffect(kTouchSound);
    nextScreen_ = kNextMenu;
    afterClosing();
}

void SceneResult::afterClosing() {
    KavroAudio::unloadEffect(kStarSound);
    KavroAudio::unloadEffect(kStarAllSound);
    for (int n = 1; n <= kMaxStars; ++n) {
        KavroAudio::unloadEffect(resultSound(n));
    }
    // Stars still to come would sound on the way out.
    for (eng::Sprite* star : goldStars_) {
        // This also drops the last star's call of showFinal(), which would play a result sound
        // that has just been unloaded.
        star->stopAllActions();
    }

    // Games 1 to 4 give a name such as "SceneGame03". Any other number ends at the menu, and all
    // but kNextMenu are logged.
    std::string next = "SceneMenu";
    if (nextScreen_ >= 1 && nextScreen_ <= 4) {
        next = "SceneGame0" + std::to_string(nextScreen_);
    } else if (nextScreen_ != kNextMenu) {
        eng::log::error("SceneResult: no game " + std::to_string(nextScreen_) +
                        " to play again; back to the menu");
    }
    changeScreen(next); // fade, 1 s
}

std::vector<std::string> SceneResult::pictures() {
    return ScreenPictures()
        .picture(kBackground)
        .picture(kDialog)
        .picture(kTitle)
        .pictures(kGamePictures)
        .picture(kPanel)
        .picture(kGreyStar)
        .picture(kGoldStar)
        .picture(kPlayAgain)
        .picture(kMenuButton)
        .pictures(kMessages);
}
