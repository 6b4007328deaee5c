// Pages 3 to 5 by table: the narration schedule, each object's animation from its touch
// to its finish, overlapping rectangles, the automatic cycle with its sounds and the
// automatic page turn, and frantic tapping.
#include "PageRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace storytest;

// Compared for equality, so a label that is still blending towards this colour would not count as
// the spoken line.
constexpr eng::Color3B kRed{255, 0, 0};

// std::to_string writes six decimals, so a half such as 803.5 reaches the script intact as
// "803.500000".
std::string tapAt(eng::Vec2 p) {
    return "tap " + std::to_string(p.x) + " " + std::to_string(p.y);
}

// True if at least one of the times fits; further plays of the same sound do not matter. An empty
// list gives false, so a negative check also holds for a sound that was not played at all.
bool startsNear(const std::vector<double>& times, double at) {
    return std::any_of(times.begin(), times.end(), [at](double t) { return near(t, at); });
}

// Turned by whole turns only.
double turnLeft(float rotation) {
    // fmod keeps the sign of its first argument, hence the abs below: -350 stays -350, its size is
    // 350, and the result is 360 - 350 = 10. A picture turned by 720 gives 0.
    const double r = std::fmod(static_cast<double>(rotation), 360.0);
    // The distance to the nearest whole turn, from 0 to 180, so a picture slightly short of a full
    // turn counts as nearly upright.
    return std::min(std::abs(r), 360 - std::abs(r));
}

// ---- narration ----

struct Schedule {
    // The voices and starts belong together by index: voices[2] has to sound at starts[2]. Times
    // count from the start of the run.
    int page;
    std::array<const char*, 4> voices;
    std::array<double, 4> starts;
    // When the page turns in automatic reading. In the other mode the same moment passes without a
    // turn.
    double end;
    const char* next;
};

// This suite gives no name generator, so its tests are merely numbered; the page printed here
// tells which row failed.
void PrintTo(const Schedule& s, std::ostream* os) {
    *os << "page " << s.page;
}

// clang-format off
const Schedule kSchedules[] = {
    {3, {"sfx/vid03a", "sfx/vid03b", "sfx/vid03c", "sfx/vid03d"}, {0.5, 5.5, 11.5, 17.5}, 22.5, "SceneRead04"},
    {4, {"sfx/vid04a", "sfx/vid04b", "sfx/vid04c", "sfx/vid04d"}, {0.5, 5.5, 11.5, 17.5}, 23.5, "SceneRead05"},
    {5, {"sfx/vid05a", "sfx/vid05b", "sfx/vid05c", "sfx/vid05d"}, {0.5, 4.5, 9.5, 15.5}, 20.5, "SceneRead06"},
};
// clang-format on

class Narration : public ::testing::TestWithParam<Schedule> {};

// Runs the page twice. The first run, read by oneself, checks the voices and colours and that the
// page stays; the second, automatic, checks only the turn.
TEST_P(Narration, SpeaksAndColoursEachLineOnScheduleAndTheBookTurnsItselfAtTheEnd) {
    const Schedule& s = GetParam();
    std::vector<std::pair<double, std::string>> steps;
    for (double start : s.starts) {
        // A tenth of a second after the voice starts, the label should already have its colour.
        // One dump for each start makes dumps[n] the picture of line n.
        steps.push_back({start + 0.1, "dump"});
    }
    // Runs half a second past the end, so that a page turning by mistake would show up in
    // replaces().
    const auto bySelf = runPage(s.page, kBySelf, timeline(steps, s.end + 0.5));
    ASSERT_EQ(bySelf.status, 0);
    EXPECT_TRUE(bySelf.errors().empty());
    const auto dumps = bySelf.dumps();
    ASSERT_EQ(dumps.size(), 4u);
    for (std::size_t n = 0; n < 4; ++n) {
        SCOPED_TRACE("line " + std::to_string(n + 1));
        const auto lines = dumps[n].lines();
        ASSERT_EQ(lines.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(lines[i].color() == kRed, i == n);
        }
        const auto times = bySelf.effectTimes(s.voices[n]);
        // Exactly one play, so a voice that is repeated fails even if its first start is on time.
        // The ASSERT also guards times[0] below.
        ASSERT_EQ(times.size(), 1u);
        EXPECT_TRUE(near(times[0], s.starts[n])) << times[0];
    }
    EXPECT_TRUE(bySelf.replaces().empty());

    // Reading automatically, the page turns forwards at the end of its schedule.
    const auto automatic = runPage(s.page, kAutomatic, timeline({}, s.end + 0.5));
    const auto replaces = automatic.replaces();
    // A single replacement: the page must not turn twice within the extra half second.
    ASSERT_EQ(replaces.size(), 1u);
    EXPECT_EQ(replaces[0]->json["to"].asString(), s.next);
    EXPECT_EQ(replaces[0]->json["transition"].asString(), "page-turn-forward");
    EXPECT_TRUE(near(replaces[0]->t, s.end)) << replaces[0]->t;
}

