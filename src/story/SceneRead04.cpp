/*
 * Lays out page 4 and animates its seven touchable objects. buildPage hands StoryPage the layer
 * table, which names the sprite pointers to fill, and then the object table. Each playAnim method
 * starts action sequences on those sprites, and the last step of one of them calls the matching
 * finish method, which reports the end through finishObject. The moves written here bring the
 * sprites back to their starting place and angle, so an object can be played again.
 */
#include "story/SceneRead04.h"

#include "engine/core/Actions.h"
#include "story/PageActions.h"

using namespace eng;
using story::frames;
using story::jumpInPlace;
using story::kCentre;
using story::kHidden;
using enum story::InAutoMode;

namespace {

// Two frames side by side, each 114 by 102, so the second starts at x = 114. The animation numbers
// them from 1.
constexpr story::Sheet kKumbang =
    story::sheet("gfx/SceneRead04/Kumbang.png", {{0, 0, 114, 102}, {114, 0, 114, 102}});

// The homes serve both the layer table and the steps that bring a sprite back, so start and return
// stay the same point when a value changes.
constexpr Vec2 kBurungHome{308, 572};
constexpr Vec2 kKumbangHome{336, 121};
constexpr Vec2 kKumbangAway{872, 202};
constexpr Vec2 kBungaHome{85, 282};

// The calligraphy and its glow: two jumps in place, height 30, in 3 s.
FinitePtr lafadzJumps() {
    // Each jump takes 1.5 s. The calligraphy and its glow both use this action, so they rise and
    // land together.
    return jumpInPlace(3, 30, 2);
}

// Adam's head and mouth bow: two dips downwards in 2 s.
FinitePtr bow() {
    // The negative height turns the jumps into dips of 1 s each, in time with the mouth's two
    // scalings of 1 s.
    return jumpInPlace(2, -20, 2);
}

using P = SceneRead04;
} // namespace

// clang-format off
const story::LayerRow<SceneRead04> SceneRead04::kLayers[] = {
    // kept in                picture                                  position     anchor       notes
    {nullptr,                 "SceneRead04/Background.jpg",            {512, 384}},
    {nullptr,                 "SceneRead04/Foreground02.png",          {512, 215}},
    {&P::kuraKura,            "SceneRead04/KuraKura.png",              {886, 202}},
    {nullptr,                 "SceneRead04/LubangHitamPohon.png",      {109, 468}},
    {&P::tupai,               "SceneRead04/Tupai.png",                 {88, 338}},
    {nullptr,                 "SceneRead04/Pohon.png",                 {358, 384}},
    {&P::lafadzAllahGlow,     "SceneRead04/LafadzAllahGlow.png",       {729, 579}},
    {&P::lafadzAllah,         "SceneRead04/LafadzAllah.png",           {718, 594}},
    {nullptr,                 "SceneRead04/NabiAdamBadan.png",         {687, 245},  kCentre,     kHidden},
    {&P::nabiAdamKepala,      "SceneRead04/NabiAdamKepala.png",        {543, 363},  kCentre,     kHidden},
    {&P::nabiAdamMulut,       "SceneRead04/NabiAdamMulut.png",         {594, 254},  kCentre,     kHidden},
    {&P::nabiAdamTanganKiri,  "SceneRead04/NabiAdamTanganKiri.png",    {678, 293},  {0.5f, 1},   kHidden},
    {&P::glow1,               "GlowPreviewScene.png",                  {687, 245}},
    {&P::glow2,               "GlowPreviewScene.png",                  {687, 245}},
    {&P::nabiAdam,            "NabiAdam.png",                          {687, 245}},
    {nullptr,                 "SceneRead04/Foreground.png",            {512, 143}},
    {&P::bunga,               "SceneRead04/Bunga.png",                 kBungaHome},
    {&P::burung,              "SceneRead04/Burung.png",                kBurungHome},
    {&P::kumbang,             kKumbang,                                kKumbangHome},
};
// clang-format on

std::vector<std::string> SceneRead04::pictures() {
    return pagePictures<SceneRead04>({kLayers});
}

// The rows must keep the order of the Object enumerators, because the finish methods report an
// object by its number: row 0 is Burung, row 6 is Bunga. Rows 1 and 2 overlap at x 625 to 804, y
// 481 to 504, where the calligraphy is tested before Adam.
void SceneRead04::buildPage() {
    // clang-format off
    static constexpr story::ObjectRow<P> objects[] = {
        // rectangle               started by
        {{253, 504, 150, 150},     &P::playAnimBurung},
        {{625, 481, 200, 200},     &P::playAnimAllah},
        {{404, 154, 400, 350},     &P::playAnimNabiadam},
        {{803, 125, 200, 150},     &P::playAnimKura},
        {{271,  71, 120, 120},     &P::playAnimKumbang},
        {{ 29, 329, 150, 200},     &P::playAnimTupai},
        {{ 15, 122, 200, 200},     &P::playAnimBunga},
    };
    // clang-format on
    addLayers<P>(kLayers);
    addObjects<P>(objects);
}

