// Story pages 6 and 7: the narration schedule, page 6's opening walk, what each object
// does at a touch and how long it is busy, overlapping rectangles, and the automatic
// cycle with every sound of both pages.
#include "PageRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace {

using namespace storytest;

constexpr eng::Color3B kRed{255, 0, 0};

// Returns the command without a line end; FranticTaps, which builds its script by hand, adds its
// own.
std::string tapAt(eng::Vec2 p) {
    return "tap " + std::to_string(p.x) + " " + std::to_string(p.y);
}

// The object sounds in the order of the trace, repeats included. The prefix keeps out the
// narration, whose names start with "sfx/vid".
std::vector<std::string> objectSounds(const StoryTrace& trace) {
    std::vector<std::string> out;
    for (const std::string& name : trace.effects()) {
        if (name.starts_with("sfx/Shared/")) {
            out.push_back(name);
        }
    }
    return out;
}

// Asks whether some play fits the time and ignores the others, so callers who care about extra
// plays must count them separately.
bool heardAt(const StoryTrace& trace, const std::string& sound, double at) {
    const auto times = trace.effectTimes(sound);
    return std::any_of(times.begin(), times.end(), [&](double t) { return near(t, at); });
}

// A rotation of whole turns is no rotation.
double offTurn(float degrees) {
    // The sign is dropped first, so r lies from 0 up to but not including 360. Both 350 and -10
    // come out as 10, and 720 as 0.
    const double r = std::fmod(std::abs(degrees), 360.0);
    return std::min(r, 360.0 - r);
}

// ---- narration ----

struct Schedule {
    // A line's voice and start share an index. The end is the moment at which the last line loses
    // its colour.
    int page;
    std::array<const char*, 4> voices;
    std::array<double, 4> starts;
    double end;
};

void PrintTo(const Schedule& s, std::ostream* os) {
    *os << "page " << s.page;
}

class LinesOnSchedule : public ::testing::TestWithParam<Schedule> {};

// Dumps the page 0.1 s after each of the four starts and once more 0.1 s after the end. Dump n
// thus shows line n, and the fifth shows the page after the narration.
TEST_P(LinesOnSchedule, SpeaksAndColoursEachLineAtItsStart) {
    const Schedule& s = GetParam();
    std::vector<std::pair<double, std::string>> steps;
    for (double start : s.starts) {
        steps.push_back({start + 0.1, "dump"});
    }
    steps.push_back({s.end + 0.1, "dump"});
    const auto trace = runPage(s.page, kBySelf, timeline(steps));
    ASSERT_EQ(trace.status, 0);
    EXPECT_TRUE(trace.errors().empty());
    const auto dumps = trace.dumps();
    ASSERT_EQ(dumps.size(), 5u);
    for (std::size_t n = 0; n < 4; ++n) {
        SCOPED_TRACE("line " + std::to_string(n + 1));
        const auto times = trace.effectTimes(s.voices[n]);
        // Exactly one play for the whole run, which also makes times[0] valid.
        ASSERT_EQ(times.size(), 1u);
        EXPECT_TRUE(near(times[0], s.starts[n])) << times[0];
        const auto lines = dumps[n].lines();
        ASSERT_EQ(lines.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            // Demands that the spoken label is red and that the other three are not, so a line has
            // to give up its colour when the next one starts.
            EXPECT_EQ(lines[i].color() == kRed, i == n) << "label " << i + 1;
        }
    }
    // No later line takes over from the fourth, so losing its colour at the end needs a check of
    // its own.
    EXPECT_NE(dumps[4].lines().at(3).color(), kRed);
    // at() throws on a missing element, so a dump without a toggle fails the test instead of
    // reading past the end.
    EXPECT_EQ(dumps[4].toggles().at(0).state(), 1);
    EXPECT_TRUE(trace.replaces().empty());
}

