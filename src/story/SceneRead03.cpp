/*
 * Builds page 3 from its tables and animates two figures and five other objects, among them a
 * squirrel made of two sprites that take turns. Sequences on different sprites are matched by
 * their durations alone, so changing one time means checking its partners. Two animations add an
 * endless frame loop to their sprite, and their finish methods stop it before they report to
 * finishObject. The fruit and its glow are driven from two places, the male figure's animation and
 * their own. Every sound is started with Plays, so automatic mode keeps them.
 */
#include "story/SceneRead03.h"

#include "engine/core/Actions.h"
#include "story/PageActions.h"

#include <functional>
#include <utility>

using namespace eng;
using story::frames;
using story::jumpInPlace;
using story::kCentre;
using story::kHidden;
using story::rotations;
using enum story::InAutoMode;

namespace {

constexpr story::Sheet kIblis =
    story::sheet("gfx/SceneRead03/Iblis.png", {{0, 0, 103, 115}, {103, 0, 103, 115}});
constexpr story::Sheet kKancil =
    story::sheet("gfx/SceneRead03/Kancil.png", {{0, 0, 78, 87}, {78, 0, 78, 87}});
// One frame only: this mouth moves by scaling, not by changing frames.
constexpr story::Sheet kNabiAdamMulut =
    story::sheet("gfx/SceneRead03/NabiAdamMulut.png", {{0, 0, 37, 22}});

// Used by both the layer table and the animation, so the figure is put back exactly where the page
// first drew it.
constexpr Vec2 kIblisHome{208, 440};
constexpr Vec2 kIblisHover{112, 495};
constexpr Vec2 kTupaiOnBranch{321, 581};
// The resting squirrel's place in the layer table and the end point of the leap back.
constexpr Vec2 kTupaiHome{782, 561};

// The khuldi fruit and its glow: two jumps in place, height 30, in 3 s.
FinitePtr khuldiJumps() {
    return jumpInPlace(3, 30, 2);
}

// The glow jumps with the fruit while it turns once.
FinitePtr khuldiGlowDance() {
    // Both parts last 3 s, so the turn ends together with the second landing. A full 360 degrees
    // leaves the glow at the angle it started from.
    return spawn(khuldiJumps(), rotateBy(3, 360));
}

// Hawa's hop at the start of her animation.
FinitePtr hawaHop() {
    return jumpInPlace(0.5, 20, 1);
}

// Hawa's figure sways: a turn by -15 degrees and back, a second each.
FinitePtr hawaSway() {
    // Lasts 2 s; with the 0.5 s hop before it, a sequence on this figure takes 2.5 s.
    return seq(rotateBy(1, -15), rotateBy(1, 15));
}

// A fruit of the table hops after `wait`, with its note.
FinitePtr fruitHop(double wait, std::function<void()> note) {
    // The note sounds when the hop starts, not when the wait does. The whole takes `wait` + 1
    // seconds.
    return seq(delay(wait), call(std::move(note)), jumpInPlace(1, 30, 1));
}

using P = SceneRead03;
} // namespace

// clang-format off
const story::LayerRow<SceneRead03> SceneRead03::kLayers[] = {
    // kept in                picture                                  position     anchor     notes
    {nullptr,                 "SceneRead03/Background01.jpg",          {512, 384}},
    {&P::iblis,               kIblis,                                  kIblisHome},
    {nullptr,                 "SceneRead03/Pohon.png",                 {547, 543}},
    {&P::kancil,              kKancil,                                 {532, 620}},
    {&P::tupaiIdle,           "SceneRead03/TupaiIdle.png",             kTupaiHome},
    {&P::tupaiLompat,         "SceneRead03/TupaiLompat.png",           {771, 551}},
    {nullptr,                 "SceneRead03/Background02.png",          {512, 384}},
    {&P::hawaTanganKanan,     "SceneRead03/HawaTanganKanan.png",       {688, 303},  {1, 0},    kHidden},
    {&P::hawaKepala,          "SceneRead03/HawaKepala.png",            {720, 457},  kCentre,   kHidden},
    {&P::hawaBadan,           "SceneRead03/HawaBadan.png",             {714, 295},  kCentre,   kHidden},
    {&P::hawaMulut,           "SceneRead03/HawaMulut.png",             {674, 392},  kCentre,   kHidden},
    {&P::hawaPupilKanan,      "SceneRead03/HawaPupilKanan.png",        {675, 438},  {1, 0},    kHidden},
    {&P::hawaPupilKiri,       "SceneRead03/HawaPupilKiri.png",         {718, 429},  {1, 0},    kHidden},
    {&P::hawa,                "Hawa.png",                              {714, 380}},
    {nullptr,                 "SceneRead03/NabiAdamBadan.png",         {451, 388},  kCentre,   kHidden},
    {&P::nabiAdamMulut,       kNabiAdamMulut,                          {462, 405},  kCentre,   kHidden},
    {nullptr,                 "SceneRead03/NabiAdamPupilKanan.png",    {444, 448},  kCentre,   kHidden},
    {nullptr,                 "SceneRead03/NabiAdamPupilKiri.png",     {480, 458},  kCentre,   kHidden},
    {&P::nabiAdamTanganKiri,  "SceneRead03/NabiAdamTanganKiri.png",    {362, 278},  {0, 0},    kHidden},
    {&P::glow1,               "GlowPreviewScene.png",                  {451, 388}},
    {&P::glow2,               "GlowPreviewScene.png",                  {451, 388}},
    {&P::nabiAdam,            "NabiAdam.png",                          {451, 388}},
    {&P::buahKhuldiGlow,      "SceneRead03/BuahKuldiGlow.png",         {559, 433}},
    {&P::buahKhuldi,          "SceneRead03/BuahKuldi.png",             {558, 454}},
    {nullptr,                 "SceneRead03/BuahMeja.png",              {158, 79}},
    {&P::buahApel,            "SceneRead03/BuahApel.png",              {158, 144}},
    {&P::buahBelimbing,       "SceneRead03/BuahBelimbing.png",         {97, 145}},
    {&P::buahAnggur,          "SceneRead03/BuahAnggur.png",            {66, 152}},
    {&P::buahAlpukat,         "SceneRead03/BuahAlpukat.png",           {129, 143}},
    {nullptr,                 "SceneRead03/BuahTutup.png",             {104, 115}},
};
// clang-format on

