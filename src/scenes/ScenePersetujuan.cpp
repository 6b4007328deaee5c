/*
 * Draws three thing numbers as the challenge, shows their text pictures and compares the player's
 * choices with them. A tap goes through onTouchBegan(), which plays the button's wobble and runs
 * its callback afterwards; a choice or an undo changes the answers and then calls cek(), which
 * sets the buttons to match. Two locks hold back input: frozen stops all of it, while
 * choicesEnabled stops just the choices as one is pending or the slots are full. The way out sets
 * exitTarget first and then calls playClosing(), which changes the screen at once.
 */
#include "scenes/ScenePersetujuan.h"

#include "scenes/ScreenPictures.h"

#include "engine/core/Actions.h"
#include "engine/services/Log.h"
#include "scenes/ScreenKit.h"
#include "scenes/ScreenRegistry.h"
#include "shared/GlobalVar.h"
#include "shared/KavroAnalytics.h"
#include "shared/KavroAudio.h"

#include <string>

using namespace eng;

namespace {

// The fixed pictures in drawing order, then the title, which drops in.
constexpr PlacedPicture kBackdrop[] = {
    {"BackgroundNotif.jpg", {512, 384}},
    {"PanelDialog.png", {512, 384}},
    {"PersetujuanPanelGambar.png", {512, 430}},
};
// Starts at y 795; playOpening() drops it by 140 to 655.
constexpr PlacedPicture kTitle{"PersetujuanTitle.png", {512, 795}};
constexpr PlacedPicture kCloseButton{"ButtonClose.png", {970, 714}};
constexpr PlacedPicture kUndoButton{"PersetujuanButtonUndo.png", {885, 425}};
constexpr PlacedPicture kOpenButton{"PersetujuanButtonBuka.png", {512, 250}};

// Thing n's text, its choice button and its picture in a slot.
constexpr const char* kTextFile = "gfx/PersetujuanTeks%d.png";
constexpr const char* kChoiceFile = "gfx/PersetujuanPilihan%d.png";
constexpr const char* kObjectFile = "gfx/PersetujuanObject%d.png";

// Answer slots and, above each, the text picture that names what it must receive.
constexpr Vec2 kSlotPositions[] = {{292, 430}, {512, 430}, {732, 430}};
constexpr Vec2 kTextPositions[] = {{292, 575}, {512, 575}, {732, 575}};
constexpr Vec2 kChoicePositions[] = {{232, 260}, {372, 260}, {512, 260}, {652, 260}, {792, 260}};
constexpr double kTextDelays[] = {1.2, 1.4, 1.6};

// The gate's press: 1.1, 0.9, 1.1, 1.0, each in 0.1 s.
FinitePtr wobble() {
    return seq(scaleTo(0.1, 1.1f), scaleTo(0.1, 0.9f), scaleTo(0.1, 1.1f), scaleTo(0.1, 1.0f));
}

// Hides by both visibility and scale; showButton() has to undo both, or the button would stay at
// size zero.
void hideButton(Sprite* button) {
    button->setVisible(false);
    button->setScale(0);
}

void showButton(Sprite* button) {
    button->setVisible(true);
    button->setScale(1);
}

} // namespace

bool ScenePersetujuan::init() {
    KavroAnalytics::logScreen("ScenePersetujuan");
    frozen = true;
    exitTarget = kToMenu;
    // Comes before the pictures are built, because the text pictures below are chosen by the drawn
    // numbers.
    drawChallenge();

    for (const PlacedPicture& p : kBackdrop) {
        addPicture(this, p);
    }
    title = addPicture(this, kTitle);
    for (int i = 0; i < kSlots; ++i) {
        // An empty sprite holds the place in the drawing order; chooseThing() gives it a picture
        // when the slot is filled.
        slots[i] = addPicture(this, Sprite::create(), kSlotPositions[i]);
        slots[i]->setVisible(false);
        texts[i] =
            addPicture(this, pictureFromFile(numbered(kTextFile, challenge[i])), kTextPositions[i]);
        texts[i]->setScale(0);
    }
    closeButton = addPicture(this, kCloseButton);
    undoButton = addPicture(this, kUndoButton);
    hideButton(undoButton);
    openButton = addPicture(this, kOpenButton);
    hideButton(openButton);
    for (int n = 1; n <= kThings; ++n) {
        // Things are numbered from 1 and the arrays from 0, so thing n sits at index n - 1 here
        // and in choiceArmed.
        choices[n - 1] =
            addPicture(this, pictureFromFile(numbered(kChoiceFile, n)), kChoicePositions[n - 1]);
    }

    registerTouch();
    registerKeys();
    playOpening();
    return true;
}

