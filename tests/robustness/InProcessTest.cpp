/*
 * Starts a single screen inside the test process, drives it with random input and checks the
 * resulting trace for faults. Each case pairs a screen's factory with an optional step that sets
 * globals for it. The status and trace from runFrom are repacked as a ScenarioResult, so that
 * faultsOf can judge them like a run of the whole program.
 */
#include "RobustRun.h"
#include "ScreenScenario.h"
#include "games/SceneResult.h"
#include "scenes/SceneSetting.h"
#include "shared/GlobalVar.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// Screens that random input from the start rarely reaches (the parents' page lies behind
// the gate's question, the result behind a won game), started directly.
namespace robustness {
namespace {

struct DirectStart {
    const char* name;
    // The name as traces spell it; faultsOf gets it as the screen the run begins on.
    const char* screen;
    scene_tests::ScreenFactory factory;
    std::function<void()> prepare;
};

void PrintTo(const DirectStart& s, std::ostream* os) {
    *os << s.name;
}

// In this process the host entry points are not wired: their errors are expected.
const DirectStart kDirect[] = {
    {"ParentsPage", "SceneSetting", &SceneSetting::scene, {}},
    {"ResultOfTheSecondGame", "SceneResult", &SceneResult::scene,
     [] {
         GlobalVar::resultsGame = 2;
         GlobalVar::resultsStar = 3;
     }},
    {"ResultOfTheFourthGame", "SceneResult", &SceneResult::scene,
     [] {
         GlobalVar::resultsGame = 4;
         GlobalVar::resultsType = 1;
         GlobalVar::resultsScore = 870;
         GlobalVar::resultsStar = 5;
     }},
};

class RandomInputFromScreen : public testing::TestWithParam<DirectStart> {};

TEST_P(RandomInputFromScreen, KeepsEveryHandOverOnTheMapWithoutErrors) {
    const DirectStart& start = GetParam();
    for (unsigned i = 0; i < 4; ++i) {
        const unsigned seed = 7001u + 31u * i;
        // Random input may end in the background or in the middle of a transition, so the tail
        // brings the program back and waits 3 s, or 180 frames.
        const std::string script = randomScript(seed, 200) + "foreground\nhost-resume\nwait 3\n";
        scene_tests::RunSettings settings;
        settings.seed = seed;
        settings.prepare = start.prepare;
        const auto screenRun = scene_tests::runFrom(start.factory, script, settings);
        ScenarioResult run;
        run.exitCode = screenRun.status;
        run.trace = screenRun.trace;
        const auto faults = faultsOf(run, framesOf(script), {"the program has no"}, start.screen);
        std::string all;
        for (const auto& f : faults) {
            all += "  " + f + '\n';
        }
        // A non-fatal check, so all four seeds (7001, 7032, 7063 and 7094) run even when one of
        // them fails.
        EXPECT_TRUE(faults.empty()) << "seed " << seed << ":\n" << all << "script:\n" << script;
    }
}

INSTANTIATE_TEST_SUITE_P(Direct, RandomInputFromScreen, testing::ValuesIn(kDirect),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace robustness
