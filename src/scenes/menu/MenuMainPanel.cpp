/*
 * Turns touches on the menu's own buttons into requests to the menu. Games and story arm the touch
 * and open their panels when it lifts, whereas parents and more stories are settled from the
 * moment the touch begins.
 */
#include "scenes/menu/MenuMainPanel.h"

#include "scenes/Screen.h"
#include "scenes/ScreenKit.h"
#include "scenes/menu/MenuHost.h"
#include "shared/KavroAudio.h"

using namespace eng;

void MenuMainPanel::touchBegan(Vec2 p) {
    if (hits(buttons_.games, p)) {
        // The old effects stop first; the other way round, the two sounds started here would be
        // cut off.
        KavroAudio::stopAllEffects();
        KavroAudio::playEffect(Screen::kTouchSound);
        KavroAudio::playEffect("sfx/title_pilih_bermain");
        menu_.stopTitle();
        buttons_.games->runAction(Screen::pressAnimation());
        menu_.armTouch();
    } else if (hits(buttons_.story, p)) {
        menu_.selectStory(0);
        menu_.stopTitle();
        KavroAudio::stopAllEffects();
        Screen::pressButton(buttons_.story);
        menu_.armTouch();
    } else if (hits(buttons_.parents, p)) {
        // Input is locked before the press plays, so no second touch can act before its callback
        // leaves for the parents' page.
        menu_.lockInput();
        KavroAudio::stopAllEffects();
        menu_.stopTitle();
        Screen::pressButton(buttons_.parents, [this] { menu_.goToParents(); });
    } else if (hits(buttons_.moreStories, p)) {
        menu_.goToMoreStories();
    } else if (hits(buttons_.title, p)) {
        if (menu_.playTitle()) {
            menu_.armTouch();
        }
    }
}

void MenuMainPanel::touchEnded(const std::function<bool(Node*)>& acts) {
    if (acts(buttons_.games)) {
        menu_.openPanel(MenuPanel::GameChooser);
    }
    if (acts(buttons_.story)) {
        menu_.openPanel(MenuPanel::PageChooser);
    }
}

void MenuMainPanel::backKey() {
    menu_.openPanel(MenuPanel::ExitDialog);
}
