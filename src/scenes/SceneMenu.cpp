#include "scenes/SceneMenu.h"

#include "shared/GlobalVar.h"
#include "shared/KavroAnalytics.h"
#include "shared/KavroAudio.h"
#include "shared/KavroRes.h"

bool SceneMenu::init() {
    KavroAnalytics::logScreen("SceneMenu");
    GlobalVar::getLanguage();
    auto background = KavroRes::createSprite("BackgroundMenu.jpg");
    background->setPosition(512, 384);
    addChild(std::move(background));
    registerTouch();
    registerKeys();
    playOpening();
    return true;
}

void SceneMenu::playOpening() {
    KavroAudio::playMainTheme();
}
