/*
 * Shows a row of game choices on a panel that slides in and out, with a heading that swings into
 * place. A choice is reported to the menu as soon as the touch begins, while the close button
 * waits for the armed touch to lift on it. build comes first, as the other instance methods use
 * its sprites unchecked.
 */
#include "scenes/menu/MenuGameChooser.h"

#include "engine/core/Actions.h"
#include "scenes/Screen.h"
#include "scenes/ScreenKit.h"
#include "scenes/ScreenPictures.h"
#include "scenes/menu/MenuHost.h"
#include "shared/KavroAudio.h"

using namespace eng;

namespace {

// The game choices' press rhythm, around their resting scale of 0.75.
constexpr PressRhythm kGameChoiceRhythm = {{1.15f, 0.35f, 0.85f, 0.55f, 0.75f}};

constexpr PlacedPicture kPanel{"PanelPilihHalaman.png", {512, 384}};
constexpr PlacedPicture kHeading{"TitlePilihPermainan.png", {280, 680}};
// Game i + 1's choice, in a row.
constexpr const char* kChoiceFile = "gfx/ButtonPilihanPermainan%d.png";
// The centres lie 256 apart. Their number must match the loop in build and the size of
// gameChoices, while pictures takes it from here.
constexpr Vec2 kChoices[] = {{128, 384}, {384, 384}, {640, 384}, {896, 384}};
constexpr int kChoiceZ = 6;
constexpr PlacedPicture kClose{"ButtonClose.png", {970, 714}};

} // namespace

void MenuGameChooser::build(Sprite* panel) {
    gameChooser = panel;
    addPicture(gameChooser, kPanel);
    gameHeading = addPicture(gameChooser, kHeading);
    // The heading turns about a point near its lower left corner, so it swings up like a sign
    // instead of spinning about its middle.
    gameHeading->setAnchorPoint({0.1f, 0.1f});
    gameHeading->setOpacity(0);
    gameHeading->setRotation(-50);
    for (int i = 0; i < 4; ++i) {
        gameChoices[i] = addPicture(gameChooser, pictureFromFile(numbered(kChoiceFile, i + 1)),
                                    kChoices[i], kChoiceZ);
        gameChoices[i]->setScale(0.75f);
    }
    gameClose = addPicture(gameChooser, kClose);
}

std::vector<std::string> MenuGameChooser::pictures() {
    return ScreenPictures()
        .picture(kPanel.name)
        .picture(kHeading.name)
        .numbered(kChoiceFile, 1, static_cast<int>(std::size(kChoices)))
        .picture(kClose.name);
}

void MenuGameChooser::open() {
    slideDown(gameChooser);
    // An entry still running from the last opening would go on turning and fading the heading
    // after the reset below.
    gameHeading->stopAllActions();
    gameHeading->setOpacity(0);
    gameHeading->setRotation(-50);
    gameHeading->runAction(seq(delay(0.6), spawn(fadeIn(0.5), bounceOut(rotateTo(0.6, 0)))));
}

void MenuGameChooser::close() {
    slideAway(gameChooser);
}

void MenuGameChooser::touchBegan(Vec2 p) {
    if (hits(gameClose, p)) {
        menu_.readyTitle();
        KavroAudio::stopAllEffects();
        Screen::pressButton(gameClose);
        menu_.armTouch();
    }
    for (int i = 0; i < static_cast<int>(gameChoices.size()); ++i) {
        if (hits(gameChoices[i], p)) {
            // The choice has its own rhythm because it rests at 0.75, not at full size.
            Screen::pressButton(gameChoices[i], {}, kGameChoiceRhythm);
            menu_.chooseGame(i);
            break;
        }
    }
}

void MenuGameChooser::touchEnded(const std::function<bool(Node*)>& acts) {
    if (acts(gameClose)) {
        close();
    }
}
