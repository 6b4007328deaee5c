/*
 * Builds page 2 and animates two figures, two animals, thirteen mangoes and six flowers. The
 * figures and animals come from tables, while the mangoes and flowers are added in loops and share
 * one animation method per kind that takes a number from 1. That number picks the sprite, the
 * position and the mango's star burst from parallel arrays, so these arrays must keep the same
 * order. Each animation ends in a call that passes the object's number to finishObject. Every
 * sound is started with Silent, so the page makes none of them in automatic mode.
 */
#include "story/SceneRead02.h"

#include "engine/core/Actions.h"
#include "story/PageActions.h"

#include <array>
#include <optional>

using namespace eng;
using story::frames;
using story::jumpInPlace;
using story::kCentre;
using story::kHidden;
using story::rotations;
using enum story::InAutoMode;

namespace {

constexpr story::Sheet kHawaMata =
    story::sheet("gfx/SceneRead02/HawaMata.png", {{0, 0, 96, 80}, {96, 0, 96, 80}});
constexpr story::Sheet kNabiAdamMata =
    story::sheet("gfx/SceneRead02/NabiAdamMata.png", {{0, 0, 106, 109}, {106, 0, 106, 109}});
// The four frames form a 2 by 2 grid read row by row: frame 3 starts at (0, 36), below frame 1.
constexpr story::Sheet kTeratai =
    story::sheet("gfx/SceneRead02/TerataiBunga.png",
                 {{0, 0, 50, 36}, {50, 0, 50, 36}, {0, 36, 50, 36}, {50, 36, 50, 36}});

// Mango n shows picture 01, 02, 03, 01, ... in turn.
constexpr const char* kManggaPictures[] = {
    "SceneRead02/BuahMangga01.png", "SceneRead02/BuahMangga02.png", "SceneRead02/BuahMangga03.png"};

// Named once because pictures() must declare exactly the file that buildPage adds outside the
// layer table.
constexpr const char* kForeground = "SceneRead02/Foreground.png";

// clang-format off
constexpr std::array<Vec2, SceneRead02::kMangoes> kManggaPositions{{
    {115, 694}, {193, 636}, {278, 693}, {311, 580}, {400, 711}, {447, 591}, {531, 717},
    {646, 611}, {676, 717}, {754, 537}, {784, 636}, {870, 722}, {919, 609},
}};
constexpr std::array<Vec2, SceneRead02::kFlowers> kBungaPositions{{
    {91, 229}, {258, 257}, {906, 227}, {105, 408}, {984, 392}, {196, 138},
}};

// The star burst of each mango.
struct Burst {
    // The starting point of the burst; the fields below are applied over it in playAnimMangga.
    story::BurstPreset preset;
    std::optional<int> particles; // none: the preset's
    float duration;
    float speed;
    bool grey;                    // the grey colours instead of the preset's
    bool removesItself;
};
using enum story::BurstPreset;
constexpr Burst kBurstA{Flower,    std::nullopt, 1.0f, 150.5f, false, false};
// kBurstA with the grey colours and self-removal; only mango 3 uses it.
constexpr Burst kBurstB{Flower,    std::nullopt, 1.0f, 150.5f, true,  true};
// The shortest and slowest burst, used by mango 2 alone.
constexpr Burst kBurstC{Explosion, 50,           0.5f, 100.0f, true,  false};
constexpr Burst kBurstD{Explosion, 50,           1.0f, 150.5f, true,  false};
constexpr Burst kBurstE{Explosion, 50,           1.0f, 150.5f, false, false};
// Mango 1 to 13.
constexpr std::array<const Burst*, SceneRead02::kMangoes> kManggaBursts{
    &kBurstA, &kBurstC, &kBurstB, &kBurstD, &kBurstA, &kBurstE, &kBurstA,
    &kBurstD, &kBurstA, &kBurstE, &kBurstA, &kBurstD, &kBurstA,
};
// clang-format on

constexpr Color4F kGreyStart{0.5f, 0.5f, 0.5f, 1.0f};
constexpr Color4F kGreyStartVar{0.5f, 0.5f, 0.5f, 1.0f};
constexpr Color4F kGreyEnd{0.1f, 0.1f, 0.1f, 0.2f};
constexpr Color4F kGreyEndVar{0.1f, 0.1f, 0.1f, 0.2f};

// Turns a number counted from 1 into an array index. Zero must not be passed: -1 becomes the
// largest size_t, and the arrays are indexed without a range check.
std::size_t index(int n) {
    return static_cast<std::size_t>(n - 1);
}

// Hawa's shake: wait, then a quick turn back and forth twice.
FinitePtr hawaShake() {
    // The turns add up to -20 + 20 - 20 + 20 = 0, so the sprite ends upright. The whole takes 0.5
    // + 0.6 + 0.4 = 1.5 s.
    return seq(delay(0.5), rotateBy(0.1, -20), rotateBy(0.2, 20), rotateBy(0.1, -20),
               rotateBy(0.2, 20), delay(0.4));
}

// The eyes blink: open, closed, open, open, open, closed, open.
FinitePtr blink(const story::Sheet& eyes) {
    // Seven frames of 0.2 s make 1.4 s, and the last one leaves the eyes open, since the sprite
    // keeps it.
    return frames(eyes, {1, 2, 1, 1, 1, 2, 1}, 0.2f);
}

// Turn by `angle`, hold a second, turn back.
FinitePtr nod(float angle) {
    // Takes 2 s in all. The second turn is the exact opposite of the first, so repeated nods do
    // not add up to a tilt.
    return seq(rotateBy(0.5, angle), delay(1), rotateBy(0.5, -angle));
}

using P = SceneRead02;
} // namespace

