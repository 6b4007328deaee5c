/*
 * Builds a room scene from a layer table and a rectangle table and plays a short animation for the
 * object that is touched. The play methods run actions side by side on the stored sprites, and one
 * chain per object calls its finish method, which passes the object's enum value to finishObject.
 * Objects that travel use named rest points shared with the layer table, so they come back to the
 * exact place where they were laid out. The torch keeps state between plays: it is faded out while
 * idle and has to be made visible before its flame can be seen.
 */
#include "story/SceneRead08.h"

#include "engine/core/Actions.h"
#include "story/PageActions.h"

using namespace eng;
using story::frames;
using story::kCentre;
using story::kHidden;
using story::rotations;
using enum story::InAutoMode;

namespace {

constexpr story::Sheet kNabiAdamMata =
    story::sheet("gfx/SceneRead08/NabiAdamMata.png", {{0, 0, 111, 88}});
// The frames are numbered from 1, row by row in a two by two grid: frame 2 is top right and frame
// 3 starts at (0, 31). The flame sheet below is arranged in the same way.
constexpr story::Sheet kAirRiak =
    story::sheet("gfx/SceneRead08/AirRiak.png",
                 {{0, 0, 79, 31}, {79, 0, 79, 31}, {0, 31, 79, 31}, {79, 31, 79, 31}});
constexpr story::Sheet kApi =
    story::sheet("gfx/SceneRead08/Api.png",
                 {{0, 0, 80, 93}, {80, 0, 80, 93}, {0, 93, 80, 93}, {80, 93, 80, 93}});

constexpr Vec2 kHawaBayiRest{502, 350};
// Hawa's baby is lifted 12 to the right and 13 up from its rest point.
constexpr Vec2 kHawaBayiUp{514, 363};
constexpr Vec2 kGulingRest{465, 193};
// Where the bolster lands, 201 to the left of its rest point and 136 below it.
constexpr Vec2 kGulingFloor{264, 57};
constexpr Vec2 kSiputRest{145, 461};
constexpr Vec2 kSiputTop{146, 547};
// The centre of the flowers' touch rectangle: 461 + 200 / 2 = 561 and 568 + 100 / 2 = 618. Move
// both together.
constexpr Vec2 kStarBurst{561, 618};

// Sink a little and rise again (2 s).
FinitePtr breathe() {
    // The two moves cancel out, so a sprite is back at its own height after each run. Hawa's full
    // picture and her separate head both use it and so stay level.
    return seq(moveBy(1, {0, -10}), moveBy(1, {0, 10}));
}

using P = SceneRead08;
} // namespace

// clang-format off
const story::LayerRow<SceneRead08> SceneRead08::kLayers[] = {
    // kept in              picture                                position     anchor    notes
    {nullptr,               "SceneRead08/Background.jpg",          {512, 384}},
    {&P::bunga1,            "SceneRead08/Bunga1.png",              {537, 509}},
    {&P::bunga2,            "SceneRead08/Bunga2.png",              {573, 509}},
    {nullptr,               "SceneRead08/BungaPot.png",            {559, 537}},
    {&P::glow1,             "GlowPreviewScene.png",                {679, 446}},
    {&P::glow2,             "GlowPreviewScene.png",                {679, 446}},
    {&P::nabiAdam,          "NabiAdam.png",                        {679, 446}},
    {nullptr,               "SceneRead08/NabiAdamBadan.png",       {679, 446},  kCentre,  kHidden},
    {nullptr,               "SceneRead08/NabiAdamBayi.png",        {684, 416}},
    {nullptr,               kNabiAdamMata,                         {666, 512},  kCentre,  kHidden},
    {nullptr,               "SceneRead08/HawaKasur.png",           {502, 279}},
    {&P::hawaBadan,         "SceneRead08/HawaBadan.png",           {510, 301},  kCentre,  kHidden},
    {&P::hawa,              "Hawa.png",                            {440, 410}},
    {&P::hawaBayi,          "SceneRead08/HawaBayi.png",            kHawaBayiRest},
    {&P::hawaKepala,        "SceneRead08/HawaKepala.png",          {417, 360},  kCentre,  kHidden},
    {nullptr,               "SceneRead08/HawaSelimut.png",         {587, 179}},
    {&P::guling,            "SceneRead08/Guling.png",              kGulingRest},
    {&P::hawaTanganKanan,   "SceneRead08/HawaTanganKanan.png",     {415, 337}},
    {&P::siput,             "SceneRead08/Siput.png",               kSiputRest},
    {&P::baskom,            "SceneRead08/Baskom.png",              {130, 188}},
    {&P::airRiak,           kAirRiak,                              {131, 192}},
    {&P::api,               kApi,                                  {803, 675}},
};
// clang-format on

std::vector<std::string> SceneRead08::pictures() {
    return pagePictures<SceneRead08>({kLayers});
}

// Layers come first, since the fade at the end already needs the torch sprite. The object rows
// keep the order of the Object enum. Adam's and the torch's rectangles overlap, for example at
// (770, 550), and that point is tested against Adam first.
void SceneRead08::buildPage() {
    // clang-format off
    static constexpr story::ObjectRow<P> objects[] = {
        // rectangle               started by
        {{276, 248, 300, 300},     &P::playAnimHawa},
        {{583, 312, 200, 300},     &P::playAnimAdam},
        {{756, 517, 100, 200},     &P::playAnimObor},
        {{395, 138, 150, 100},     &P::playAnimGuling},
        {{ 32, 128, 200, 120},     &P::playAnimBaskom},
        {{461, 568, 200, 100},     &P::playAnimBunga},
        {{ 96, 401, 100, 100},     &P::playAnimSiput},
    };
    // clang-format on
    addLayers<P>(kLayers);
    addObjects<P>(objects);

    // The torch burns as the page comes in, then goes out.
    api->runAction(fadeOut(0.5));
}

