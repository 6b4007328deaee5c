/*
 * Builds the settings page from a table of buttons and slides them in, ignoring input until the
 * opening is over. A link button goes through pressLink(), which plays the press and then calls a
 * method that logs the action and hands over to GlobalVar. The close button and the back key share
 * one path: playClosing() freezes the page, and 0.4 s later afterClosing() changes to the menu.
 */
#include "scenes/SceneSetting.h"

#include "scenes/ScreenPictures.h"

#include "engine/core/Actions.h"
#include "engine/core/Menu.h"
#include "scenes/ScreenKit.h"
#include "scenes/ScreenRegistry.h"
#include "shared/GlobalVar.h"
#include "shared/HostSettings.h"
#include "shared/KavroAnalytics.h"
#include "shared/KavroAudio.h"
#include "shared/KavroRes.h"

using namespace eng;

namespace {

constexpr const char* kBadge = "native_data/MoreApps/AdColor.png";
constexpr float kBadgeScale = 0.65f;

// The fixed pictures in drawing order; the strip behind the links slides in.
constexpr PlacedPicture kBackdrop[] = {
    {"BackgroundNotif.jpg", {512, 384}},
    {"PanelDialog.png", {512, 380}},
    {"SettingDapatkanSticker.png", {262, 430}},
};
// Starts left of the screen; playOpening() moves it by 512, to x 270.
constexpr PlacedPicture kButtonStrip{"PanelButtonSetting.png", {-242, 710}};

// Where the badge sits on its button: 5 points beyond the button's top-left or
// top-right corner.
enum class Corner { TopLeft, TopRight };

void pinBadge(MenuItem* button, Corner corner, int z) {
    auto badge = Sprite::create(kBadge);
    badge->setScale(kBadgeScale);
    badge->setLocalZOrder(z);
    const Size big = button->contentSize();
    // The content size does not include the scale, so it is multiplied in here to get the badge's
    // size as drawn.
    const Size small{badge->contentSize().width * kBadgeScale,
                     badge->contentSize().height * kBadgeScale};
    // Offsets from the button's middle to the badge's middle. For a button 100 wide and a badge
    // drawn 40 wide, top-left gives 20 - 50 - 5 = -35: the badge's left edge is at -55, 5 beyond
    // the button's edge at -50.
    const float dx = corner == Corner::TopLeft ? small.width / 2 - big.width / 2 - 5
                                               : big.width / 2 - small.width / 2 + 5;
    const float dy = big.height / 2 - small.height / 2 + 5;
    GlobalVar::addChildNodeToButton(std::move(badge), button, false, dx, dy);
}

} // namespace

// One row per button: the field that keeps it, its picture, its handler and its starting place.
// Both init() and pictures() read the table, so a new button needs a row here and a field in the
// class.
struct SceneSetting::ButtonRow {
    MenuItem* SceneSetting::*button;
    const char* picture;
    void (SceneSetting::*callback)(MenuItem*);
    Vec2 start;
};
using S = SceneSetting;
// clang-format off
const SceneSetting::ButtonRow SceneSetting::kButtons[] = {
    // kept in           picture                          pressed                       starts at
    {&S::closeButton,    "ButtonClose.png",               &S::ButtonCloseCallback,      {960, 710}},
    {&S::rateButton,     "ButtonRate.png",                &S::ButtonRateCallback,       {100, 810}},
    {&S::moreButton,     "ButtonMore.png",                &S::ButtonMoreCallback,       {230, 810}},
    {&S::mailButton,     "ButtonMail.png",                &S::ButtonMailCallback,       {360, 810}},
    {&S::facebookButton, "ButtonFacebook.png",            &S::ButtonFacebookCallback,   {490, 810}},
    {&S::stickerButton,  "SettingButtonUnduhSticker.png", &S::ButtonGetStickerCallback, {262, 210}},
};
// clang-format on

bool SceneSetting::init() {
    KavroAnalytics::logScreen("SceneSetting");
    frozen = false;
    exitTarget = 0;

    for (const PlacedPicture& p : kBackdrop) {
        addPicture(this, p);
    }
    buttonStrip = addPicture(this, kButtonStrip);

    auto menu = Menu::create();
    menu->setPosition(0, 0);
    for (const ButtonRow& row : kButtons) {
        auto callback = row.callback;
        MenuItem* item = menu->addItem(KavroRes::createButton(
            row.picture, [this, callback](MenuItem* sender) { (this->*callback)(sender); }, 0,
            false));
        item->setPosition(row.start);
        // Stores the item in the field the row names; the code below and playOpening() use these
        // fields, so the loop has to come first.
        this->*row.button = item;
    }
    closeButton->setScale(0);
    stickerButton->setScale(0);
    stickerButton->setOpacity(0);
    // The close button gets no badge, as it stays inside the app.
    for (MenuItem* link : {rateButton, moreButton, mailButton, facebookButton}) {
        pinBadge(link, Corner::TopLeft, 0);
    }
    // Lets the badge share the button's tint and opacity, so it fades in together with the button
    // instead of standing there alone.
    stickerButton->setCascadeColorEnabled(true);
    stickerButton->setCascadeOpacityEnabled(true);
    pinBadge(stickerButton, Corner::TopRight, 100);
    addChild(std::move(menu), 1);

    registerTouch();
    registerKeys();
    playOpening();
    return true;
}

