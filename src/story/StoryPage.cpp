/*
 * Runs one story page from its construction to the change of screen. init() adds the page's own
 * layers and objects, then the panel, lines and buttons, and ends in playOpening(), which starts
 * the narration and, in automatic reading, the object cycle. From there callbacks carry control:
 * the narration is one action sequence on the page node, and an object's animation reports back
 * through finishObject(). A button press and the end of an automatic reading compete for leaving_;
 * the winner sets destination_ and leads to afterClosing(), whose closed_ flag then blocks new
 * sounds and cycle steps. CustomVar carries the reading mode, voice switch and panel state from
 * page to page.
 */
#include "story/StoryPage.h"

#include "engine/core/Actions.h"
#include "engine/services/Log.h"
#include "scenes/ScreenRegistry.h"
#include "shared/CustomVar.h"
#include "shared/KavroAnalytics.h"
#include "shared/KavroAudio.h"
#include "shared/KavroRes.h"
#include "story/NarrationScript.h"
#include "story/PageActions.h"

#include <string>

namespace {

// Where a common element stands with the text panel shown and hidden.
struct Placement {
    eng::Vec2 shown;
    eng::Vec2 hidden;

    // init() and slideText() read the same table, so a page built with the text hidden stands
    // exactly where a finished slide would have left it.
    eng::Vec2 at(bool textShown) const { return textShown ? shown : hidden; }
};

// clang-format off
constexpr Placement kPanelPlace       {{558, 704}, {558, 833}};
// The lines stand 26 apart and shift by 129 when hidden, just like the panel (704 to 833), so the
// text keeps its place on the panel during the slide. Change these offsets together.
constexpr Placement kLinePlaces[4] = {
                                      {{558, 747}, {558, 876}},
                                      {{558, 721}, {558, 850}},
                                      {{558, 695}, {558, 824}},
                                      {{558, 669}, {558, 798}},
};
constexpr Placement kVoicePlace       {{870, 590}, {870, 710}};
constexpr Placement kNarationPlace    {{970, 590}, {970, 710}};
constexpr eng::Vec2 kHomePosition     {50, 718};
constexpr eng::Vec2 kPrevPosition     {60, 50};
constexpr eng::Vec2 kNextPosition     {964, 50};
// clang-format on

constexpr const char* kPanelPicture = "PanelStory.png";
// The buttons: home, previous, next, and the two states of the voice and narration toggles.
enum ButtonPicture { kHome, kPrev, kNext, kVoiceOn, kVoiceMuted, kNarationOn, kNarationShown };
// Indexed by ButtonPicture, so both must keep the same order.
constexpr const char* kButtonPictures[] = {
    "ButtonHome.png",   "ButtonPrev.png",      "ButtonNext.png",      "ButtonVoice1.png",
    "ButtonVoice2.png", "ButtonNaration1.png", "ButtonNaration2.png",
};
constexpr const char* kLineFont = "fonts/Arial.ttf";
constexpr float kLineFontSize = 20;
constexpr double kSlideTime = 1.0;

constexpr float kProphetScale = 0.5f;
// That is 36 degrees per second one way against 72 the other way for the second glow.
constexpr double kGlow1Turn = 10.0; // one turn of 360 degrees
constexpr double kGlow2Turn = 5.0;  // one turn of -360 degrees

constexpr const char* kStarTexture = "gfx/Bintang.png";
constexpr const char* kStarSound = "sfx/Shared/Scene2Cling";
// Higher than the menu's z-order of 1, so the stars draw over the buttons as well as the page.
constexpr int kStarBurstZ = 10;

// Toggle states.
constexpr int kVoiceRunning = 0;
// These states are positions in the item order that init() gives to MenuItemToggle::create;
// swapping the two pictures there would invert their meaning.
constexpr int kVoiceOff = 1;
constexpr int kTextShown = 1;

} // namespace

// Must name whatever init() and addStarBurst() draw with. Looping over the whole button table
// means that a picture added there is declared without a change here.
ScreenPictures StoryPage::templatePictures() {
    ScreenPictures pictures;
    pictures.picture(kPanelPicture).file(kStarTexture);
    for (const char* button : kButtonPictures) {
        pictures.picture(button);
    }
    return pictures;
}

