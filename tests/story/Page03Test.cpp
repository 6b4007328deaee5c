// Page 3, the forbidden tree: what shows at the opening, the khuldi fruit shared by two
// objects, Hawa's call, the squirrel's leap and the mouse deer's star burst.
#include "PageRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace storytest;

// Makes the script command for a tap at p, x before y. timeline() pairs it with the second at
// which it happens.
std::string tapAt(eng::Vec2 p) {
    return "tap " + std::to_string(p.x) + " " + std::to_string(p.y);
}

// Reads the mirror flag straight from the node's dumped JSON.
bool flipped(const DumpNode& n) {
    return (*n.json)["flipX"].asBool();
}

// These are points to tap, not sprite positions. The fruit, for instance, is tapped at (580, 440)
// while its picture rests at (558, 454).
constexpr eng::Vec2 kAdam{400, 300};
constexpr eng::Vec2 kHawa{700, 300};
constexpr eng::Vec2 kKhuldi{580, 440};
constexpr eng::Vec2 kMouseDeer{530, 620};
constexpr eng::Vec2 kSquirrel{770, 560};
// Sprites are looked up in a dump by texture path, so these paths serve as their names.
constexpr const char* kFruit = "gfx/SceneRead03/BuahKuldi.png";
constexpr const char* kGlow = "gfx/SceneRead03/BuahKuldiGlow.png";
constexpr const char* kIdleSquirrel = "gfx/SceneRead03/TupaiIdle.png";
constexpr const char* kLeapingSquirrel = "gfx/SceneRead03/TupaiLompat.png";

TEST(Page3, OpensWithTheFiguresWholeAndOnlyTheRestingSquirrelShowing) {
    const auto trace = runPage(3, kBySelf, timeline({{0.1, "dump"}}));
    ASSERT_EQ(trace.status, 0);
    EXPECT_TRUE(trace.errors().empty());
    EXPECT_EQ(trace.of("analytics").at(0)->json["args"][0].asString(), "SceneRead03");
    EXPECT_EQ(trace.of("music").at(0)->json["name"].asString(), "sfx/Shared/BS3.ogg");

    const Dump d = trace.dumps().at(0);
    // The separate body parts must exist from the start but stay invisible while the whole figures
    // stand in their place.
    for (const char* part :
         {"gfx/SceneRead03/HawaTanganKanan.png", "gfx/SceneRead03/HawaKepala.png",
          "gfx/SceneRead03/HawaBadan.png", "gfx/SceneRead03/HawaMulut.png",
          "gfx/SceneRead03/HawaPupilKanan.png", "gfx/SceneRead03/HawaPupilKiri.png",
          "gfx/SceneRead03/NabiAdamBadan.png", "gfx/SceneRead03/NabiAdamMulut.png",
          "gfx/SceneRead03/NabiAdamPupilKanan.png", "gfx/SceneRead03/NabiAdamPupilKiri.png",
          "gfx/SceneRead03/NabiAdamTanganKiri.png"}) {
        ASSERT_TRUE(d.sprite(part)) << part;
        EXPECT_FALSE(d.sprite(part)->visible()) << part;
    }
    EXPECT_FLOAT_EQ(d.sprite("gfx/NabiAdam.png")->scale(), 0.5f);
    EXPECT_EQ(d.sprite("gfx/NabiAdam.png")->pos(), (eng::Vec2{451, 388}));
    EXPECT_TRUE(d.sprite("gfx/Hawa.png")->visible());
    // The squirrels and the glow are hidden by opacity, not by the visible flag, so opacity is
    // what tells which one shows.
    EXPECT_EQ(d.sprite(kIdleSquirrel)->opacity(), 255);
    EXPECT_EQ(d.sprite(kLeapingSquirrel)->opacity(), 0);
    EXPECT_EQ(d.sprite(kGlow)->opacity(), 0);
    EXPECT_EQ(d.sprite(kFruit)->opacity(), 255);
}

TEST(Page3, AdamAndTheFruitShareTheFruitAndBothComeBackToRest) {
    // Adam makes the fruit jump and its glow shine; the fruit's own touch, a second
    // later, runs a second sequence on the same two pictures.
    const auto trace = runPage(
        3, kBySelf,
        timeline(
            {{1, tapAt(kAdam)}, {1.5, "dump"}, {2, tapAt(kKhuldi)}, {2.1, "dump"}, {5.2, "dump"}},
            5.5));
    const auto dumps = trace.dumps();
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0].sprite(kGlow)->opacity(), 255);
    // One action half a second after Adam's tap; the fruit's own tap at 2 s adds a second while
    // the first still runs, giving the two expected in the next dump.
    EXPECT_EQ(dumps[0].sprite(kFruit)->actions(), 1);
    EXPECT_EQ(dumps[1].sprite(kFruit)->actions(), 2);
    EXPECT_EQ(dumps[1].sprite(kGlow)->actions(), 2);
    const auto khuldi = trace.effectTimes("sfx/Shared/Scene3Khuldi");
    ASSERT_EQ(khuldi.size(), 2u);
    // The first sound comes from Adam's tap at 1 s, with a delay of 0.1 s. The second comes from
    // the fruit's own tap and has no delay.
    EXPECT_TRUE(near(khuldi[0], 1.1));
    EXPECT_TRUE(near(khuldi[1], 2));

    const Dump& done = dumps[2];
    for (auto [tex, rest] :
         {std::pair{kFruit, eng::Vec2{558, 454}}, {kGlow, eng::Vec2{559, 433}}}) {
        const auto n = done.sprite(tex);
        // With no action left, the position is final. Two overlapping jumps must not leave the
        // picture shifted from its resting place.
        EXPECT_EQ(n->actions(), 0) << tex;
        EXPECT_NEAR(n->pos().x, rest.x, 0.5) << tex;
        EXPECT_NEAR(n->pos().y, rest.y, 0.5) << tex;
    }
    EXPECT_EQ(done.sprite(kGlow)->opacity(), 0);
    // Both objects are ready again.
    const auto again = runPage(
        3, kBySelf,
        timeline(
            {{1, tapAt(kAdam)}, {2, tapAt(kKhuldi)}, {5.2, tapAt(kAdam)}, {5.3, tapAt(kKhuldi)}}));
    EXPECT_EQ(again.effectTimes("sfx/Shared/Scene3Adam").size(), 2u);
    // Each tap on Adam and each tap on the fruit sounds the khuldi once, so two of each give four.
    // A tap that found its object still busy would leave the count short.
    EXPECT_EQ(again.effectTimes("sfx/Shared/Scene3Khuldi").size(), 4u);
}

