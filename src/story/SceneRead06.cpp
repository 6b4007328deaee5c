/*
 * Lays out page 6 and opens it with a walk in which Adam and Hawa come towards each other, with
 * tears and hearts. buildPage holds back the automatic cycle and marks both figures as not ready;
 * playOpening starts the walk, and its end makes them ready and starts the cycle. From then on the
 * playAnim methods work object by object: they start sequences on the sprites, and one sequence
 * ends in the finish method.
 */
#include "story/SceneRead06.h"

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

// In these three sheets the two frames lie side by side, so the second rectangle starts at the
// width of the first.
constexpr story::Sheet kBunglon =
    story::sheet("gfx/SceneRead06/Bunglon.png", {{0, 0, 201, 135}, {201, 0, 201, 135}});
constexpr story::Sheet kKadalPanjat =
    story::sheet("gfx/SceneRead06/KadalPanjat.png", {{0, 0, 56, 92}, {56, 0, 56, 92}});
constexpr story::Sheet kKadalPayung =
    story::sheet("gfx/SceneRead06/KadalPayung.png", {{0, 0, 129, 78}, {129, 0, 129, 78}});

// One picture serves the tears of both figures.
constexpr const char* kTear = "SceneRead06/AirMataBesar.png";

// clang-format off
// The hearts light up after their waits.
struct Heart {
    const char* picture;
    Vec2 position;
    // Seconds from the start of the walk, which lasts 6 s: a wait of 5 lights the heart 1 s before
    // the figures meet.
    double wait;
};
constexpr Heart kLove[SceneRead06::kHearts] = {
    {"SceneRead06/Love1.png", {553, 520}, 5},
    {"SceneRead06/Love2.png", {533, 547}, 5.5},
    {"SceneRead06/Love3.png", {574, 543}, 5},
    {"SceneRead06/Love4.png", {540, 501}, 5.5},
    {"SceneRead06/Love5.png", {557, 562}, 5},
};
// A tear falls along its own arc as its figure walks.
struct Tear {
    Vec2 position;
    // Height of the tear's bounces; a negative value makes them swing below the starting line
    // instead of above it.
    float height;
};
constexpr Tear kAdamTears[SceneRead06::kTears] = {
    {{122, 436}, 30}, {{104, 418}, -10}, {{75, 427}, 40}, {{39, 408}, 20}, {{6, 416}, -30},
};
// The last two tears start past the right edge, at x = 1034 and 1053, and come into view with the
// walk.
constexpr Tear kHawaTears[SceneRead06::kTears] = {
    {{937, 408}, 30}, {{968, 400}, -10}, {{1004, 423}, 40}, {{1034, 411}, 20}, {{1053, 426}, -30},
};
// clang-format on

constexpr double kWalkTime = 6;
// The walk takes Adam's picture from x = 92 to 392 and Hawa's from 988 to 688. Their touch
// rectangles in buildPage lie around these end points, so a change of distance must be made there
// as well.
constexpr Vec2 kAdamWalk{300, 0};
constexpr Vec2 kHawaWalk{-300, 0};

// Used for the first position and again by the place steps that bring the animals back.
constexpr Vec2 kBunglonRest{907, 143};
constexpr Vec2 kKadalRest{51, 601};
constexpr Vec2 kSalamanderRest{57, 109};

// The three steps of the walk.
FinitePtr walk(Vec2 by) {
    // Three jumps in 6 s make 2 s for each step. The parts of a figure must share this action, or
    // the figure comes apart on the way.
    return jumpBy(kWalkTime, by, 30, 3);
}

// A figure part hops once where it stands.
FinitePtr hop() {
    // The hop ends where it starts, so the turns and waits after it find the part in its old
    // place.
    return jumpInPlace(1, 30, 1);
}

using P = SceneRead06;
} // namespace

// clang-format off
const story::LayerRow<SceneRead06> SceneRead06::kBelow[] = {
    // kept in             picture                             position     anchor     notes
    {nullptr,              "SceneRead06/Background01.jpg",     {512, 384}},
    {&P::pohonKurma,       "SceneRead06/PohonKurmaMiring.png", {100, 268}},
    {nullptr,              "SceneRead06/Background02.png",     {512, 166}},
};

