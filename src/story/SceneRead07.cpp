/*
 * Builds the page from two tables and animates its seven touchable objects. buildPage turns the
 * layer table into sprites, storing those that move in member pointers, and then ties touch
 * rectangles to the play methods. A play method starts parallel actions on the sprites of one
 * object, and one of these chains ends by calling the matching finish method, which reports to
 * finishObject. Since the parallel chains are independent, their durations have to be kept equal
 * by hand; changing one step usually means changing its neighbours too.
 */
#include "story/SceneRead07.h"

#include "engine/core/Actions.h"
#include "story/PageActions.h"

using namespace eng;
using story::frames;
using story::jumpInPlace;
using story::kCentre;
using story::kHidden;
using story::rotations;
using enum story::InAutoMode;

namespace {

// Two wing pictures side by side, each 102 by 114 pixels. The frame lists count from 1, so {1, 2}
// shows the left picture and then the right one.
constexpr story::Sheet kKupu =
    story::sheet("gfx/SceneRead07/Kupu.png", {{0, 0, 102, 114}, {102, 0, 102, 114}});

// Used both for the layer's starting position and for putting the butterfly back after its flight,
// so the two cannot drift apart. The point lies inside the butterfly's touch rectangle, which has
// to be moved along with it.
constexpr Vec2 kKupuRest{569, 627};

// The giraffe steps aside and back.
FinitePtr giraffeStep(float by) {
    // One arc of height 20 lasting 1 s; the sign of by gives the direction. The shift is relative,
    // so a step of -100 needs a later step of 100 to bring the part home. Body, tail and head use
    // this same step, which keeps the giraffe in one piece while it moves.
    return jumpBy(1, {by, 0}, 20, 1);
}

// A sheep's part bobs: a hop, then two dips.
FinitePtr bob() {
    // Takes 0.5 + 2 = 2.5 s and ends at the starting height; the negative height turns the second
    // jump into dips.
    return seq(jumpInPlace(0.5, 20, 1), jumpInPlace(2, -10, 2));
}

using P = SceneRead07;
} // namespace

// clang-format off
const story::LayerRow<SceneRead07> SceneRead07::kLayers[] = {
    // kept in                        picture                                       position     anchor    notes
    {nullptr,                         "SceneRead07/Background01.jpg",               {512, 384}},
    {&P::rubah,                       "SceneRead07/Rubah.png",                      {978, 504}},
    {nullptr,                         "SceneRead07/Background02.png",               {515, 370}},
    {nullptr,                         "SceneRead07/ForegroundPohon.png",            {339, 387}},
    {&P::jerapahEkor,                 "SceneRead07/JerapahEkor.png",                {886, 577}},
    {&P::jerapahBadan,                "SceneRead07/JerapahBadan.png",               {854, 538}},
    {&P::jerapahKepala,               "SceneRead07/JerapahKepala.png",              {874, 571}},
    {&P::jerapahPipi,                 "SceneRead07/JerapahPipi.png",                {832, 706}},
    {&P::nabiAdamBadan,               "SceneRead07/NabiAdamBadan.png",              {387, 297},  kCentre,  kHidden},
    {&P::nabiAdamKepala,              "SceneRead07/NabiAdamKepala.png",             {391, 370},  kCentre,  kHidden},
    {&P::nabiAdamTongkat,             "SceneRead07/NabiAdamTongkat.png",            {410, 189},  kCentre,  kHidden},
    {&P::nabiAdamTanganKanan,         "SceneRead07/NabiAdamTanganKanan.png",        {305, 317},  kCentre,  kHidden},
    {nullptr,                         "SceneRead07/NabiAdamTanganKiri.png",         {444, 298},  kCentre,  kHidden},
    {&P::nabiAdamTelapakTanganKiri,   "SceneRead07/NabiAdamTelapakTanganKiri.png",  {427, 301},  kCentre,  kHidden},
    {&P::glow1,                       "GlowPreviewScene.png",                       {391, 350}},
    {&P::glow2,                       "GlowPreviewScene.png",                       {391, 350}},
    {&P::nabiAdam,                    "NabiAdam.png",                               {391, 350}},
    {&P::hawaTangan,                  "SceneRead07/HawaTangan.png",                 {254, 198},  kCentre,  kHidden},
    {nullptr,                         "SceneRead07/HawaBadan.png",                  {280, 166},  kCentre,  kHidden},
    {&P::hawaKepala,                  "SceneRead07/HawaKepala.png",                 {228, 222},  kCentre,  kHidden},
    {&P::hawaKudungBerkibar,          "SceneRead07/HawaKudungBerkibar.png",         {247, 209},  kCentre,  kHidden},
    {nullptr,                         "SceneRead07/HawaKudungLeher.png",            {252, 220},  kCentre,  kHidden},
    {&P::hawa,                        "Hawa.png",                                   {280, 222}},
    {nullptr,                         "SceneRead07/Foreground.png",                 {510, 155}},
    {&P::domba1Badan,                 "SceneRead07/Domba01Badan.png",               {618, 338}},
    {&P::domba1KupingKanan,           "SceneRead07/Domba01KupingKanan.png",         {650, 368}},
    {&P::domba1KupingKiri,            "SceneRead07/Domba01KupingKiri.png",          {701, 371}},
    {&P::domba1Kepala,                "SceneRead07/Domba01Kepala.png",              {677, 337}},
    {&P::domba1Rambut,                "SceneRead07/Domba01Rambut.png",              {673, 373}},
    {&P::domba2Badan,                 "SceneRead07/Domba02Badan.png",               {804, 341}},
    {&P::domba2Kepala,                "SceneRead07/Domba02Kepala.png",              {768, 346}},
    {&P::domba2Pipi,                  "SceneRead07/Domba02Pipi.png",                {785, 328}},
    {&P::kupu,                        kKupu,                                        kKupuRest},
};
// clang-format on