void SceneRead04::playAnimBurung() {
    playSound("sfx/Shared/Scene4Burung", Plays);
    // The bird is put back home while faded out, so the return is not seen. The steps last 3 + 1 +
    // 0 + 2 + 0.5 = 6.5 s before the finish.
    burung->runAction(seq(bounceOut(jumpTo(3, {421, 147}, 330, 1)), fadeOut(1), place(kBurungHome),
                          delay(2), fadeIn(0.5), call([this] { bBurungFinish(); })));
}

void SceneRead04::playAnimAllah() {
    playSound("sfx/Shared/Scene3Khuldi", Plays);
    // The full turn lasts as long as the two jumps, 3 s, and leaves the glow at its old angle.
    // Only the glow's sequence carries the finish.
    lafadzAllahGlow->runAction(
        seq(spawn(lafadzJumps(), rotateBy(3, 360)), call([this] { bAllahFinish(); })));
    lafadzAllah->runAction(lafadzJumps());
}

void SceneRead04::playAnimNabiadam() {
    playSound("sfx/Shared/Scene4Adam", Plays);
    // The finish hangs on the pulse of the whole figure; the head, mouth and arm run beside it
    // without reporting. The arm's turns cancel out (5 - 5 + 5 - 5 = 0) after 2.4 s.
    nabiAdam->runAction(seq(story::figurePulse(), call([this] { bNabiadamFinish(); })));
    nabiAdamKepala->runAction(bow());
    nabiAdamMulut->runAction(spawn(bow(), seq(scaleTo(1, 1.5f), scaleTo(1, 1))));
    nabiAdamTanganKiri->runAction(
        seq(rotateBy(0.3, 5), rotateBy(0.7, -5), rotateBy(0.7, 5), rotateBy(0.7, -5)));
}

void SceneRead04::playAnimKura() {
    // The two jumps of 150 cancel out, and the second flip undoes the first, so the turtle ends
    // where it began and facing the same way.
    kuraKura->runAction(seq(call([this] { vtoing(); }), jumpBy(1, {150, 0}, 60, 1),
                            eng::flipX(true), call([this] { vtoing(); }),
                            jumpBy(1, {-150, 0}, 60, 1), eng::flipX(false),
                            call([this] { bKuraFinish(); })));
}

void SceneRead04::playAnimKumbang() {
    // The wing beat never ends, so it runs as a second action beside the flight; inside the
    // sequence it would keep the finish from being reached. The flight takes 2 + 1 + 2 = 5 s.
    kumbang->runAction(repeatForever(frames(kKumbang, {1, 2}, 0.2f)));
    kumbang->runAction(seq(call([this] { vkumbang(); }), jumpTo(2, kKumbangAway, 130, 1), delay(1),
                           eng::flipX(true), call([this] { vkumbang(); }),
                           jumpTo(2, kKumbangHome, 130, 1), eng::flipX(false),
                           call([this] { bKumbangFinish(); })));
}

// Called as the last step of the flight, so stopping all actions cuts off nothing but the wing
// beat.
void SceneRead04::bKumbangFinish() {
    // Stopped before the next object of the cycle can start.
    kumbang->stopAllActions();
    finishObject(Kumbang);
}

void SceneRead04::playAnimTupai() {
    playSound("sfx/Shared/Scene4Tupai", Plays);
    tupai->runAction(seq(bounceOut(jumpInPlace(2, 100, 1)), call([this] { bTupaiFinish(); })));
}

void SceneRead04::playAnimBunga() {
    // It tumbles down the slope and out at the bottom, then grows back in a star burst.
    bunga->runAction(seq(rotateBy(0.2, 120), jumpTo(1, {124, 212}, 30, 1),
                         call([this] { vbunga(); }), jumpTo(1, {143, 118}, 30, 1),
                         call([this] { vbunga(); }), jumpTo(1, {246, -30}, 30, 1), fadeOut(0),
                         place(kBungaHome), rotateBy(0, -120), call([this] { particle(); }),
                         fadeIn(0.5), call([this] { bBungaFinish(); })));
}

// Sounds after the flower's first two jumps; the third ends below the bottom edge, at y = -30,
// without a sound.
void SceneRead04::vbunga() {
    playSound("sfx/Shared/Scene4Bunga", Plays);
}
// Sounds as the turtle starts each of its two jumps.
void SceneRead04::vtoing() {
    playSound("sfx/Shared/Scene1Toing", Plays);
}
void SceneRead04::vkumbang() {
    playSound("sfx/Shared/Scene4Kumbang", Plays);
}