// The base class is built before page_ is set, so the screen name has to come from the parameter.
// info_ is only a reference, which relies on pageInfo() returning an entry that outlives the page.
StoryPage::StoryPage(int page)
    : Screen(std::string(story::pageInfo(page).className)), page_(page),
      info_(story::pageInfo(page)) {}

bool StoryPage::init() {
    KavroAnalytics::logScreen(screenName);

    // Comes first because the drawing order follows the order of adding: the panel must cover the
    // page's layers, and buildAbovePanel() must come between the panel and the lines.
    buildPage();
    // A page that called setCycle() in buildPage() keeps its own order; otherwise three objects
    // give the cycle 0, 1, 2. This has to be settled before playOpening(), which may start the
    // cycle.
    if (cycle_.empty()) {
        for (int i = 0; i < static_cast<int>(objects_.size()); ++i) {
            cycle_.push_back(i);
        }
    }

    const bool textShown = CustomVar::showNaration;
    panel = addLayer(kPanelPicture, kPanelPlace.at(textShown));
    buildAbovePanel();
    const auto script = story::narrationOf(page_);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A script with fewer than four lines gives empty labels, so no entry of lines stays null
        // and slideText() can move all four without a test.
        const std::string text = i < script.size() ? std::string(script[i].text) : std::string();
        auto label = eng::Label::create(text, kLineFont, kLineFontSize);
        label->setPosition(kLinePlaces[i].at(textShown));
        label->setColor(kSilent);
        lines[i] = addChild(std::move(label));
    }

    auto home = makeButton(kButtonPictures[kHome]);
    home->setPosition(kHomePosition);
    auto prev = makeButton(kButtonPictures[kPrev]);
    prev->setPosition(kPrevPosition);
    auto next = makeButton(kButtonPictures[kNext]);
    next->setPosition(kNextPosition);
    auto callback = [this](eng::MenuItem* sender) { defaultButtonCallback(sender); };
    // The two halves get no callback of their own. The toggle holds it, so the sender is the
    // toggle itself, which is what defaultButtonCallback() compares with.
    auto voice = eng::MenuItemToggle::create(callback, makeButton(kButtonPictures[kVoiceOn], false),
                                             makeButton(kButtonPictures[kVoiceMuted], false));
    voice->setPosition(kVoicePlace.at(textShown));
    auto naration =
        eng::MenuItemToggle::create(callback, makeButton(kButtonPictures[kNarationOn], false),
                                    makeButton(kButtonPictures[kNarationShown], false));
    naration->setPosition(kNarationPlace.at(textShown));
    naration->setSelectedIndex(textShown ? kTextShown : 0);

    // With the menu at the origin, the button positions above are page coordinates.
    auto holder = eng::Menu::create();
    holder->setPosition(0, 0);
    // The menu takes ownership here; the raw pointers kept serve to recognise the sender and to
    // move or switch the toggles.
    buttonHome = holder->addItem(std::move(home));
    buttonPrev = holder->addItem(std::move(prev));
    buttonNext = holder->addItem(std::move(next));
    toggleVoice = holder->addChild(std::move(voice));
    toggleNaration = holder->addChild(std::move(naration));
    menu = addChild(std::move(holder), 1);

    registerTouch();
    registerKeys();

    // The narration is decoded while the page turns in, and let go when it closes.
    for (const story::NarrationLine& line : script) {
        KavroAudio::prefetchEffect(std::string(line.voice));
    }

    destination_ = kToMenu;
    // Has to follow the menu, since the opening changes toggleVoice without a null test.
    playOpening();
    return true;
}

std::vector<std::string> StoryPage::upcomingScreens() const {
    std::vector<std::string> next = Screen::upcomingScreens(); // the next page (the end)
    // Page 1 is left out because its previous button leads to the menu. Page 5, read by hand, adds
    // page 4 to the list.
    if (!CustomVar::autoPlay && page_ > 1) {
        next.emplace_back(story::pageInfo(page_ - 1).className);
    }
    return next;
}

