// Page 8 by table: the narration schedule, each object from its touch to its finish,
// overlapping rectangles, the torch's fire, the star burst, the automatic cycle with every
// sound, and frantic tapping.
#include "Pages8And9.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace storytest;

constexpr eng::Color3B kRed{255, 0, 0};
constexpr const char* kFire = "gfx/SceneRead08/Api.png";

// ---- narration ----

TEST(Page8Narration, SpeaksOnItsUnevenScheduleAndTurnsToPageNineAtTheEnd) {
    const char* voices[] = {"sfx/vid08a", "sfx/vid08b", "sfx/vid08c", "sfx/vid08d"};
    // The waits of 5.1 s and 3.9 s put line 3 at 11.6 s.
    const double starts[] = {0.5, 6.5, 11.6, 15.5};
    const double end = 20.5;
    std::vector<std::pair<double, std::string>> steps;
    for (double start : starts) {
        steps.push_back({start + 0.05, "dump"});
    }
    steps.push_back({end + 0.1, "dump"});
    const auto bySelf = runPage(8, kBySelf, timeline(steps, end + 0.5));
    ASSERT_EQ(bySelf.status, 0);
    EXPECT_TRUE(bySelf.errors().empty());
    const auto dumps = bySelf.dumps();
    ASSERT_EQ(dumps.size(), 5u);
    for (std::size_t n = 0; n < 4; ++n) {
        SCOPED_TRACE("line " + std::to_string(n + 1));
        const auto lines = dumps[n].lines();
        ASSERT_EQ(lines.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(lines[i].color() == kRed, i == n);
        }
        const auto times = bySelf.effectTimes(voices[n]);
        ASSERT_EQ(times.size(), 1u);
        EXPECT_TRUE(near(times[0], starts[n])) << times[0];
    }
    // Reading by oneself the page stays, every line black, the voice toggle finished.
    EXPECT_TRUE(bySelf.replaces().empty());
    for (const DumpNode& line : dumps[4].lines()) {
        EXPECT_NE(line.color(), kRed);
    }
    EXPECT_EQ(dumps[4].toggles().at(0).state(), 1);

    const auto automatic = runPage(8, kAutomatic, timeline({}, end + 0.5));
    const auto replaces = automatic.replaces();
    ASSERT_EQ(replaces.size(), 1u);
    EXPECT_EQ(replaces[0]->json["to"].asString(), "SceneRead09");
    EXPECT_EQ(replaces[0]->json["transition"].asString(), "page-turn-forward");
    EXPECT_TRUE(near(replaces[0]->t, end)) << replaces[0]->t;
}

// ---- one object from its touch to its finish ----

// A picture of the page at its resting place.
struct Picture {
    const char* tex;
    eng::Vec2 rest;
    float scale = 1;
    int opacity = 255;
};

struct Busy {
    const char* name;
    eng::Vec2 touch;
    std::vector<const char*> sounds; // at the touch
    double busy;                     // from the touch to the finish
    Picture moved;                   // back in place, still and upright when done
};

void PrintTo(const Busy& c, std::ostream* os) {
    *os << c.name;
}

// clang-format off
const Busy kBusy[] = {
    {"Hawa",    {420, 450}, {"sfx/Shared/Scene6Hawa", "sfx/Shared/Scene8Bayi2"}, 2.0, {"gfx/Hawa.png", {440, 410}}},
    {"Adam",    {700, 400}, {"sfx/Shared/Scene6Adam", "sfx/Shared/Scene8Bayi1"}, 1.1, {"gfx/NabiAdam.png", {679, 446}, 0.5f}},
    {"Torch",   {790, 680}, {"sfx/Shared/Apinyala"},                             2.0, {kFire, {803, 675}, 1, 0}},
    {"Bolster", {420, 160}, {"sfx/Shared/Scene1Tangkap"},                        3.0, {"gfx/SceneRead08/Guling.png", {465, 193}}},
    {"Basin",   { 60, 150}, {"sfx/Shared/Scene8Air"},                            2.6, {"gfx/SceneRead08/Baskom.png", {130, 188}}},
    {"Flowers", {540, 650}, {"sfx/Shared/Scene8Bunga", "sfx/Shared/Scene2Cling"}, 2.0, {"gfx/SceneRead08/Bunga2.png", {573, 509}}},
    {"Snail",   {145, 460}, {"sfx/Shared/Scene3Lari"},                           2.0, {"gfx/SceneRead08/Siput.png", {145, 461}}},
};
// clang-format on