// These layers cover the hearts. Within the table Hawa comes first, then Adam, then the
// foreground, which lies over both figures, and last the three animals in front of it. Each arm is
// anchored at an upper corner and swings about it.
const story::LayerRow<SceneRead06> SceneRead06::kFigures[] = {
    {&P::hawaBadan,        "SceneRead06/HawaBadan.png",        {988, 245},  kCentre,   kHidden},
    {&P::hawaKepala,       "SceneRead06/HawaKepala.png",       {962, 451},  kCentre,   kHidden},
    {&P::hawaTangan,       "SceneRead06/HawaTangan.png",       {951, 336},  {1, 1},    kHidden},
    {&P::hawa,             "Hawa.png",                         {988, 450}},
    {&P::nabiAdamBadan,    "SceneRead06/NabiAdamBadan.png",    {72, 245},   kCentre,   kHidden},
    {&P::nabiAdamKepala,   "SceneRead06/NabiAdamKepala.png",   {92, 481},   kCentre,   kHidden},
    {&P::nabiAdamTangan,   "SceneRead06/NabiAdamTangan.png",   {107, 337},  {0, 1},    kHidden},
    {&P::glow1,            "GlowPreviewScene.png",             {92, 450}},
    {&P::glow2,            "GlowPreviewScene.png",             {92, 450}},
    {&P::nabiAdam,         "NabiAdam.png",                     {92, 450}},
    {nullptr,              "SceneRead06/Foreground.png",       {513, 383}},
    {&P::bunglon,          kBunglon,                           kBunglonRest},
    {&P::kadalPanjat,      kKadalPanjat,                       kKadalRest},
    {&P::kadalPayung,      kKadalPayung,                       kSalamanderRest},
};
// clang-format on

std::vector<std::string> SceneRead06::pictures() {
    // The hearts and the tear are not in the layer tables, so they are added to the list here; the
    // tear is named once although many sprites use it.
    return pagePictures<SceneRead06>({kBelow, kFigures})
        .pictures(kLove, [](const Heart& heart) { return heart.picture; })
        .picture(kTear);
}

// The rectangles of Adam and Hawa are placed for the end of the walk, not for the edges where the
// figures start.
void SceneRead06::buildPage() {
    // clang-format off
    // the hearts 1 to 5 draw here
    // then Adam's tears 1 to 5 and Hawa's tears 1 to 5
    static constexpr story::ObjectRow<P> objects[] = {
        // rectangle               started by
        {{249, 113, 300, 500},     &P::playAnimAdam},
        {{551, 118, 250, 450},     &P::playAnimHawa},
        {{827,  73, 200, 150},     &P::playAnimBungklon},
        {{ 46, 165, 150, 200},     &P::playAnimPohon},
        {{  4, 549, 100, 100},     &P::playAnimKadal},
        {{  1,  61, 150, 100},     &P::playAnimSalamander},
    };
    // clang-format on

    addLayers<P>(kBelow);
    // Added between the two layer tables, so the hearts stay behind the figures. They start at
    // opacity 0 and appear only when their fade-in runs.
    for (std::size_t i = 0; i < love.size(); ++i) {
        love[i] = addLayer(kLove[i].picture, kLove[i].position);
        love[i]->setOpacity(0);
    }
    addLayers<P>(kFigures);
    // The tears come last and so lie over the figures and the foreground.
    for (std::size_t i = 0; i < airMataAdam.size(); ++i) {
        airMataAdam[i] = addLayer(kTear, kAdamTears[i].position);
    }
    for (std::size_t i = 0; i < airMataHawa.size(); ++i) {
        airMataHawa[i] = addLayer(kTear, kHawaTears[i].position);
    }

    addObjects<P>(objects);
    // The cycle waits for animasiAdamHawaFinish, which calls startCycle after the walk.
    setCycleStartsAtOpening(false);
    // The figures are still far apart: they wait for the end of the walk.
    setReady(Adam, false);
    setReady(Hawa, false);
}

// Starts the walk on top of the usual opening. Without it the two figures would never become ready
// and the cycle would not be started from here.
void SceneRead06::playOpening() {
    StoryPage::playOpening();
    animasiAdamHawa();
}

void SceneRead06::animasiAdamHawa() {
    for (Sprite* part : {glow1, glow2, nabiAdam, nabiAdamKepala, nabiAdamTangan}) {
        part->runAction(walk(kAdamWalk));
    }
    // The body walks like the other parts but also carries the finish, so the end of the walk is
    // reported once and not for each part.
    nabiAdamBadan->runAction(seq(walk(kAdamWalk), call([this] { animasiAdamHawaFinish(); })));
    for (Sprite* part : {hawa, hawaBadan, hawaKepala, hawaTangan}) {
        part->runAction(walk(kHawaWalk));
    }
    // One index serves both figures, so the two tear arrays must have the same length. A tear
    // covers the same 300 in the same 6 s as its figure but makes six bounces to the figure's
    // three steps, then fades out.
    for (std::size_t i = 0; i < airMataAdam.size(); ++i) {
        airMataAdam[i]->runAction(
            seq(jumpBy(kWalkTime, kAdamWalk, kAdamTears[i].height, 6), fadeOut(0.5)));
        airMataHawa[i]->runAction(
            seq(jumpBy(kWalkTime, kHawaWalk, kHawaTears[i].height, 6), fadeOut(0.5)));
    }
    for (std::size_t i = 0; i < love.size(); ++i) {
        // Three rounds of 2 s follow the wait, so a heart with a wait of 5 goes dark at 11 s, 5 s
        // after the walk. The waits of 5 and 5.5 keep neighbouring hearts out of step.
        love[i]->runAction(seq(delay(kLove[i].wait), repeat(seq(fadeIn(1), fadeOut(1)), 3)));
    }
}

