/*
 * Centres the screen's own name as a label, and lets the back key change to the menu.
 */
#include "scenes/PlaceholderScreen.h"

#include "engine/core/Label.h"
#include "engine/services/Log.h"
#include "scenes/ScreenRegistry.h"
#include "shared/KavroAudio.h"

bool PlaceholderScreen::init() {
    eng::log::info("placeholder screen " + screenName);
    auto label = eng::Label::create(screenName, "fonts/Arial.ttf", 48);
    label->setPosition(512, 384);
    addChild(std::move(label));
    registerKeys();
    return true;
}

void PlaceholderScreen::onBackKey() {
    if (leaving_) {
        return;
    }
    // Set before the change, so a repeated back key does not start another.
    leaving_ = true;
    KavroAudio::playEffect(kTouchSound);
    changeScreen("SceneMenu");
}