class Page8Object : public ::testing::TestWithParam<Busy> {};

TEST_P(Page8Object, IsLockedWhileItPlaysAndComesBackToRest) {
    const Busy& c = GetParam();
    const double t0 = 1;
    const auto trace = runPage(8, kBySelf,
                               timeline({{t0, tapAt(c.touch)},
                                         {t0 + 0.3, "dump"},
                                         {t0 + c.busy - 0.1, tapAt(c.touch)},
                                         {t0 + c.busy + 0.1, "dump"},
                                         {t0 + c.busy + 0.2, tapAt(c.touch)}}));
    ASSERT_EQ(trace.status, 0);
    EXPECT_TRUE(trace.errors().empty());
    for (const char* sound : c.sounds) {
        // Started at the first touch, not again while busy, again once ready.
        const auto times = trace.effectTimes(sound);
        ASSERT_EQ(times.size(), 2u) << sound;
        EXPECT_TRUE(near(times[0], t0)) << sound;
        EXPECT_TRUE(near(times[1], t0 + c.busy + 0.2)) << sound;
    }

    const auto dumps = trace.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_GT(dumps[0].sprite(c.moved.tex, c.moved.rest)->actions(), 0);
    const auto done = dumps[1].sprite(c.moved.tex, c.moved.rest);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->actions(), 0);
    EXPECT_NEAR(done->pos().x, c.moved.rest.x, 0.5);
    EXPECT_NEAR(done->pos().y, c.moved.rest.y, 0.5);
    EXPECT_NEAR(done->scale(), c.moved.scale, 1e-3);
    EXPECT_NEAR(turnLeft(done->rotation()), 0, 1e-3);
    EXPECT_EQ(done->opacity(), c.moved.opacity);
}

INSTANTIATE_TEST_SUITE_P(Page8, Page8Object, ::testing::ValuesIn(kBusy),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Page8Objects, TheBolsterFallsToTheFloorAndComesBackShrunkAndRegrown) {
    const auto trace = runPage(
        8, kBySelf,
        timeline({{1, tapAt({420, 160})}, {2.1, "dump"}, {3.4, "dump"}, {3.6, "dump"}}, 4.5));
    // It lands at 1 s with the toing, lies there a second, shrinks away and regrows.
    const auto toings = trace.effectTimes("sfx/Shared/Scene1Toing");
    ASSERT_EQ(toings.size(), 1u);
    EXPECT_TRUE(near(toings[0], 2));
    const auto dumps = trace.dumps();
    ASSERT_EQ(dumps.size(), 3u);
    const char* bolster = "gfx/SceneRead08/Guling.png";
    EXPECT_NEAR(dumps[0].sprite(bolster)->pos().x, 264, 0.5);
    EXPECT_NEAR(dumps[0].sprite(bolster)->pos().y, 57, 0.5);
    EXPECT_LT(dumps[1].sprite(bolster)->scale(), 0.5f);
    EXPECT_NEAR(dumps[2].sprite(bolster)->pos().x, 465, 0.5);
    EXPECT_NEAR(dumps[2].sprite(bolster)->pos().y, 193, 0.5);
}

TEST(Page8Objects, TheSnailClimbsAndFallsBackWithAThud) {
    const auto trace =
        runPage(8, kBySelf, timeline({{1, tapAt({145, 460})}, {2.5, "dump"}, {3.1, "dump"}}, 3.5));
    const auto thuds = trace.effectTimes("sfx/Shared/Scene6BunglonJatuh");
    ASSERT_EQ(thuds.size(), 1u);
    EXPECT_TRUE(near(thuds[0], 2.5));
    const auto dumps = trace.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_NEAR(dumps[0].sprite("gfx/SceneRead08/Siput.png")->pos().y, 547, 1);
    EXPECT_NEAR(dumps[1].sprite("gfx/SceneRead08/Siput.png")->pos().y, 461, 0.5);
}

