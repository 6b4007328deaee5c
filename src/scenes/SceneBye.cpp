#include "scenes/SceneBye.h"

#include "scenes/ScreenPictures.h"

#include "engine/core/Actions.h"
#include "scenes/ScreenKit.h"
#include "shared/GlobalVar.h"
#include "shared/KavroAudio.h"

using namespace eng;

bool SceneBye::init() {
    addPicture(this, "BackgroundNotif.jpg", {512, 384});
    mascot = addPicture(this, "LuloChara.png", {512, 384});
    mascot->setScale(0);
    // The eyes ride on the mascot, in its own coordinates, so they grow with it.
    addPicture(mascot, Sprite::create("gfx/LuloMata.png", {0, 0, 98, 73}), {160, 230});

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
    return ScreenPictures()
        .picture("BackgroundNotif.jpg")
        .picture("LuloChara.png")
        .picture("LuloMata.png");
}