std::vector<std::string> SceneRead03::pictures() {
    // The rows of kLayers cover every picture this page adds itself, so the table alone is enough.
    return pagePictures<SceneRead03>({kLayers});
}

void SceneRead03::buildPage() {
    // clang-format off
    static constexpr story::ObjectRow<P> objects[] = {
        // rectangle               started by
        {{316, 169, 200, 400},     &P::playAnimNabiadam},
        {{624, 223, 200, 300},     &P::playAnimHawa},
        {{513, 392, 100, 100},     &P::playAnimBuahKhuldi},
        {{481, 569, 100, 100},     &P::playAnimKancil},
        {{731, 506, 100, 100},     &P::playAnimTupai},
        {{  7,  67, 200, 150},     &P::playAnimBuah},
        {{138, 357, 150, 150},     &P::playAnimIblis},
    };
    // clang-format on
    addLayers<P>(kLayers);
    addObjects<P>(objects);

    // The leaping squirrel and the fruit's glow show only while they animate: their
    // animations fade them in and out, so they start out transparent.
    tupaiLompat->setOpacity(0);
    buahKhuldiGlow->setOpacity(0);
}

void SceneRead03::playAnimNabiadam() {
    playSound("sfx/Shared/Scene3Adam", Plays);
    pulse();
    // The glow takes 0.1 + 3 + 0.1 = 3.2 s, longer than the fruit's 3 s and the 2 s of the mouth
    // and the hand, so the finish is tied to it.
    buahKhuldiGlow->runAction(seq(fadeIn(0.1), call([this] { vkhuldi(); }), khuldiGlowDance(),
                                  fadeOut(0.1), call([this] { bNabiadamFinish(); })));
    buahKhuldi->runAction(khuldiJumps());
    // Grows for 0.5 s, holds for 0.5 s and shrinks for 1 s: 2 s in all, the same as the hand's
    // four turns.
    nabiAdamMulut->runAction(seq(scaleTo(0.5, 1.5f), delay(0.5), scaleTo(1, 1)));
    nabiAdamTanganKiri->runAction(rotations(0.5, {10, -10, 10, -10}));
}

void SceneRead03::playAnimHawa() {
    playSound("sfx/Shared/Scene3Hawa", Plays);
    // Her call sounds once, from the picture's sequence; the hand's only carries the finish.
    hawa->runAction(seq(hawaHop(), call([this] { vhawa(); }), hawaSway()));
    hawaTanganKanan->runAction(seq(hawaHop(), hawaSway(), call([this] { bHawaFinish(); })));
    // The body only hops and does not sway. Like the other parts it starts with the hop, so that
    // the figure leaves the ground in one piece.
    hawaBadan->runAction(seq(hawaHop(), delay(1)));
    // The sequence is built inside the loop, so each sprite gets an action of its own.
    for (Sprite* part : {hawaKepala, hawaPupilKiri}) {
        part->runAction(seq(hawaHop(), rotateBy(1, -10), rotateBy(1, 10)));
    }
    // The mouth turns with the head while it shrinks to half size, then both are undone in the
    // next second.
    hawaMulut->runAction(seq(hawaHop(), spawn(rotateBy(1, -10), scaleTo(1, 0.5f)),
                             spawn(rotateBy(1, 10), scaleTo(1, 1))));
    // This pupil also slides down by 5 during the turn and back up by 5 during the return, so it
    // ends in place.
    hawaPupilKanan->runAction(seq(hawaHop(), spawn(rotateBy(1, -10), moveBy(1, {0, -5})),
                                  spawn(rotateBy(1, 10), moveBy(1, {0, 5}))));
}