INSTANTIATE_TEST_SUITE_P(
    PagesSixAndSeven, LinesOnSchedule,
    ::testing::Values(Schedule{6,
                               {"sfx/vid06a", "sfx/vid06b", "sfx/vid06c", "sfx/vid06d"},
                               {0.5, 5.5, 11.5, 16.5},
                               21.5},
                      Schedule{7,
                               {"sfx/vid07a", "sfx/vid07b", "sfx/vid07c", "sfx/vid07d"},
                               {0.5, 4.5, 9.5, 14.5},
                               18.5}));

// ---- page 6's opening walk ----

constexpr const char* kAdamBody = "gfx/SceneRead06/NabiAdamBadan.png";
// Ten sprites share this texture. They are therefore checked as a list, or picked by a point near
// them.
constexpr const char* kTear = "gfx/SceneRead06/AirMataBesar.png";
// Touch points for the figures where they stand after the walk, when Adam's pictures are at x =
// 392 and 372 and Hawa's at 688.
constexpr eng::Vec2 kPage6Adam{400, 400};
constexpr eng::Vec2 kPage6Hawa{650, 300};

struct Walk {
    const char* name;
    // The walk is the same in both modes, but in automatic reading Adam's own animation follows it
    // immediately.
    Reading reading;
};

void PrintTo(const Walk& c, std::ostream* os) {
    *os << c.name;
}

class OpeningWalk : public ::testing::TestWithParam<Walk> {};

// Six dumps follow the walk: 0.1 s shows the start, 3 s the halfway point, 5.4 s full tears and
// the first hearts, 6.1 s the arrival, 6.6 s the tears gone, and 11.2 s the last hearts. The
// checks refer to them by index, so a dump added in between shifts all later ones.
TEST_P(OpeningWalk, BringsTheFiguresTogetherInTearsAndLightsTheHearts) {
    const Walk& c = GetParam();
    const auto trace = runPage(6, c.reading,
                               timeline({{0.1, "dump"},
                                         {3, "dump"},
                                         {5.4, "dump"},
                                         {6.1, "dump"},
                                         {6.6, "dump"},
                                         {11.2, "dump"}}));
    ASSERT_EQ(trace.status, 0);
    EXPECT_TRUE(trace.errors().empty());
    const auto dumps = trace.dumps();
    ASSERT_EQ(dumps.size(), 6u);

    // A figure is made of several pictures that walk together; each has its own start and end.
    struct Figure {
        const char* tex;
        eng::Vec2 start;
        eng::Vec2 end;
    };
    // Each picture covers 300 units, Adam's to the right and Hawa's to the left, so the parts keep
    // their distance to one another.
    const Figure figures[] = {
        {"gfx/NabiAdam.png", {92, 450}, {392, 450}},
        {kAdamBody, {72, 245}, {372, 245}},
        {"gfx/Hawa.png", {988, 450}, {688, 450}},
        {"gfx/SceneRead06/HawaBadan.png", {988, 245}, {688, 245}},
    };
    for (const Figure& f : figures) {
        SCOPED_TRACE(f.tex);
        // By 0.1 s the walk is already under way: 300 units in 6 s make 5 units, which the
        // tolerance of 6 allows for.
        EXPECT_NEAR(dumps[0].sprite(f.tex)->pos().x, f.start.x, 6);
        const auto half = dumps[1].sprite(f.tex)->pos();
        // Half the time has to mean half the way, so the speed is even. For Adam's head that is
        // (92 + 392) / 2 = 242 at 3 s.
        EXPECT_NEAR(half.x, (f.start.x + f.end.x) / 2, 2);
        const auto rest = dumps[3].sprite(f.tex)->pos();
        EXPECT_NEAR(rest.x, f.end.x, 0.5);
        if (!c.reading.autoPlay) {
            // (Automatic reading starts Adam's hop at once.)
            EXPECT_NEAR(rest.y, f.end.y, 0.5);
        }
    }
    // The body is in the scene and moves along, but is hidden at the beginning of the walk.
    EXPECT_FALSE(dumps[0].sprite(kAdamBody)->visible());

    // The tears go along and fade out as the walk ends.
    auto tearOpacities = [](const Dump& d) {
        // Collects one entry for each tear, so comparing the list checks their number along with
        // their opacity.
        std::vector<int> out;
        for (const DumpNode& n : d.ofType("Sprite")) {
            if (n.tex() == kTear) {
                out.push_back(n.opacity());
            }
        }
        return out;
    };
    // The parentheses make ten elements of 255; braces would make a list of the two numbers 10 and
    // 255.
    EXPECT_EQ(tearOpacities(dumps[2]), std::vector<int>(10, 255));
    EXPECT_EQ(tearOpacities(dumps[4]), std::vector<int>(10, 0));
    // The point serves twice, to pick the tear and to give the x it must have reached; its y is
    // not compared. The other tears are checked for opacity only.
    EXPECT_NEAR(dumps[3].sprite(kTear, eng::Vec2{422, 436})->pos().x, 422, 0.5);
    EXPECT_NEAR(dumps[3].sprite(kTear, eng::Vec2{637, 408})->pos().x, 637, 0.5);

    // The hearts: dark until 5 s (or 5.5 s), blinking until 11 s (or 11.5 s).
    auto heart = [](const Dump& d, int n) {
        return d.sprite("gfx/SceneRead06/Love" + std::to_string(n) + ".png")->opacity();
    };
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE("heart " + std::to_string(n));
        // Hearts 2 and 4 run half a second behind the others.
        const bool late = n == 2 || n == 4;
        EXPECT_EQ(heart(dumps[1], n), 0);
        // 5.4 s lies between the two starts, 5 s and 5.5 s, so exactly hearts 1, 3 and 5 must be
        // lit.
        EXPECT_EQ(heart(dumps[2], n) > 0, !late);
        // The mirror image at the other end: 11.2 s lies between 11 s and 11.5 s, so only the late
        // hearts are still lit.
        EXPECT_EQ(heart(dumps[5], n) > 0, late);
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, OpeningWalk,
                         ::testing::Values(Walk{"ByOneself", kBySelf},
                                           Walk{"Automatic", kAutomatic}),
                         [](const auto& p) { return std::string(p.param.name); });