// ---- the four steps ----

void SceneSetting::playOpening() {
    frozen = true;
    closeButton->setScale(0);
    closeButton->runAction(seq(delay(0.5), backOut(scaleTo(0.5, 1.0f))));
    // The moves here are relative, so the opening may run only once per page: a second run would
    // carry the strip and the links past their places.
    buttonStrip->runAction(sineOut(moveBy(1.0, {512, 0})));
    const struct {
        MenuItem* button;
        double wait;
    } links[] = {{rateButton, 0.3}, {moreButton, 0.45}, {mailButton, 0.6}, {facebookButton, 0.75}};
    for (const auto& link : links) {
        // Each link falls from y 810 to 710 and then hops 10 points on the spot. The staggered
        // waits make them land one after another, the last settling at 1.3 s (0.75 + 0.3 + 0.25).
        link.button->runAction(
            seq(delay(link.wait), moveBy(0.3, {0, -100}), jumpBy(0.25, {0, 0}, 10, 1)));
    }
    stickerButton->setOpacity(0);
    stickerButton->setScale(0);
    // The three parts run side by side: the button spins for the whole second but has no size for
    // the first half, so it is seen growing during the second half turn.
    stickerButton->runAction(
        spawn(rotateBy(1.0, 360), seq(delay(0.5), scaleTo(0.5, 1.0f)), fadeIn(0.8)));
    // Runs on the scene, not on a button, and opens the input after 1 s, when the close and
    // sticker buttons have reached full size.
    runAction(seq(delay(1.0), call([this] { afterOpening(); })));
}

void SceneSetting::afterOpening() {
    frozen = false;
}

void SceneSetting::unfreeze() {
    frozen = false;
}

void SceneSetting::playClosing() {
    frozen = true;
    // The wait leaves time for the close button's press animation before the screen changes.
    runAction(seq(delay(0.4), call([this] { afterClosing(); })));
}

void SceneSetting::afterClosing() {
    stopAllActions();
    KavroAudio::stopAllEffects();
    if (exitTarget == 0) {
        changeScreen("SceneMenu");
    }
}

// ---- buttons ----

void SceneSetting::pressLink(MenuItem* sender, void (SceneSetting::*link)()) {
    // A null sender is turned away because the press animation needs a button to run on.
    if (frozen || !sender) {
        return;
    }
    KavroAudio::playEffect(kTouchSound);
    // The link is called from within the animation, not at the tap. The page is not frozen, so it
    // can still be used when the player comes back from the link.
    sender->runAction(pressAnimation(kPressRhythm, [this, link] { (this->*link)(); }));
}

void SceneSetting::ButtonCloseCallback(MenuItem* sender) {
    if (frozen) {
        return;
    }
    KavroAudio::playEffect(kTouchSound);
    exitTarget = 0;
    // Freezes the page, so another press or back key during the wait is ignored. The touch sound
    // can start before this call, since effects are stopped only when the wait is over.
    playClosing();
    (sender ? sender : closeButton)->runAction(pressAnimation());
}

void SceneSetting::ButtonRateCallback(MenuItem* sender) {
    pressLink(sender, &SceneSetting::rate);
}
void SceneSetting::ButtonMoreCallback(MenuItem* sender) {
    pressLink(sender, &SceneSetting::more);
}
void SceneSetting::ButtonMailCallback(MenuItem* sender) {
    pressLink(sender, &SceneSetting::mail);
}
void SceneSetting::ButtonFacebookCallback(MenuItem* sender) {
    pressLink(sender, &SceneSetting::fb);
}
void SceneSetting::ButtonGetStickerCallback(MenuItem* sender) {
    pressLink(sender, &SceneSetting::getsticker);
}

// ---- links ----

void SceneSetting::rate() {
    KavroAnalytics::logAction("Button", "Rate");
    GlobalVar::jniShowRate();
}

void SceneSetting::more() {
    KavroAnalytics::logAction("Button", "More");
    GlobalVar::jniShowMore();
}

void SceneSetting::mail() {
    KavroAnalytics::logAction("Button", "Mail");
    GlobalVar::jniShowMail();
}

void SceneSetting::fb() {
    KavroAnalytics::logAction("Button", "Facebook");
    GlobalVar::jniShowFB();
}

void SceneSetting::getsticker() {
    KavroAnalytics::logAction("Button", "Sticker");
    // The address is read from the host settings at each press, not kept from init().
    GlobalVar::jniShowUrl(HostSettings::load(HostSettings::defaultPath()).sticker);
}

// ---- input ----

bool SceneSetting::onTouchBegan(const Touch& /*touch*/) {
    // Looks for no button: presses reach the handlers through the menu's items.
    return !frozen;
}

void SceneSetting::onBackKey() {
    // Takes the close button's path, so its frozen test covers the back key too.
    ButtonCloseCallback(closeButton);
}

std::vector<std::string> SceneSetting::pictures() {
    // Built from the tables init() draws from, so the list follows them. The badge goes through
    // file() because it is named by its whole path.
    return ScreenPictures()
        .pictures(kBackdrop, nameOf)
        .picture(kButtonStrip.name)
        .pictures(kButtons, [](const ButtonRow& row) { return row.picture; })
        .file(kBadge);
}
