/*
 * Lays out a family portrait from tables and animates the people, shelf objects and animals in it.
 * buildPage creates the table layers and the touch areas, while buildAbovePanel adds Adam's cap
 * separately because it must be drawn over the text panel. A play method runs parallel actions on
 * the stored sprites and lets one chain call the finish method. The children share one routine
 * driven by a table, and the bird needs its own cleanup because its wing beat has no end.
 */
#include "story/SceneRead09.h"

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

// Two wing pictures of 115 by 164 pixels; frame 1, the left one, is the folded pose that
// bBurungFinish restores.
constexpr story::Sheet kBurung =
    story::sheet("gfx/SceneRead09/Burung.png", {{0, 0, 115, 164}, {115, 0, 115, 164}});
constexpr story::Sheet kHawaMata =
    story::sheet("gfx/SceneRead09/HawaMata.png", {{0, 0, 102, 81}, {102, 0, 102, 81}});
constexpr story::Sheet kNabiAdamMata =
    story::sheet("gfx/SceneRead09/NabiAdamMata.png", {{0, 0, 121, 91}, {121, 0, 121, 91}});

constexpr Vec2 kBurungRest{115, 528};
// The far end of the flight, 724 to the right of the rest point and nearly level with it.
constexpr Vec2 kBurungAway{839, 527};

// The eyes blink twice: open, closed, open.
FinitePtr blinkTwice(const story::Sheet& eyes) {
    // Three pictures of 0.2 s, played twice, take 1.2 s. The list starts and ends on frame 1, so
    // the eyes are left open.
    return frames(eyes, {1, 2, 1}, 0.2f, 2);
}

// Sink a little and rise again (2 s).
FinitePtr breathe() {
    // Down 10 and up 10 again, so repeated runs do not shift the sprite. Parts of one figure have
    // to run it together to stay aligned.
    return seq(moveBy(1, {0, -10}), moveBy(1, {0, 10}));
}

// A jar on the shelf lifts, rattles and settles (2.2 s).
FinitePtr rattle() {
    // The time is 0.5 + 6 x 0.2 + 0.5. Three pairs of 10 and -10 degrees cancel, as do the two
    // moves, so the jar stands straight on the shelf again.
    return seq(moveBy(0.5, {0, 50}), rotations(0.2, {10, -10, 10, -10, 10, -10}),
               moveBy(0.5, {0, -50}));
}

using P = SceneRead09;
// Drawn over the text panel.
constexpr const char* kPeci = "SceneRead09/NabiAdamPeci.png";

} // namespace

// clang-format off
const story::LayerRow<SceneRead09> SceneRead09::kLayers[] = {
    // kept in                  picture                                 position     anchor    notes
    {nullptr,                   "SceneRead09/Background01.jpg",         {512, 384}},
    {&P::kelinci,               "SceneRead09/Kelinci.png",              {860, 462}},
    {nullptr,                   "SceneRead09/Background02.png",         {512, 384}},
    {nullptr,                   "SceneRead09/LemariBuku.png",           {510, 364}},
    {&P::vas1,                  "SceneRead09/Vas1.png",                 {421, 666}},
    {nullptr,                   "SceneRead09/Vas2Isi.png",              {518, 695}},
    {&P::vas2Siput,             "SceneRead09/Vas2Siput.png",            {529, 710}},
    {nullptr,                   "SceneRead09/Vas2.png",                 {532, 667}},
    {&P::vas3,                  "SceneRead09/Vas3.png",                 {617, 672}},
    {nullptr,                   "SceneRead09/Rak.png",                  {510, 608}},
    {nullptr,                   "SceneRead09/Kursi.png",                {512, 224}},
    {&P::burung,                kBurung,                                kBurungRest},
    {&P::anak2Cowok,            "SceneRead09/Anak2Cowok.png",           {939, 282}},
    {&P::anak1Cewek,            "SceneRead09/Anak1Cewek.png",           {837, 269}},
    {&P::anak1Cowok,            "SceneRead09/Anak1Cowok.png",           {83, 306}},
    {&P::anak2Cewek,            "SceneRead09/Anak2Cewek.png",           {184, 283}},
    {nullptr,                   "SceneRead09/Anak3CewekBadan.png",      {878, 139}},
    {&P::anak3CewekKepala,      "SceneRead09/Anak3CewekKepala.png",     {881, 214}},
    {nullptr,                   "SceneRead09/Anak3CowokBadan.png",      {122, 152}},
    {&P::anak3CowokKepala,      "SceneRead09/Anak3CowokKepala.png",     {122, 236}},
    {nullptr,                   "SceneRead09/HawaBadan.png",            {610, 231},  kCentre,  kHidden},
    {&P::hawaKepala,            "SceneRead09/HawaKepala.png",           {597, 385},  kCentre,  kHidden},
    {&P::hawaMata,              kHawaMata,                              {598, 378},  kCentre,  kHidden},
    {&P::hawa,                  "Hawa.png",                             {610, 350}},
    {&P::nabiAdamBadan,         "SceneRead09/NabiAdamBadan.png",        {428, 221},  kCentre,  kHidden},
    {&P::nabiAdamKepala,        "SceneRead09/NabiAdamKepala.png",       {409, 384},  kCentre,  kHidden},
    {&P::nabiAdamMata,          kNabiAdamMata,                          {416, 399},  kCentre,  kHidden},
    {&P::nabiAdamTanganKanan,   "SceneRead09/NabiAdamTanganKanan.png",  {340, 259},  {0, 1},   kHidden},
    {&P::nabiAdamTanganKiri,    "SceneRead09/NabiAdamTanganKiri.png",   {508, 258},  {1, 1},   kHidden},
    {&P::glow1,                 "GlowPreviewScene.png",                 {428, 350}},
    {&P::glow2,                 "GlowPreviewScene.png",                 {428, 350}},
    {&P::nabiAdam,              "NabiAdam.png",                         {428, 350}},
};
// clang-format on