// Touches both figures during the walk and again after it, and the date palm once during it. The
// palm's sound comes 1 s after its touch, hence at 2 s.
TEST(OpeningWalk, TheFiguresWaitForItsEndWhileTheAnimalsReactAtOnce) {
    const auto trace = runPage(6, kBySelf,
                               timeline({{1, tapAt(kPage6Adam)},
                                         {1, tapAt(kPage6Hawa)},
                                         {1, tapAt({100, 250})},
                                         {5.8, tapAt(kPage6Adam)},
                                         {6.2, tapAt(kPage6Adam)},
                                         {6.2, tapAt(kPage6Hawa)}},
                                        7));
    ASSERT_EQ(trace.status, 0);
    EXPECT_TRUE(heardAt(trace, "sfx/Shared/Scene2Krusak", 2));
    const auto adam = trace.effectTimes("sfx/Shared/Scene6Adam");
    // One sound in all: the touches at 1 s and 5.8 s are dropped, not kept until the walk ends. A
    // touch that had been saved up would be heard at 6 s instead of 6.2 s.
    ASSERT_EQ(adam.size(), 1u);
    EXPECT_TRUE(near(adam[0], 6.2));
    const auto hawa = trace.effectTimes("sfx/Shared/Scene6Hawa");
    ASSERT_EQ(hawa.size(), 1u);
    EXPECT_TRUE(near(hawa[0], 6.2));
}

