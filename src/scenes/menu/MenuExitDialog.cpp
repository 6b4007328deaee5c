/*
 * Puts the dialog's pictures on a panel handed in by the menu, plays their entry and turns touches
 * into requests to the menu. A touch works in two halves: touchBegan presses the button it hits
 * and arms the touch, and touchEnded acts once that touch lifts on its target. build must run
 * before the other instance methods, since they use its sprites without a null check.
 */
#include "scenes/menu/MenuExitDialog.h"

#include "engine/core/Actions.h"
#include "scenes/Screen.h"
#include "scenes/ScreenKit.h"
#include "scenes/ScreenPictures.h"
#include "scenes/menu/MenuHost.h"

using namespace eng;

namespace {

// In drawing order; the badge rides on the review button.
constexpr PlacedPicture kDialog{"PanelDialog.png", {512, 370}};
constexpr PlacedPicture kExitTab{"PanelButtonSetting.png", {-255, 715}};
constexpr PlacedPicture kReviewText{"TeksReview.png", {512, 420}};
constexpr PlacedPicture kClose{"ButtonClose.png", {970, 714}};
constexpr PlacedPicture kReviewButton{"ButtonReview.png", {512, 180}};
constexpr const char* kBadge = "native_data/MoreApps/AdColor.png";
constexpr PlacedPicture kExitButton{"ButtonKeluar.png", {125, 715}};

} // namespace

std::vector<std::string> MenuExitDialog::pictures() {
    constexpr PlacedPicture kPlaced[] = {kDialog, kExitTab,      kReviewText,
                                         kClose,  kReviewButton, kExitButton};
    // The badge goes in by its full path, apart from the placed pictures; a picture added in build
    // belongs here too, or it stays undeclared.
    return ScreenPictures().pictures(kPlaced, nameOf).file(kBadge);
}

void MenuExitDialog::build(Sprite* panel) {
    exitDialog = panel;
    addPicture(exitDialog, kDialog);
    exitTab = addPicture(exitDialog, kExitTab);
    exitTab->setScale(0.85f);
    reviewText = addPicture(exitDialog, kReviewText);
    exitClose = addPicture(exitDialog, kClose);
    reviewButton = addPicture(exitDialog, kReviewButton);
    reviewButton->runAction(
        repeatForever(seq(scaleTo(1.0, 0.95f, 1.0f), scaleTo(1.0, 1.0f, 1.0f))));

    // The corner badge sits inside the button's top-right corner.
    reviewButton->setCascadeColorEnabled(true);
    reviewButton->setCascadeOpacityEnabled(true);
    Sprite* badge = reviewButton->addChild(pictureFromFile(kBadge), 100);
    badge->setScale(0.65f);
    // Half the scaled badge is taken off each side, so its edges meet the button's corner: on a
    // button 200 wide, a badge 40 wide is centred at 200 - 13 = 187.
    const Size button = reviewButton->contentSize();
    const Size mark = badge->contentSize();
    badge->setPosition(button.width - mark.width * 0.65f / 2,
                       button.height - mark.height * 0.65f / 2);

    exitButton = addPicture(exitDialog, kExitButton);
    exitButton->setScale(0);
}

bool MenuExitDialog::isMoving() const {
    return Screen::isBusy(exitDialog);
}

void MenuExitDialog::open() {
    // Read before the slide starts: a panel still on its way keeps its tab and exit button as they
    // are, and only a parked one replays the entry from the start.
    const bool parked = exitDialog->position().y >= 1000;
    slideDown(exitDialog);
    if (parked) {
        exitTab->setPosition(kExitTab.place);
        exitButton->setScale(0);
        startEntry();
    }
}

void MenuExitDialog::startEntry() {
    // The tab slides 250 units right between 0.8 and 1.3 seconds, and the exit button grows from
    // nothing just behind it, from 0.9 to 1.4.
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
