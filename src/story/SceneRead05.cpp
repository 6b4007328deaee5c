/*
 * Lays out page 5 and animates Hawa, a crow, five birds, a skull, a snake and two trees. The
 * layers come in two tables because the birds, which have a table of their own, are drawn between
 * them. Touch order and automatic order differ here, so buildPage adds the objects in enumerator
 * order and then sets the cycle by itself. Each playAnim method starts sequences that bring the
 * sprites back to where they began, and one sequence ends in the finish method.
 */
#include "story/SceneRead05.h"

#include "engine/core/Actions.h"
#include "story/PageActions.h"

#include <array>
#include <functional>
#include <utility>

using namespace eng;
using story::kCentre;
using story::kHidden;
using story::rotations;
using enum story::InAutoMode;

namespace {

// The homes are used by the layer tables and again by the animations that return the sprite, so
// both must read the same constant.
constexpr Vec2 kTengkorakHome{326, 187};
constexpr Vec2 kUlarHome{275, 331};
// The snake's head comes out 30 to the right and 34 down from its home.
constexpr Vec2 kUlarOut{305, 297};
constexpr Vec2 kPohon2Home{969, 312};

// The five birds: where each sits, how it tilts to take off, and where it leaves.
struct Bird {
    const char* picture;
    Vec2 position;
    // Degrees added before take-off; the same amount is taken off again once the bird is back at
    // its place.
    float tilt;
    Vec2 exit;
};
// clang-format off
constexpr std::array<Bird, SceneRead05::kBirds> kBirdTable{{
    // picture                       position      tilt   exit point
    {"SceneRead05/Burung01.png",     {166, 545},   -20,   {-50, 628}},   // past the left edge
    {"SceneRead05/Burung02.png",     {257, 617},   -20,   {141, 777}},   // past the top edge
    {"SceneRead05/Burung03.png",     {344, 509},   -20,   {-61, 715}},   // past the left edge
    {"SceneRead05/Burung04.png",     {776, 608},    20,   {909, 785}},   // past the top edge
    {"SceneRead05/Burung05.png",     {807, 475},    50,   {1069, 603}},  // past the right edge
}};
// clang-format on

std::size_t index(int n) {
    // Birds count from 1 and arrays from 0: bird 1 gives 0 and bird 5 gives 4. A bird number of 0
    // would wrap round to a huge index, so n must be 1 to kBirds.
    return static_cast<std::size_t>(n - 1);
}

// Hawa looks round: a step right, down, up, down, up, and the step back, 1 s each.
FinitePtr lookRound(std::function<void()> afterStep) {
    // The moves cancel out, 30 - 30 across and -10 + 15 - 15 + 10 up and down, so repeated plays
    // do not make her drift. The callback runs once, 1 s in.
    return seq(moveBy(1, {30, 0}), call(std::move(afterStep)), moveBy(1, {0, -10}),
               moveBy(1, {0, 15}), moveBy(1, {0, -15}), moveBy(1, {0, 10}), moveBy(1, {-30, 0}));
}

// The skull's hop to the right with its clack.
FinitePtr skullHop(std::function<void()> clack, double rest) {
    // The clack comes after the jump, so it is heard on landing; the rest then holds the skull
    // still before the next step.
    return seq(jumpBy(1, {100, 0}, 80, 1), call(std::move(clack)), delay(rest));
}

using P = SceneRead05;
} // namespace

// clang-format off
const story::LayerRow<SceneRead05> SceneRead05::kBefore[] = {
    // kept in                picture                                  position     anchor     notes
    {nullptr,                 "SceneRead05/Background01.jpg",          {512, 384}},
    {&P::pohon1,              "SceneRead05/Pohon01.png",               {398, 265}},
    {&P::ularKepala,          "SceneRead05/UlarKepala.png",            kUlarHome},
    {nullptr,                 "SceneRead05/Background02.png",          {512, 221}},
    {&P::pohon2,              "SceneRead05/Pohon02.png",               kPohon2Home},
    {&P::hawaTangan,          "SceneRead05/HawaTangan.png",            {585, 316},  {0, 0},    kHidden},
    {&P::hawaBadan,           "SceneRead05/HawaBadan.png",             {553, 258},  kCentre,   kHidden},
    {&P::hawaKepala,          "SceneRead05/HawaKepala.png",            {546, 470},  kCentre,   kHidden},
    {&P::hawaTelapakTangan,   "SceneRead05/HawaTelapakTangan.png",     {652, 505},  {1, 0},    kHidden},
    {&P::hawa,                "Hawa.png",                              {553, 338}},
    {&P::tengkorak,           "SceneRead05/Tengkorak.png",             kTengkorakHome},
};