// Looks once in the middle of the walk, when the objects must be still, and once half a second
// after its end at 6 s.
TEST(OpeningWalk, InAutomaticModeNothingAnimatesBeforeItEnds) {
    const auto trace = runPage(6, kAutomatic, timeline({{3, "dump"}, {6.5, "dump"}}));
    const auto dumps = trace.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    for (const char* still :
         {"gfx/SceneRead06/Bunglon.png", "gfx/SceneRead06/PohonKurmaMiring.png",
          "gfx/SceneRead06/KadalPanjat.png", "gfx/SceneRead06/KadalPayung.png"}) {
        EXPECT_EQ(dumps[0].sprite(still)->actions(), 0) << still;
    }
    // During the walk the head has one action, its hop; the wobble would make a second.
    EXPECT_EQ(dumps[0].sprite("gfx/SceneRead06/NabiAdamKepala.png")->actions(), 1);
    // Then Adam starts: his head wobbles on top of its hop.
    EXPECT_GT(dumps[1].sprite("gfx/SceneRead06/NabiAdamKepala.png")->actions(), 0);
    const auto sounds = objectSounds(trace);
    ASSERT_FALSE(sounds.empty());
    // Checks the first object sound of the whole run, so an animal that started during the walk
    // would be noticed by its sound as well.
    EXPECT_EQ(sounds[0], "sfx/Shared/Scene6Adam");
    EXPECT_TRUE(near(trace.effectTimes("sfx/Shared/Scene6Adam").at(0), 6));
}

TEST(OpeningWalk, APageLeftDuringTheWalkStartsNoCycle) {
    // Home at 5 s: the page closes at 5.5 s and is still turning away when the walk ends.
    const auto trace = runPage(6, kAutomatic, timeline({{5, tapAt({50, 718})}}, 7));
    ASSERT_EQ(trace.status, 0);
    EXPECT_TRUE(trace.errors().empty());
    const auto replaces = trace.replaces();
    // One replacement only: the menu is not followed by another scene before the run ends at 7 s.
    ASSERT_EQ(replaces.size(), 1u);
    EXPECT_EQ(replaces[0]->json["to"].asString(), "SceneMenu");
    // The cycle would have started with Adam at 6 s, and the run goes on for a second after that.
    EXPECT_TRUE(trace.effectTimes("sfx/Shared/Scene6Adam").empty());
}

// ---- the objects ----

struct Picture {
    const char* tex;
    eng::Vec2 rest;
    float scale = 1;
};

// One object and one of its sounds. An object with two sounds takes two rows with the same touch,
// as Page6Chameleon and Page6ChameleonFalls do.
struct Busy {
    const char* name;
    int page;
    // Adam and Hawa on page 6 ignore touches until the walk is over at 6 s, so their rows use 6.5.
    // The others can be touched at 1 s.
    double t0; // when the object is touched
    eng::Vec2 touch;
    const char* sound;
    // Must list every play of this sound in one run, because the test compares the counts. The
    // date palm creaks at both 1 s and 3 s.
    std::vector<double> heard; // after the touch
    double busy;               // from the touch to the finish
    Picture moved;             // back in place, and still, when the object is done
};

void PrintTo(const Busy& c, std::ostream* os) {
    *os << c.name;
}

class BusyObject : public ::testing::TestWithParam<Busy> {};