// clang-format off
const story::LayerRow<SceneRead02> SceneRead02::kLayers[] = {
    // kept in             picture                               position     anchor       notes
    {nullptr,              "SceneRead02/Background01.jpg",       {512, 384}},
    {&P::rakun,            "SceneRead02/Rakun.png",              {80, 513}},
    {nullptr,              "SceneRead02/Background02.png",       {512, 279}},
    {&P::monyet,           "SceneRead02/Monyet.png",             {880, 591}},
    {nullptr,              "SceneRead02/Background03.png",       {513, 384}},
    {&P::hawaTangan,       "SceneRead02/HawaTangan.png",         {734, 276},  {1, 0.5f},   kHidden},
    {nullptr,              "SceneRead02/HawaBadan.png",          {755, 209},  kCentre,     kHidden},
    {&P::hawaKepala,       "SceneRead02/HawaKepala.png",         {759, 381},  kCentre,     kHidden},
    {&P::hawaMata,         kHawaMata,                            {723, 375},  kCentre,     kHidden},
    {&P::hawa,             "Hawa.png",                           {700, 300}},
    {&P::nabiAdamTangan,   "SceneRead02/NabiAdamTangan.png",     {400, 271},  {0, 0.5f},   kHidden},
    {nullptr,              "SceneRead02/NabiAdamBadan.png",      {396, 209},  kCentre,     kHidden},
    {&P::nabiAdamKepala,   "SceneRead02/NabiAdamKepala.png",     {362, 391},  kCentre,     kHidden},
    {&P::nabiAdamMata,     kNabiAdamMata,                        {403, 394},  kCentre,     kHidden},
    {&P::glow1,            "GlowPreviewScene.png",               {396, 300}},
    {&P::glow2,            "GlowPreviewScene.png",               {396, 300}},
    {&P::nabiAdam,         "NabiAdam.png",                       {396, 300}},
};
// clang-format on

std::vector<std::string> SceneRead02::pictures() {
    // The mangoes, the foreground and the flowers are not rows of kLayers, so they are declared
    // one by one. The flower sheet goes through file() because its path already has the folder in
    // it.
    return pagePictures<SceneRead02>({kLayers})
        .pictures(kManggaPictures, [](const char* name) { return name; })
        .picture(kForeground)
        .file(kTeratai.path);
}

void SceneRead02::buildPage() {
    // clang-format off
    static constexpr story::ObjectRow<P> objects[] = {
        // rectangle               started by
        {{282, 104, 200, 400},     &P::playAnimNabiadam},
        {{641, 112, 200, 350},     &P::playAnimHawa},
        {{839, 500, 100, 100},     &P::playAnimMonyet},
        {{ 42, 436, 100, 150},     &P::playAnimRakun},
    };
    // lower-left corners, 80 by 80 each
    static constexpr Vec2 manggaCorners[kMangoes] = {
        {77, 653}, {154, 595}, {242, 652}, {273, 542}, {359, 670}, {410, 549}, {495, 671},
        {606, 570}, {642, 674}, {718, 497}, {748, 595}, {834, 682}, {887, 569},
    };
    // The touch squares are larger than the 50 by 36 flowers: flower 1 is centred at (91, 229) and
    // is touched from (52, 186) to (132, 266).
    static constexpr Vec2 bungaCorners[kFlowers] = {
        {52, 186}, {219, 216}, {868, 190}, {66, 362}, {935, 354}, {156, 94},
    };
    // clang-format on

    addLayers<P>(kLayers);
    // These calls carry on the drawing order where the table ends: the mangoes, then the
    // foreground, then the flowers.
    for (int n = 1; n <= kMangoes; ++n) {
        mangga[index(n)] = addLayer(kManggaPictures[(n - 1) % 3], kManggaPositions[index(n)]);
    }
    addLayer(kForeground, {881, 132});
    for (int n = 1; n <= kFlowers; ++n) {
        bunga[index(n)] = addLayer(kTeratai, kBungaPositions[index(n)]);
    }

    // The order of these three calls fixes the object numbers and must match the enum: the figures
    // and animals take 0 to 3, the mangoes 4 to 16 and the flowers 17 to 22. Flower 2, for
    // example, finishes as Bunga1 + 2 - 1 = 18.
    addObjects<P>(objects);
    addObjects<P>({manggaCorners, {80, 80}, &P::playAnimMangga});
    addObjects<P>({bungaCorners, {80, 80}, &P::playAnimBunga});
}

