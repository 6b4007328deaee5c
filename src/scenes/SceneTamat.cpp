/*
 * Shows the end card while the closing song plays, with one timer on the layer marking the song's
 * end. The close button, the back key and, in automatic reading, that timer lead to closeScene.
 * songPlaying tells closeScene whether the song still has to give way to the main theme, and
 * closing lets the hand-over start once.
 */
#include "scenes/SceneTamat.h"

#include "scenes/ScreenPictures.h"

#include "engine/core/Actions.h"
#include "scenes/ScreenKit.h"
#include "scenes/ScreenRegistry.h"
#include "shared/CustomVar.h"
#include "shared/KavroAnalytics.h"
#include "shared/KavroAudio.h"

using namespace eng;

namespace {
constexpr const char* kSong = "sfx/tamat";
constexpr PlacedPicture kPictures[] = {
    {"BackgroundNotif.jpg", {512, 384}},
    {"DialogTamat.png", {512, 440}},
};
constexpr PlacedPicture kCloseButton{"ButtonClose.png", {970, 714}};
} // namespace

bool SceneTamat::init() {
    KavroAnalytics::logScreen("SceneTamat");
    for (const PlacedPicture& p : kPictures) {
        addPicture(this, p);
    }
    closeButton = addPicture(this, kCloseButton);

    registerTouch();
    registerKeys();
    playOpening();
    return true;
}

void SceneTamat::playOpening() {
    songPlaying = true;
    KavroAudio::playBackgroundMusic(kSong, false);
    runAction(seq(delay(kSongTime), call([this] { afterOpening(); })));
}

void SceneTamat::afterOpening() {
    if (CustomVar::autoPlay) {
        // songPlaying is still true here, so closeScene does the change to the main theme.
        closeScene();
        return;
    }
    songPlaying = false;
    if (KavroAudio::isMusicEnabled()) {
        KavroAudio::playBackgroundMusic(KavroAudio::kMainTheme, true);
    }
}

void SceneTamat::playClosing() {}

void SceneTamat::afterClosing() {}

void SceneTamat::closeScene() {
    // The press animation's call, the back key's and the song's timer may all arrive:
    // the menu is started once.
    if (closing) {
        return;
    }
    closing = true;
    if (songPlaying) {
        KavroAudio::stopBackgroundMusic();
        if (KavroAudio::isMusicEnabled()) {
            KavroAudio::playBackgroundMusic(KavroAudio::kMainTheme, true);
        }
    }
    // Cancels the song timer on this layer, so afterOpening cannot start the theme again while
    // changeScreen waits for files.
    stopAllActions();
    KavroAudio::stopAllEffects();
    changeScreen("SceneMenu");
}

bool SceneTamat::onTouchBegan(const Touch& touch) {
    if (hits(closeButton, touch.location)) {
        KavroAudio::playEffect(kTouchSound);
        closeButton->runAction(pressAnimation(kPressRhythm, [this] { closeScene(); }));
    }
    return true;
}

// Closes after 1 s: 0.5 s of press animation and 0.5 s of delay. A tap on the button closes after
// the animation alone.
void SceneTamat::onBackKey() {
    KavroAudio::playEffect(kTouchSound);
    closeButton->runAction(seq(pressAnimation(), delay(0.5), call([this] { closeScene(); })));
}

std::vector<std::string> SceneTamat::pictures() {
    return ScreenPictures().pictures(kPictures, nameOf).picture(kCloseButton.name);
}