// Touches the object, taps again 0.1 s before its finish and once more 0.2 s after it. For the
// date palm the taps come at 1, 3.9 and 4.2 s, the sounds are due at 2, 4, 5.2 and 7.2 s, and the
// run ends at 7.7 s.
TEST_P(BusyObject, IsLockedWhileItPlaysAndComesBackToRest) {
    const Busy& c = GetParam();
    // Late enough for the second dump, 0.1 s earlier, to show the object at rest before it starts
    // again.
    const double again = c.t0 + c.busy + 0.2;
    const auto trace = runPage(c.page, kBySelf,
                               timeline({{c.t0, tapAt(c.touch)},
                                         {c.t0 + 0.3, "dump"},
                                         {c.t0 + c.busy - 0.1, tapAt(c.touch)},
                                         {c.t0 + c.busy + 0.1, "dump"},
                                         {again, tapAt(c.touch)}},
                                        again + c.busy + 0.5));
    ASSERT_EQ(trace.status, 0);
    EXPECT_TRUE(trace.errors().empty());
    std::vector<double> expected;
    // Only the first and the third tap are given sounds; the one in between must be refused.
    for (double start : {c.t0, again}) {
        for (double after : c.heard) {
            expected.push_back(start + after);
        }
    }
    const auto times = trace.effectTimes(c.sound);
    // A sound from the refused tap would make one entry too many and fail here. The ASSERT also
    // keeps the index below within both lists.
    ASSERT_EQ(times.size(), expected.size()) << c.sound;
    for (std::size_t i = 0; i < times.size(); ++i) {
        // The lists can be matched by index because expected is in rising order: no delay in the
        // table exceeds its busy time, and the next run starts after that.
        EXPECT_TRUE(near(times[i], expected[i])) << times[i] << " for " << expected[i];
    }

    const auto dumps = trace.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    // Makes sure that the touch moved this picture, since one that never stirred would pass all
    // the checks of the second dump.
    EXPECT_GT(dumps[0].sprite(c.moved.tex, c.moved.rest)->actions(), 0);
    const auto done = dumps[1].sprite(c.moved.tex, c.moved.rest);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->actions(), 0);
    EXPECT_NEAR(done->pos().x, c.moved.rest.x, 0.5);
    EXPECT_NEAR(done->pos().y, c.moved.rest.y, 0.5);
    EXPECT_NEAR(done->scale(), c.moved.scale, 1e-3);
    // Whole turns are ignored, so a picture may finish its spin at 360.
    EXPECT_NEAR(offTurn(done->rotation()), 0, 1e-3);
    EXPECT_EQ(done->opacity(), 255);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(PagesSixAndSeven, BusyObject, ::testing::Values(
    Busy{"Page6Adam",       6, 6.5, {400, 400}, "sfx/Shared/Scene6Adam",          {0},    3.0, {"gfx/SceneRead06/NabiAdamBadan.png", {372, 245}}},
    Busy{"Page6Hawa",       6, 6.5, {650, 300}, "sfx/Shared/Scene6Hawa",          {0},    3.0, {"gfx/SceneRead06/HawaBadan.png", {688, 245}}},
    Busy{"Page6Chameleon",  6, 1,   {900, 150}, "sfx/Shared/Scene1Toing",         {0},    3.2, {"gfx/SceneRead06/Bunglon.png", {907, 143}}},
    Busy{"Page6ChameleonFalls", 6, 1, {900, 150}, "sfx/Shared/Scene6BunglonJatuh", {2.2}, 3.2, {"gfx/SceneRead06/Bunglon.png", {907, 143}}},
    Busy{"Page6DatePalm",   6, 1,   {100, 250}, "sfx/Shared/Scene2Krusak",        {1, 3}, 3.0, {"gfx/SceneRead06/PohonKurmaMiring.png", {100, 268}}},
    Busy{"Page6Lizard",     6, 1,   {50, 600},  "sfx/Shared/Scene3Lari",          {0},    2.5, {"gfx/SceneRead06/KadalPanjat.png", {51, 601}}},
    Busy{"Page6LizardStars",6, 1,   {50, 600},  "sfx/Shared/Scene2Cling",         {2},    2.5, {"gfx/SceneRead06/KadalPanjat.png", {51, 601}}},
    Busy{"Page6Salamander", 6, 1,   {60, 100},  "sfx/Shared/Scene6Salamander",    {1},    3.6, {"gfx/SceneRead06/KadalPayung.png", {57, 109}}},
    Busy{"Page7Adam",       7, 1,   {400, 450}, "sfx/Shared/Scene1Adam",          {0},    2.0, {"gfx/SceneRead07/NabiAdamKepala.png", {391, 370}}},
    Busy{"Page7Hawa",       7, 1,   {200, 150}, "sfx/Shared/Scene6Hawa",          {0},    3.0, {"gfx/SceneRead07/HawaTangan.png", {254, 198}}},
    Busy{"Page7Butterfly",  7, 1,   {570, 620}, "sfx/Shared/Scene4Kumbang",       {0},    5.0, {"gfx/SceneRead07/Kupu.png", {569, 627}}},
    Busy{"Page7ButterflyStars", 7, 1, {570, 620}, "sfx/Shared/Scene2Cling",       {4.5},  5.0, {"gfx/SceneRead07/Kupu.png", {569, 627}}},
    Busy{"Page7Giraffe",    7, 1,   {850, 650}, "sfx/Shared/Scene5Tengkorak",     {1},    4.0, {"gfx/SceneRead07/JerapahBadan.png", {854, 538}}},
    Busy{"Page7GiraffeEats",7, 1,   {850, 650}, "sfx/Shared/Scene7JerapahMakan",  {1.5},  4.0, {"gfx/SceneRead07/JerapahKepala.png", {874, 571}}},
    Busy{"Page7Fox",        7, 1,   {960, 480}, "sfx/Shared/Scene1Scale",         {0},    5.5, {"gfx/SceneRead07/Rubah.png", {978, 504}}},
    Busy{"Page7Sheep1",     7, 1,   {600, 330}, "sfx/Shared/Scene7Domba",         {0},    3.5, {"gfx/SceneRead07/Domba01Rambut.png", {673, 373}}},
    Busy{"Page7Sheep1Tuft", 7, 1,   {600, 330}, "sfx/Shared/Scene2Krusak",        {3.5},  3.5, {"gfx/SceneRead07/Domba01Badan.png", {618, 338}}},
    Busy{"Page7Sheep2",     7, 1,   {800, 320}, "sfx/Shared/Scene7Domba",         {0},    2.0, {"gfx/SceneRead07/Domba02Badan.png", {804, 341}}}),
    [](const auto& p) { return std::string(p.param.name); });
