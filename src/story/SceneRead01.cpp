/*
 * Builds page 1 from a layer table and an object table and animates its five touchable objects.
 * buildPage has to run first, because the animations use the sprite pointers that the layer table
 * fills. Each playAnim method starts sequences that run side by side on several sprites, and one
 * of them ends by calling the object's finish method, which reports to finishObject. Movements
 * cancel out by the end, so an object can be played again from the same pose.
 */
#include "story/SceneRead01.h"

#include "engine/core/Actions.h"
#include "story/PageActions.h"

using namespace eng;
using story::frames;
using story::jumpInPlace;
using story::kCentre;
using story::kHidden;
using enum story::InAutoMode;

namespace {

// Picture keeps the address of its sheet, so the sheets live at namespace scope, where they
// outlast the layer table that points to them. Frame 2 starts at x 171, right after the 171 pixels
// of frame 1.
constexpr story::Sheet kBurung =
    story::sheet("gfx/SceneRead01/Burung.png", {{0, 0, 171, 162}, {171, 0, 171, 162}});
constexpr story::Sheet kKodok =
    story::sheet("gfx/SceneRead01/Kodok.png", {{0, 0, 123, 98}, {123, 0, 123, 98}});
constexpr story::Sheet kLaler = story::sheet("gfx/SceneRead01/Laler.png", {{0, 0, 24, 24}});

using P = SceneRead01;
} // namespace

// clang-format off
const story::LayerRow<SceneRead01> SceneRead01::kLayers[] = {
    // kept in               picture                           position     anchor    notes
    {nullptr,                "SceneRead01/Background.jpg",     {512, 384}},
    {&P::burung,             kBurung,                          {602, 472}},
    {&P::kodok,              kKodok,                           {791, 338}},
    {&P::laler,              kLaler,                           {838, 363}},
    {&P::nabiAdamBahu,       "SceneRead01/NabiAdamBahu.png",   {426, 368},  {0, 1},   kHidden},
    {nullptr,                "SceneRead01/NabiAdamBadan.png",  {396, 245},  kCentre,  kHidden},
    {&P::nabiAdamKepala,     "SceneRead01/NabiAdamKepala.png", {396, 485},  kCentre,  kHidden},
    {&P::nabiAdamTangan,     "SceneRead01/NabiAdamTangan.png", {481, 244},  {0, 0},   kHidden},
    {&P::glow1,              "GlowPreviewScene.png",           {396, 245}},
    {&P::glow2,              "GlowPreviewScene.png",           {396, 245}},
    {&P::nabiAdam,           "NabiAdam.png",                   {396, 245}},
    {&P::jamur2,             "SceneRead01/Jamur02.png",        {253, 119}},
    {&P::jamur1,             "SceneRead01/Jamur01.png",        {211, 167}},
    {nullptr,                "SceneRead01/Pohon.png",          {278, 393}},
    {&P::jeruk,              "SceneRead01/BuahJeruk.png",      {378, 678}},
    {nullptr,                "SceneRead01/Foreground.png",     {512, 139}},
};
// clang-format on

std::vector<std::string> SceneRead01::pictures() {
    // This is the table buildPage draws from, so a new row is declared and drawn without a second
    // edit.
    return pagePictures<SceneRead01>({kLayers});
}

void SceneRead01::buildPage() {
    // clang-format off
    static constexpr story::ObjectRow<P> objects[] = {
        // rectangle               started by
        {{272, 169, 250, 450},     &P::playAnimNabiadam},
        {{330, 631, 100, 100},     &P::playAnimJeruk},
        {{525, 395, 150, 150},     &P::playAnimBurung},
        {{755, 293, 100, 100},     &P::playAnimKatak},
        {{148,  77, 150, 150},     &P::playAnimJamur},
    };
    // clang-format on
    addLayers<P>(kLayers);
    // The rows must stay in the order of the Object enum: Jeruk is 1, and the orange is row 1
    // counted from 0.
    addObjects<P>(objects);

    // Idle from creation: the bird beats its wings, the fly hops.
    burung->runAction(repeatForever(frames(kBurung, {1, 2}, 0.2f)));
    // This hop never ends, so it goes on under the frog's animation, which only fades the fly out
    // and in.
    laler->runAction(repeatForever(jumpInPlace(1, 20, 1)));
}