void ScenePersetujuan::drawChallenge() {
    for (int& number : challenge) {
        number = GlobalVar::getRandom(1, kThings);
    }
    // Makes the first two numbers differ and leaves the third free: 2, 2, 4 gets a new first
    // number, while 3, 1, 3 stands. A thing may therefore be needed twice, which is why a choice
    // can be tapped again after use.
    while (challenge[0] == challenge[1]) {
        challenge[0] = GlobalVar::getRandom(1, kThings);
    }
}

// ---- the four steps ----

void ScenePersetujuan::playOpening() {
    KavroAudio::playMainTheme();
    frozen = true;
    for (int n = 1; n <= kThings; ++n) {
        choices[n - 1]->setScale(0);
        // The choices appear one after another, the first after 0.5 s and the fifth after 0.9 s.
        choices[n - 1]->runAction(seq(delay(0.4 + 0.1 * n), backOut(scaleTo(0.5, 1.0f))));
    }
    closeButton->setScale(0);
    closeButton->runAction(seq(delay(1.0), backOut(scaleTo(0.5, 1.0f))));
    for (int i = 0; i < kSlots; ++i) {
        texts[i]->runAction(seq(delay(kTextDelays[i]), backOut(scaleTo(0.5, 1.0f))));
    }
    title->runAction(seq(delay(0.5), bounceOut(moveBy(1.0, {0, -140}))));
    // Input opens at 0.7 s, while pictures are still arriving; the last text is at full size at
    // 2.1 s (1.6 + 0.5).
    runAction(seq(delay(0.7), call([this] { afterOpening(); })));
}

void ScenePersetujuan::afterOpening() {
    frozen = false;
}

void ScenePersetujuan::unfreeze() {
    frozen = false;
}

void ScenePersetujuan::playClosing() {
    frozen = true;
    afterClosing();
}

void ScenePersetujuan::afterClosing() {
    // exitTarget must be set by now: playClosing() calls this directly, with no closing animation
    // between.
    stopAllActions();
    KavroAudio::stopAllEffects();
    if (exitTarget == kToMenu) {
        changeScreen("SceneMenu");
    } else if (exitTarget == kToSettings) {
        changeScreen("SceneSetting");
    }
}

// ---- buttons ----

void ScenePersetujuan::pressThen(Node* button, std::function<void()> then) {
    // The callback runs after the wobble's 0.4 s, when the scale is back at 1. A scale that cek()
    // sets from the callback is therefore not overwritten by the wobble.
    button->runAction(seq(wobble(), call(std::move(then))));
}

void ScenePersetujuan::ButtonChooseACallback() {
    chooseThing(1);
}
void ScenePersetujuan::ButtonChooseBCallback() {
    chooseThing(2);
}
void ScenePersetujuan::ButtonChooseCCallback() {
    chooseThing(3);
}
void ScenePersetujuan::ButtonChooseDCallback() {
    chooseThing(4);
}
void ScenePersetujuan::ButtonChooseECallback() {
    chooseThing(5);
}

void ScenePersetujuan::chooseThing(int n) {
    KavroAudio::playEffect(kTouchSound);
    choicesEnabled = true;
    // Keeps the index inside the slots. The answers stay as they are, but the choice is armed
    // again and cek() puts the buttons right.
    if (answerCount < 0 || answerCount >= kSlots) {
        log::error("ScenePersetujuan: choice " + std::to_string(n) + " with every slot filled");
        choiceArmed[n - 1] = true;
        cek();
        return;
    }
    lastChoice = n;
    // With the challenge 2, 5, 1, tapping 2 makes the answers 2, -1, -1 and the count 1. The slot
    // is taken by the old count, before it goes up.
    answers[answerCount] = n;
    Sprite* slot = slots[answerCount];
    slot->setVisible(true);
    ++answerCount;
    slot->initWithFile(numbered(kObjectFile, lastChoice));
    cek();
    choiceArmed[n - 1] = true;
}