// clang-format on

TEST(PageSevenObjects, TheFoxDipsBelowItsPlaceBeforeItClimbsBack) {
    // Up 100 by 2 s, down 300 by 2.5 s: 200 below its place of 504.
    const auto trace =
        runPage(7, kBySelf, timeline({{1, tapAt({960, 480})}, {3, "dump"}, {3.5, "dump"}}));
    const auto dumps = trace.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    const char* fox = "gfx/SceneRead07/Rubah.png";
    // The touch is at 1 s, so the dump at 3 s is 2 s into the run: 504 + 100 = 604. Half a second
    // later the fox is at 604 - 300 = 304.
    EXPECT_NEAR(dumps[0].sprite(fox)->pos().y, 604, 2);
    EXPECT_NEAR(dumps[1].sprite(fox)->pos().y, 304, 2);
}

TEST(PageSixObjects, TheLizardAndTheChameleonStopTheirStepsWhenDone) {
    // Both walk on a frame loop that ends with their finish; the lizard's stars burst
    // where it comes back.
    const auto trace = runPage(
        6, kBySelf,
        timeline({{1, tapAt({50, 600})}, {1, tapAt({900, 150})}, {1.3, "dump"}, {4.5, "dump"}}));
    const auto dumps = trace.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    const char* lizard = "gfx/SceneRead06/KadalPanjat.png";
    const char* chameleon = "gfx/SceneRead06/Bunglon.png";
    // Two actions run side by side, one of them the frame loop, so the later count of 0 shows that
    // the loop has stopped too.
    EXPECT_EQ(dumps[0].sprite(lizard)->actions(), 2);
    EXPECT_EQ(dumps[0].sprite(chameleon)->actions(), 2);
    // By 4.5 s both are done: the lizard after 1 + 2.5 = 3.5 s, the chameleon after 1 + 3.2 = 4.2
    // s.
    EXPECT_EQ(dumps[1].sprite(lizard)->actions(), 0);
    EXPECT_EQ(dumps[1].sprite(chameleon)->actions(), 0);
    const auto bursts = dumps[1].ofType("Particles");
    ASSERT_EQ(bursts.size(), 1u);
    // The extra parentheses are needed because the macro would otherwise split its arguments at
    // the comma inside the braces.
    EXPECT_EQ(bursts[0].pos(), (eng::Vec2{51, 601}));
    EXPECT_EQ(bursts[0].z(), 10);
}