// Added after the birds, so these layers cover them. The tail, lower beak and wing are anchored at
// a corner, which is the point they turn about; the beak turns about its upper right corner.
const story::LayerRow<SceneRead05> SceneRead05::kAfter[] = {
    {nullptr,                 "SceneRead05/Foregroundkaktus.png",      {903, 136}},
    {&P::gagakBadan,          "SceneRead05/GagakBadan.png",            {827, 237}},
    {&P::gagakEkor,           "SceneRead05/GagakEkor.png",             {857, 188},  {0, 1}},
    {&P::gagakParuhBawah,     "SceneRead05/GagakParuhBawah.png",       {795, 258},  {1, 1}},
    {nullptr,                 "SceneRead05/GagakParuhAtas.png",        {774, 243}},
    {&P::gagakSayap,          "SceneRead05/GagakSayap.png",            {792, 280},  {0, 1}},
};
// clang-format on

std::vector<std::string> SceneRead05::pictures() {
    // The birds are not in the layer tables, so their pictures have to be added to the list from
    // kBirdTable.
    return pagePictures<SceneRead05>({kBefore, kAfter}).pictures(kBirdTable, [](const Bird& bird) {
        return bird.picture;
    });
}

void SceneRead05::buildPage() {
    // clang-format off
    // the five birds come here
    static constexpr story::ObjectRow<P> first[] = {
        // rectangle               started by
        {{445, 167, 250, 400},     &P::playAnimHawa},
        {{754, 110, 200, 200},     &P::playAnimGagak},
    };
    // lower-left corners, 100 by 100 each
    static constexpr Vec2 burungCorners[kBirds] = {
        {115, 493}, {216, 573}, {291, 455}, {727, 564}, {769, 425},
    };
    static constexpr story::ObjectRow<P> rest[] = {
        {{229, 104, 200, 140},     &P::playAnimTulang},
        {{223, 288, 100, 100},     &P::playAnimUlar},
        {{351, 218, 100, 100},     &P::playAnimPohon1},
        {{924, 265, 100, 100},     &P::playAnimPohon2},
    };
    // clang-format on

    addLayers<P>(kBefore);
    // The birds must be added between the two layer calls to keep their place in the drawing
    // order.
    for (int n = 1; n <= kBirds; ++n) {
        burung[index(n)] = addLayer(kBirdTable[index(n)].picture, kBirdTable[index(n)].position);
    }
    addLayers<P>(kAfter);

    // These three calls must follow the enumerators: the first gives objects 0 and 1, the birds
    // take 2 to 6, and the last gives 7 to 10. Tulang is Burung1 + kBirds = 7, so it moves along
    // if the number of birds changes.
    addObjects<P>(first);
    addObjects<P>({burungCorners, {100, 100}, &P::playAnimBurung});
    addObjects<P>(rest);
    // The automatic cycle leaves the birds to the end, unlike the touch order. The list holds the
    // 11 objects once each; a new object or bird needs an entry here too.
    setCycle({Hawa, Gagak, Tulang, Ular, Pohon1, Pohon2, Burung1, Burung1 + 1, Burung1 + 2,
              Burung1 + 3, Burung1 + 4});
}

void SceneRead05::playAnimHawa() {
    // Her call sounds once, from the picture's sequence; the body's only carries the finish.
    hawa->runAction(lookRound([this] { vhawa(); }));
    // The hand takes the same path as the picture, with an empty callback so that the call is not
    // heard twice.
    hawaTelapakTangan->runAction(lookRound([] {}));
    // The parts move separately but must agree in time: the body takes 1 + 4 + 1 = 6 s, the same
    // as the six moves of lookRound and the head's 1 + 1 + 2 + 1 + 1.
    hawaBadan->runAction(
        seq(moveBy(1, {30, 0}), delay(4), moveBy(1, {-30, 0}), call([this] { bHawaFinish(); })));
    hawaKepala->runAction(seq(moveBy(1, {30, 0}), moveBy(1, {0, -10}), delay(2), moveBy(1, {0, 10}),
                              moveBy(1, {-30, 0})));
    hawaTangan->runAction(seq(moveBy(1, {30, 0}), delay(4), moveBy(1, {-30, 0})));
}