// The pieces run together for 2 s. The body stays still and is used as the timer that calls the
// finish method.
void SceneRead08::playAnimHawa() {
    playSound("sfx/Shared/Scene6Hawa", Plays);
    playSound("sfx/Shared/Scene8Bayi2", Plays);
    hawa->runAction(breathe());
    hawaKepala->runAction(breathe());
    hawaBadan->runAction(seq(delay(2), call([this] { bHawaFinish(); })));
    // Moving to fixed points, not by an offset, puts the baby back exactly at rest after 0.5 + 1 +
    // 0.5 s.
    hawaBayi->runAction(seq(moveTo(0.5, kHawaBayiUp), delay(1), moveTo(0.5, kHawaBayiRest)));
    // Quick lift, slow return, twice over: 2 x (0.2 + 0.6) = 1.6 s, with the angles adding up to
    // zero.
    hawaTanganKanan->runAction(
        seq(rotateBy(0.2, -20), rotateBy(0.6, 20), rotateBy(0.2, -20), rotateBy(0.6, 20)));
}

void SceneRead08::playAnimAdam() {
    playSound("sfx/Shared/Scene6Adam", Plays);
    playSound("sfx/Shared/Scene8Bayi1", Plays);
    // The finish call is chained to the pulse itself, so it follows the end of the pulse without a
    // separate timer to keep in step.
    nabiAdam->runAction(seq(story::figurePulse(), call([this] { bAdamFinish(); })));
}

void SceneRead08::playAnimObor() {
    playSound("sfx/Shared/Apinyala", Plays);
    // A touch while the opening fade still runs lights the torch all the same.
    api->stopAllActions();
    // Ten pictures of 0.2 s make 2 s of flickering, the same as the delay in the chain below. If
    // one changes, change the other, or the flame freezes or goes out in mid-flicker.
    api->runAction(frames(kApi, {1, 2, 3, 4, 3, 2, 1, 2, 3, 4}, 0.2f));
    // Fades of zero length work as switches: the flame appears at once, burns for 2 s and
    // vanishes. It needs the first one because the opening fade, or the previous play, has left it
    // invisible.
    api->runAction(seq(fadeIn(0), delay(2), fadeOut(0), call([this] { vapipadam(); }),
                       call([this] { bOborFinish(); })));
}

void SceneRead08::playAnimGuling() {
    playSound("sfx/Shared/Scene1Tangkap", Plays);
    // The bolster hops to the floor in an arc of height 120, lies there for 1 s, shrinks away and
    // is put back while its scale is 0, so the move is not seen. The total is 1 + 1 + 0.5 + 0.5 =
    // 3 s.
    guling->runAction(seq(jumpTo(1, kGulingFloor, 120, 1), call([this] { vjatuh(); }), delay(1),
                          scaleTo(0.5, 0), place(kGulingRest), scaleTo(0.5, 1),
                          call([this] { bGulingFinish(); })));
}

void SceneRead08::playAnimBaskom() {
    playSound("sfx/Shared/Scene8Air", Plays);
    // Thirteen pictures of 0.2 s take 2.6 s and end on frame 1. The basin's chain is padded to the
    // same length: 4 x 0.1 + 2.2.
    airRiak->runAction(frames(kAirRiak, {1, 2, 3, 4, 3, 2, 1, 2, 3, 4, 3, 2, 1}, 0.2f));
    baskom->runAction(
        seq(rotations(0.1, {10, -10, 10, -10}), delay(2.2), call([this] { bBaskomFinish(); })));
}

void SceneRead08::playAnimBunga() {
    playSound("sfx/Shared/Scene8Bunga", Plays);
    playSound("sfx/Shared/Scene2Cling", Plays);
    addStarBurst(kStarBurst);
    // The two flowers swing in opposite directions for 4 x 0.5 = 2 s and end upright. As they take
    // equally long, the finish call on the second one serves for both.
    bunga1->runAction(rotations(0.5, {20, -20, 20, -20}));
    bunga2->runAction(seq(rotations(0.5, {-20, 20, -20, 20}), call([this] { bBungaFinish(); })));
}

void SceneRead08::playAnimSiput() {
    playSound("sfx/Shared/Scene3Lari", Plays);
    // The snail creeps up 86 in 1.5 s and slides back in 0.5 s, three times as fast; the sound
    // starts at the turn.
    siput->runAction(seq(moveTo(1.5, kSiputTop), call([this] { vsiput(); }),
                         moveTo(0.5, kSiputRest), call([this] { bSiputFinish(); })));
}

// Called after the flame has been switched off, just before the torch reports its finish.
void SceneRead08::vapipadam() {
    playSound("sfx/Shared/Apimati", Plays);
}
// Marks the bolster's landing, 1 s after the touch.
void SceneRead08::vjatuh() {
    playSound("sfx/Shared/Scene1Toing", Plays);
}
void SceneRead08::vsiput() {
    playSound("sfx/Shared/Scene6BunglonJatuh", Plays);
}