INSTANTIATE_TEST_SUITE_P(PagesThreeToFive, Narration, ::testing::ValuesIn(kSchedules));

// ---- one object from its touch to its finish ----

// A picture of the page at its resting place.
struct Picture {
    // The texture and the resting point together pick the sprite; the point is also the place it
    // has to return to.
    const char* tex;
    eng::Vec2 rest;
    // Most pictures rest at full size. The prophet's does not, and its rows give 0.5f.
    float scale = 1;
};

// One object's touch, its first sound and the length of its lock. ObjectRun derives all its taps
// and dumps from these numbers.
struct Busy {
    const char* name;
    int page;
    eng::Vec2 touch;
    const char* sound; // what the object sounds like first
    // Added to each of the three taps when the sound is looked for. The flower on page 4 sounds
    // 1.2 s late, so its touch at 1 s is heard at 2.2 s.
    double soundAt;    // after the touch
    // Pinned from both sides: a tap 0.1 s before this moment must be refused, and one 0.2 s after
    // it must be accepted.
    double busy;       // from the touch to the finish
    // One picture that the touch sets moving, not necessarily the one under the finger: Page3Adam
    // watches the fruit at {558, 454}.
    Picture moved;     // back in place, still and upright when the object is done
};

void PrintTo(const Busy& c, std::ostream* os) {
    *os << c.name;
}