TEST(Page3, HawasCallSoundsOnceHalfASecondIn) {
    const auto trace = runPage(3, kBySelf, timeline({{1, tapAt(kHawa)}}, 4));
    const auto hawa = trace.effectTimes("sfx/Shared/Scene3Hawa");
    ASSERT_EQ(hawa.size(), 1u);
    // Hawa's own sound starts with the tap at 1 s; the call follows 0.5 s later and must not
    // repeat in the seconds after.
    EXPECT_TRUE(near(hawa[0], 1));
    const auto call = trace.effectTimes("sfx/Shared/Scene3HawaHooo");
    ASSERT_EQ(call.size(), 1u);
    EXPECT_TRUE(near(call[0], 1.5));
}

TEST(Page3, TheSquirrelLeapsToTheBranchAndBackAndOnlyTheRestingOneStays) {
    // The dumps fall 0.7, 1.6 and 3.1 s after the tap: during the leap out, during the rest on the
    // branch, and after the return.
    const auto trace = runPage(
        3, kBySelf, timeline({{1, tapAt(kSquirrel)}, {1.7, "dump"}, {2.6, "dump"}, {4.1, "dump"}}));
    const auto dumps = trace.dumps();
    ASSERT_EQ(dumps.size(), 3u);
    // In the air towards the branch: only the leaping squirrel shows.
    EXPECT_EQ(dumps[0].sprite(kIdleSquirrel)->opacity(), 0);
    EXPECT_EQ(dumps[0].sprite(kLeapingSquirrel)->opacity(), 255);
    // On the branch, facing back: the resting squirrel, mirrored.
    const auto onBranch = dumps[1].sprite(kIdleSquirrel);
    EXPECT_EQ(onBranch->opacity(), 255);
    // The same resting picture is used at both ends, so it has to be moved to the branch while it
    // is hidden.
    EXPECT_EQ(onBranch->pos(), (eng::Vec2{321, 581}));
    EXPECT_TRUE(flipped(*onBranch));
    EXPECT_EQ(dumps[1].sprite(kLeapingSquirrel)->opacity(), 0);
    // Home again.
    EXPECT_EQ(dumps[2].sprite(kIdleSquirrel)->opacity(), 255);
    EXPECT_EQ(dumps[2].sprite(kLeapingSquirrel)->opacity(), 0);
    // Checked although this picture is hidden now, because a mirror flag stays set until something
    // clears it.
    EXPECT_FALSE(flipped(*dumps[2].sprite(kLeapingSquirrel)));
}

TEST(Page3, TheMouseDeerRunsOutAndBackAndEndsInAStarBurst) {
    const auto trace = runPage(
        3, kBySelf, timeline({{1, tapAt(kMouseDeer)}, {2, "dump"}, {4.5, "dump"}, {6.1, "dump"}}));
    const auto dumps = trace.dumps();
    ASSERT_EQ(dumps.size(), 3u);
    const char* deer = "gfx/SceneRead03/Kancil.png";
    // Out to the right facing right, back facing left.
    EXPECT_NEAR(dumps[0].sprite(deer)->pos().x, 532 + 110, 1);
    EXPECT_FALSE(flipped(*dumps[0].sprite(deer)));
    EXPECT_TRUE(flipped(*dumps[1].sprite(deer)));
    // No burst may appear during the run; it belongs to the end.
    EXPECT_TRUE(dumps[0].ofType("Particles").empty());
    const auto bursts = dumps[2].ofType("Particles");
    ASSERT_EQ(bursts.size(), 1u);
    // The burst sits at the deer's resting place, not at the far end of the run.
    EXPECT_EQ(bursts[0].pos(), (eng::Vec2{532, 620}));
    EXPECT_EQ(bursts[0].z(), 10);
    for (const char* sound : {"sfx/Shared/Cling1", "sfx/Shared/Scene2Cling"}) {
        const auto times = trace.effectTimes(sound);
        ASSERT_EQ(times.size(), 1u) << sound;
        // Both sounds start 5 s after the tap, so the dump at 6.1 s catches the burst just after
        // it begins.
        EXPECT_TRUE(near(times[0], 6)) << sound;
    }
    const auto steps = trace.effectTimes("sfx/Shared/Scene3Lari");
    ASSERT_EQ(steps.size(), 2u);
    // The running sound plays twice, the second time 3 s after the tap. By the dump at 4.5 s the
    // deer is already facing left.
    EXPECT_TRUE(near(steps[1], 4));
}

} // namespace
