// What a page does as it opens: analytics, its music under the music switch, the
// prophet's picture and glows, the hidden figure parts and the idle animations.
#include "PageRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace storytest;

// What one page must show on opening. The screen name doubles as the name of the case in test
// output.
struct Opening {
    int page;
    const char* screen;
    const char* music;
    std::vector<const char*> hiddenParts;
    eng::Vec2 prophet;
};

void PrintTo(const Opening& c, std::ostream* os) {
    *os << c.screen;
}

// Some of these hidden parts are the pictures that move on a touch, such as the arm
// NabiAdamBahu.png on page 1, so they have to exist from the start.
const Opening kOpenings[] = {
    {1,
     "SceneRead01",
     "sfx/Shared/BS1.ogg",
     {"gfx/SceneRead01/NabiAdamBahu.png", "gfx/SceneRead01/NabiAdamBadan.png",
      "gfx/SceneRead01/NabiAdamKepala.png", "gfx/SceneRead01/NabiAdamTangan.png"},
     {396, 245}},
    {2,
     "SceneRead02",
     "sfx/Shared/BS2.ogg",
     {"gfx/SceneRead02/HawaTangan.png", "gfx/SceneRead02/HawaBadan.png",
      "gfx/SceneRead02/HawaKepala.png", "gfx/SceneRead02/HawaMata.png",
      "gfx/SceneRead02/NabiAdamTangan.png", "gfx/SceneRead02/NabiAdamBadan.png",
      "gfx/SceneRead02/NabiAdamKepala.png", "gfx/SceneRead02/NabiAdamMata.png"},
     {396, 300}},
};

class PageOpening : public ::testing::TestWithParam<Opening> {};

TEST_P(PageOpening, ReportsItselfPlaysItsMusicAndHidesTheFigureParts) {
    const Opening& c = GetParam();
    // The dumps lie 2.5 s apart, the span over which the turning of the glows is measured.
    const auto trace = runPage(c.page, kBySelf, timeline({{0.1, "dump"}, {2.6, "dump"}}));
    ASSERT_EQ(trace.status, 0);
    EXPECT_TRUE(trace.errors().empty());

    const auto analytics = trace.of("analytics");
    ASSERT_FALSE(analytics.empty());
    // Index 0 on purpose: the screen report has to be the first analytics event, just as the first
    // music event below has to be the looped play.
    EXPECT_EQ(analytics[0]->json["op"].asString(), "logScreen");
    EXPECT_EQ(analytics[0]->json["args"][0].asString(), c.screen);

    const auto music = trace.of("music");
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(music[0]->json["op"].asString(), "play");
    EXPECT_EQ(music[0]->json["name"].asString(), c.music);
    EXPECT_TRUE(music[0]->json["loop"].asBool());

    const auto dumps = trace.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    const Dump& d = dumps[0];
    for (const char* part : c.hiddenParts) {
        const auto node = d.sprite(part);
        // A hidden part must still be in the dump; a missing node would be a different failure
        // from a visible one.
        ASSERT_TRUE(node) << part;
        EXPECT_FALSE(node->visible()) << part;
    }
    const auto prophet = d.sprite("gfx/NabiAdam.png");
    ASSERT_TRUE(prophet);
    EXPECT_FLOAT_EQ(prophet->scale(), 0.5f);
    EXPECT_EQ(prophet->pos(), c.prophet);
    // The glows behind him turn, the first clockwise once in 10 s, the second back once in 5 s.
    const auto glows = d.ofType("Sprite");
    // Both glows use one texture, so their order in the dump is what tells them apart. The
    // comparison relies on that order being the same in the later dump.
    std::vector<DumpNode> turning;
    for (const DumpNode& n : glows) {
        if (n.tex() == "gfx/GlowPreviewScene.png") {
            turning.push_back(n);
        }
    }
    ASSERT_EQ(turning.size(), 2u);
    std::vector<DumpNode> later;
    for (const DumpNode& n : dumps[1].ofType("Sprite")) {
        if (n.tex() == "gfx/GlowPreviewScene.png") {
            later.push_back(n);
        }
    }
    ASSERT_EQ(later.size(), 2u);
    // One turn in 10 s is 36 degrees a second, so 90 degrees in 2.5 s; the faster glow makes 72 a
    // second, so -180. The 1 degree of slack covers dumps that fall on frame boundaries. The
    // differences come out right as long as the angles are not wrapped at a full or half turn.
    EXPECT_NEAR(later[0].rotation() - turning[0].rotation(), 36 * 2.5, 1);
    EXPECT_NEAR(later[1].rotation() - turning[1].rotation(), -72 * 2.5, 1);
    // Everything of the page lies under the panel, the lines and the buttons.
    const auto panel = d.sprite("gfx/PanelStory.png");
    ASSERT_TRUE(panel);
    const auto menus = d.ofType("Menu");
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].z(), 1);
}

INSTANTIATE_TEST_SUITE_P(PagesOneAndTwo, PageOpening, ::testing::ValuesIn(kOpenings));

// The switch governs music alone: no music event at all may appear, yet the narration, which runs
// as an effect, still starts once.
TEST(PageOpening, StaysQuietWithTheMusicSwitchedOff) {
    const auto trace = runPage(2, kBySelf, timeline({}, 1), {{"MUSIC", false}});
    EXPECT_TRUE(trace.of("music").empty());
    EXPECT_EQ(trace.effectTimes("sfx/vid02a").size(), 1u);
}

TEST(PageOpening, PageOneIdlesWithTheBirdsWingsAndTheFlysHops) {
    // Samples 0.2 s apart land on alternating wing frames: the sheet offset goes 0, 171, 0. The
    // last one, at 0.5 s, also catches the fly at its highest point.
    const auto trace = runPage(1, kBySelf, timeline({{0.1, "dump"}, {0.3, "dump"}, {0.5, "dump"}}));
    const auto dumps = trace.dumps();
    ASSERT_EQ(dumps.size(), 3u);
    const char* bird = "gfx/SceneRead01/Burung.png";
    const char* fly = "gfx/SceneRead01/Laler.png";
    EXPECT_EQ(dumps[0].sprite(bird)->rect().x, 0);
    EXPECT_EQ(dumps[1].sprite(bird)->rect().x, 171);
    EXPECT_EQ(dumps[2].sprite(bird)->rect().x, 0);
    // The fly is at the top of its hop half way through each second.
    EXPECT_NEAR(dumps[2].sprite(fly)->pos().y, 383, 0.5);
}

} // namespace