// clang-format off
const Busy kBusy[] = {
    {"Page3Adam",       3, {400, 300}, "sfx/Shared/Scene3Adam",      0,   3.2, {"gfx/SceneRead03/BuahKuldi.png", {558, 454}}},
    {"Page3Hawa",       3, {700, 300}, "sfx/Shared/Scene3Hawa",      0,   2.5, {"gfx/Hawa.png", {714, 380}}},
    {"Page3Khuldi",     3, {580, 440}, "sfx/Shared/Scene3Khuldi",    0,   3.0, {"gfx/SceneRead03/BuahKuldi.png", {558, 454}}},
    {"Page3MouseDeer",  3, {530, 620}, "sfx/Shared/Scene3Lari",      0,   5.0, {"gfx/SceneRead03/Kancil.png", {532, 620}}},
    {"Page3Squirrel",   3, {770, 560}, "sfx/Shared/Scene3Tupai",     0,   3.0, {"gfx/SceneRead03/TupaiIdle.png", {782, 561}}},
    {"Page3FruitTable", 3, {150, 150}, "sfx/Shared/Nada1",           0,   2.5, {"gfx/SceneRead03/BuahApel.png", {158, 144}}},
    {"Page3Iblis",      3, {210, 440}, "sfx/Shared/Scene3Iblis",     0,   6.5, {"gfx/SceneRead03/Iblis.png", {208, 440}}},
    {"Page4Bird",       4, {320, 560}, "sfx/Shared/Scene4Burung",    0,   6.5, {"gfx/SceneRead04/Burung.png", {308, 572}}},
    {"Page4Calligraphy", 4, {700, 600}, "sfx/Shared/Scene3Khuldi",   0,   3.0, {"gfx/SceneRead04/LafadzAllah.png", {718, 594}}},
    {"Page4Adam",       4, {600, 300}, "sfx/Shared/Scene4Adam",      0,   1.1, {"gfx/NabiAdam.png", {687, 245}, 0.5f}},
    {"Page4Turtle",     4, {950, 200}, "sfx/Shared/Scene1Toing",     0,   2.0, {"gfx/SceneRead04/KuraKura.png", {886, 202}}},
    {"Page4Beetle",     4, {330, 120}, "sfx/Shared/Scene4Kumbang",   0,   5.0, {"gfx/SceneRead04/Kumbang.png", {336, 121}}},
    {"Page4Squirrel",   4, { 90, 400}, "sfx/Shared/Scene4Tupai",     0,   2.0, {"gfx/SceneRead04/Tupai.png", {88, 338}}},
    {"Page4Flower",     4, {100, 200}, "sfx/Shared/Scene4Bunga",     1.2, 3.7, {"gfx/SceneRead04/Bunga.png", {85, 282}}},
    {"Page5Hawa",       5, {560, 300}, "sfx/Shared/Scene5Hawa",      1.0, 6.0, {"gfx/Hawa.png", {553, 338}}},
    {"Page5Crow",       5, {800, 150}, "sfx/Shared/Scene5Burung",    0,   2.0, {"gfx/SceneRead05/GagakEkor.png", {857, 188}}},
    {"Page5Bird3",      5, {340, 500}, "sfx/Shared/Scene5Gagak",     0.5, 3.5, {"gfx/SceneRead05/Burung03.png", {344, 509}}},
    {"Page5Bird5",      5, {810, 470}, "sfx/Shared/Scene5Gagak",     0.5, 3.5, {"gfx/SceneRead05/Burung05.png", {807, 475}}},
    {"Page5Skull",      5, {300, 150}, "sfx/Shared/Scene5Tengkorak", 1.0, 6.5, {"gfx/SceneRead05/Tengkorak.png", {326, 187}}},
    {"Page5Snake",      5, {270, 340}, "sfx/Shared/Scene5Ular",      0,   2.0, {"gfx/SceneRead05/UlarKepala.png", {275, 331}}},
    {"Page5Tree1",      5, {400, 290}, "sfx/Shared/Scene1Toing",     0,   1.3, {"gfx/SceneRead05/Pohon01.png", {398, 265}}},
    {"Page5Tree2",      5, {990, 340}, "sfx/Shared/Scene3Lari",      0,   2.5, {"gfx/SceneRead05/Pohon02.png", {969, 312}}},
};
// clang-format on

class ObjectRun : public ::testing::TestWithParam<Busy> {};