TEST(Page8Objects, TheFlowersBurstIntoStarsAboveThePot) {
    const auto trace = runPage(8, kBySelf, timeline({{1, tapAt({540, 650})}, {1.2, "dump"}}));
    const auto bursts = trace.dumps().at(0).ofType("Particles");
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_NEAR(bursts[0].pos().x, 561, 0.01);
    EXPECT_NEAR(bursts[0].pos().y, 618, 0.01);
    EXPECT_EQ(bursts[0].z(), 10);
}

// ---- the torch's fire ----

struct FireCase {
    const char* name;
    double touch;                                // when the torch is touched
    std::vector<std::pair<double, int>> opacity; // fire opacity at times; -1: between
    double goesOut;                              // when the fire goes out with its puff
};

void PrintTo(const FireCase& c, std::ostream* os) {
    *os << c.name;
}

// clang-format off
const FireCase kFireCases[] = {
    // Shown for the first half second, then it fades; a touch lights it for exactly 2 s.
    {"AfterTheOpeningFade",  1.0, {{0.25, -1}, {0.6, 0}, {1.05, 255}, {2.9, 255}, {3.05, 0}}, 3.0},
    // A touch while the opening fade still runs lights the fire all the same.
    {"DuringTheOpeningFade", 0.2, {{0.3, 255}, {0.7, 255}, {2.1, 255}, {2.25, 0}},            2.2},
};
// clang-format on

class TorchFire : public ::testing::TestWithParam<FireCase> {};

TEST_P(TorchFire, BurnsForTwoSecondsAfterATouch) {
    const FireCase& c = GetParam();
    std::vector<std::pair<double, std::string>> steps;
    for (const auto& [t, opacity] : c.opacity) {
        steps.push_back({t, "dump"});
    }
    steps.push_back({c.touch, tapAt({790, 680})});
    std::stable_sort(steps.begin(), steps.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto trace = runPage(8, kBySelf, timeline(steps));
    const auto dumps = trace.dumps();
    ASSERT_EQ(dumps.size(), c.opacity.size());
    for (std::size_t i = 0; i < dumps.size(); ++i) {
        const int opacity = dumps[i].sprite(kFire)->opacity();
        if (c.opacity[i].second < 0) {
            EXPECT_GT(opacity, 0) << "at " << c.opacity[i].first;
            EXPECT_LT(opacity, 255) << "at " << c.opacity[i].first;
        } else {
            EXPECT_EQ(opacity, c.opacity[i].second) << "at " << c.opacity[i].first;
        }
    }
    const auto puffs = trace.effectTimes("sfx/Shared/Apimati");
    ASSERT_EQ(puffs.size(), 1u);
    EXPECT_TRUE(near(puffs[0], c.goesOut)) << puffs[0];
}

INSTANTIATE_TEST_SUITE_P(Page8, TorchFire, ::testing::ValuesIn(kFireCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Page8Objects, TheFireFlickersThroughItsFrames) {
    // Frames 1, 2, 3, 4, 3, ... at 0.2 s each: frame 4 at 0.6 s, frame 3 at 0.8 s.
    const auto trace =
        runPage(8, kBySelf, timeline({{1, tapAt({790, 680})}, {1.7, "dump"}, {1.9, "dump"}}));
    const auto dumps = trace.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0].sprite(kFire)->rect(), (eng::Rect{80, 93, 80, 93}));
    EXPECT_EQ(dumps[1].sprite(kFire)->rect(), (eng::Rect{0, 93, 80, 93}));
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
    {"AdamOverTorch",   {770, 580}, "sfx/Shared/Scene6Adam", "sfx/Shared/Apinyala"},
    {"AdamOverFlowers", {620, 590}, "sfx/Shared/Scene6Adam", "sfx/Shared/Scene8Bunga"},
};
// clang-format on

