// The touchable objects of pages 1 and 2: what a touch starts, how long the object is
// busy, overlapping rectangles, the fly and the mangoes' star bursts.
#include "PageRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace storytest;

std::string tapAt(eng::Vec2 p) {
    return "tap " + std::to_string(p.x) + " " + std::to_string(p.y);
}

// A picture of the page at its resting place.
struct Picture {
    const char* tex;
    // Goes into the sprite lookup along with the texture, since several mangoes and lotus flowers
    // share one picture file.
    eng::Vec2 rest;
    float scale = 1;
};

// One touchable object with the length of its lock. The moved picture need not lie under the touch
// point: page 1's prophet is touched at {400, 400}, but his arm rests at {426, 368}.
struct Busy {
    const char* name;
    int page;
    eng::Vec2 touch;
    const char* sound; // what the touch sounds like
    double busy;       // from the touch to the finish
    Picture moved;     // back in place when the object is done
};

void PrintTo(const Busy& c, std::ostream* os) {
    *os << c.name;
}

class ObjectBusy : public ::testing::TestWithParam<Busy> {};

// Probes both sides of the lock's end. For Page1Adam, busy for 2.0 s, the taps come at 1, 2.9 and
// 3.2 s and the dumps at 1.3 and 3.1 s. The tap at 2.9 s must be ignored and the one at 3.2 s must
// start the object again.
TEST_P(ObjectBusy, IsLockedWhileItPlaysAndComesBackToRest) {
    const Busy& c = GetParam();
    const double t0 = 1;
    const auto trace = runPage(c.page, kBySelf,
                               timeline({{t0, tapAt(c.touch)},
                                         {t0 + 0.3, "dump"},
                                         {t0 + c.busy - 0.1, tapAt(c.touch)},
                                         {t0 + c.busy + 0.1, "dump"},
                                         {t0 + c.busy + 0.2, tapAt(c.touch)}}));
    ASSERT_EQ(trace.status, 0);
    const auto times = trace.effectTimes(c.sound);
    // Three taps, two sounds. A third sound would mean that the lock opened too early, a single
    // one that it lasted too long.
    ASSERT_EQ(times.size(), 2u) << c.sound;
    EXPECT_TRUE(near(times[0], t0));
    EXPECT_TRUE(near(times[1], t0 + c.busy + 0.2));

    const auto dumps = trace.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    // Taken 0.3 s after the touch, while the animation is still running.
    EXPECT_GT(dumps[0].sprite(c.moved.tex, c.moved.rest)->actions(), 0);
    const auto done = dumps[1].sprite(c.moved.tex, c.moved.rest);
    ASSERT_TRUE(done);
    // Half a point of slack allows for small leftovers of the moves; scale and rotation have to
    // return much more closely.
    EXPECT_NEAR(done->pos().x, c.moved.rest.x, 0.5);
    EXPECT_NEAR(done->pos().y, c.moved.rest.y, 0.5);
    EXPECT_NEAR(done->scale(), c.moved.scale, 1e-3);
    EXPECT_NEAR(done->rotation(), 0, 1e-3);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(PagesOneAndTwo, ObjectBusy, ::testing::Values(
    Busy{"Page1Adam",      1, {400, 400}, "sfx/Shared/Scene1Adam",    2.0, {"gfx/SceneRead01/NabiAdamBahu.png", {426, 368}}},
    Busy{"Page1Orange",    1, {380, 680}, "sfx/Shared/Scene1Scale",   3.0, {"gfx/SceneRead01/BuahJeruk.png", {378, 678}}},
    Busy{"Page1Bird",      1, {600, 470}, "sfx/Shared/Scene1Burung",  3.0, {"gfx/SceneRead01/Burung.png", {602, 472}}},
    Busy{"Page1Frog",      1, {800, 340}, "sfx/Shared/Scene1Tangkap", 5.6, {"gfx/SceneRead01/Kodok.png", {791, 338}}},
    Busy{"Page1Mushrooms", 1, {200, 120}, "sfx/Shared/Scene1Toing",   2.1, {"gfx/SceneRead01/Jamur01.png", {211, 167}}},
    Busy{"Page2Adam",      2, {380, 300}, "sfx/Shared/Scene1Adam",    1.5, {"gfx/SceneRead02/NabiAdamTangan.png", {400, 271}}},
    Busy{"Page2Hawa",      2, {740, 300}, "sfx/Shared/Scene2Hawa",    1.5, {"gfx/Hawa.png", {700, 300}}},
    Busy{"Page2Monkey",    2, {860, 520}, "sfx/Shared/Scene2Monyet",  4.0, {"gfx/SceneRead02/Monyet.png", {880, 591}}},
    Busy{"Page2Mango5",    2, {399, 710}, "sfx/Shared/Scene2Cling",   1.0, {"gfx/SceneRead02/BuahMangga02.png", {400, 711}}},
    Busy{"Page2Lotus6",    2, {196, 134}, "sfx/Shared/Scene2Teratai", 1.6, {"gfx/SceneRead02/TerataiBunga.png", {196, 138}}}),
    [](const auto& p) { return std::string(p.param.name); });
// clang-format on

TEST(PageObjects, TheRaccoonHopsToTwoToings) {
    // Kept out of the table above because the sounds lag behind the touch: the tap is at 1 s, the
    // toings follow 1 s and 2 s later, whereas the table expects a sound at the touch itself.
    const auto trace = runPage(2, kBySelf, timeline({{1, tapAt({90, 500})}}, 5));
    const auto toings = trace.effectTimes("sfx/Shared/Scene1Toing2");
    ASSERT_EQ(toings.size(), 2u);
    EXPECT_TRUE(near(toings[0], 2));
    EXPECT_TRUE(near(toings[1], 3));
}

// A touch point inside two objects' rectangles. The order of the two pictures is the order in
// which the page offers them the touch.
struct Overlap {
    const char* name;
    int page;
    eng::Vec2 touch;
    Picture first;  // wins while it is ready
    Picture second; // starts when the first is busy
};

void PrintTo(const Overlap& c, std::ostream* os) {
    *os << c.name;
}

class OverlappingRectangles : public ::testing::TestWithParam<Overlap> {};

// Both taps hit the same point, 0.1 s apart. The first must start the first object alone; the
// second finds that object busy and has to fall through to the other one instead of being
// swallowed.
TEST_P(OverlappingRectangles, GoByTheTouchTestOrder) {
    const Overlap& c = GetParam();
    const auto trace = runPage(
        c.page, kBySelf,
        timeline({{1, tapAt(c.touch)}, {1.05, "dump"}, {1.1, tapAt(c.touch)}, {1.15, "dump"}}));
    const auto dumps = trace.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_GT(dumps[0].sprite(c.first.tex, c.first.rest)->actions(), 0);
    // Works because none of the second pictures has an idle animation; one that did would show
    // actions before it was touched.
    EXPECT_EQ(dumps[0].sprite(c.second.tex, c.second.rest)->actions(), 0);
    EXPECT_GT(dumps[1].sprite(c.second.tex, c.second.rest)->actions(), 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(PagesOneAndTwo, OverlappingRectangles, ::testing::Values(
    Overlap{"Page1AdamOverMushrooms", 1, {285, 200}, {"gfx/NabiAdam.png", {396, 245}},                  {"gfx/SceneRead01/Jamur01.png", {211, 167}}},
    Overlap{"Page2AdamOverLotus2",    2, {290, 250}, {"gfx/NabiAdam.png", {396, 300}},                  {"gfx/SceneRead02/TerataiBunga.png", {258, 257}}},
    // While the text shows, the two toggles cover the rest of this shared area.
    Overlap{"Page2MonkeyOverMango13", 2, {920, 580}, {"gfx/SceneRead02/Monyet.png", {880, 591}},        {"gfx/SceneRead02/BuahMangga01.png", {919, 609}}},
    Overlap{"Page2RaccoonOverLotus4", 2, {100, 440}, {"gfx/SceneRead02/Rakun.png", {80, 513}},          {"gfx/SceneRead02/TerataiBunga.png", {105, 408}}},
    Overlap{"Page2Mango1OverMango2",  2, {155, 660}, {"gfx/SceneRead02/BuahMangga01.png", {115, 694}},  {"gfx/SceneRead02/BuahMangga02.png", {193, 636}}}),
    [](const auto& p) { return std::string(p.param.name); });
// clang-format on

TEST(PageObjects, TheFlyIsGoneForFiveSecondsAndTheFrogWaitsForIt) {
    // The dumps sit close around each change: 1.3 and 1.55 s around the fly's vanishing at 1.5 s,
    // 6.45 and 6.65 s around its return at 6.5 s. The frog, touched at 1 s, is busy for 5.6 s,
    // until 6.6 s, so the touch at 5 s is too early and the one at 6.8 s counts.
    const auto trace = runPage(1, kBySelf,
                               timeline({{1, tapAt({800, 340})},
                                         {1.3, "dump"},
                                         {1.55, "dump"},
                                         {1.7, "dump"},
                                         {5, tapAt({800, 340})},
                                         {6.45, "dump"},
                                         {6.65, "dump"},
                                         {6.8, tapAt({800, 340})}}));
    const auto dumps = trace.dumps();
    ASSERT_EQ(dumps.size(), 5u);
    const char* fly = "gfx/SceneRead01/Laler.png";
    const char* frog = "gfx/SceneRead01/Kodok.png";
    // The frog snaps (frame 2) and the fly vanishes from 1.5 s to 6.5 s.
    EXPECT_EQ(dumps[0].sprite(frog)->rect().x, 123);
    EXPECT_EQ(dumps[0].sprite(fly)->opacity(), 255);
    EXPECT_EQ(dumps[1].sprite(fly)->opacity(), 0);
    // By 1.7 s the frog is back on its first frame, although it stays locked for almost five more
    // seconds.
    EXPECT_EQ(dumps[2].sprite(frog)->rect().x, 0);
    EXPECT_EQ(dumps[3].sprite(fly)->opacity(), 0);
    EXPECT_EQ(dumps[4].sprite(fly)->opacity(), 255);
    // The frog croaks at 0.6 s; a touch at 5 s does nothing, one after 6.6 s starts it again.
    EXPECT_TRUE(near(trace.effectTimes("sfx/Shared/Scene1Katak").at(0), 1.6));
    const auto catches = trace.effectTimes("sfx/Shared/Scene1Tangkap");
    // Two catches from three touches; the one at 5 s left no sound.
    ASSERT_EQ(catches.size(), 2u);
    EXPECT_TRUE(near(catches[1], 6.8));
}

TEST(PageObjects, EveryMangoBurstsAndTheThirdBurstRemovesItself) {
    // Each point serves both as the tap and as the place where the burst is looked for. Keep the
    // order: the checks below pick mangoes 1, 2 and 3 by index.
    const eng::Vec2 mangoes[] = {{115, 694}, {193, 636}, {278, 693}, {311, 580}, {400, 711},
                                 {447, 591}, {531, 717}, {646, 611}, {676, 717}, {754, 537},
                                 {784, 636}, {870, 722}, {919, 609}};
    std::vector<std::pair<double, std::string>> steps;
    for (const eng::Vec2& m : mangoes) {
        // The taps share one moment, which shows that the mangoes lock separately: a burst on one
        // does not hold up the others.
        steps.push_back({1, tapAt(m)});
    }
    steps.push_back({1.1, "dump"});
    // Mango 1 is busy from 1 s to 2 s, so this tap starts it afresh.
    steps.push_back({2.2, tapAt(mangoes[0])});
    steps.push_back({2.3, "dump"});
    steps.push_back({12, "dump"});
    const auto trace = runPage(2, kBySelf, timeline(steps));
    ASSERT_EQ(trace.status, 0);
    // Thirteen mangoes once each, plus the second tap on mango 1.
    EXPECT_EQ(trace.effectTimes("sfx/Shared/Scene2Cling").size(), 14u);

    const auto dumps = trace.dumps();
    ASSERT_EQ(dumps.size(), 3u);
    // Counts the emitters within 0.01 of a point on both axes; each comparison adds 0 or 1. The z
    // check covers the dump's other emitters as well, whether or not they match the point.
    auto burstsAt = [](const Dump& d, eng::Vec2 p) {
        int n = 0;
        for (const DumpNode& b : d.ofType("Particles")) {
            n += std::abs(b.pos().x - p.x) < 0.01f && std::abs(b.pos().y - p.y) < 0.01f;
            EXPECT_EQ(b.z(), 10);
        }
        return n;
    };
    for (const eng::Vec2& m : mangoes) {
        EXPECT_EQ(burstsAt(dumps[0], m), 1) << m.x << "," << m.y;
    }
    // Each mango is busy for a second only: mango 1 bursts again.
    EXPECT_EQ(burstsAt(dumps[1], mangoes[0]), 2);
    // Spent emitters stay until the page closes, except mango 3's.
    EXPECT_EQ(burstsAt(dumps[2], mangoes[2]), 0);
    // Ten seconds after the last burst both emitters of mango 1 are still in the scene, so
    // emitters add up with repeated touches.
    EXPECT_EQ(burstsAt(dumps[2], mangoes[0]), 2);
    EXPECT_EQ(burstsAt(dumps[2], mangoes[1]), 1);
}

class FranticTapping : public ::testing::TestWithParam<int> {};

// Looks for animations that disturb each other. The grid has 13 rows of 12 points, so two rounds
// make 312 taps in about 5.3 s, and many of them hit objects that are still busy.
TEST_P(FranticTapping, EveryAnimationRunsOutAndThePageStays) {
    const int page = GetParam();
    // Taps all over the picture, away from the buttons, a frame apart.
    std::string script;
    for (int round = 0; round < 2; ++round) {
        // The ranges end at x 780 and y 640, short of the toggles at x 870 and the home button at
        // y 718, and begin right of and above the previous button at {60, 50}. A tap on a button
        // could leave the page or move the panel.
        for (int y = 100; y <= 640; y += 45) {
            for (int x = 120; x <= 800; x += 60) {
                script += tapAt({static_cast<float>(x), static_cast<float>(y)}) + "\nwait 0.017\n";
            }
        }
    }
    // Longer than the longest lock in the table above, the frog's 5.6 s, so even an object started
    // by the last tap has finished.
    script += "wait 8\ndump\n";
    const auto trace = runPage(page, kBySelf, script);
    ASSERT_EQ(trace.status, 0);
    EXPECT_TRUE(trace.errors().empty());
    EXPECT_TRUE(trace.replaces().empty());
    const auto dump = trace.dumps().at(0);
    // Only the idle animations go on.
    const std::vector<std::string> idle = {"gfx/GlowPreviewScene.png", "gfx/SceneRead01/Burung.png",
                                           "gfx/SceneRead01/Laler.png"};
    for (const DumpNode& n : dump.ofType("Sprite")) {
        if (std::find(idle.begin(), idle.end(), n.tex()) == idle.end()) {
            // A sprite outside the idle list that still has actions points to an animation that
            // never ended; a leftover rotation points to one that was cut off or applied twice.
            EXPECT_EQ(n.actions(), 0) << n.tex();
            EXPECT_NEAR(n.rotation(), 0, 1e-3) << n.tex();
        }
    }
    // His scale at rest is 0.5, not 1, so the check catches growth left behind by overlapping
    // touches.
    EXPECT_FLOAT_EQ(dump.sprite("gfx/NabiAdam.png")->scale(), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(PagesOneAndTwo, FranticTapping, ::testing::Values(1, 2));

} // namespace