// Taps three times: at the start, just before the finish and just after it. For Page3Hawa, busy
// for 2.5 s, the taps come at 1, 3.4 and 3.7 s, the dumps at 1.3 and 3.6 s, and the run ends at
// 4.2 s. The second dump has to come before the third tap, which sets the object moving again.
TEST_P(ObjectRun, IsLockedWhileItPlaysAndComesBackToRest) {
    const Busy& c = GetParam();
    const double t0 = 1;
    const auto trace = runPage(c.page, kBySelf,
                               timeline({{t0, tapAt(c.touch)},
                                         {t0 + 0.3, "dump"},
                                         {t0 + c.busy - 0.1, tapAt(c.touch)},
                                         {t0 + c.busy + 0.1, "dump"},
                                         {t0 + c.busy + 0.2, tapAt(c.touch)}},
                                        t0 + c.busy + 0.5 + c.soundAt));
    ASSERT_EQ(trace.status, 0);
    EXPECT_TRUE(trace.errors().empty());
    // Started at the first touch, not again while busy, again once ready.
    const auto times = trace.effectTimes(c.sound);
    EXPECT_TRUE(startsNear(times, t0 + c.soundAt)) << c.sound;
    // The refused tap and the accepted one are 0.3 s apart, so their expected sounds are told
    // apart by time alone.
    EXPECT_FALSE(startsNear(times, t0 + c.busy - 0.1 + c.soundAt)) << c.sound;
    EXPECT_TRUE(startsNear(times, t0 + c.busy + 0.2 + c.soundAt)) << c.sound;

    const auto dumps = trace.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    // Proves that the touch did set this picture moving. Without it the checks of the second dump
    // would also pass for a picture that had stood still throughout.
    EXPECT_GT(dumps[0].sprite(c.moved.tex, c.moved.rest)->actions(), 0);
    const auto done = dumps[1].sprite(c.moved.tex, c.moved.rest);
    ASSERT_TRUE(done);
    // Looping frames end with the finish too.
    EXPECT_EQ(done->actions(), 0);
    // The half unit leaves room for rounding of the moves; a picture that drifted by more on each
    // touch would fail.
    EXPECT_NEAR(done->pos().x, c.moved.rest.x, 0.5);
    EXPECT_NEAR(done->pos().y, c.moved.rest.y, 0.5);
    EXPECT_NEAR(done->scale(), c.moved.scale, 1e-3);
    // A spin may end at 360 or 720 instead of 0, which looks the same, so only the remainder
    // counts.
    EXPECT_NEAR(turnLeft(done->rotation()), 0, 1e-3);
    EXPECT_EQ(done->opacity(), 255);
    // A picture that is mirrored for its way back must face its old way again, or its next run
    // would start the wrong way round.
    EXPECT_FALSE((*done->json)["flipX"].asBool());
}

// The row names become test names. GoogleTest takes only letters, digits and underscores there,
// and each name must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(PagesThreeToFive, ObjectRun, ::testing::ValuesIn(kBusy),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- overlapping rectangles ----

// An object known by the first sound it makes after its touch.
struct Heard {
    const char* sound;
    // Counted from the touch in an Overlap, but from the start of the run in a Cycle.
    double after;
};

// Two objects whose rectangles both contain the touch. The sounds tell which of them answered, so
// the two must have different ones.
struct Overlap {
    const char* name;
    int page;
    eng::Vec2 touch;
    Heard first;  // wins while it is ready
    Heard second; // starts when the first is busy
};

void PrintTo(const Overlap& c, std::ostream* os) {
    *os << c.name;
}

// clang-format off
const Overlap kOverlaps[] = {
    {"Page3AdamOverKhuldi",  3, {514, 440}, {"sfx/Shared/Scene3Adam", 0}, {"sfx/Shared/Scene3Khuldi", 0}},
    {"Page3HawaOverSquirrel", 3, {750, 515}, {"sfx/Shared/Scene3Hawa", 0}, {"sfx/Shared/Scene3Tupai", 0}},
    {"Page4CalligraphyOverAdam", 4, {700, 490}, {"sfx/Shared/Scene3Khuldi", 0}, {"sfx/Shared/Scene4Adam", 0}},
    {"Page4AdamOverTurtle",   4, {803.5f, 200}, {"sfx/Shared/Scene4Adam", 0}, {"sfx/Shared/Scene1Toing", 0}},
    {"Page5HawaOverTree1",    5, {448, 260}, {"sfx/Shared/Scene5Hawa", 1}, {"sfx/Shared/Scene1Toing", 0}},
    {"Page5CrowOverTree2",    5, {940, 290}, {"sfx/Shared/Scene5Burung", 0}, {"sfx/Shared/Scene3Lari", 0}},
    {"Page5SkullOverTree1",   5, {400, 230}, {"sfx/Shared/Scene5Tengkorak", 1}, {"sfx/Shared/Scene1Toing", 0}},
};
// clang-format on

class RectangleOverlap : public ::testing::TestWithParam<Overlap> {};