// Both figures are made ready before the cycle starts, so that it finds them available from its
// first object on.
void SceneRead06::animasiAdamHawaFinish() {
    setReady(Adam, true);
    setReady(Hawa, true);
    startCycle();
}

void SceneRead06::playAnimAdam() {
    playSound("sfx/Shared/Scene6Adam", Plays);
    for (Sprite* part : {nabiAdam, glow1, glow2}) {
        part->runAction(seq(hop(), delay(2)));
    }
    // The body ends at 1 + 2 = 3 s, later than the head and the arm (1 + 0.5 + 0.5 = 2 s), so the
    // finish comes when the parts are at rest.
    nabiAdamBadan->runAction(seq(hop(), delay(2), call([this] { bAdamFinish(); })));
    nabiAdamKepala->runAction(seq(hop(), rotations(0.2, {10, -10, 10, -10})));
    nabiAdamTangan->runAction(seq(hop(), rotateBy(0.5, -30), rotateBy(0.5, 30)));
}

void SceneRead06::playAnimHawa() {
    playSound("sfx/Shared/Scene6Hawa", Plays);
    hawa->runAction(seq(hop(), delay(2)));
    // The timing is the same as Adam's, with the finish on the body; the head and arm turn the
    // opposite way because she faces him.
    hawaBadan->runAction(seq(hop(), delay(2), call([this] { bHawaFinish(); })));
    hawaKepala->runAction(seq(hop(), rotations(0.2, {-10, 10, -10, 10})));
    hawaTangan->runAction(seq(hop(), rotateBy(0.5, 30), rotateBy(0.5, -30)));
}

void SceneRead06::playAnimBungklon() {
    playSound("sfx/Shared/Scene1Toing", Plays);
    // The endless frame change runs beside the sequence, since a step that never ends would block
    // the finish.
    bunglon->runAction(repeatForever(frames(kBunglon, {1, 2}, 0.5f)));
    // The chameleon jumps to (690, 224), tips over and falls by 320 to y = -96, below the bottom
    // edge. The tilt is undone there, out of sight, and place then brings it back to its rest.
    bunglon->runAction(seq(jumpTo(0.5, {690, 224}, 60, 1), delay(1), rotateBy(0.2, 30),
                           moveBy(0.5, {0, -320}), rotateBy(0, -30),
                           call([this] { vbunglonjatuh(); }), delay(1), place(kBunglonRest),
                           call([this] { bBungklonFinish(); })));
}

// Ends the endless frame change. It is called from the last step of the movement, so no part of
// that is lost.
void SceneRead06::bBungklonFinish() {
    bunglon->stopAllActions();
    finishObject(Bungklon);
}

void SceneRead06::playAnimPohon() {
    // The two jumps cancel out, 100 and -100, so the palm ends where it stood; the crash is heard
    // after each landing.
    pohonKurma->runAction(seq(jumpBy(1, {100, 0}, 60, 1), call([this] { vjatuh(); }), delay(1),
                              jumpBy(1, {-100, 0}, 60, 1), call([this] { vjatuh(); }),
                              call([this] { bPohonFinish(); })));
}

void SceneRead06::playAnimKadal() {
    kadalPanjat->runAction(repeatForever(frames(kKadalPanjat, {1, 2}, 0.2f)));
    // The lizard turns by 180, runs down to (13, 369) and fades out. Back at its rest it turns by
    // another 180 while fading in, which completes the circle and restores its first angle.
    kadalPanjat->runAction(seq(call([this] { vlari(); }), rotateBy(0.5, 180), moveTo(1, {13, 369}),
                               fadeOut(0.5), place(kKadalRest), call([this] { particle(); }),
                               spawn(rotateBy(0.5, 180), fadeIn(0.5)),
                               call([this] { bKadalFinish(); })));
}

// The running frames have no end of their own, so they are stopped here before the object is
// reported as finished.
void SceneRead06::bKadalFinish() {
    kadalPanjat->stopAllActions();
    finishObject(Kadal);
}

void SceneRead06::playAnimSalamander() {
    // These frames are finite, eight of 0.2 s or 1.6 s in all, so they can stand inside the
    // sequence and the finish has nothing to stop. At scale 0 the lizard is unseen while it is
    // placed back at its rest.
    kadalPayung->runAction(seq(jumpTo(1, {227, 113}, 50, 1), call([this] { vsalamander(); }),
                               frames(kKadalPayung, {1, 2, 1, 2, 1, 2, 1, 2}, 0.2f),
                               scaleTo(0.5, 0), place(kSalamanderRest), scaleTo(0.5, 1),
                               call([this] { bSalamanderFinish(); })));
}

void SceneRead06::vlari() {
    playSound("sfx/Shared/Scene3Lari", Plays);
}
void SceneRead06::vjatuh() {
    playSound("sfx/Shared/Scene2Krusak", Plays);
}
void SceneRead06::vsalamander() {
    playSound("sfx/Shared/Scene6Salamander", Plays);
}
// Heard after the fall, when the chameleon is already below the bottom edge.
void SceneRead06::vbunglonjatuh() {
    playSound("sfx/Shared/Scene6BunglonJatuh", Plays);
}