void SceneRead03::playAnimBuahKhuldi() {
    // The fades take no time here, so the glow starts its jumps together with the fruit and the
    // object finishes after 3 s, against 3.2 s in playAnimNabiadam.
    buahKhuldiGlow->runAction(seq(fadeIn(0), call([this] { vkhuldi(); }), khuldiGlowDance(),
                                  fadeOut(0), call([this] { bBuahKhuldiFinish(); })));
    buahKhuldi->runAction(khuldiJumps());
}

void SceneRead03::playAnimKancil() {
    // Two frames of 0.2 s repeat without end beside the run below; this loop has no finish of its
    // own, so bKancilFinish has to stop it.
    kancil->runAction(repeatForever(frames(kKancil, {1, 2}, 0.2f)));
    // Runs out by (220, -30) in 2 s, turns, waits a second and runs back by the opposite amount: 5
    // s. The flip is undone before the finish, so the next run starts facing the same way.
    kancil->runAction(seq(call([this] { vlari(); }), moveBy(2, {220, -30}), eng::flipX(true),
                          delay(1), call([this] { vlari(); }), moveBy(2, {-220, 30}),
                          eng::flipX(false), call([this] { vcling(); }),
                          call([this] { particle(); }), call([this] { bKancilFinish(); })));
}

// Called as the last step of the run, so stopping all actions cuts off nothing but the frame loop.
// Without the stop, each further run would add another loop to the sprite.
void SceneRead03::bKancilFinish() {
    // Stopped before the next object of the cycle can start.
    kancil->stopAllActions();
    finishObject(Kancil);
}

void SceneRead03::playAnimTupai() {
    playSound("sfx/Shared/Scene3Tupai", Plays);
    // The sitting squirrel shows only while the leaping one does not. It is out by 0.2 s, is
    // placed on the branch at 1.2 s as the leap lands, fades out again from 1.6 s and is back home
    // at 2.8 s. It is moved only while transparent, so the change of place is not seen.
    tupaiIdle->runAction(seq(fadeOut(0.2), delay(1), place(kTupaiOnBranch), fadeIn(0.2),
                             eng::flipX(true), delay(0.2), fadeOut(0.2), delay(1),
                             place(kTupaiHome), fadeIn(0.2), eng::flipX(false)));
    // The counterpart of the sequence above: it leaps from 0.2 to 1.2 s and from 1.8 to 2.8 s and
    // fades as the other sprite appears. Both end at 3 s, so either sequence must be retimed
    // together with the other.
    tupaiLompat->runAction(seq(fadeIn(0.2), jumpTo(1, kTupaiOnBranch, 30, 1), fadeOut(0.2),
                               delay(0.2), eng::flipX(true), fadeIn(0.2),
                               jumpTo(1, kTupaiHome, 30, 1), fadeOut(0.2), eng::flipX(false),
                               call([this] { bTupaiFinish(); })));
}

void SceneRead03::playAnimBuah() {
    // The hops start half a second apart and last 1 s each, so every fruit is joined in the air by
    // the next.
    buahAnggur->runAction(fruitHop(0, [this] { vnada1(); }));
    buahBelimbing->runAction(fruitHop(0.5, [this] { vnada2(); }));
    buahAlpukat->runAction(fruitHop(1, [this] { vnada3(); }));
    // The last to start, at 1.5 s, and so the last to land, at 2.5 s; that is why it reports for
    // the whole table.
    buahApel->runAction(seq(fruitHop(1.5, [this] { vnada4(); }), call([this] { bBuahFinish(); })));
}

void SceneRead03::playAnimIblis() {
    playSound("sfx/Shared/Scene3Iblis", Plays);
    iblis->runAction(repeatForever(frames(kIblis, {1, 2}, 0.5f)));
    // Flies to the hover point in 1 s, bobs for 3 s, fades out in 1 s and stays away for another;
    // it is put back home unseen and fades in, 6.5 s in all.
    iblis->runAction(seq(moveTo(1, kIblisHover), jumpInPlace(3, 10, 2), fadeOut(1), delay(1),
                         place(kIblisHome), fadeIn(0.5), call([this] { bIblisFinish(); })));
}

void SceneRead03::bIblisFinish() {
    // Ends the endless frame loop from playAnimIblis; the flight itself is already at its last
    // step.
    iblis->stopAllActions();
    finishObject(Iblis);
}

// Sounds twice in a run, once on the way out and once on the way back.
void SceneRead03::vlari() {
    playSound("sfx/Shared/Scene3Lari", Plays);
}
void SceneRead03::vcling() {
    playSound("sfx/Shared/Cling1", Plays);
}
void SceneRead03::vnada1() {
    playSound("sfx/Shared/Nada1", Plays);
}
void SceneRead03::vnada2() {
    playSound("sfx/Shared/Nada2", Plays);
}
void SceneRead03::vnada3() {
    playSound("sfx/Shared/Nada3", Plays);
}
void SceneRead03::vnada4() {
    playSound("sfx/Shared/Nada4", Plays);
}
void SceneRead03::vhawa() {
    playSound("sfx/Shared/Scene3HawaHooo", Plays);
}
// Started by both animations that make the glow dance, right after its fade-in.
void SceneRead03::vkhuldi() {
    playSound("sfx/Shared/Scene3Khuldi", Plays);
}