void SceneRead05::playAnimGagak() {
    playSound("sfx/Shared/Scene5Burung", Plays);
    // The body does not move; its sequence is a 2 s timer for the finish. It matches the other
    // parts, with four turns of 0.5 s or two of 1 s, and has to change with them.
    gagakBadan->runAction(seq(delay(2), call([this] { bGagakFinish(); })));
    gagakEkor->runAction(rotations(0.5, {20, -20, 20, -20}));
    gagakParuhBawah->runAction(rotations(0.5, {-20, 20, -20, 20}));
    gagakSayap->runAction(rotations(1, {30, -30}));
}

void SceneRead05::playAnimBurung(int n) {
    const Bird& bird = kBirdTable[index(n)];
    // Bird 1 tilts by -20, calls, flies to (-50, 628) and is hidden there. It is put back and
    // tilted by +20 while still hidden, so only the fade-in at its old place is seen. The whole
    // run takes 3.5 s.
    burung[index(n)]->runAction(seq(rotateBy(0.5, bird.tilt), call([this] { vgagak(); }),
                                    moveTo(0.5, bird.exit), fadeOut(0), place(bird.position),
                                    rotateBy(0.5, -bird.tilt), delay(1), fadeIn(1),
                                    call([this, n] { bBurungFinish(n); })));
}

void SceneRead05::playAnimTulang() {
    // Three hops to the right, a star burst where it lies, and back home.
    auto clack = [this] { vtengkorak(); };
    // The hops carry the skull 300 to the right, from x = 326 to 626. It fades out before it is
    // placed home, which hides the jump back.
    tengkorak->runAction(seq(skullHop(clack, 0.5), skullHop(clack, 0.5), skullHop(clack, 1),
                             call([this] { particle(); }), fadeOut(0.5), place(kTengkorakHome),
                             fadeIn(1), call([this] { bTulangFinish(); })));
}

void SceneRead05::playAnimUlar() {
    playSound("sfx/Shared/Scene5Ular", Plays);
    // Both moves go to fixed points, so the head ends exactly at home after 2 s. Background02 is
    // drawn over it.
    ularKepala->runAction(
        seq(moveTo(1, kUlarOut), moveTo(1, kUlarHome), call([this] { bUlarFinish(); })));
}

void SceneRead05::playAnimPohon1() {
    playSound("sfx/Shared/Scene1Toing", Plays);
    // The tree rises 100 in 1 s while turning once, then drops the same 100 in 0.3 s. The crash
    // follows the drop, and the full turn leaves the angle unchanged.
    pohon1->runAction(seq(spawn(moveBy(1, {0, 100}), rotateBy(1, 360)), moveBy(0.3, {0, -100}),
                          call([this] { vkrusak(); }), call([this] { bPohon1Finish(); })));
}

void SceneRead05::playAnimPohon2() {
    playSound("sfx/Shared/Scene3Lari", Plays);
    // Shrinking to 0 hides the tree before it is placed home, where it grows back to full size. No
    // fade is needed.
    pohon2->runAction(seq(moveTo(1.5, {676, 211}), call([this] { vcling(); }), scaleTo(0.5, 0),
                          place(kPohon2Home), scaleTo(0.5, 1), call([this] { bPohon2Finish(); })));
}

// Used by the five birds after their tilt; the crow itself plays Scene5Burung from playAnimGagak.
void SceneRead05::vgagak() {
    playSound("sfx/Shared/Scene5Gagak", Plays);
}
void SceneRead05::vtengkorak() {
    playSound("sfx/Shared/Scene5Tengkorak", Plays);
}
void SceneRead05::vkrusak() {
    playSound("sfx/Shared/Scene2Krusak", Plays);
}
void SceneRead05::vcling() {
    playSound("sfx/Shared/Cling1", Plays);
}
// Heard once for each play, after Hawa's first step to the right.
void SceneRead05::vhawa() {
    playSound("sfx/Shared/Scene5Hawa", Plays);
}