class Page8Overlap : public ::testing::TestWithParam<Overlap> {};

TEST_P(Page8Overlap, AdamWinsWhileHeIsReady) {
    const Overlap& c = GetParam();
    // Adam is busy for the 1.1 s of his pulse: the second touch starts the other object,
    // the third (Adam ready again) starts Adam.
    const auto trace =
        runPage(8, kBySelf,
                timeline({{1, tapAt(c.touch)}, {1.5, tapAt(c.touch)}, {2.3, tapAt(c.touch)}}, 3));
    const auto first = trace.effectTimes(c.first);
    const auto second = trace.effectTimes(c.second);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_TRUE(near(first[0], 1));
    EXPECT_TRUE(near(first[1], 2.3));
    ASSERT_EQ(second.size(), 1u);
    EXPECT_TRUE(near(second[0], 1.5));
}

INSTANTIATE_TEST_SUITE_P(Page8, Page8Overlap, ::testing::ValuesIn(kOverlaps),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- the automatic cycle ----

TEST(Page8Automatic, PlaysTheObjectsInTurnWithEverySound) {
    struct Heard {
        const char* sound;
        double at;
    };
    // Hawa (2 s), Adam (1.1 s), torch (2 s), bolster (3 s), basin (2.6 s), flowers (2 s),
    // snail (2 s), then Hawa, Adam, torch and bolster again until the page turns at 20.5 s;
    // the bolster's landing after that is not heard.
    // clang-format off
    const Heard expected[] = {
        {"sfx/Shared/Scene6Hawa", 0},        {"sfx/Shared/Scene8Bayi2", 0},
        {"sfx/Shared/Scene6Adam", 2},        {"sfx/Shared/Scene8Bayi1", 2},
        {"sfx/Shared/Apinyala", 3.1},        {"sfx/Shared/Apimati", 5.1},
        {"sfx/Shared/Scene1Tangkap", 5.1},   {"sfx/Shared/Scene1Toing", 6.1},
        {"sfx/Shared/Scene8Air", 8.1},
        {"sfx/Shared/Scene8Bunga", 10.7},    {"sfx/Shared/Scene2Cling", 10.7},
        {"sfx/Shared/Scene3Lari", 12.7},     {"sfx/Shared/Scene6BunglonJatuh", 14.2},
        {"sfx/Shared/Scene6Hawa", 14.7},     {"sfx/Shared/Scene8Bayi2", 14.7},
        {"sfx/Shared/Scene6Adam", 16.7},     {"sfx/Shared/Scene8Bayi1", 16.7},
        {"sfx/Shared/Apinyala", 17.8},       {"sfx/Shared/Apimati", 19.8},
        {"sfx/Shared/Scene1Tangkap", 19.8},
    };
    // clang-format on
    // Touches on the picture do nothing meanwhile.
    const auto trace =
        runPage(8, kAutomatic,
                timeline({{1, tapAt({145, 460})}, {1, tapAt({60, 150})}, {10.8, "dump"}}, 22));
    ASSERT_EQ(trace.status, 0);
    const auto heard = objectSounds(trace);
    ASSERT_EQ(heard.size(), std::size(expected));
    EXPECT_FALSE(startsNear(trace.effectTimes("sfx/Shared/Scene1Toing"), 20.8));
    for (std::size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i], expected[i].sound) << i;
        EXPECT_TRUE(startsNear(trace.effectTimes(expected[i].sound), expected[i].at))
            << expected[i].sound << " at " << expected[i].at;
    }
    // The flowers' star burst comes in the cycle too.
    EXPECT_EQ(trace.dumps().at(0).ofType("Particles").size(), 1u);
}

// ---- frantic tapping ----

TEST(Page8Frantic, EveryAnimationRunsOutAndEverythingIsBackInPlace) {
    // Taps all over the picture, a frame apart.
    std::string script = "wait 0.6\ndump\n" + tapsAllOver(2);
    script += "wait 6\ndump\n";
    const auto trace = runPage(8, kBySelf, script);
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
        EXPECT_EQ(a.opacity(), b.opacity());
    }
}

} // namespace
