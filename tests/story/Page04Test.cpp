// Page 4, repentance and the descent: what shows at the opening, Adam's short pulse
// while his hidden parts bow on, the flower's tumble into a star burst, and the beetle's
// flight.
#include "PageRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace storytest;

// Builds one script step from a point. std::to_string writes floating-point coordinates with six
// decimals, so {600, 300} becomes "tap 600.000000 300.000000". The unnamed namespace keeps the
// helper local to this file.
std::string tapAt(eng::Vec2 p) {
    return "tap " + std::to_string(p.x) + " " + std::to_string(p.y);
}

// Reads the mirror flag straight from the node's JSON, so callers pass a sprite that was found by
// dereferencing the lookup.
bool flipped(const DumpNode& n) {
    return (*n.json)["flipX"].asBool();
}

TEST(Page4, OpensWithAdamsLightFigureAndHisPartsHidden) {
    const auto trace = runPage(4, kBySelf, timeline({{0.1, "dump"}}));
    ASSERT_EQ(trace.status, 0);
    EXPECT_TRUE(trace.errors().empty());
    EXPECT_EQ(trace.of("analytics").at(0)->json["args"][0].asString(), "SceneRead04");
    EXPECT_EQ(trace.of("music").at(0)->json["name"].asString(), "sfx/Shared/BS4.ogg");

    const Dump d = trace.dumps().at(0);
    for (const char* part :
         {"gfx/SceneRead04/NabiAdamBadan.png", "gfx/SceneRead04/NabiAdamKepala.png",
          "gfx/SceneRead04/NabiAdamMulut.png", "gfx/SceneRead04/NabiAdamTanganKiri.png"}) {
        // Stops the test if a part is missing, since the next line dereferences the lookup. A part
        // must exist and be invisible; being absent does not count as hidden.
        ASSERT_TRUE(d.sprite(part)) << part;
        EXPECT_FALSE(d.sprite(part)->visible()) << part;
    }
    const auto prophet = d.sprite("gfx/NabiAdam.png");
    EXPECT_FLOAT_EQ(prophet->scale(), 0.5f);
    EXPECT_EQ(prophet->pos(), (eng::Vec2{687, 245}));
    EXPECT_EQ(d.sprite("gfx/SceneRead04/Kumbang.png")->rect(), (eng::Rect{0, 0, 114, 102}));
}

// One touch starts two animations of different length. At 2.2 s the figure is back at its resting
// scale of 0.5 while the head still has actions, and the touch at 2.3 s sounds again, so being
// ready depends on the pulse and not on the bowing parts.
TEST(Page4, AdamIsReadyAfterHisPulseWhileHisHiddenPartsStillBow) {
    const auto trace = runPage(4, kBySelf,
                               timeline({{1, tapAt({600, 300})},
                                         {1.6, "dump"},
                                         {2.2, "dump"},
                                         {2.3, tapAt({600, 300})},
                                         {6, "dump"}}));
    const auto dumps = trace.dumps();
    ASSERT_EQ(dumps.size(), 3u);
    const char* head = "gfx/SceneRead04/NabiAdamKepala.png";
    // Half way through, the head dips below its place.
    EXPECT_LT(dumps[0].sprite(head)->pos().y, 363);
    EXPECT_GT(dumps[1].sprite(head)->actions(), 0);
    EXPECT_FLOAT_EQ(dumps[1].sprite("gfx/NabiAdam.png")->scale(), 0.5f);
    const auto sound = trace.effectTimes("sfx/Shared/Scene4Adam");
    ASSERT_EQ(sound.size(), 2u);
    EXPECT_TRUE(near(sound[1], 2.3));
    // Two runs overlapping on the hidden parts still leave them in place.
    EXPECT_NEAR(dumps[2].sprite(head)->pos().y, 363, 0.5);
    EXPECT_NEAR(dumps[2].sprite("gfx/SceneRead04/NabiAdamMulut.png")->scale(), 1, 1e-3);
}

// The last two dumps sit on either side of the cling at 4.2 s: at 4.1 s the flower is still low
// and there are no particles, at 4.4 s it is home with one burst. If the tumble changes length,
// these times have to move with it.
TEST(Page4, TheFlowerTumblesOutAtTheBottomAndGrowsBackInAStarBurst) {
    const auto trace =
        runPage(4, kBySelf,
                timeline({{1, tapAt({100, 200})}, {1.3, "dump"}, {4.1, "dump"}, {4.4, "dump"}}));
    const auto dumps = trace.dumps();
    ASSERT_EQ(dumps.size(), 3u);
    const char* flower = "gfx/SceneRead04/Bunga.png";
    EXPECT_NEAR(dumps[0].sprite(flower)->rotation(), 120, 1e-3);
    // Below the bottom edge on the last hop.
    EXPECT_LT(dumps[1].sprite(flower)->pos().y, 118);
    EXPECT_TRUE(dumps[1].ofType("Particles").empty());
    // Home, upright and fading in over the stars.
    const auto back = dumps[2].sprite(flower);
    EXPECT_EQ(back->pos(), (eng::Vec2{85, 282}));
    EXPECT_NEAR(back->rotation(), 0, 1e-3);
    EXPECT_GT(back->opacity(), 0);
    // Together with the lower bound this catches the fade in progress: a flower that jumped
    // straight to 255 would fail, as would one still at 0.
    EXPECT_LT(back->opacity(), 255);
    const auto bursts = dumps[2].ofType("Particles");
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0].pos(), (eng::Vec2{85, 282}));
    EXPECT_EQ(bursts[0].z(), 10);

    const auto bunga = trace.effectTimes("sfx/Shared/Scene4Bunga");
    ASSERT_EQ(bunga.size(), 2u);
    EXPECT_TRUE(near(bunga[0], 2.2));
    EXPECT_TRUE(near(bunga[1], 3.2));
    const auto cling = trace.effectTimes("sfx/Shared/Scene2Cling");
    ASSERT_EQ(cling.size(), 1u);
    EXPECT_TRUE(near(cling[0], 4.2));
}

TEST(Page4, TheBeetleFliesAcrossAndHomeWithItsWingsBeating) {
    const auto trace = runPage(
        4, kBySelf,
        timeline(
            {{1, tapAt({330, 120})}, {1.1, "dump"}, {1.3, "dump"}, {3.5, "dump"}, {4.5, "dump"}},
            6.5));
    const auto dumps = trace.dumps();
    ASSERT_EQ(dumps.size(), 4u);
    const char* beetle = "gfx/SceneRead04/Kumbang.png";
    // The dumps are 0.2 s apart and must land on different frames of the sheet. A new frame time
    // that brought the same frame round again would fail here although the wings still beat.
    EXPECT_NE(dumps[0].sprite(beetle)->rect().x, dumps[1].sprite(beetle)->rect().x);
    // Resting at the far end, then turned round for the way home.
    EXPECT_EQ(dumps[2].sprite(beetle)->pos(), (eng::Vec2{872, 202}));
    EXPECT_FALSE(flipped(*dumps[2].sprite(beetle)));
    EXPECT_TRUE(flipped(*dumps[3].sprite(beetle)));
    const auto buzz = trace.effectTimes("sfx/Shared/Scene4Kumbang");
    // The run lasts until 6.5 s, two seconds past the last dump, so the count also rules out a
    // third buzz in that time.
    ASSERT_EQ(buzz.size(), 2u);
    EXPECT_TRUE(near(buzz[1], 4));
}

} // namespace