void SceneRead01::playAnimNabiadam() {
    playSound("sfx/Shared/Scene1Adam", Plays);
    pulse();
    // The shoulder takes 0.5 + 1 + 0.5 = 2 s, as long as the hand and longer than the head's 1.5
    // s, so it can carry the finish. It is a hidden part, but its sequence still has to run, or
    // the object would not report its end.
    nabiAdamBahu->runAction(
        seq(rotateBy(0.5, -30), delay(1), rotateBy(0.5, 30), call([this] { bNabiadamFinish(); })));
    nabiAdamKepala->runAction(seq(delay(0.5), rotateBy(0.5, 10), rotateBy(0.5, -10)));
    nabiAdamTangan->runAction(seq(moveBy(0.5, {50, 50}), delay(1), moveBy(0.5, {-50, -50})));
}

void SceneRead01::playAnimJeruk() {
    jeruk->runAction(seq(call([this] { vscale(); }), scaleTo(2, 2), call([this] { vtoing(); }),
                         bounceOut(scaleTo(1, 1)), call([this] { bJerukFinish(); })));
}

void SceneRead01::playAnimBurung() {
    playSound("sfx/Shared/Scene1Burung", Plays);
    // Three hops of 1 s each run on top of the endless wing beat started in buildPage.
    burung->runAction(seq(jumpInPlace(3, 40, 3), call([this] { bBurungFinish(); })));
}

void SceneRead01::playAnimKatak() {
    // Three frames of 0.2 s fill the 0.6 s that the next sequence waits, so the croak and the hop
    // start once frame 1 has had its time.
    kodok->runAction(frames(kKodok, {1, 2, 1}, 0.2f));
    kodok->runAction(seq(delay(0.6), call([this] { vkatak(); }), jumpInPlace(0.5, 20, 1)));
    // The fly vanishes from 0.4 to 0.5 s, during the frog's last frame. Its 0.4 + 0.1 + 5 + 0.1 =
    // 5.6 s outlast the frog's 1.1 s, so the finish hangs here.
    laler->runAction(seq(call([this] { vtangkap(); }), delay(0.4), fadeOut(0.1), delay(5),
                         fadeIn(0.1), call([this] { bKatakFinish(); })));
}

void SceneRead01::playAnimJamur() {
    playSound("sfx/Shared/Scene1Toing", Plays);
    // The two jumps carry the mushroom 300 + 50 = 350 to the right; it is moved back by 350 while
    // faded out, so the return is not seen. At 2.1 s this is longer than the other mushroom's 1.8
    // s.
    jamur1->runAction(seq(jumpBy(0.5, {300, 0}, 60, 1), jumpBy(0.5, {50, 0}, 40, 2), fadeOut(0.5),
                          moveBy(0.1, {-350, 0}), fadeIn(0.5), call([this] { bJamurFinish(); })));
    jamur2->runAction(seq(delay(0.5), moveBy(0.8, {0, 180}), call([this] { vtoing(); }),
                          bounceOut(moveBy(0.5, {0, -180}))));
}

void SceneRead01::vscale() {
    playSound("sfx/Shared/Scene1Scale", Silent);
}
// Shared by the orange when it starts to shrink back and by the second mushroom when it starts to
// fall.
void SceneRead01::vtoing() {
    playSound("sfx/Shared/Scene1Toing2", Silent);
}
void SceneRead01::vkatak() {
    playSound("sfx/Shared/Scene1Katak", Silent);
}
void SceneRead01::vtangkap() {
    playSound("sfx/Shared/Scene1Tangkap", Silent);
}