std::vector<std::string> SceneRead07::pictures() {
    // Passing the same table that buildPage lays out means that a picture added as a layer row is
    // listed here as well.
    return pagePictures<SceneRead07>({kLayers});
}

// The layers must be added before any member sprite is used, because addLayers fills the pointers
// that are null until then. The object rows follow the order of the Object enum, whose values the
// finish methods report, so a row and its enum entry have to move together.
void SceneRead07::buildPage() {
    // clang-format off
    static constexpr story::ObjectRow<P> objects[] = {
        // rectangle               started by
        {{299, 203, 200, 400},     &P::playAnimAdam},
        {{141,  93, 200, 300},     &P::playAnimHawa},
        {{510, 561, 120, 120},     &P::playAnimKupu},
        {{763, 414, 150, 350},     &P::playAnimJerapah},
        {{917, 446, 120, 120},     &P::playAnimRubah},
        {{538, 266, 170, 150},     &P::playAnimDomba1},
        {{726, 260, 150, 150},     &P::playAnimDomba2},
    };
    // clang-format on
    addLayers<P>(kLayers);
    // Adam's and Hawa's rectangles overlap, for example at (320, 300); Adam's row comes first, so
    // that point is tested against him first.
    addObjects<P>(objects);

    // The giraffe's cheek is never shown.
    jerapahPipi->setOpacity(0);
}

// The moving parts return to their starting pose because their relative steps cancel out, so the
// animation can be played again without drifting.
void SceneRead07::playAnimAdam() {
    playSound("sfx/Shared/Scene1Adam", Plays);
    pulse();
    // The body does not move; it serves as the timer for the whole figure. Its 2 s match the head
    // (1 + 1) and the staff and right arm (0.5 + 1 + 0.5), while the palm is done after 1 s.
    nabiAdamBadan->runAction(seq(delay(2), call([this] { bAdamFinish(); })));
    nabiAdamKepala->runAction(seq(moveBy(1, {0, -20}), moveBy(1, {0, 20})));
    nabiAdamTongkat->runAction(seq(rotateBy(0.5, 35), delay(1), rotateBy(0.5, -35)));
    nabiAdamTanganKanan->runAction(seq(rotateBy(0.5, -30), delay(1), rotateBy(0.5, 30)));
    nabiAdamTelapakTanganKiri->runAction(seq(rotateBy(0.5, -10), rotateBy(0.5, 10)));
}

void SceneRead07::playAnimHawa() {
    playSound("sfx/Shared/Scene6Hawa", Plays);
    // The action is built inside the loop, so each of the two sprites runs its own one. Both lean
    // by the same angle at the same time, whichever of the two pictures is showing.
    for (Sprite* part : {hawa, hawaKepala}) {
        part->runAction(seq(rotateBy(1, 10), delay(1), rotateBy(1, -10)));
    }
    // The hand waits for the lean to end, waves four times and then waits again: 1 + 4 x 0.2 + 1.2
    // = 3 s. That equals the lean (1 + 1 + 1) and the fluttering veil below (3 x 2 x 0.5), so the
    // finish call comes as they all end.
    hawaTangan->runAction(seq(delay(1), rotations(0.2, {20, -20, 20, -20}), delay(1.2),
                              call([this] { bHawaFinish(); })));
    hawaKudungBerkibar->runAction(repeat(rotations(0.5, {20, -20}), 3));
}

