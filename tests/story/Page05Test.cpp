// Page 5, Hawa alone on earth: a page without the prophet, Hawa's search, the crow, a
// bird's flight, the skull's star burst, the second tree, and the cycle that leaves the
// birds for last.
#include "PageRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace storytest;

// Writes the tap step as text, with six decimals for each coordinate: {810, 470} becomes "tap
// 810.000000 470.000000".
std::string tapAt(eng::Vec2 p) {
    return "tap " + std::to_string(p.x) + " " + std::to_string(p.y);
}

// The order matters: index n holds bird n + 1, so bird 5 is kBirds[4], and the automatic test
// expects kBirds[0] to move before the others.
constexpr const char* kBirds[] = {"gfx/SceneRead05/Burung01.png", "gfx/SceneRead05/Burung02.png",
                                  "gfx/SceneRead05/Burung03.png", "gfx/SceneRead05/Burung04.png",
                                  "gfx/SceneRead05/Burung05.png"};

TEST(Page5, OpensWithHawaAloneAndHerPartsHidden) {
    const auto trace = runPage(5, kBySelf, timeline({{0.1, "dump"}}));
    ASSERT_EQ(trace.status, 0);
    EXPECT_TRUE(trace.errors().empty());
    EXPECT_EQ(trace.of("analytics").at(0)->json["args"][0].asString(), "SceneRead05");
    EXPECT_EQ(trace.of("music").at(0)->json["name"].asString(), "sfx/Shared/BS5.ogg");

    const Dump d = trace.dumps().at(0);
    // An empty lookup means the sprite does not appear in the dump at all. That differs from
    // Hawa's parts below, which must be present but invisible.
    EXPECT_FALSE(d.sprite("gfx/NabiAdam.png"));
    EXPECT_FALSE(d.sprite("gfx/GlowPreviewScene.png"));
    for (const char* part :
         {"gfx/SceneRead05/HawaTangan.png", "gfx/SceneRead05/HawaBadan.png",
          "gfx/SceneRead05/HawaKepala.png", "gfx/SceneRead05/HawaTelapakTangan.png"}) {
        ASSERT_TRUE(d.sprite(part)) << part;
        EXPECT_FALSE(d.sprite(part)->visible()) << part;
    }
    EXPECT_TRUE(d.sprite("gfx/Hawa.png")->visible());
    for (const char* bird : kBirds) {
        EXPECT_TRUE(d.sprite(bird)->visible()) << bird;
    }
}

// The first dump falls at the moment of the call, 1 s after the touch, and checks the sideways
// step; the second, 1 s later, checks the height. Running on until 7.5 s lets the count of one
// rule out a later repeat as well.
TEST(Page5, HawaStepsOutLooksRoundAndCallsOnce) {
    const auto trace =
        runPage(5, kBySelf, timeline({{1, tapAt({560, 300})}, {2.0, "dump"}, {3.0, "dump"}}, 7.5));
    const auto call = trace.effectTimes("sfx/Shared/Scene5Hawa");
    ASSERT_EQ(call.size(), 1u);
    EXPECT_TRUE(near(call[0], 2));
    const auto dumps = trace.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_NEAR(dumps[0].sprite("gfx/Hawa.png")->pos().x, 583, 0.5);
    EXPECT_NEAR(dumps[1].sprite("gfx/Hawa.png")->pos().y, 328, 0.5);
}

TEST(Page5, TheCrowCawsWithTailBeakAndWingWhileItsUpperBeakStaysStill) {
    const auto trace = runPage(5, kBySelf, timeline({{1, tapAt({800, 150})}, {1.5, "dump"}}, 3.5));
    const Dump d = trace.dumps().at(0);
    EXPECT_NEAR(d.sprite("gfx/SceneRead05/GagakEkor.png")->rotation(), 20, 0.5);
    EXPECT_NEAR(d.sprite("gfx/SceneRead05/GagakParuhBawah.png")->rotation(), -20, 0.5);
    EXPECT_NEAR(d.sprite("gfx/SceneRead05/GagakSayap.png")->rotation(), 15, 0.5);
    const auto upper = d.sprite("gfx/SceneRead05/GagakParuhAtas.png");
    // Zero rotation alone could be a moment in passing; having no actions as well shows that
    // nothing is turning the upper beak.
    EXPECT_EQ(upper->actions(), 0);
    EXPECT_EQ(upper->rotation(), 0);
}

