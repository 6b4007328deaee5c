// The animations of pages 1 and 2 at chosen times after a touch: where each picture
// stands, how large it is, how far it has turned, how opaque it is and which frame it
// shows. Times are picked where a value holds still or changes slowly, so that a frame
// more or less does not matter.
#include "PageRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace storytest;

// What a row measures. One row checks one number, so a frame that is set apart by both coordinates
// takes two rows: LotusOpen checks x = 50 and LotusOpenRow y = 36 at the same 0.9 s.
enum class Property { X, Y, Scale, Rotation, Opacity, FrameX, FrameY };

// One touch and one reading of one picture. Each row makes its own runPage call, so rows can be
// added or reordered without upsetting one another.
struct Pose {
    const char* name;
    int page;
    eng::Vec2 touch;
    const char* tex;
    // This is the resting place, not the place expected at the dump: MushroomFarAway searches near
    // {211, 167} although the picture should be at x = 561 by then. Another sprite with the same
    // texture that came closer to the point would be measured instead.
    eng::Vec2 rest; // the picture nearest to this point
    // The test touches at 1 s, so 0.5 here means a dump at 1.5 s of the run.
    double after;   // seconds after the touch
    Property property;
    double expected;
    // Zero demands the exact number, as the rows for frames and opacities do. A wide value marks a
    // picture still on the move, such as 11 for the x of the leaping mushroom.
    double tolerance;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Pose.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const Pose& c, std::ostream* os) {
    *os << c.name;
}

// Brings the differently typed readings of a node to double, so that one EXPECT_NEAR serves every
// row. A new Property needs its case here.
double valueOf(const DumpNode& n, Property p) {
    switch (p) {
    case Property::X:
        return n.pos().x;
    case Property::Y:
        return n.pos().y;
    case Property::Scale:
        return n.scale();
    case Property::Rotation:
        return n.rotation();
    case Property::Opacity:
        return n.opacity();
    case Property::FrameX:
        return n.rect().x;
    case Property::FrameY:
        return n.rect().y;
    }
    // Reached only by a value outside the enumerators. NaN is not within any tolerance of
    // anything, so such a row fails instead of passing by chance.
    return NAN;
}

class PagePose : public ::testing::TestWithParam<Pose> {};

// Touches once, dumps once and compares one number. The ASSERT lines guard the steps after them:
// without a finished run, a single dump and a found picture there is nothing to index or
// dereference.
TEST_P(PagePose, StandsAsItsAnimationSays) {
    const Pose& c = GetParam();
    // The page runs for a second before the touch; every time in the table is counted from here.
    const double t0 = 1;
    const auto trace = runPage(
        c.page, kBySelf,
        timeline({{t0, "tap " + std::to_string(c.touch.x) + " " + std::to_string(c.touch.y)},
                  {t0 + c.after, "dump"}}));
    ASSERT_EQ(trace.status, 0);
    const auto dumps = trace.dumps();
    ASSERT_EQ(dumps.size(), 1u);
    // The pair of texture and point is needed because a texture alone need not name one picture.
    const auto node = dumps[0].sprite(c.tex, c.rest);
    ASSERT_TRUE(node) << c.tex;
    EXPECT_NEAR(valueOf(*node, c.property), c.expected, c.tolerance);
}

using enum Property;
// These are places to touch, not places of pictures: kAdam1 is {400, 400}, while the pulsing
// picture it sets off rests at {396, 245}. One point can serve several pictures, as kAdam1 does
// for the pulse, shoulder, head and hand. Moving a point therefore affects every row that uses it.
constexpr eng::Vec2 kAdam1{400, 400};
constexpr eng::Vec2 kOrange{380, 680};
constexpr eng::Vec2 kBird{600, 470};
// Also sets off the fly, which has to be invisible 3 s after this touch and fully back at 5.8 s.
constexpr eng::Vec2 kFrog{800, 340};
// Starts both mushrooms: the first is measured from 0.25 s on, the second at 1.3 s.
constexpr eng::Vec2 kMushrooms{200, 120};
constexpr eng::Vec2 kAdam2{380, 300};
constexpr eng::Vec2 kHawa{740, 300};
constexpr eng::Vec2 kMonkey{860, 520};
constexpr eng::Vec2 kRaccoon{90, 500};
constexpr eng::Vec2 kMango4{313, 582};
// Read twice, at 0.9 s and 1.1 s: the frame moves from x = 50 to x = 0 while its y stays 36.
constexpr eng::Vec2 kLotus3{908, 230};

