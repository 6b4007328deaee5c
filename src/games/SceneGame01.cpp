/*
 * Dresses two figures by touch. build creates the bodies and outfits, and onTouchBegan finds the
 * touched body and calls dress, which moves that figure to its next outfit, plays two sounds and
 * starts its sparkles. The sounds loaded in playOpening are released in afterClosing. The game
 * never calls finish, so leaving it leads to the menu.
 */
#include "games/SceneGame01.h"

#include "scenes/ScreenPictures.h"

#include "engine/core/Actions.h"
#include "engine/core/Label.h"
#include "engine/core/Sprite.h"
#include "games/SparkleBurst.h"
#include "scenes/ScreenKit.h"
#include "shared/KavroAudio.h"

namespace {

using eng::Vec2;

using Picture = PlacedPicture;
constexpr Picture kBackground{"SceneGame01/Background.jpg", {512, 384}};
constexpr Picture kManBody{"SceneGame01/DressUpCharaMale.png", {395, 410}};
constexpr Picture kWomanBody{"SceneGame01/DressUpCharaFemale.png", {650, 380}};

// Outfit k of each figure, all on the same place over the body.
constexpr Picture kManOutfits{"gfx/SceneGame01/DressMale%d.png", {397, 422}};
// These names already carry "gfx/" and a %d for the outfit number, so they are loaded through
// numbered and pictureFromFile, while the bodies go by bare name.
constexpr Picture kWomanOutfits{"gfx/SceneGame01/DressFemale%d.png", {645, 390}};

struct NameLabel {
    const char* text;
    Vec2 place;
};
constexpr NameLabel kManName{"Laki-laki", {400, 150}};
constexpr NameLabel kWomanName{"Perempuan", {650, 150}};
constexpr const char* kNameFont = "fonts/comic.ttf";
constexpr float kNameSize = 30;
constexpr eng::Color3B kBlack{0, 0, 0};

constexpr const char* kManTapSound = "sfx/Shared/Scene2Cling";
constexpr const char* kWomanTapSound = "sfx/star";
// The sound of each outfit index, shared by both figures.
constexpr const char* kOutfitSounds[SceneGame01::kOutfitCount] = {
    "sfx/Game01/1", "sfx/Game01/2", "sfx/Game01/3", "sfx/Game01/4", "sfx/Game01/5",
};

// The sparkles of each figure: texture and place.
constexpr Picture kManSparkle{"gfx/Bintang.png", {395, 300}};
constexpr Picture kWomanSparkle{"gfx/crystal.png", {650, 300}};

} // namespace

void SceneGame01::build() {
    addPicture(this, kBackground.name, kBackground.place);
    man_.body = addPicture(this, kManBody.name, kManBody.place);
    woman_.body = addPicture(this, kWomanBody.name, kWomanBody.place);
    // Files are numbered from 1 and the array from 0: DressMale1.png is outfits[0].
    for (int k = 1; k <= kOutfitCount; ++k) {
        man_.outfits[k - 1] =
            addPicture(this, pictureFromFile(numbered(kManOutfits.name, k)), kManOutfits.place);
        woman_.outfits[k - 1] =
            addPicture(this, pictureFromFile(numbered(kWomanOutfits.name, k)), kWomanOutfits.place);
    }
    for (const NameLabel& name : {kManName, kWomanName}) {
        eng::Label* label = addChild(eng::Label::create(name.text, kNameFont, kNameSize));
        label->setColor(kBlack);
        label->setPosition(name.place);
    }
}

// init calls this after build, so the figures' sprites exist by now.
void SceneGame01::playOpening() {
    GameScreen::playOpening();
    KavroAudio::preloadEffect(kManTapSound);
    KavroAudio::preloadEffect(kWomanTapSound);
    for (const char* sound : kOutfitSounds) {
        KavroAudio::preloadEffect(sound);
    }
    // Since dress advances before it shows anything, the first tap on a figure brings index 1:
    // DressMale2.png with "sfx/Game01/2".
    man_.outfit = 0;
    woman_.outfit = 0;
}

// Both figures are tried: a touch where their boxes overlap dresses both.
bool SceneGame01::onTouchBegan(const eng::Touch& touch) {
    // The touch is still answered with true, but nobody is dressed once the way out is chosen.
    if (isLeaving()) {
        return true;
    }
    // The body alone is tested, whatever outfit is on it.
    if (hits(man_.body, touch.location)) {
        dress(man_, kManTapSound, &SceneGame01::particleAdam);
    }
    if (hits(woman_.body, touch.location)) {
        dress(woman_, kWomanTapSound, &SceneGame01::particleHawa);
    }
    return true;
}

void SceneGame01::dress(Figure& figure, const char* tapSound, void (SceneGame01::*sparkle)()) {
    KavroAudio::playEffect(tapSound);
    // Wraps around, so index 4 is followed by 0.
    figure.outfit = (figure.outfit + 1) % kOutfitCount;
    for (int k = 0; k < kOutfitCount; ++k) {
        // Goes through all five sprites, which leaves exactly one visible whichever was shown
        // before.
        figure.outfits[k]->setVisible(k == figure.outfit);
    }
    // Uses the index already advanced, so the sound belongs to the outfit now on show.
    KavroAudio::playEffect(kOutfitSounds[figure.outfit]);
    (this->*sparkle)();
}

void SceneGame01::particleAdam() {
    addSparkleBurst(this, kManSparkle.name, kManSparkle.place);
}

void SceneGame01::particleHawa() {
    addSparkleBurst(this, kWomanSparkle.name, kWomanSparkle.place);
}

// Its sounds go first; the game has no end but the menu.
void SceneGame01::afterClosing() {
    // Mirrors the preloads in playOpening; a sound added there needs its release here.
    KavroAudio::unloadEffect(kManTapSound);
    KavroAudio::unloadEffect(kWomanTapSound);
    for (const char* sound : kOutfitSounds) {
        KavroAudio::unloadEffect(sound);
    }
    GameScreen::afterClosing();
}

// Has to name the same pictures that build and the sparkles use, so a picture added there belongs
// here too. The sparkle names go in through file because they already include "gfx/".
std::vector<std::string> SceneGame01::pictures() {
    constexpr Picture kFixed[] = {kBackground, kManBody, kWomanBody};
    return framePictures()
        .pictures(kFixed, nameOf)
        .numbered(kManOutfits.name, 1, kOutfitCount)
        .numbered(kWomanOutfits.name, 1, kOutfitCount)
        .file(kManSparkle.name)
        .file(kWomanSparkle.name);
}