void SceneRead02::playAnimNabiadam() {
    playSound("sfx/Shared/Scene1Adam", Silent);
    pulse();
    nabiAdamMata->runAction(blink(kNabiAdamMata));
    nabiAdamKepala->runAction(nod(10));
    // The eyes are a sprite of their own, so they get the same nod as the head to turn along with
    // it. It runs beside the blink, which changes only the frame.
    nabiAdamMata->runAction(nod(10));
    nabiAdamTangan->runAction(
        seq(delay(0.5), rotations(0.25, {10, -10, 10, -10}), call([this] { bNabiadamFinish(); })));
}

void SceneRead02::playAnimHawa() {
    playSound("sfx/Shared/Scene2Hawa", Silent);
    hawa->runAction(hawaShake());
    hawaMata->runAction(blink(kHawaMata));
    hawaKepala->runAction(nod(-10));
    hawaMata->runAction(nod(-10));
    hawaTangan->runAction(seq(hawaShake(), call([this] { bHawaFinish(); })));
}

void SceneRead02::playAnimMonyet() {
    playSound("sfx/Shared/Scene2Monyet", Silent);
    // The monkey drops by 90, shoots up by 120 and settles by 30, so it ends where it began, after
    // 4 s.
    monyet->runAction(seq(delay(1), moveBy(1, {0, -90}), delay(0.7), call([this] { vkrusak(); }),
                          moveBy(0.3, {0, 120}), moveBy(1, {0, -30}),
                          call([this] { bMonyetFinish(); })));
}

void SceneRead02::playAnimRakun() {
    // After a second's wait come two hops of height 50 and then one of 90 that bounces on landing,
    // each part opened by the same sound.
    rakun->runAction(seq(delay(1), call([this] { vtoing(); }), jumpInPlace(1, 50, 2),
                         call([this] { vtoing(); }), bounceOut(jumpInPlace(1, 90, 1)),
                         call([this] { bRakunFinish(); })));
}

void SceneRead02::playAnimMangga(int n) {
    playSound("sfx/Shared/Scene2Cling", Silent);
    const Burst& burst = *kManggaBursts[index(n)];
    // The burst is placed at the mango's centre, taken from the drawing positions and not from the
    // touch corners.
    ParticleSystem* stars = addStarBurst(kManggaPositions[index(n)], burst.preset);
    // Without a value the preset's particle count stays in force, as for kBurstA and kBurstB.
    if (burst.particles) {
        stars->setTotalParticles(*burst.particles);
    }
    stars->setDuration(burst.duration);
    stars->setSpeed(burst.speed);
    if (burst.grey) {
        stars->setStartColor(kGreyStart);
        stars->setStartColorVar(kGreyStartVar);
        stars->setEndColor(kGreyEnd);
        stars->setEndColorVar(kGreyEndVar);
    }
    stars->setAutoRemoveOnFinish(burst.removesItself);

    // Both scales are absolute, so the mango returns to size 1 whatever size it had at the start.
    mangga[index(n)]->runAction(
        seq(scaleTo(0.5, 1.5f), bounceOut(scaleTo(0.5, 1)), call([this, n] { bManggaFinish(n); })));
}

void SceneRead02::playAnimBunga(int n) {
    playSound("sfx/Shared/Scene2Teratai", Silent);
    Sprite* flower = bunga[index(n)];
    // The flower runs through its frames and back, 8 x 0.2 = 1.6 s. The delay in the next sequence
    // repeats that total, so a change to the frames or their time must be made there too.
    flower->runAction(frames(kTeratai, {1, 2, 3, 4, 4, 3, 2, 1}, 0.2f));
    flower->runAction(seq(delay(1.6), call([this, n] { bBungaFinish(n); })));
}

void SceneRead02::vkrusak() {
    playSound("sfx/Shared/Scene2Krusak", Silent);
}
void SceneRead02::vtoing() {
    playSound("sfx/Shared/Scene1Toing2", Silent);
}