TEST(PageSevenObjects, AdamAndHawaShareAnAreaAndAdamGoesFirst) {
    // Lies in the touch areas of both figures. The second tap comes 0.1 s after the first, while
    // Adam is still busy, and each tap is followed by a dump 0.05 s later.
    const eng::Vec2 shared{320, 300};
    const auto trace = runPage(
        7, kBySelf,
        timeline({{1, tapAt(shared)}, {1.05, "dump"}, {1.1, tapAt(shared)}, {1.15, "dump"}}));
    const auto dumps = trace.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_GT(dumps[0].sprite("gfx/NabiAdam.png")->actions(), 0);
    // The first touch goes to Adam alone; it is not passed on to the figure behind the same point.
    EXPECT_EQ(dumps[0].sprite("gfx/Hawa.png")->actions(), 0);
    EXPECT_GT(dumps[1].sprite("gfx/Hawa.png")->actions(), 0);
    // Two taps, one sound each: the second tap starts Hawa and does not start Adam again.
    EXPECT_EQ(trace.effectTimes("sfx/Shared/Scene1Adam").size(), 1u);
    EXPECT_EQ(trace.effectTimes("sfx/Shared/Scene6Hawa").size(), 1u);
}

// ---- automatic reading ----

struct Heard {
    const char* sound;
    // Counted from the start of the run, not from the object's turn.
    double at;
};

struct Cycle {
    int page;
    // Each time is the sum of the turns before it plus the sound's delay: on page 7 the giraffe
    // starts at 2 + 3 + 5 = 10 s and is heard at 11 s. A sound due after the end must not be
    // listed.
    std::vector<Heard> heard; // every object sound before the page turns
    double end;
    const char* next;
};

void PrintTo(const Cycle& c, std::ostream* os) {
    *os << "page " << c.page;
}

class CycleOnItsOwn : public ::testing::TestWithParam<Cycle> {};

