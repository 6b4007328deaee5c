/*
 * Lets the reader pick a page from a grid of previews and then a way of reading it. Touching a
 * preview passes its index to the menu at once; select marks a preview with a pulse and the glows,
 * and a reading button sets the CustomVar switches before asking the menu to leave. build must run
 * first, and the panel may hold fewer previews than the grid has room for, so unused slots stay
 * null.
 */
#include "scenes/menu/MenuPageChooser.h"

#include "engine/core/Actions.h"
#include "scenes/Screen.h"
#include "scenes/ScreenKit.h"
#include "scenes/ScreenPictures.h"
#include "scenes/menu/MenuHost.h"
#include "shared/CustomVar.h"
#include "shared/KavroAudio.h"

using namespace eng;

namespace {

// The page previews: a 3 x 3 grid, pages 1 to 3 in the top row.
constexpr float kPreviewX[] = {232, 512, 792};
constexpr float kPreviewY[] = {545, 385, 225};
constexpr const char* kPreviewFile = "gfx/PreviewScene%d.jpg";

constexpr PlacedPicture kPanel{"PanelPilihHalaman.png", {512, 384}};
constexpr PlacedPicture kHeading{"TitlePilihHalaman.png", {512, 705}};
constexpr PlacedPicture kClose{"ButtonClose.png", {970, 714}};
constexpr PlacedPicture kGlow{"GlowPreviewScene.png", {232, 545}};
constexpr PlacedPicture kAutoRead{"ButtonOtomatis.png", {292, 80}};
constexpr PlacedPicture kSelfRead{"ButtonBacaSendiri.png", {732, 80}};

} // namespace

void MenuPageChooser::build(Sprite* panel) {
    pageChooser = panel;
    addPicture(pageChooser, kPanel);
    pageHeading = addPicture(pageChooser, kHeading);
    pageHeading->setScaleX(0);
    pageClose = addPicture(pageChooser, kClose);
    for (Sprite*& glow : glows) {
        glow = addPicture(pageChooser, kGlow);
    }
    autoReadButton = addPicture(pageChooser, kAutoRead);
    autoReadButton->setOpacity(0);
    selfReadButton = addPicture(pageChooser, kSelfRead);
    selfReadButton->setOpacity(0);
    for (int i = 0; i < CustomVar::numScene && i < static_cast<int>(previews.size()); ++i) {
        // The remainder gives the column and the quotient the row: i = 5, page 6, lands at x 792,
        // y 385. Slots from numScene on stay null, which select checks for.
        previews[i] = addPicture(pageChooser, pictureFromFile(numbered(kPreviewFile, i + 1)),
                                 {kPreviewX[i % 3], kPreviewY[i / 3]});
    }
}

std::vector<std::string> MenuPageChooser::pictures() {
    constexpr PlacedPicture kPlaced[] = {kPanel, kHeading, kClose, kGlow, kAutoRead, kSelfRead};
    // All nine previews are declared whatever numScene is, while build adds only as many as there
    // are pages.
    return ScreenPictures().pictures(kPlaced, nameOf).numbered(kPreviewFile, 1, kPreviews);
}

// Needs an index whose preview has been built. The two glows turn in opposite directions, once in
// 10 seconds and once in 5, and never stop by themselves; a second call would add more turns on
// top of these.
void MenuPageChooser::startGlows(int selected) {
    for (Sprite* glow : glows) {
        glow->setPosition(previews[selected]->position());
    }
    glows[0]->runAction(repeatForever(rotateBy(10, 360)));
    glows[1]->runAction(repeatForever(rotateBy(5, -360)));
}

bool MenuPageChooser::select(int index) {
    if (index < 0 || index >= CustomVar::numScene || index >= static_cast<int>(previews.size()) ||
        !previews[index]) {
        return false;
    }
    for (Sprite* preview : previews) {
        if (preview) {
            preview->stopAllActions();
            // A preview stopped in mid-pulse would otherwise keep its in-between size; 0.9 is also
            // where the new pulse starts and ends.
            preview->setScale(0.9f);
        }
    }
    previews[index]->runAction(repeatForever(seq(scaleTo(0.5, 0.75f), scaleTo(0.5, 0.9f))));
    for (Sprite* glow : glows) {
        glow->setPosition(previews[index]->position());
    }
    return true;
}

void MenuPageChooser::open() {
    slideDown(pageChooser);
    for (Sprite* button : {autoReadButton, selfReadButton}) {
        // After closeAndFade a fade-out may still be waiting or running; left alone, it could hide
        // the buttons again once the panel is reopened.
        button->stopAllActions();
        button->setOpacity(0);
        button->runAction(seq(delay(0.7), fadeIn(0.3)));
    }
    pageHeading->stopAllActions();
    pageHeading->setScaleX(0);
    pageHeading->runAction(seq(delay(0.8), backOut(scaleTo(0.5, 1.0f))));
}

void MenuPageChooser::close() {
    slideAway(pageChooser);
}

void MenuPageChooser::closeAndFade() {
    close();
    for (Sprite* button : {autoReadButton, selfReadButton}) {
        // The fade runs from 0.5 to 0.8 seconds, ending together with the panel's 0.8 second
        // slide.
        button->runAction(seq(delay(0.5), fadeOut(0.3)));
    }
}

void MenuPageChooser::touchBegan(Vec2 p) {
    if (hits(pageClose, p)) {
        menu_.readyTitle();
        KavroAudio::stopAllEffects();
        Screen::pressButton(pageClose);
        menu_.armTouch();
        return;
    }
    for (Sprite* button : {autoReadButton, selfReadButton}) {
        if (hits(button, p)) {
            Screen::pressButton(button);
            menu_.armTouch();
            return;
        }
    }
    for (int i = 0; i < CustomVar::numScene && i < static_cast<int>(previews.size()); ++i) {
        if (hits(previews[i], p)) {
            // The choice is made as the touch begins; lifting on a preview does nothing more, as
            // touchEnded asks only about the buttons.
            menu_.selectStory(i);
            KavroAudio::playEffect(Screen::kTouchSound);
            menu_.armTouch();
        }
    }
}

void MenuPageChooser::touchEnded(const std::function<bool(Node*)>& acts) {
    if (acts(pageClose)) {
        closeAndFade();
    }
    // Automatic reading: the voice reads and the text stays hidden; reading by oneself
    // shows the text.
    const struct {
        Sprite* button;
        bool automatic;
    } readings[] = {{autoReadButton, true}, {selfReadButton, false}};
    for (const auto& reading : readings) {
        if (acts(reading.button)) {
            // The switches are set before readStory, so that they hold the chosen way of reading
            // by the time the menu leaves for the page.
            CustomVar::autoPlay = reading.automatic;
            CustomVar::showNaration = !reading.automatic;
            CustomVar::playVoice = true;
            menu_.readStory();
        }
    }
}