// Two taps on one point, the second while the first object is busy. For Page5HawaOverTree1, Hawa
// is due at 1 + 1 = 2 s and not at 2.3 s, while the tree is due at 1.3 s and not at 1 s.
TEST_P(RectangleOverlap, GoByTheTouchTestOrder) {
    const Overlap& c = GetParam();
    const double t1 = 1;
    // Must fall within the first object's busy time. The shortest among these rows is the 1.1 s of
    // page 4's Adam, so 0.3 s after the first tap is early enough for all.
    const double t2 = 1.3;
    const auto trace =
        runPage(c.page, kBySelf, timeline({{t1, tapAt(c.touch)}, {t2, tapAt(c.touch)}}, 3));
    const auto first = trace.effectTimes(c.first.sound);
    const auto second = trace.effectTimes(c.second.sound);
    EXPECT_TRUE(startsNear(first, t1 + c.first.after));
    EXPECT_FALSE(startsNear(first, t2 + c.first.after));
    // Without this line a touch that started both objects at once could go unnoticed.
    EXPECT_FALSE(startsNear(second, t1 + c.second.after));
    EXPECT_TRUE(startsNear(second, t2 + c.second.after));
}

INSTANTIATE_TEST_SUITE_P(PagesThreeToFive, RectangleOverlap, ::testing::ValuesIn(kOverlaps),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- the automatic cycle ----

struct Cycle {
    int page;
    // Just short of the page's end in kSchedules, 22.4 against 22.5 on page 3, so that no sound of
    // the next page is counted. Page 4 stops only 0.05 s before its end because the bird is due at
    // 23.3 s.
    double until;
    // Each time is the sum of the busy times before it plus the sound's own delay. On page 4 the
    // flower's turn comes at 17.6 + 2 = 19.6 s, so it is first heard 1.2 s later, at 20.8 s.
    // Changing one object's length shifts every entry after it.
    std::vector<Heard> sounds; // every object sound, in order, with its time
};

void PrintTo(const Cycle& c, std::ostream* os) {
    *os << "page " << c.page;
}

// clang-format off
const Cycle kCycles[] = {
    // Adam (3.2 s), Hawa (2.5 s), khuldi (3 s), mouse deer (5 s), squirrel (3 s),
    // fruit table (2.5 s), Iblis (6.5 s): every sound plays.
    {3, 22.4, {
        {"sfx/Shared/Scene3Adam", 0},       {"sfx/Shared/Scene3Khuldi", 0.1},
        {"sfx/Shared/Scene3Hawa", 3.2},     {"sfx/Shared/Scene3HawaHooo", 3.7},
        {"sfx/Shared/Scene3Khuldi", 5.7},
        {"sfx/Shared/Scene3Lari", 8.7},     {"sfx/Shared/Scene3Lari", 11.7},
        {"sfx/Shared/Cling1", 13.7},        {"sfx/Shared/Scene2Cling", 13.7},
        {"sfx/Shared/Scene3Tupai", 13.7},
        {"sfx/Shared/Nada1", 16.7},         {"sfx/Shared/Nada2", 17.2},
        {"sfx/Shared/Nada3", 17.7},         {"sfx/Shared/Nada4", 18.2},
        {"sfx/Shared/Scene3Iblis", 19.2},
    }},
    // From the bird (6.5 s): calligraphy (3 s), Adam (1.1 s), turtle (2 s), beetle (5 s),
    // squirrel (2 s), flower (3.7 s), and the bird again just before the page turns.
    {4, 23.45, {
        {"sfx/Shared/Scene4Burung", 0},     {"sfx/Shared/Scene3Khuldi", 6.5},
        {"sfx/Shared/Scene4Adam", 9.5},
        {"sfx/Shared/Scene1Toing", 10.6},   {"sfx/Shared/Scene1Toing", 11.6},
        {"sfx/Shared/Scene4Kumbang", 12.6}, {"sfx/Shared/Scene4Kumbang", 15.6},
        {"sfx/Shared/Scene4Tupai", 17.6},
        {"sfx/Shared/Scene4Bunga", 20.8},   {"sfx/Shared/Scene4Bunga", 21.8},
        {"sfx/Shared/Scene2Cling", 22.8},
        {"sfx/Shared/Scene4Burung", 23.3},
    }},
    // Hawa (6 s), crow (2 s), then skull (6.5 s), snake (2 s) and the trees (1.3 s,
    // 2.5 s) before the birds, whose turn comes as the page ends.
    {5, 20.4, {
        {"sfx/Shared/Scene5Hawa", 1},       {"sfx/Shared/Scene5Burung", 6},
        {"sfx/Shared/Scene5Tengkorak", 9},  {"sfx/Shared/Scene5Tengkorak", 10.5},
        {"sfx/Shared/Scene5Tengkorak", 12}, {"sfx/Shared/Scene2Cling", 13},
        {"sfx/Shared/Scene5Ular", 14.5},
        {"sfx/Shared/Scene1Toing", 16.5},   {"sfx/Shared/Scene2Krusak", 17.8},
        {"sfx/Shared/Scene3Lari", 17.8},    {"sfx/Shared/Cling1", 19.3},
    }},
};
// clang-format on

class AutomaticCycle : public ::testing::TestWithParam<Cycle> {};

// Compares the whole list of object sounds, so a missing, extra or swapped sound fails. The two
// taps would add sounds of their own if the page took touches while it plays by itself.
TEST_P(AutomaticCycle, PlaysTheObjectsInTurnWithTheirSounds) {
    const Cycle& c = GetParam();
    // Touches on the picture do nothing meanwhile.
    const auto trace = runPage(c.page, kAutomatic,
                               timeline({{2, tapAt({200, 200})}, {2, tapAt({700, 300})}}, c.until));
    ASSERT_EQ(trace.status, 0);
    std::vector<std::string> heard;
    for (const std::string& name : trace.effects()) {
        // Leaves out the narration, whose names start with "sfx/vid".
        if (name.starts_with("sfx/Shared/")) {
            heard.push_back(name);
        }
    }
    // Stops here when the counts differ, since the loop uses one index for both lists.
    ASSERT_EQ(heard.size(), c.sounds.size());
    for (std::size_t i = 0; i < heard.size(); ++i) {
        // The names are compared in the order of the trace, so sounds due at the same moment, such
        // as the three at 13.7 s on page 3, must be listed in the order in which they are played.
        EXPECT_EQ(heard[i], c.sounds[i].sound) << i;
        // Looks among all plays of that name, because a sound can occur more than once: Scene3Lari
        // is due at both 8.7 s and 11.7 s.
        EXPECT_TRUE(startsNear(trace.effectTimes(c.sounds[i].sound), c.sounds[i].after))
            << c.sounds[i].sound << " at " << c.sounds[i].after;
    }
}

INSTANTIATE_TEST_SUITE_P(PagesThreeToFive, AutomaticCycle, ::testing::ValuesIn(kCycles));

// ---- frantic tapping ----

struct Frantic {
    int page;
    // Only these are checked for place, size and direction. That nothing is still running is
    // checked for the other sprites too.
    std::vector<Picture> resting; // back where they were
};

void PrintTo(const Frantic& c, std::ostream* os) {
    *os << "page " << c.page;
}

// clang-format off
const Frantic kFrantic[] = {
    {3, {{"gfx/SceneRead03/Iblis.png", {208, 440}}, {"gfx/SceneRead03/Kancil.png", {532, 620}},
         {"gfx/SceneRead03/BuahKuldi.png", {558, 454}}, {"gfx/SceneRead03/BuahKuldiGlow.png", {559, 433}},
         {"gfx/SceneRead03/TupaiIdle.png", {782, 561}}, {"gfx/Hawa.png", {714, 380}},
         {"gfx/SceneRead03/BuahApel.png", {158, 144}}, {"gfx/SceneRead03/BuahAnggur.png", {66, 152}}}},
    {4, {{"gfx/SceneRead04/Burung.png", {308, 572}}, {"gfx/SceneRead04/Kumbang.png", {336, 121}},
         {"gfx/SceneRead04/KuraKura.png", {886, 202}}, {"gfx/SceneRead04/Tupai.png", {88, 338}},
         {"gfx/SceneRead04/Bunga.png", {85, 282}}, {"gfx/SceneRead04/LafadzAllah.png", {718, 594}},
         {"gfx/SceneRead04/LafadzAllahGlow.png", {729, 579}}, {"gfx/NabiAdam.png", {687, 245}, 0.5f}}},
    {5, {{"gfx/Hawa.png", {553, 338}}, {"gfx/SceneRead05/Tengkorak.png", {326, 187}},
         {"gfx/SceneRead05/UlarKepala.png", {275, 331}}, {"gfx/SceneRead05/Pohon01.png", {398, 265}},
         {"gfx/SceneRead05/Pohon02.png", {969, 312}}, {"gfx/SceneRead05/Burung01.png", {166, 545}},
         {"gfx/SceneRead05/Burung02.png", {257, 617}}, {"gfx/SceneRead05/Burung03.png", {344, 509}},
         {"gfx/SceneRead05/Burung04.png", {776, 608}}, {"gfx/SceneRead05/Burung05.png", {807, 475}},
         {"gfx/SceneRead05/GagakEkor.png", {857, 188}}}},
};
// clang-format on

class TappingAllOver : public ::testing::TestWithParam<Frantic> {};

// Many objects are started over one another, then everything is given time to end. Runs that
// disturb each other would leave a picture displaced, resized, mirrored or still moving.
TEST_P(TappingAllOver, EveryAnimationRunsOutAndThePageStays) {
    const Frantic& c = GetParam();
    // Taps all over the picture, away from the buttons, a frame apart.
    std::string script;
    // The grid has 13 rows of 15 points, 195 taps or about 3.3 s a round. The second round
    // therefore meets objects that are in the middle of their run as well as some that are ready
    // again.
    for (int round = 0; round < 2; ++round) {
        for (int y = 100; y <= 640; y += 45) {
            for (int x = 120; x <= 1000; x += 60) {
                // 0.017 s is about one frame at 60 frames a second, so the taps arrive one by one.
                script += tapAt({static_cast<float>(x), static_cast<float>(y)}) + "\nwait 0.017\n";
            }
        }
    }
    // Longer than the longest busy time in kBusy, 6.5 s, so even an object started by the last tap
    // has finished before the dump.
    script += "wait 9\ndump\n";
    const auto trace = runPage(c.page, kBySelf, script);
    ASSERT_EQ(trace.status, 0);
    EXPECT_TRUE(trace.errors().empty());
    // Also shows that no tap of the grid hit a button that leaves the page.
    EXPECT_TRUE(trace.replaces().empty());
    const auto dump = trace.dumps().at(0);
    for (const DumpNode& n : dump.ofType("Sprite")) {
        // This picture alone is exempt; its actions may go on after the taps.
        if (n.tex() != "gfx/GlowPreviewScene.png") {
            EXPECT_EQ(n.actions(), 0) << n.tex();
        }
    }
    for (const Picture& p : c.resting) {
        const auto n = dump.sprite(p.tex, p.rest);
        ASSERT_TRUE(n) << p.tex;
        EXPECT_NEAR(n->pos().x, p.rest.x, 0.5) << p.tex;
        EXPECT_NEAR(n->pos().y, p.rest.y, 0.5) << p.tex;
        EXPECT_NEAR(n->scale(), p.scale, 1e-3) << p.tex;
        EXPECT_FALSE((*n->json)["flipX"].asBool()) << p.tex;
    }
    // The picture is not on every page, so its absence is no failure. Where it is found, it must
    // be back at half size.
    if (const auto prophet = dump.sprite("gfx/NabiAdam.png")) {
        EXPECT_FLOAT_EQ(prophet->scale(), 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(PagesThreeToFive, TappingAllOver, ::testing::ValuesIn(kFrantic));

} // namespace