// Needs two runs: one stops before the turn so that all its sounds belong to this page, the other
// goes beyond it to see where the book leads.
TEST_P(CycleOnItsOwn, PlaysEveryObjectWithItsSoundsThenTurnsThePage) {
    const Cycle& c = GetParam();
    // Ends 0.1 s early. The last sounds listed, at 20.2 s on page 6 and 16 s on page 7, are well
    // within the run.
    const auto trace = runPage(c.page, kAutomatic, timeline({}, c.end - 0.1));
    ASSERT_EQ(trace.status, 0);
    EXPECT_TRUE(trace.errors().empty());
    // EXPECT lets the loop go on after a wrong count and name the sound that is missing. Count and
    // times are checked here, but not the order.
    EXPECT_EQ(objectSounds(trace).size(), c.heard.size());
    for (const Heard& h : c.heard) {
        EXPECT_TRUE(heardAt(trace, h.sound, h.at)) << h.sound << " at " << h.at;
    }
    EXPECT_TRUE(trace.replaces().empty());

    const auto turned = runPage(c.page, kAutomatic, timeline({}, c.end + 0.5));
    const auto replaces = turned.replaces();
    // Exactly one turn, which also makes replaces[0] valid for the checks that follow.
    ASSERT_EQ(replaces.size(), 1u);
    EXPECT_EQ(replaces[0]->json["to"].asString(), c.next);
    EXPECT_EQ(replaces[0]->json["transition"].asString(), "page-turn-forward");
    EXPECT_TRUE(near(replaces[0]->t, c.end)) << replaces[0]->t;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(PagesSixAndSeven, CycleOnItsOwn, ::testing::Values(
    // Walk (6 s), Adam (3 s), Hawa (3 s), chameleon (3.2 s), date palm (3 s), lizard (2.5 s),
    // salamander: its sound would come at 21.7 s, after the page has turned.
    Cycle{6, {{"sfx/Shared/Scene6Adam", 6},          {"sfx/Shared/Scene6Hawa", 9},
              {"sfx/Shared/Scene1Toing", 12},        {"sfx/Shared/Scene6BunglonJatuh", 14.2},
              {"sfx/Shared/Scene2Krusak", 16.2},     {"sfx/Shared/Scene2Krusak", 18.2},
              {"sfx/Shared/Scene3Lari", 18.2},       {"sfx/Shared/Scene2Cling", 20.2}},
          21.5, "SceneRead07"},
    // Adam (2 s), Hawa (3 s), butterfly (5 s), giraffe (4 s), fox.
    Cycle{7, {{"sfx/Shared/Scene1Adam", 0},          {"sfx/Shared/Scene6Hawa", 2},
              {"sfx/Shared/Scene4Kumbang", 5},       {"sfx/Shared/Scene2Cling", 9.5},
              {"sfx/Shared/Scene5Tengkorak", 11},    {"sfx/Shared/Scene7JerapahMakan", 11.5},
              {"sfx/Shared/Scene1Scale", 14},        {"sfx/Shared/Scene2Krusak", 16}},
          18.5, "SceneRead08"}));
// clang-format on

// ---- frantic tapping ----

class FranticTaps : public ::testing::TestWithParam<int> {};

TEST_P(FranticTaps, EveryAnimationRunsOutAndThePageStays) {
    const int page = GetParam();
    // Taps all over the picture once page 6's walk is over, away from the buttons, a
    // frame apart.
    const eng::Vec2 buttons[] = {{50, 718}, {60, 50}, {964, 50}, {870, 590}, {970, 590}};
    // Page 6's figures refuse touches until 6 s, and taps before that would leave them out of the
    // test. On page 7 this is merely a pause.
    std::string script = "wait 6.5\n";
    for (int round = 0; round < 2; ++round) {
        // 13 rows of 17 points, 221 a round before the button areas are taken out. The second
        // round reaches objects that are still busy from the first.
        for (int y = 70; y <= 640; y += 45) {
            for (int x = 20; x <= 1000; x += 60) {
                const eng::Vec2 p{static_cast<float>(x), static_cast<float>(y)};
                if (std::none_of(std::begin(buttons), std::end(buttons), [&](eng::Vec2 b) {
                        // A square, not a circle: near the button at {60, 50} the point {80, 115}
                        // is skipped, while {140, 115} is 80 away in x and is tapped.
                        return std::abs(b.x - p.x) < 70 && std::abs(b.y - p.y) < 70;
                    })) {
                    script += tapAt(p) + "\nwait 0.017\n";
                }
            }
        }
    }
    // Longer than the longest busy time listed for these pages, the fox's 5.5 s, so even the last
    // object touched has finished.
    script += "wait 8\ndump\n";
    const auto trace = runPage(page, kBySelf, script);
    ASSERT_EQ(trace.status, 0);
    EXPECT_TRUE(trace.errors().empty());
    EXPECT_TRUE(trace.replaces().empty());
    const auto dump = trace.dumps().at(0);
    for (const DumpNode& n : dump.ofType("Sprite")) {
        if (n.tex() != "gfx/GlowPreviewScene.png") {
            EXPECT_EQ(n.actions(), 0) << n.tex();
            // Asked of every picture here, not just of chosen ones, so a part left tilted by
            // overlapping runs is found without being listed.
            EXPECT_NEAR(offTurn(n.rotation()), 0, 1e-3) << n.tex();
        }
    }
    // Both pages show the prophet at half size, and repeated touches must not leave him scaled.
    EXPECT_FLOAT_EQ(dump.sprite("gfx/NabiAdam.png")->scale(), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(PagesSixAndSeven, FranticTaps, ::testing::Values(6, 7));

} // namespace