void SceneRead07::playAnimKupu() {
    playSound("sfx/Shared/Scene4Kumbang", Plays);
    // The wing beat has no end, so it cannot be a step of the flight sequence: the steps after it
    // would not be reached. It runs beside the flight until bKupuFinish stops it.
    kupu->runAction(repeatForever(frames(kKupu, {1, 2}, 0.2f)));
    // The butterfly shrinks to nothing at the far point and is moved home while its scale is 0, so
    // the jump back is not seen. It then grows again after the particle effect. The whole trip
    // takes 3 + 1 + 0.5 + 0.5 = 5 s.
    kupu->runAction(seq(moveTo(3, {815, 249}), delay(1), scaleTo(0.5, 0), place(kKupuRest),
                        call([this] { particle(); }), scaleTo(0.5, 1),
                        call([this] { bKupuFinish(); })));
}

// Stops the endless wing beat before reporting, so that it does not run on once the object counts
// as finished.
void SceneRead07::bKupuFinish() {
    kupu->stopAllActions();
    finishObject(Kupu);
}

// Three parts move in step for 4 s: a step left, a pause, a step back. No sound starts at the
// touch itself; the two sounds come from inside the chains, the landing after 1 s and the eating
// after 1.5 s.
void SceneRead07::playAnimJerapah() {
    jerapahBadan->runAction(seq(giraffeStep(-100), call([this] { vjerapahlompat(); }), delay(2),
                                giraffeStep(100), call([this] { bJerapahFinish(); })));
    // Four swings of 0.5 s fill the 2 s that the body stands still. Their angles add up to zero,
    // so the tail hangs as before when the giraffe steps back.
    jerapahEkor->runAction(
        seq(giraffeStep(-100), rotations(0.5, {20, -20, 20, -20}), giraffeStep(100)));
    // Lowering the head, eating and raising it again take 0.5 + 1 + 0.5 = 2 s, the same pause as
    // the body's.
    jerapahKepala->runAction(seq(giraffeStep(-100), rotateBy(0.5, 20),
                                 call([this] { vjerapahmakan(); }), delay(1), rotateBy(0.5, -20),
                                 giraffeStep(100)));
}

void SceneRead07::playAnimRubah() {
    playSound("sfx/Shared/Scene1Scale", Plays);
    // The fox climbs from y 504 to 604, drops to 304 and rises to 504 again: 100 - 300 + 200 = 0.
    // It is drawn beneath Background02, so opaque parts of that picture cover it on the way.
    rubah->runAction(seq(moveBy(2, {0, 100}), call([this] { vjatuh(); }), moveBy(0.5, {0, -300}),
                         moveBy(3, {0, 200}), call([this] { bRubahFinish(); })));
}

void SceneRead07::playAnimDomba1() {
    playSound("sfx/Shared/Scene7Domba", Plays);
    // The pause after the hop stretches the chain to 3.5 s, the time the wool needs below (2.5 for
    // the bob and 1 for the somersault).
    domba1Badan->runAction(
        seq(jumpInPlace(0.5, 20, 1), delay(3), call([this] { bDomba1Finish(); })));
    for (Sprite* part : {domba1KupingKanan, domba1KupingKiri, domba1Kepala}) {
        part->runAction(bob());
    }
    // The wool bobs along with the head and ears first, then leaps 50 high with one full turn. A
    // turn of 360 degrees leaves it upright, and the sound marks its landing.
    domba1Rambut->runAction(
        seq(bob(), spawn(jumpInPlace(1, 50, 1), rotateBy(1, 360)), call([this] { vjatuh(); })));
}

void SceneRead07::playAnimDomba2() {
    playSound("sfx/Shared/Scene7Domba", Plays);
    domba2Badan->runAction(seq(scaleTo(1, 1.2f), scaleTo(1, 1), call([this] { bDomba2Finish(); })));
    domba2Kepala->runAction(seq(moveBy(0.5, {0, -5}), delay(1), moveBy(0.5, {0, 5})));
    // The cheek sinks with the head, turns once during the head's 1 s pause and rises with it
    // again. All three chains of this sheep last 2 s.
    domba2Pipi->runAction(seq(moveBy(0.5, {0, -5}), rotateBy(1, 360), moveBy(0.5, {0, 5})));
}

void SceneRead07::vjerapahmakan() {
    playSound("sfx/Shared/Scene7JerapahMakan", Plays);
}
// Shared by the fox, when it begins to drop, and by the first sheep's wool, when it lands.
void SceneRead07::vjatuh() {
    playSound("sfx/Shared/Scene2Krusak", Plays);
}
void SceneRead07::vjerapahlompat() {
    playSound("sfx/Shared/Scene5Tengkorak", Plays);
}
