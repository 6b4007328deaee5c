/*
 * Shows four game pictures on a sliding panel and passes the chosen index to the menu. The close
 * button takes effect when the touch lifts, through touchEnded, while a game is chosen as soon as
 * the touch begins. build has to run before the rest, since open, the hit tests and close work on
 * the sprites it stores.
 */
#include "scenes/menu/MenuGameChooser.h"

#include "engine/core/Actions.h"
#include "scenes/SceneMenu.h"
#include "scenes/ScreenKit.h"
#include "shared/KavroAudio.h"

using namespace eng;

namespace {

// The game choices' press rhythm, around their resting scale of 0.75.
constexpr PressRhythm kGameChoiceRhythm = {{1.15f, 0.35f, 0.85f, 0.55f, 0.75f}};

} // namespace

void MenuGameChooser::build(Sprite* panel) {
    gameChooser = panel;
    addPicture(gameChooser, "PanelPilihHalaman.png", {512, 384});
    gameHeading = addPicture(gameChooser, "TitlePilihPermainan.png", {280, 680});
    gameHeading->setAnchorPoint({0.1f, 0.1f});
    gameHeading->setOpacity(0);
    gameHeading->setRotation(-50);
    constexpr Vec2 kChoices[] = {{128, 384}, {384, 384}, {640, 384}, {896, 384}};
    for (int i = 0; i < 4; ++i) {
        // File names count from 1 and the array from 0: index 2 shows ButtonPilihanPermainan3.png
        // at x 640.
        gameChoices[i] = addPicture(
            gameChooser, pictureFromFile(numbered("gfx/ButtonPilihanPermainan%d.png", i + 1)),
            kChoices[i], 6);
        gameChoices[i]->setScale(0.75f);
    }
    gameClose = addPicture(gameChooser, "ButtonClose.png", {970, 714});
}

void MenuGameChooser::open() {
    menu_.changeBtnAktif(MenuPanel::GameChooser);
    gameChooser->runAction(bounceOut(moveBy(1.0, {0, -SceneMenu::kPanelTravel})));
    // An earlier entry may still be running. It is stopped before the heading is hidden and tilted
    // again, or it would go on changing the opacity and rotation alongside the new one.
    gameHeading->stopAllActions();
    gameHeading->setOpacity(0);
    gameHeading->setRotation(-50);
    gameHeading->runAction(seq(delay(0.6), spawn(fadeIn(0.5), bounceOut(rotateTo(0.6, 0)))));
}

void MenuGameChooser::close() {
    menu_.closePanel(gameChooser);
}

void MenuGameChooser::touchBegan(Vec2 p) {
    SceneMenu& m = menu_;
    if (hits(gameClose, p)) {
        m.bTitleFinish();
        KavroAudio::stopAllEffects();
        KavroAudio::playEffect(SceneMenu::kTouch);
        SceneMenu::press(gameClose);
        m.touchArmed = true;
    }
    for (int i = 0; i < static_cast<int>(gameChoices.size()); ++i) {
        if (hits(gameChoices[i], p)) {
            // selectedGame and nextScene are set before leaveAfterPress, so the choice is in place
            // when the menu starts to leave. The touch is not armed here, as touchEnded has
            // nothing to do for a game.
            m.selectedGame = i;
            KavroAudio::playEffect(SceneMenu::kTouch);
            SceneMenu::press(gameChoices[i], {}, kGameChoiceRhythm);
            m.nextScene = 0;
            m.leaveAfterPress(m.gamesButton);
            break;
        }
    }
}

void MenuGameChooser::touchEnded(const std::function<bool(Node*)>& acts) {
    if (acts(gameClose)) {
        close();
    }
}
