#include "scenes/menu/MenuExitDialog.h"

#include "engine/core/Actions.h"
#include "scenes/Screen.h"
#include "scenes/ScreenKit.h"
#include "scenes/menu/MenuHost.h"

using namespace eng;

void MenuExitDialog::build(Sprite* panel) {
    exitDialog = panel;
    addPicture(exitDialog, "PanelDialog.png", {512, 370});
    exitTab = addPicture(exitDialog, "PanelButtonSetting.png", {-255, 715});
    exitTab->setScale(0.85f);
    reviewText = addPicture(exitDialog, "TeksReview.png", {512, 420});
    exitClose = addPicture(exitDialog, "ButtonClose.png", {970, 714});
    reviewButton = addPicture(exitDialog, "ButtonReview.png", {512, 180});
    reviewButton->runAction(
        repeatForever(seq(scaleTo(1.0, 0.95f, 1.0f), scaleTo(1.0, 1.0f, 1.0f))));

    // The corner badge sits inside the button's top-right corner.
    reviewButton->setCascadeColorEnabled(true);
    reviewButton->setCascadeOpacityEnabled(true);
    Sprite* badge =
        reviewButton->addChild(pictureFromFile("native_data/MoreApps/AdColor.png"), 100);
    badge->setScale(0.65f);
    const Size button = reviewButton->contentSize();
    const Size mark = badge->contentSize();
    badge->setPosition(button.width - mark.width * 0.65f / 2,
                       button.height - mark.height * 0.65f / 2);

    exitButton = addPicture(exitDialog, "ButtonKeluar.png", {125, 715});
    exitButton->setScale(0);
}

bool MenuExitDialog::isMoving() const {
    return Screen::isBusy(exitDialog);
}

void MenuExitDialog::open() {
    const bool parked = exitDialog->position().y >= 1000;
    slideDown(exitDialog);
    if (parked) {
        exitTab->setPosition(-255, 715);
        exitButton->setScale(0);
        startEntry();
    }
}

void MenuExitDialog::startEntry() {
    exitTab->runAction(seq(delay(0.8), backOut(moveTo(0.5, {-5, 715}))));
    exitButton->runAction(seq(delay(0.9), scaleTo(0.5, 1.0f)));
}

void MenuExitDialog::touchBegan(Vec2 p) {
    for (Sprite* button : {exitClose, reviewButton, exitButton}) {
        if (hits(button, p)) {
            Screen::pressButton(button);
            menu_.armTouch();
            return;
        }
    }
}

void MenuExitDialog::touchEnded(const std::function<bool(Node*)>& acts) {
    if (acts(exitClose)) {
        slideAway(exitDialog);
    }
    if (acts(reviewButton)) {
        menu_.rate();
    }
    if (acts(exitButton)) {
        menu_.exit();
    }
}

void MenuExitDialog::backKey() {
    slideAway(exitDialog);
    if (exitTab->numberOfRunningActions() == 0 && exitButton->numberOfRunningActions() == 0) {
        startEntry();
    }
}