std::vector<std::string> SceneRead09::pictures() {
    // The cap is not a row of the layer table, so its picture has to be named separately here.
    return pagePictures<SceneRead09>({kLayers}).picture(kPeci);
}

// The rows fix the touch-test order. Where rectangles overlap, the earlier row is tested first:
// the point (100, 270) lies in both the Anak1 and the Anak3 rectangle, and Anak1 comes first.
void SceneRead09::buildPage() {
    // clang-format off
    static constexpr story::ObjectRow<P> objects[] = {
        // rectangle               started by
        {{304, 119, 220, 400},     &P::playAnimAdam},
        {{523, 120, 180, 400},     &P::playAnimHawa},
        {{369, 615, 100, 100},     &P::playAnimGuci},
        {{477, 615, 100, 150},     &P::playAnimSiput},
        {{583, 617, 100, 100},     &P::playAnimVas},
        {{762, 440, 200, 200},     &P::playAnimKelinci},
        {{ 52, 454, 150, 150},     &P::playAnimBurung},
        {{  8, 256, 120, 200},     &P::playAnimAnak1},
        {{127, 257, 120, 200},     &P::playAnimAnak2},
        {{ 63, 119, 120, 170},     &P::playAnimAnak3},
        {{772, 226, 120, 200},     &P::playAnimAnak4},
        {{827, 108, 120, 150},     &P::playAnimAnak5},
        {{893, 223, 120, 200},     &P::playAnimAnak6},
    };
    // clang-format on
    addLayers<P>(kLayers);
    addObjects<P>(objects);
}

// Stores the pointer that playAnimAdam uses for the flying cap, so this must have run before Adam
// can be played. The cap is marked kHidden like the other separate parts of his figure.
void SceneRead09::buildAbovePanel() {
    nabiAdamPeci = addLayer(kPeci, {403, 470}, kCentre, kHidden);
}

void SceneRead09::playAnimAdam() {
    playSound("sfx/Shared/Scene9Adam", Plays);
    pulse();
    nabiAdamMata->runAction(blinkTwice(kNabiAdamMata));
    // The eyes and the head are separate layers, so both get the same 0.8 s dip of 10; with
    // different values the eyes would slide across the face. The blink can run on the same sprite
    // because it changes the picture and not the position.
    nabiAdamMata->runAction(jumpInPlace(0.8, -10, 1));
    nabiAdamKepala->runAction(jumpInPlace(0.8, -10, 1));
    // The cap flies 160 up while turning once. The full turn brings it down upright on the spot
    // where it started.
    nabiAdamPeci->runAction(spawn(jumpInPlace(1, 160, 1), rotateBy(1, 360)));
    // The arms are anchored at their upper outer corners, {0, 1} and {1, 1}, so they swing about
    // those points and not about their centres. Opposite angles make the two arms mirror each
    // other.
    nabiAdamTanganKanan->runAction(rotations(0.2, {-20, 20}));
    nabiAdamTanganKiri->runAction(rotations(0.2, {20, -20}));
    // The still body acts as the timer; its 1 s equals the flight of the cap.
    nabiAdamBadan->runAction(seq(delay(1), call([this] { bAdamFinish(); })));
}

void SceneRead09::playAnimHawa() {
    playSound("sfx/Shared/Scene9Hawa", Plays);
    // The 1.2 s blink ends well within the 2 s of breathing. Eyes, full picture and head all
    // breathe at once, and the head's chain reports the finish.
    hawaMata->runAction(blinkTwice(kHawaMata));
    hawaMata->runAction(breathe());
    hawa->runAction(breathe());
    hawaKepala->runAction(seq(breathe(), call([this] { bHawaFinish(); })));
}

