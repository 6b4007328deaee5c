// Page 9 by table: the narration schedule and the way to the story end, each object from
// its touch to its finish, the children's overlapping rectangles, the bird's flight, the
// cap over the text panel, the automatic cycle with every sound, and frantic tapping.
#include "Pages8And9.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace storytest;

constexpr eng::Color3B kRed{255, 0, 0};
constexpr const char* kBird = "gfx/SceneRead09/Burung.png";
constexpr const char* kCap = "gfx/SceneRead09/NabiAdamPeci.png";

// ---- narration and the way out ----

TEST(Page9Narration, SpeaksEachLineOnSchedule) {
    const char* voices[] = {"sfx/vid09a", "sfx/vid09b", "sfx/vid09c", "sfx/vid09d"};
    const double starts[] = {0.5, 3.5, 8.5, 13.5};
    std::vector<std::pair<double, std::string>> steps;
    for (double start : starts) {
        steps.push_back({start + 0.05, "dump"});
    }
    steps.push_back({17.6, "dump"});
    const auto trace = runPage(9, kBySelf, timeline(steps, 18));
    ASSERT_EQ(trace.status, 0);
    EXPECT_TRUE(trace.errors().empty());
    const auto dumps = trace.dumps();
    ASSERT_EQ(dumps.size(), 5u);
    for (std::size_t n = 0; n < 4; ++n) {
        SCOPED_TRACE("line " + std::to_string(n + 1));
        const auto lines = dumps[n].lines();
        ASSERT_EQ(lines.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(lines[i].color() == kRed, i == n);
        }
        const auto times = trace.effectTimes(voices[n]);
        ASSERT_EQ(times.size(), 1u);
        EXPECT_TRUE(near(times[0], starts[n])) << times[0];
    }
    // Reading by oneself the last page stays when its narration is over.
    EXPECT_TRUE(trace.replaces().empty());
    EXPECT_EQ(dumps[4].toggles().at(0).state(), 1);
}

struct Leaving {
    const char* name;
    Reading reading;
    std::vector<std::pair<double, std::string>> steps;
    double leavesAt;
    const char* to;
    const char* transition;
};

void PrintTo(const Leaving& c, std::ostream* os) {
    *os << c.name;
}

// clang-format off
const Leaving kLeaving[] = {
    {"NextButtonToTheStoryEnd",    kBySelf,    {{1, tapAt({964, 50})}}, 1.5,  "SceneTamat",  "fade"},
    {"AutomaticEndToTheStoryEnd",  kAutomatic, {},                      17.5, "SceneTamat",  "fade"},
    {"PreviousButtonTurnsBack",    kBySelf,    {{1, tapAt({60, 50})}},  1.5,  "SceneRead08", "page-turn-backward"},
    // The story end comes once, for the button, when the schedule ends inside its press.
    {"NextPressedAsTheScheduleEnds", kAutomatic, {{17.2, tapAt({964, 50})}}, 17.7, "SceneTamat", "fade"},
};
// clang-format on

class Page9Leaving : public ::testing::TestWithParam<Leaving> {};

TEST_P(Page9Leaving, GoesWhereTheBookLeads) {
    const Leaving& c = GetParam();
    const auto trace = runPage(9, c.reading, timeline(c.steps, c.leavesAt + 1.5));
    ASSERT_EQ(trace.status, 0);
    const auto replaces = trace.replaces();
    ASSERT_EQ(replaces.size(), 1u);
    EXPECT_EQ(replaces[0]->json["to"].asString(), c.to);
    EXPECT_EQ(replaces[0]->json["transition"].asString(), c.transition);
    EXPECT_DOUBLE_EQ(replaces[0]->json["duration"].asNumber(), 1.0);
    EXPECT_TRUE(near(replaces[0]->t, c.leavesAt)) << replaces[0]->t;
    const auto running = trace.of("running");
    ASSERT_FALSE(running.empty());
    EXPECT_EQ(running.back()->json["scene"].asString(), c.to);
}