std::unique_ptr<eng::MenuItem> StoryPage::makeButton(const char* picture, bool withCallback) {
    // The same picture at rest and while pressed.
    eng::MenuItem::Callback callback;
    if (withCallback) {
        callback = [this](eng::MenuItem* sender) { defaultButtonCallback(sender); };
    }
    return eng::MenuItem::create(KavroRes::createSprite(picture), KavroRes::createSprite(picture),
                                 nullptr, std::move(callback));
}

eng::Sprite* StoryPage::addLayer(const story::Picture& picture, eng::Vec2 position,
                                 eng::Vec2 anchor, bool hidden) {
    // A picture with a sheet starts on frame 1; one without is loaded by its name.
    std::unique_ptr<eng::Sprite> sprite = picture.sheet
                                              ? eng::Sprite::create(picture.sheet->frame(1))
                                              : KavroRes::createSprite(std::string(picture.name));
    if (!sprite) {
        // A picture that cannot be made leaves an empty layer, so its animations still run.
        sprite = eng::Sprite::create();
    }
    sprite->setPosition(position);
    sprite->setAnchorPoint(anchor);
    eng::Sprite* layer = addChild(std::move(sprite));
    // The layer is only noted here and stays visible until playOpening() hides the whole list.
    if (hidden) {
        hiddenParts_.push_back(layer);
    }
    return layer;
}

// An object's number is its position in this list, so a page must add its objects in the order of
// its Object enum; finishObject() and the cycle address them by that number.
void StoryPage::addObject(eng::Rect rect, std::function<void()> playAnim) {
    objects_.push_back({rect, std::move(playAnim), true});
}

// ---- opening and closing ----

void StoryPage::playOpening() {
    if (glow1 != nullptr) {
        glow1->runAction(eng::repeatForever(eng::rotateBy(kGlow1Turn, 360)));
    }
    if (glow2 != nullptr) {
        glow2->runAction(eng::repeatForever(eng::rotateBy(kGlow2Turn, -360)));
    }
    if (nabiAdam != nullptr) {
        nabiAdam->setScale(kProphetScale);
    }
    for (eng::Sprite* part : hiddenParts_) {
        part->setVisible(false);
    }

    if (KavroAudio::isMusicEnabled()) {
        KavroAudio::playBackgroundMusic(std::string(info_.music), true);
    }
    // The toggle starts in its running state, so only the silent case has to set it.
    if (CustomVar::playVoice) {
        sVoice();
    } else {
        toggleVoice->setSelectedIndex(kVoiceOff);
    }
    if (CustomVar::autoPlay) {
        toggleVoice->setVisible(false);
        if (cycleStartsAtOpening_) {
            startCycle();
        }
    }
}

void StoryPage::afterClosing() {
    if (closed_) {
        return;
    }
    // Both flags are set before the clean-up: closed_ makes playSound(), startCycle() and
    // finishObject() refuse further work, and leaving_ does the same for turnPage() and
    // cekOtomatis().
    closed_ = true;
    leaving_ = true;
    // Playback stops before the voices are released below, as one of them may still be sounding.
    KavroAudio::stopAllEffects();
    KavroAudio::stopBackgroundMusic();
    for (const story::NarrationLine& line : story::narrationOf(page_)) {
        KavroAudio::releaseEffect(std::string(line.voice));
    }
    // Cancels the rest of the narration schedule, which runs on this node. Animations on the
    // sprites are separate, which is why finishObject() tests closed_ itself.
    stopAllActions();
    // In automatic reading the page turns at the end of the narration, and playOpening() starts
    // that only with the voice on, so the next page must find it on.
    if (CustomVar::autoPlay) {
        CustomVar::playVoice = true;
    }

    // From page 4, kToPrevious opens page 3 and kToNext page 5; after the last page the book goes
    // on to SceneTamat.
    switch (destination_) {
    case kToPrevious:
        // Page 1 has no previous page: it goes back to the menu.
        changeScreen(page_ > 1 ? screens::storyPage(page_ - 1) : "SceneMenu");
        break;
    case kToNext:
        changeScreen(page_ < story::kStoryPages ? screens::storyPage(page_ + 1) : "SceneTamat");
        break;
    default:
        changeScreen("SceneMenu");
        break;
    }
}