TEST(Page5, ABirdTiltsFliesOffPastTheEdgeAndFadesBackHome) {
    // Bird 5 tilts by 50 degrees and leaves past the right edge.
    const auto trace = runPage(
        5, kBySelf,
        timeline(
            {{1, tapAt({810, 470})}, {1.5, "dump"}, {1.95, "dump"}, {2.6, "dump"}, {4, "dump"}}));
    const auto dumps = trace.dumps();
    ASSERT_EQ(dumps.size(), 4u);
    const char* bird = kBirds[4];
    EXPECT_NEAR(dumps[0].sprite(bird)->rotation(), 50, 0.5);
    EXPECT_GT(dumps[1].sprite(bird)->pos().x, 1024);
    // Still fully opaque beyond x = 1024, so the bird leaves the view by flying and not by fading.
    // At 2.6 s it is already home but at opacity 0, and at 4 s it is partly visible again.
    EXPECT_EQ(dumps[1].sprite(bird)->opacity(), 255);
    const auto home = dumps[2].sprite(bird);
    EXPECT_EQ(home->pos(), (eng::Vec2{807, 475}));
    EXPECT_EQ(home->opacity(), 0);
    EXPECT_NEAR(home->rotation(), 0, 1e-3);
    EXPECT_GT(dumps[3].sprite(bird)->opacity(), 0);
    EXPECT_LT(dumps[3].sprite(bird)->opacity(), 255);
    const auto caw = trace.effectTimes("sfx/Shared/Scene5Gagak");
    ASSERT_EQ(caw.size(), 1u);
    EXPECT_TRUE(near(caw[0], 1.5));
}

// The clacks come 1, 2.5 and 4 s after the touch, and the cling follows 1 s after the last one, at
// 6 s. The dumps at 5.9 s and 6.1 s enclose that moment, so the first must show no particles and
// the second exactly one burst.
TEST(Page5, TheSkullHopsThriceAndBurstsIntoStarsWhereItLies) {
    const auto trace =
        runPage(5, kBySelf, timeline({{1, tapAt({300, 150})}, {5.9, "dump"}, {6.1, "dump"}}, 8));
    const auto dumps = trace.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0].sprite("gfx/SceneRead05/Tengkorak.png")->pos(), (eng::Vec2{626, 187}));
    EXPECT_TRUE(dumps[0].ofType("Particles").empty());
    const auto bursts = dumps[1].ofType("Particles");
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0].pos(), (eng::Vec2{626, 187}));
    EXPECT_EQ(bursts[0].z(), 10);
    const auto clacks = trace.effectTimes("sfx/Shared/Scene5Tengkorak");
    ASSERT_EQ(clacks.size(), 3u);
    EXPECT_TRUE(near(clacks[0], 2));
    EXPECT_TRUE(near(clacks[1], 3.5));
    EXPECT_TRUE(near(clacks[2], 5));
    EXPECT_TRUE(near(trace.effectTimes("sfx/Shared/Scene2Cling").at(0), 6));
}

TEST(Page5, TheSecondTreeRollsAwayShrinksAndGrowsBackHome) {
    const auto trace =
        runPage(5, kBySelf, timeline({{1, tapAt({990, 340})}, {2.75, "dump"}, {3.25, "dump"}}));
    const auto dumps = trace.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    const char* tree = "gfx/SceneRead05/Pohon02.png";
    // At 2.75 s the tree is at the far end and already below 0.6 of its size; by 3.25 s it stands
    // at its home position. The move home therefore has to happen within that half second.
    EXPECT_EQ(dumps[0].sprite(tree)->pos(), (eng::Vec2{676, 211}));
    EXPECT_LT(dumps[0].sprite(tree)->scale(), 0.6f);
    EXPECT_EQ(dumps[1].sprite(tree)->pos(), (eng::Vec2{969, 312}));
    EXPECT_TRUE(near(trace.effectTimes("sfx/Shared/Cling1").at(0), 2.5));
}

TEST(Page5, ReadingAutomaticallyTheBirdsComeLastFromTheFirst) {
    // No taps are sent, as the cycle starts the objects itself. The dump at 20.4 s has to fall
    // while the first bird moves and the other four still wait, so a change in how long the
    // earlier objects play shifts the right moment for it.
    const auto trace = runPage(5, kAutomatic, timeline({{20.4, "dump"}}, 20.45));
    const Dump d = trace.dumps().at(0);
    EXPECT_GT(d.sprite(kBirds[0])->actions(), 0);
    for (int n = 1; n < 5; ++n) {
        EXPECT_EQ(d.sprite(kBirds[n])->actions(), 0) << kBirds[n];
    }
}

} // namespace