INSTANTIATE_TEST_SUITE_P(Page9, Page9Leaving, ::testing::ValuesIn(kLeaving),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- one object from its touch to its finish ----

// A picture of the page at its resting place.
struct Picture {
    const char* tex;
    eng::Vec2 rest;
    float scale = 1;
};

struct Busy {
    const char* name;
    eng::Vec2 touch;
    const char* sound; // at the touch
    double busy;       // from the touch to the finish
    Picture moved;     // back in place, still and upright when done
};

void PrintTo(const Busy& c, std::ostream* os) {
    *os << c.name;
}

// clang-format off
const Busy kBusy[] = {
    {"Adam",    {400, 300}, "sfx/Shared/Scene9Adam",      1.0, {kCap, {403, 470}}},
    {"Hawa",    {650, 300}, "sfx/Shared/Scene9Hawa",      2.0, {"gfx/Hawa.png", {610, 350}}},
    {"Jar",     {420, 660}, "sfx/Shared/Scene9BendaRak",  2.2, {"gfx/SceneRead09/Vas1.png", {421, 666}}},
    {"Snail",   {527, 700}, "sfx/Shared/Scene1Toing",     2.0, {"gfx/SceneRead09/Vas2Siput.png", {529, 710}}},
    {"Vase",    {630, 660}, "sfx/Shared/Scene9BendaRak",  2.2, {"gfx/SceneRead09/Vas3.png", {617, 672}}},
    {"Rabbit",  {790, 480}, "sfx/Shared/Scene9Kelinci",   1.0, {"gfx/SceneRead09/Kelinci.png", {860, 462}}},
    {"Bird",    {120, 520}, "sfx/Shared/Scene9Beo",       5.0, {kBird, {115, 528}}},
    {"Child1",  { 60, 400}, "sfx/Shared/Scene1Adam",      2.0, {"gfx/SceneRead09/Anak1Cowok.png", {83, 306}}},
    {"Child2",  {190, 400}, "sfx/Shared/Scene9Cew2",      2.0, {"gfx/SceneRead09/Anak2Cewek.png", {184, 283}}},
    {"Child3",  {120, 200}, "sfx/Shared/Scene9AnakKecil", 1.0, {"gfx/SceneRead09/Anak3CowokKepala.png", {122, 236}}},
    {"Child4",  {800, 350}, "sfx/Shared/Scene9Cew1",      2.0, {"gfx/SceneRead09/Anak1Cewek.png", {837, 269}}},
    {"Child5",  {880, 180}, "sfx/Shared/Scene9AnakKecil", 1.0, {"gfx/SceneRead09/Anak3CewekKepala.png", {881, 214}}},
    {"Child6",  {960, 350}, "sfx/Shared/Scene9Cow1",      2.0, {"gfx/SceneRead09/Anak2Cowok.png", {939, 282}}},
};
// clang-format on

class Page9Object : public ::testing::TestWithParam<Busy> {};

TEST_P(Page9Object, IsLockedWhileItPlaysAndComesBackToRest) {
    const Busy& c = GetParam();
    const double t0 = 1;
    const auto trace = runPage(9, kBySelf,
                               timeline({{t0, tapAt(c.touch)},
                                         {t0 + 0.3, "dump"},
                                         {t0 + c.busy - 0.1, tapAt(c.touch)},
                                         {t0 + c.busy + 0.1, "dump"},
                                         {t0 + c.busy + 0.2, tapAt(c.touch)}}));
    ASSERT_EQ(trace.status, 0);
    EXPECT_TRUE(trace.errors().empty());
    // Started at the first touch, not again while busy, again once ready.
    const auto times = trace.effectTimes(c.sound);
    EXPECT_TRUE(startsNear(times, t0));
    EXPECT_FALSE(startsNear(times, t0 + c.busy - 0.1));
    EXPECT_TRUE(startsNear(times, t0 + c.busy + 0.2));

    const auto dumps = trace.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_GT(dumps[0].sprite(c.moved.tex, c.moved.rest)->actions(), 0);
    const auto done = dumps[1].sprite(c.moved.tex, c.moved.rest);
    ASSERT_TRUE(done);
    // The bird's wing beat ends with its finish too.
    EXPECT_EQ(done->actions(), 0);
    EXPECT_NEAR(done->pos().x, c.moved.rest.x, 0.5);
    EXPECT_NEAR(done->pos().y, c.moved.rest.y, 0.5);
    EXPECT_NEAR(done->scale(), c.moved.scale, 1e-3);
    EXPECT_NEAR(turnLeft(done->rotation()), 0, 1e-3);
    EXPECT_FALSE((*done->json)["flipX"].asBool());
}

INSTANTIATE_TEST_SUITE_P(Page9, Page9Object, ::testing::ValuesIn(kBusy),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Page9Objects, TheBirdFliesAcrossTurnsRoundAndFliesBackCalling) {
    const auto trace =
        runPage(9, kBySelf,
                timeline({{1, tapAt({120, 520})}, {2.1, "dump"}, {3.5, "dump"}, {6.1, "dump"}}));
    const auto calls = trace.effectTimes("sfx/Shared/Scene9Beo");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(near(calls[0], 1));
    EXPECT_TRUE(near(calls[1], 4));
    const auto dumps = trace.dumps();
    ASSERT_EQ(dumps.size(), 3u);
    // On the way, beating its wings (frame 1 or 2 of the sheet).
    const auto flying = dumps[0].sprite(kBird);
    EXPECT_GT(flying->pos().x, 115);
    EXPECT_FALSE((*flying->json)["flipX"].asBool());
    // At the right edge of the room, turned round, waiting.
    const auto turned = dumps[1].sprite(kBird);
    EXPECT_NEAR(turned->pos().x, 839, 0.5);
    EXPECT_NEAR(turned->pos().y, 527, 0.5);
    EXPECT_TRUE((*turned->json)["flipX"].asBool());
    EXPECT_GT(turned->actions(), 0);
    // Home again and still, its wings folded (frame 1).
    const auto home = dumps[2].sprite(kBird);
    EXPECT_EQ(home->rect(), (eng::Rect{0, 0, 115, 164}));
    EXPECT_NEAR(home->pos().x, 115, 0.5);
    EXPECT_FALSE((*home->json)["flipX"].asBool());
    EXPECT_EQ(home->actions(), 0);
}

TEST(Page9Objects, TheCapDrawsOverThePanelUnderTheLinesAndStaysHidden) {
    const auto trace = runPage(9, kBySelf, timeline({{1, tapAt({400, 300})}, {1.3, "dump"}}));
    const auto dump = trace.dumps().at(0);
    std::size_t panel = 0;
    std::size_t cap = 0;
    std::size_t firstLine = 0;
    for (std::size_t i = 0; i < dump.nodes.size(); ++i) {
        const DumpNode& n = dump.nodes[i];
        if (n.type() == "Sprite" && n.tex() == "gfx/PanelStory.png") {
            panel = i;
        } else if (n.type() == "Sprite" && n.tex() == kCap) {
            cap = i;
        } else if (n.type() == "Label" && firstLine == 0) {
            firstLine = i;
        }
    }
    EXPECT_LT(panel, cap);
    EXPECT_LT(cap, firstLine);
    // Hidden for good, yet its jump and turn run.
    EXPECT_FALSE(dump.nodes[cap].visible());
    EXPECT_GT(dump.nodes[cap].actions(), 0);
    EXPECT_GT(dump.nodes[cap].pos().y, 470);
}

// ---- overlapping rectangles ----

struct Overlap {
    const char* name;
    eng::Vec2 touch;
    const char* first;  // the sound of the object that wins while it is ready
    const char* second; // the object that starts while the first is busy
};

void PrintTo(const Overlap& c, std::ostream* os) {
    *os << c.name;
}

// clang-format off
const Overlap kOverlaps[] = {
    {"Child1OverChild3", {100, 270},   "sfx/Shared/Scene1Adam",      "sfx/Shared/Scene9AnakKecil"},
    {"Child2OverChild3", {150, 270},   "sfx/Shared/Scene9Cew2",      "sfx/Shared/Scene9AnakKecil"},
    {"Child4OverChild5", {850, 240},   "sfx/Shared/Scene9Cew1",      "sfx/Shared/Scene9AnakKecil"},
    {"Child5OverChild6", {920, 240},   "sfx/Shared/Scene9AnakKecil", "sfx/Shared/Scene9Cow1"},
    {"AdamOverHawa",     {523.5f, 300}, "sfx/Shared/Scene9Adam",     "sfx/Shared/Scene9Hawa"},
};
// clang-format on

class Page9Overlap : public ::testing::TestWithParam<Overlap> {};

TEST_P(Page9Overlap, TheFirstNamedWinsWhileItIsReady) {
    const Overlap& c = GetParam();
    const auto trace =
        runPage(9, kBySelf, timeline({{1, tapAt(c.touch)}, {1.3, tapAt(c.touch)}}, 3.5));
    const auto first = trace.effectTimes(c.first);
    const auto second = trace.effectTimes(c.second);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_TRUE(near(first[0], 1));
    ASSERT_EQ(second.size(), 1u);
    EXPECT_TRUE(near(second[0], 1.3));
}

INSTANTIATE_TEST_SUITE_P(Page9, Page9Overlap, ::testing::ValuesIn(kOverlaps),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- the automatic cycle ----

TEST(Page9Automatic, PlaysTheObjectsInTurnWithEverySoundUntilTheStoryEnd) {
    struct Heard {
        const char* sound;
        double at;
    };
    // Adam (1 s), Hawa (2 s), jar (2.2 s), snail (2 s), vase (2.2 s), rabbit (1 s),
    // bird (5 s), child 1 (2 s); child 2 has just begun when the page leaves at 17.5 s.
    // clang-format off
    const Heard expected[] = {
        {"sfx/Shared/Scene9Adam", 0},        {"sfx/Shared/Scene9Hawa", 1},
        {"sfx/Shared/Scene9BendaRak", 3},    {"sfx/Shared/Scene1Toing", 5.2},
        {"sfx/Shared/Scene9BendaRak", 7.2},  {"sfx/Shared/Scene9Kelinci", 9.4},
        {"sfx/Shared/Scene9Beo", 10.4},      {"sfx/Shared/Scene9Beo", 13.4},
        {"sfx/Shared/Scene1Adam", 15.4},     {"sfx/Shared/Scene9Cew2", 17.4},
    };
    // clang-format on
    // Touches on the picture do nothing meanwhile.
    const auto trace =
        runPage(9, kAutomatic,
                timeline({{2, tapAt({120, 520})}, {2, tapAt({800, 350})}, {12, "dump"}}, 22));
    ASSERT_EQ(trace.status, 0);
    const auto heard = objectSounds(trace);
    ASSERT_EQ(heard.size(), std::size(expected));
    for (std::size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i], expected[i].sound) << i;
        EXPECT_TRUE(startsNear(trace.effectTimes(expected[i].sound), expected[i].at))
            << expected[i].sound << " at " << expected[i].at;
    }
    // The bird is on its way in the cycle, the narration without its voice toggle.
    const auto dump = trace.dumps().at(0);
    EXPECT_GT(dump.sprite(kBird)->pos().x, 115);
    EXPECT_FALSE(dump.toggles().at(0).visible());
    // The cycle ends with the page: nothing more is heard on the story end.
    EXPECT_EQ(trace.effectTimes("sfx/Shared/Scene9AnakKecil").size(), 0u);
    const auto replaces = trace.replaces();
    ASSERT_EQ(replaces.size(), 1u);
    EXPECT_EQ(replaces[0]->json["to"].asString(), "SceneTamat");
}