// ---- buttons ----

void StoryPage::defaultButtonCallback(eng::MenuItem* sender) {
    if (isBusy(sender)) {
        return;
    }
    if (sender == buttonHome || sender == buttonPrev || sender == buttonNext) {
        const int to = sender == buttonHome   ? kToMenu
                       : sender == buttonPrev ? kToPrevious
                                              : kToNext;
        turnPage(to, sender);
        return;
    }
    KavroAudio::playEffect(kTouchSound);
    if (sender == toggleNaration) {
        // The toggle has already switched when it calls, so its index is the state now wanted: 1
        // brings the text in.
        slideText(toggleNaration->selectedIndex() == kTextShown);
    } else if (sender == toggleVoice) {
        if (toggleVoice->selectedIndex() == kVoiceRunning) {
            stopAllActions();
            CustomVar::playVoice = true;
            sVoice();
        } else {
            CustomVar::playVoice = false;
            // Stops what is sounding but not the schedule: speakLine() skips its lines while
            // playVoice is false, and cekOtomatis() still comes at the end.
            for (eng::EffectId id : voiceId) {
                KavroAudio::stop(id);
            }
        }
    }
}

void StoryPage::turnPage(int to, eng::MenuItem* button) {
    // The first page-turning press decides; later ones (and the automatic end) are ignored.
    if (leaving_) {
        return;
    }
    // Taken before the press is shown, so a narration that ends meanwhile cannot replace the
    // destination.
    leaving_ = true;
    destination_ = to;
    pressButton(button, [this] { afterClosing(); });
}

void StoryPage::slideText(bool shown) {
    eng::Node* sliding[] = {panel,    lines[0],    lines[1],      lines[2],
                            lines[3], toggleVoice, toggleNaration};
    // Clears a slide still under way, which would otherwise pull the same nodes towards the
    // opposite place.
    for (eng::Node* node : sliding) {
        node->stopAllActions();
    }
    if (shown == CustomVar::showNaration) {
        return;
    }
    // The targets are absolute, so a slide reversed halfway still ends exactly in place, taking
    // the full second for the shorter way.
    panel->runAction(eng::moveTo(kSlideTime, kPanelPlace.at(shown)));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lines[i]->runAction(eng::moveTo(kSlideTime, kLinePlaces[i].at(shown)));
    }
    toggleVoice->runAction(eng::moveTo(kSlideTime, kVoicePlace.at(shown)));
    toggleNaration->runAction(eng::moveTo(kSlideTime, kNarationPlace.at(shown)));
    // Stored at the start of the slide, so a page opened before it ends is already built for the
    // new state.
    CustomVar::showNaration = shown;
}

void StoryPage::onBackKey() {
    defaultButtonCallback(buttonHome);
}

// ---- narration ----

void StoryPage::sVoice() {
    const auto script = story::narrationOf(page_);
    // The schedule below indexes four lines. With any other number nothing is narrated, and
    // cekOtomatis() is not scheduled either.
    if (script.size() != story::kLinesPerPage) {
        return;
    }
    using eng::call;
    using eng::delay;
    runAction(eng::seq(delay(story::kNarrationLead), call([this] { sVoice1(); }),
                       delay(script[0].waitAfter), call([this] { sVoice2(); }),
                       delay(script[1].waitAfter), call([this] { sVoice3(); }),
                       delay(script[2].waitAfter), call([this] { sVoice4(); }),
                       delay(script[3].waitAfter), call([this] { cekOtomatis(); })));
}

void StoryPage::speakLine(int n) {
    if (!CustomVar::playVoice) {
        return;
    }
    const auto index = static_cast<std::size_t>(n - 1);
    // Painting all four lines also turns the previous one back: n = 2 gives index 1, which becomes
    // red while the others become black.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lines[i]->setColor(i == index ? kSpoken : kSilent);
    }
    voiceId[index] = KavroAudio::playNarration(std::string(story::narrationOf(page_)[index].voice));
}

