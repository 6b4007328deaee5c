/*
 * Runs the goodbye screen with timed input scripts and reads the recorded trace and node dumps to
 * check that it asks the host to exit once, two seconds in, whatever keys or taps come before. One
 * test measures the voice file against the screen's own exit constant. The last one goes in
 * through the menu's exit dialog and checks the same delay from the hand-over.
 */
#include "ScreenScenario.h"

#include "engine/services/OggInfo.h"
#include "scenes/SceneBye.h"
#include "scenes/SceneMenu.h"

#include <gtest/gtest.h>

#include <string>

using namespace scene_tests;

namespace {

struct ExitCase {
    const char* name;
    const char* script;
};

void PrintTo(const ExitCase& c, std::ostream* os) {
    *os << c.name;
}

class ExitScreen : public testing::TestWithParam<ExitCase> {};

TEST_P(ExitScreen, ClosesTheAppTwoSecondsAfterOpening) {
    const ScreenRun run = runFrom(&SceneBye::scene, GetParam().script);
    ASSERT_EQ(run.status, 0);
    const auto exits = run.trace.all("host", "op", "exit");
    // Stops the test here on any other count, because the next line indexes the first exit. In the
    // back-key case it also shows that a second press asks for no second exit.
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_NEAR(exits[0]["t"].asNumber(), 2.0, 0.05);
    EXPECT_EQ(run.effectTimes("sfx/tamat_bye"), std::vector<double>{0.0});
    EXPECT_FALSE(run.times("music", "op", "stop").empty());
    EXPECT_TRUE(run.replacedTo().empty());
    EXPECT_TRUE(run.effectTimes("sfx/touch").empty());
    EXPECT_TRUE(run.trace.all("analytics").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExitScreen,
    testing::Values(ExitCase{"left alone", "wait 3"},
                    ExitCase{"with the back key", "wait 0.5\nkey back\nwait 0.5\nkey back\nwait 3"},
                    ExitCase{"with taps", "wait 0.5\ntap 512 384\ntap 10 10\nwait 3"}));

// The goodbye is heard whole: the generated voice ends a little (about 0.2 s) before the
// screen closes the app, as the asset pack's own check asks of the voice.
TEST(ExitScreen, TheGoodbyeEndsBeforeTheAppCloses) {
    const double seconds =
        eng::oggDurationSeconds(std::string(PB_ASSET_DIR) + "/sfx/tamat_bye.ogg");
    // An empty or cut-off voice would pass the upper limit below, so a lower limit comes first.
    ASSERT_GT(seconds, 0.5);
    EXPECT_LE(seconds, SceneBye::kTimeToExit - 0.15);
}

TEST(ExitScreen, TheMascotGrowsWithItsEyes) {
    const ScreenRun run = runFrom(&SceneBye::scene, "dump\nwait 1.5\ndump");
    EXPECT_DOUBLE_EQ(scaleOf(nodeShowing(run.dump(0), "gfx/LuloChara.png")), 0);
    EXPECT_NEAR(scaleOf(nodeShowing(run.dump(1), "gfx/LuloChara.png")), 1, 1e-3);
    const Json eyes = nodeShowing(run.dump(1), "gfx/LuloMata.png");
    EXPECT_DOUBLE_EQ(posX(eyes), 160);
    EXPECT_DOUBLE_EQ(posY(eyes), 230);
    EXPECT_DOUBLE_EQ(eyes["rect"][2].asNumber(), 98);
    EXPECT_DOUBLE_EQ(eyes["rect"][3].asNumber(), 73);
}

TEST(ExitScreen, IsReachedFromTheMenusExitDialog) {
    const ScreenRun run =
        runFrom(&SceneMenu::scene, "wait 1\nkey back\nwait 1.6\ntap 125 715\nwait 3");
    ASSERT_EQ(run.replacedTo(), std::vector<std::string>{"SceneBye"});
    // The delay counts from the hand-over, so the menu's own steps before it stay out of the two
    // seconds.
    const double left = run.times("replace")[0];
    ASSERT_EQ(run.trace.all("host", "op", "exit").size(), 1u);
    EXPECT_NEAR(run.times("host", "op", "exit")[0] - left, 2.0, 0.05);
}

} // namespace