void SceneRead09::playAnimGuci() {
    playSound("sfx/Shared/Scene9BendaRak", Plays);
    vas1->runAction(seq(rattle(), call([this] { bGuciFinish(); })));
}

void SceneRead09::playAnimSiput() {
    playSound("sfx/Shared/Scene1Toing", Plays);
    // The snail leaps and lands 20 below its start, then climbs back in another second. It is
    // drawn between the pot's contents and the pot itself, so the pot stays in front of it.
    vas2Siput->runAction(
        seq(jumpBy(1, {0, -20}, 60, 1), moveBy(1, {0, 20}), call([this] { bSiputFinish(); })));
}

void SceneRead09::playAnimVas() {
    playSound("sfx/Shared/Scene9BendaRak", Plays);
    vas3->runAction(seq(rattle(), call([this] { bVasFinish(); })));
}

void SceneRead09::playAnimKelinci() {
    playSound("sfx/Shared/Scene9Kelinci", Plays);
    // One hop of 60 within 1 s. The rabbit's layer lies between the two backgrounds, so opaque
    // parts of the front one cover it.
    kelinci->runAction(seq(jumpInPlace(1, 60, 1), call([this] { bKelinciFinish(); })));
}

void SceneRead09::playAnimBurung() {
    // The wings beat beside the flight and not as a step of it, since an endless action would keep
    // the later steps from starting. bBurungFinish ends it.
    burung->runAction(repeatForever(frames(kBurung, {1, 2}, 0.2f)));
    // The bird calls, flies out, turns its picture round, waits and calls again before flying
    // home, where the flip is undone for the next play. The trip takes 2 + 1 + 2 = 5 s.
    burung->runAction(seq(call([this] { vbeo(); }), jumpTo(2, kBurungAway, 70, 1), eng::flipX(true),
                          delay(1), call([this] { vbeo(); }), jumpTo(2, kBurungRest, 70, 1),
                          eng::flipX(false), call([this] { bBurungFinish(); })));
}

void SceneRead09::bBurungFinish() {
    // Ends the wing beat, before the next object of the cycle starts; the bird sits with
    // its wings folded again, as before it flew.
    burung->stopAllActions();
    // Stopping leaves whichever picture was showing. With a beat of 0.4 s the 5 s flight spans
    // twelve and a half beats, so the wings may be caught open.
    burung->setSpriteFrame(kBurung.frame(1));
    finishObject(Burung);
}

// Plays child n, counted from 1. The rows keep the order of the children's rectangles in
// buildPage: n = 4 picks anak1Cewek, placed at (837, 269), inside the Anak4 rectangle {772, 226,
// 120, 200}.
void SceneRead09::playAnimAnak(int n) {
    // The layer is a pointer to a member, not a sprite pointer, so the table can be a compile-time
    // constant while the sprites are created later. It is resolved on this page object when the
    // child is played. The two smallest rows move a head layer alone, giving two nods of 5.
    struct Child {
        Sprite* P::*layer;
        const char* sound;
        double duration;
        float height; // negative: a dip
        int jumps;
    };
    // clang-format off
    static constexpr Child children[kChildren] = {
        // layer that jumps         sound                           time  height  jumps
        {&P::anak1Cowok,            "sfx/Shared/Scene1Adam",        2,    40,     1},
        {&P::anak2Cewek,            "sfx/Shared/Scene9Cew2",        2,    40,     1},
        {&P::anak3CowokKepala,      "sfx/Shared/Scene9AnakKecil",   1,    -5,     2},
        {&P::anak1Cewek,            "sfx/Shared/Scene9Cew1",        2,    40,     1},
        {&P::anak3CewekKepala,      "sfx/Shared/Scene9AnakKecil",   1,    -5,     2},
        {&P::anak2Cowok,            "sfx/Shared/Scene9Cow1",        2,    40,     1},
    };
    // clang-format on
    if (n < 1 || n > kChildren) {
        // A number outside the range does nothing at all: no sound, no movement and no finish
        // call.
        return;
    }
    // The range check has to come first, because n = 0 would turn into a huge index once -1 is
    // cast to an unsigned type.
    const Child& child = children[static_cast<std::size_t>(n - 1)];
    playSound(child.sound, Plays);
    (this->*child.layer)
        ->runAction(seq(jumpInPlace(child.duration, child.height, child.jumps),
                        call([this, n] { bAnakFinish(n); })));
}

// Heard twice per flight, at the start and again after 3 s, just before the bird returns.
void SceneRead09::vbeo() {
    playSound("sfx/Shared/Scene9Beo", Plays);
}
