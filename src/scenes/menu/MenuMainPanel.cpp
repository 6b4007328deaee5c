/*
 * Routes touches on the menu's hub to the other panels and screens. It has no sprites of its own
 * and works on those of SceneMenu, testing them in a fixed order so that one touch starts at most
 * one action. The games and story buttons arm the touch and open their panels when it lifts; the
 * parents and more-stories buttons lock input and act from touchBegan.
 */
#include "scenes/menu/MenuMainPanel.h"

#include "engine/core/Actions.h"
#include "scenes/SceneMenu.h"
#include "scenes/ScreenKit.h"
#include "scenes/ScreenRegistry.h"
#include "scenes/menu/MenuExitDialog.h"
#include "scenes/menu/MenuGameChooser.h"
#include "scenes/menu/MenuPageChooser.h"
#include "shared/KavroAudio.h"

using namespace eng;

void MenuMainPanel::touchBegan(Vec2 p) {
    SceneMenu& m = menu_;
    if (hits(m.gamesButton, p)) {
        KavroAudio::stopAllEffects();
        KavroAudio::playEffect(SceneMenu::kTouch);
        KavroAudio::playEffect("sfx/title_pilih_bermain");
        m.stopTitleAction();
        SceneMenu::press(m.gamesButton);
        m.touchArmed = true;
    } else if (hits(m.storyButton, p)) {
        m.changeSelectedStory(0);
        m.stopTitleAction();
        KavroAudio::stopAllEffects();
        KavroAudio::playEffect(SceneMenu::kTouch);
        SceneMenu::press(m.storyButton);
        m.touchArmed = true;
    } else if (hits(m.parentsButton, p)) {
        m.inputLocked = true;
        KavroAudio::stopAllEffects();
        m.stopTitleAction();
        KavroAudio::playEffect(SceneMenu::kTouch);
        // UntukOrangTua is handed to press as its callback, so this branch locks the input and
        // leaves the touch unarmed.
        SceneMenu::press(m.parentsButton, [&m] { m.UntukOrangTua(); });
    } else if (hits(m.moreStoriesButton, p)) {
        // Asked before anything is changed: on a refusal the menu keeps its lock, sounds and title
        // animation as they were.
        if (!m.handOver()) {
            return;
        }
        m.inputLocked = true;
        m.stopAllActions();
        m.title->stopAllActions();
        // Cleared together with the stopped actions, so that the menu does not go on pointing to
        // one that has ended.
        m.titleAction = nullptr;
        KavroAudio::stopAllEffects();
        KavroAudio::playMainTheme();
        KavroAudio::playEffect(SceneMenu::kTouch);
        m.moreStoriesButton->runAction(seq(scaleTo(0.1, 0.95f), scaleTo(0.1, 1.0f),
                                           scaleTo(0.1, 0.95f), scaleTo(0.1, 1.0f),
                                           scaleTo(0.1, 0.95f)));
        m.changeScene(screens::make("SceneMore"));
    } else if (hits(m.title, p)) {
        // Until the title is ready a touch on it does nothing and does not arm.
        if (m.titleReady) {
            m.playAnimTitle();
            m.touchArmed = true;
        }
    }
}

void MenuMainPanel::touchEnded(const std::function<bool(Node*)>& acts) {
    if (acts(menu_.gamesButton)) {
        menu_.gameChooserPanel->open();
    }
    if (acts(menu_.storyButton)) {
        menu_.pageChooserPanel->open();
    }
}

void MenuMainPanel::backKey() {
    menu_.exitDialogPanel->open();
}