// ---- frantic tapping ----

TEST(Page9Frantic, EveryAnimationRunsOutAndEverythingIsBackInPlace) {
    std::string script = "wait 0.1\ndump\n" + tapsAllOver(2);
    script += "wait 6\ndump\n";
    const auto trace = runPage(9, kBySelf, script);
    ASSERT_EQ(trace.status, 0);
    EXPECT_TRUE(trace.errors().empty());
    EXPECT_TRUE(trace.replaces().empty());
    const auto dumps = trace.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    const auto before = dumps[0].ofType("Sprite");
    const auto after = dumps[1].ofType("Sprite");
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        const DumpNode& b = before[i];
        const DumpNode& a = after[i];
        SCOPED_TRACE(a.tex());
        if (a.tex() != "gfx/GlowPreviewScene.png") {
            EXPECT_EQ(a.actions(), 0);
            EXPECT_NEAR(turnLeft(a.rotation()), 0, 1e-3);
        }
        EXPECT_NEAR(a.pos().x, b.pos().x, 0.5);
        EXPECT_NEAR(a.pos().y, b.pos().y, 0.5);
        EXPECT_NEAR(a.scale(), b.scale(), 1e-3);
        EXPECT_EQ((*a.json)["flipX"].asBool(), (*b.json)["flipX"].asBool());
    }
}

} // namespace