// clang-format off
INSTANTIATE_TEST_SUITE_P(PagesOneAndTwo, PagePose, ::testing::Values(
    // Page 1. The prophet pulses: 0.7 at 0.5 s, 0.3 at 0.7 s, 0.6 at 0.9 s, 0.4 at 1.0 s, 0.5 at 1.1 s.
    Pose{"AdamPulseGrows",        1, kAdam1,     "gfx/NabiAdam.png",                   {396, 245}, 0.5,  Scale,    0.7,   0.04},
    Pose{"AdamPulseShrinks",      1, kAdam1,     "gfx/NabiAdam.png",                   {396, 245}, 0.7,  Scale,    0.3,   0.04},
    Pose{"AdamPulseRegrows",      1, kAdam1,     "gfx/NabiAdam.png",                   {396, 245}, 0.9,  Scale,    0.6,   0.04},
    Pose{"AdamPulseDips",         1, kAdam1,     "gfx/NabiAdam.png",                   {396, 245}, 1.0,  Scale,    0.4,   0.04},
    Pose{"AdamShoulderRaised",    1, kAdam1,     "gfx/SceneRead01/NabiAdamBahu.png",   {426, 368}, 1.0,  Rotation, -30,   0.1},
    Pose{"AdamHeadTilted",        1, kAdam1,     "gfx/SceneRead01/NabiAdamKepala.png", {396, 485}, 1.0,  Rotation, 10,    0.5},
    Pose{"AdamHandUpX",           1, kAdam1,     "gfx/SceneRead01/NabiAdamTangan.png", {481, 244}, 1.0,  X,        531,   0.1},
    Pose{"AdamHandUpY",           1, kAdam1,     "gfx/SceneRead01/NabiAdamTangan.png", {481, 244}, 1.0,  Y,        294,   0.1},
    Pose{"OrangeHalfGrown",       1, kOrange,    "gfx/SceneRead01/BuahJeruk.png",      {378, 678}, 1.0,  Scale,    1.5,   0.02},
    Pose{"OrangeFullyGrown",      1, kOrange,    "gfx/SceneRead01/BuahJeruk.png",      {378, 678}, 2.0,  Scale,    2.0,   0.02},
    Pose{"BirdTopOfFirstJump",    1, kBird,      "gfx/SceneRead01/Burung.png",         {602, 472}, 0.5,  Y,        512,   0.5},
    Pose{"FrogMouthOpen",         1, kFrog,      "gfx/SceneRead01/Kodok.png",          {791, 338}, 0.3,  FrameX,   123,   0},
    Pose{"FrogTopOfItsJump",      1, kFrog,      "gfx/SceneRead01/Kodok.png",          {791, 338}, 0.85, Y,        358,   0.5},
    Pose{"FlyGone",               1, kFrog,      "gfx/SceneRead01/Laler.png",          {838, 363}, 3.0,  Opacity,  0,     0},
    Pose{"FlyBack",               1, kFrog,      "gfx/SceneRead01/Laler.png",          {838, 363}, 5.8,  Opacity,  255,   0},
    Pose{"MushroomTopOfLeapX",    1, kMushrooms, "gfx/SceneRead01/Jamur01.png",        {211, 167}, 0.25, X,        361,   11},
    Pose{"MushroomTopOfLeapY",    1, kMushrooms, "gfx/SceneRead01/Jamur01.png",        {211, 167}, 0.25, Y,        227,   0.5},
    Pose{"MushroomFarAway",       1, kMushrooms, "gfx/SceneRead01/Jamur01.png",        {211, 167}, 1.25, X,        561,   0.1},
    Pose{"MushroomFadedOut",      1, kMushrooms, "gfx/SceneRead01/Jamur01.png",        {211, 167}, 1.55, Opacity,  0,     0},
    Pose{"MushroomBackHome",      1, kMushrooms, "gfx/SceneRead01/Jamur01.png",        {211, 167}, 1.7,  X,        211,   0.1},
    Pose{"SecondMushroomUp",      1, kMushrooms, "gfx/SceneRead01/Jamur02.png",        {253, 119}, 1.3,  Y,        299,   1},
    // Page 2.
    Pose{"AdamHeadTilted2",       2, kAdam2,     "gfx/SceneRead02/NabiAdamKepala.png", {362, 391}, 1.0,  Rotation, 10,    0.1},
    Pose{"AdamEyesShut",          2, kAdam2,     "gfx/SceneRead02/NabiAdamMata.png",   {403, 394}, 0.3,  FrameX,   106,   0},
    Pose{"AdamEyesOpen",          2, kAdam2,     "gfx/SceneRead02/NabiAdamMata.png",   {403, 394}, 0.7,  FrameX,   0,     0},
    Pose{"AdamEyesShutAgain",     2, kAdam2,     "gfx/SceneRead02/NabiAdamMata.png",   {403, 394}, 1.1,  FrameX,   106,   0},
    Pose{"AdamHandWaves",         2, kAdam2,     "gfx/SceneRead02/NabiAdamTangan.png", {400, 271}, 0.75, Rotation, 10,    1},
    Pose{"HawaHeadTilted",        2, kHawa,      "gfx/SceneRead02/HawaKepala.png",     {759, 381}, 1.0,  Rotation, -10,   0.1},
    Pose{"HawaEyesShut",          2, kHawa,      "gfx/SceneRead02/HawaMata.png",       {723, 375}, 0.3,  FrameX,   96,    0},
    Pose{"HawaStillBeforeShake",  2, kHawa,      "gfx/Hawa.png",                       {700, 300}, 0.4,  Rotation, 0,     0.01},
    Pose{"MonkeyDown",            2, kMonkey,    "gfx/SceneRead02/Monyet.png",         {880, 591}, 2.3,  Y,        501,   0.1},
    Pose{"MonkeyLeapsUp",         2, kMonkey,    "gfx/SceneRead02/Monyet.png",         {880, 591}, 3.0,  Y,        621,   1},
    Pose{"RaccoonWaits",          2, kRaccoon,   "gfx/SceneRead02/Rakun.png",          {80, 513},  0.9,  Y,        513,   0.01},
    Pose{"RaccoonTopOfFirstHop",  2, kRaccoon,   "gfx/SceneRead02/Rakun.png",          {80, 513},  1.25, Y,        563,   0.5},
    Pose{"MangoSwollen",          2, kMango4,    "gfx/SceneRead02/BuahMangga01.png",   {311, 580}, 0.5,  Scale,    1.5,   0.02},
    Pose{"LotusOpen",             2, kLotus3,    "gfx/SceneRead02/TerataiBunga.png",   {906, 227}, 0.9,  FrameX,   50,    0},
    Pose{"LotusOpenRow",          2, kLotus3,    "gfx/SceneRead02/TerataiBunga.png",   {906, 227}, 0.9,  FrameY,   36,    0},
    Pose{"LotusClosing",          2, kLotus3,    "gfx/SceneRead02/TerataiBunga.png",   {906, 227}, 1.1,  FrameX,   0,     0},
    Pose{"LotusClosingRow",       2, kLotus3,    "gfx/SceneRead02/TerataiBunga.png",   {906, 227}, 1.1,  FrameY,   36,    0}),
    [](const auto& p) { return std::string(p.param.name); });
// clang-format on

} // namespace