void ScenePersetujuan::ButtonUndoCallback() {
    KavroAudio::playEffect(kTouchSound);
    if (answerCount <= 0) {
        log::error("ScenePersetujuan: undo with no answer");
        cek();
        return;
    }
    --answerCount;
    slots[answerCount]->setVisible(false);
    // Back to -1, which is no thing's number, so an emptied slot cannot match the challenge.
    answers[answerCount] = -1;
    if (answerCount == 0) {
        hideButton(undoButton);
    }
    cek();
}

// Sets the buttons from the answers; called after each change to them. At three answers the
// choices are locked, so a wrong set such as 2, 5, 4 against 2, 5, 1 can be mended only through
// undo.
void ScenePersetujuan::cek() {
    if (answerCount == 0) {
        hideButton(undoButton);
    } else {
        showButton(undoButton);
        choicesEnabled = answerCount < kSlots;
    }
    // Needs no test of the count: the arrays are equal only when all three slots hold the right
    // thing in the right order.
    if (answers == challenge) {
        showButton(openButton);
        for (Sprite* choice : choices) {
            choice->setScale(0);
        }
    } else {
        hideButton(openButton);
        for (Sprite* choice : choices) {
            // Brings the choices back when an undo breaks a solved challenge.
            choice->setScale(1);
        }
    }
}

void ScenePersetujuan::ButtonOpenCallback() {
    exitTarget = kToSettings;
    playClosing();
    // Played after playClosing(), because afterClosing() stops all effects and would cut off a
    // sound started earlier.
    KavroAudio::playEffect(kTouchSound);
}

void ScenePersetujuan::ButtonCloseCallback() {
    exitTarget = kToMenu;
    playClosing();
    KavroAudio::playEffect(kTouchSound);
}

// ---- input ----

bool ScenePersetujuan::onTouchBegan(const Touch& touch) {
    if (frozen) {
        return false;
    }
    const Vec2 p = touch.location;
    using Callback = void (ScenePersetujuan::*)();
    static constexpr Callback kChoiceCallbacks[kThings] = {
        &ScenePersetujuan::ButtonChooseACallback, &ScenePersetujuan::ButtonChooseBCallback,
        &ScenePersetujuan::ButtonChooseCCallback, &ScenePersetujuan::ButtonChooseDCallback,
        &ScenePersetujuan::ButtonChooseECallback};
    if (choicesEnabled) {
        for (int i = 0; i < kThings; ++i) {
            if (choiceArmed[i] && hits(choices[i], p)) {
                // Disarmed and locked until the wobble ends and chooseThing() runs, so quick taps
                // cannot queue several answers. The screen is not frozen, so close and undo still
                // work meanwhile.
                choiceArmed[i] = false;
                choicesEnabled = false;
                const Callback callback = kChoiceCallbacks[i];
                pressThen(choices[i], [this, callback] { (this->*callback)(); });
                break;
            }
        }
    }
    if (hits(closeButton, p)) {
        frozen = true;
        pressThen(closeButton, [this] { ButtonCloseCallback(); });
    } else if (hits(undoButton, p)) {
        // Frozen until the undo has been carried out, so a double tap takes back one answer, not
        // two.
        frozen = true;
        pressThen(undoButton, [this] {
            ButtonUndoCallback();
            unfreeze();
        });
    } else if (hits(openButton, p)) {
        // Frozen for good: the gate leaves for the parents' page (unfreezing after the
        // hand-over let a tap in the same frame send a second screen).
        frozen = true;
        pressThen(openButton, [this] { ButtonOpenCallback(); });
    }
    return true;
}

void ScenePersetujuan::onBackKey() {
    if (frozen) {
        return;
    }
    // Frozen like a tap on close, so a second back key cannot leave twice.
    frozen = true;
    pressThen(closeButton, [this] { ButtonCloseCallback(); });
}

std::vector<std::string> ScenePersetujuan::pictures() {
    constexpr PlacedPicture kButtons[] = {kCloseButton, kUndoButton, kOpenButton};
    // Lists all five texts, choices and objects, since the challenge is not drawn yet when this
    // static list is asked for.
    return ScreenPictures()
        .pictures(kBackdrop, nameOf)
        .picture(kTitle.name)
        .numbered(kTextFile, 1, kThings)
        .pictures(kButtons, nameOf)
        .numbered(kChoiceFile, 1, kThings)
        .numbered(kObjectFile, 1, kThings);
}
