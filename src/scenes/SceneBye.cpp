#include "scenes/SceneBye.h"

#include "scenes/ScreenPictures.h"

#include "engine/core/Actions.h"
#include "scenes/ScreenKit.h"
#include "shared/GlobalVar.h"
#include "shared/KavroAudio.h"

using namespace eng;

namespace {

constexpr PlacedPicture kBackground{"BackgroundNotif.jpg", {512, 384}};
constexpr PlacedPicture kMascot{"LuloChara.png", {512, 384}};
// The eyes ride on the mascot, in its own coordinates, so they grow with it: the open eye
// of their sheet.
constexpr const char* kEyeSheet = "gfx/LuloMata.png";
constexpr Rect kEyeOpen{0, 0, 98, 73};
constexpr Vec2 kEyePlace{160, 230};

} // namespace

bool SceneBye::init() {
    addPicture(this, kBackground);
    mascot = addPicture(this, kMascot);
    mascot->setScale(0);
    addPicture(mascot, Sprite::create(kEyeSheet, kEyeOpen), kEyePlace);

    // Every touch is taken and ignored; every key, the back key included, is ignored.
    registerTouch();
    registerKeys();
    playOpening();
    return true;
}

void SceneBye::playOpening() {
    KavroAudio::stopBackgroundMusic();
    KavroAudio::playEffect("sfx/tamat_bye");
    mascot->runAction(backOut(scaleTo(1.0, 1.0f)));
    runAction(seq(delay(kTimeToExit), call([this] { exitApp(); })));
}

void SceneBye::afterOpening() {}
void SceneBye::playClosing() {}
void SceneBye::afterClosing() {}

void SceneBye::exitApp() {
    GlobalVar::jniExitApp();
}

std::vector<std::string> SceneBye::pictures() {
    return ScreenPictures().picture(kBackground.name).picture(kMascot.name).file(kEyeSheet);
}