void StoryPage::cekOtomatis() {
    if (CustomVar::autoPlay && !leaving_) {
        // No button is pressed here, so this claims the page itself and closes at once.
        leaving_ = true;
        destination_ = kToNext;
        afterClosing();
    }
    lines[3]->setColor(kSilent);
    toggleVoice->setSelectedIndex(kVoiceOff);
}

// ---- objects ----

bool StoryPage::onTouchBegan(const eng::Touch& touch) {
    if (CustomVar::autoPlay) {
        return false;
    }
    for (int i = 0; i < static_cast<int>(objects_.size()); ++i) {
        const TouchObject& object = objects_[static_cast<std::size_t>(i)];
        // A busy object does not block the touch: where two rectangles overlap, the lower number
        // wins while it is ready, and the other one answers while the first is playing.
        if (object.ready && object.rect.contains(touch.location)) {
            startObject(i);
            break;
        }
    }
    return true;
}

bool StoryPage::isReady(int object) const {
    return object >= 0 && object < static_cast<int>(objects_.size()) &&
           objects_[static_cast<std::size_t>(object)].ready;
}

void StoryPage::setReady(int object, bool ready) {
    if (object >= 0 && object < static_cast<int>(objects_.size())) {
        objects_[static_cast<std::size_t>(object)].ready = ready;
    }
}

void StoryPage::startObject(int object) {
    if (object < 0 || object >= static_cast<int>(objects_.size())) {
        eng::log::error(screenName + ": no object " + std::to_string(object));
        return;
    }
    TouchObject& o = objects_[static_cast<std::size_t>(object)];
    // Cleared before the call, because an animation that finishes at once sets it back through
    // finishObject(); the other order would leave the object busy.
    o.ready = false;
    o.playAnim();
}

void StoryPage::startCycle() {
    if (CustomVar::autoPlay && !closed_ && !cycle_.empty()) {
        startObject(cycle_.front());
    }
}

void StoryPage::finishObject(int object) {
    setReady(object, true);
    // A page that has closed starts nothing more while it is turned away.
    if (!CustomVar::autoPlay || closed_) {
        return;
    }
    for (std::size_t i = 0; i < cycle_.size(); ++i) {
        if (cycle_[i] == object) {
            // The remainder closes the ring: in the cycle {2, 0, 1}, finishing object 1 at index 2
            // gives (2 + 1) % 3 = 0 and starts object 2. The search stops at the first match, so
            // an object listed twice would always continue from its first place, and one not
            // listed starts nothing.
            startObject(cycle_[(i + 1) % cycle_.size()]);
            return;
        }
    }
}

// ---- shared pieces ----

void StoryPage::playSound(std::string_view name, story::InAutoMode rule) {
    if (closed_ || (CustomVar::autoPlay && rule == story::InAutoMode::Silent)) {
        return;
    }
    KavroAudio::playEffect(std::string(name));
}

void StoryPage::pulse() {
    if (nabiAdam != nullptr) {
        nabiAdam->runAction(story::figurePulse());
    }
}

eng::ParticleSystem* StoryPage::addStarBurst(eng::Vec2 at, story::BurstPreset preset) {
    auto burst = preset == story::BurstPreset::Flower ? eng::ParticleSystem::createFlower()
                                                      : eng::ParticleSystem::createExplosion();
    // These settings replace the preset's own values; whatever is not set here still comes from
    // Flower or Explosion.
    burst->setTexture(kStarTexture);
    burst->setDuration(1);
    burst->setSpeed(150.5f);
    burst->setStartSpin(0);
    burst->setStartSpinVar(0);
    burst->setEndSpin(0);
    burst->setEndSpinVar(2000);
    burst->setPosition(at);
    return addChild(std::move(burst), kStarBurstZ);
}

void StoryPage::particle() {
    playSound(kStarSound, story::InAutoMode::Plays);
    addStarBurst(info_.starBurst);
}
