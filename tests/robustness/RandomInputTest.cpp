#include "RobustRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>

// Frantic random input from fixed seeds, started from each screen by a known route.
namespace robustness {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Seeds per start; PB_ROBUST_SEEDS overrides (a sanitizer build runs fewer).
int seedsPerStart() {
    if (const char* env = std::getenv("PB_ROBUST_SEEDS")) {
        return std::max(1, std::atoi(env));
    }
    return kSanitized ? 2 : 10;
}

constexpr const char* kToMenu = "wait 11\n";
constexpr const char* kToPages = "wait 11\nwait 1\ntap 400 310\nwait 1.5\n";
constexpr const char* kToGames = "wait 11\nwait 1\ntap 628 310\nwait 1.5\n";

struct Start {
    unsigned number; // the base of its seeds
    const char* name;
    std::string route;
};

const Start kStarts[] = {
    {1, "Splash", ""},
    {2, "Menu", kToMenu},
    {3, "Page1Automatic", std::string(kToPages) + "tap 292 80\nwait 1.5\n"},
    {4, "Page1ByOneself", std::string(kToPages) + "tap 732 80\nwait 1.5\n"},
    {5, "Page5", std::string(kToPages) + "tap 512 385\nwait 0.2\ntap 732 80\nwait 1.5\n"},
    {6, "Page9", std::string(kToPages) + "tap 792 225\nwait 0.2\ntap 732 80\nwait 1.5\n"},
    {7, "Game1", std::string(kToGames) + "tap 128 384\nwait 1.5\n"},
    {8, "Game2", std::string(kToGames) + "tap 384 384\nwait 1.5\n"},
    {9, "Game3", std::string(kToGames) + "tap 640 384\nwait 1.5\n"},
    {10, "Game4", std::string(kToGames) + "tap 896 384\nwait 1.5\n"},
    {11, "ExitScreen", std::string(kToMenu) + "wait 1\nkey back\nwait 0.5\nkey back\n"},
    {12, "MoreApps", std::string(kToGames) + "tap 100 110\nwait 1\n"},
};

// After the random part: back in the foreground, and time for any transition to end.
constexpr const char* kSettle = "foreground\nhost-resume\nwait 3\n";

class RandomInput : public testing::TestWithParam<Start> {};

TEST_P(RandomInput, KeepsEveryHandOverOnTheMapWithoutErrors) {
    const Start& start = GetParam();
    for (int i = 0; i < seedsPerStart(); ++i) {
        const unsigned seed = 1000u * start.number + 17u * static_cast<unsigned>(i) + 1u;
        const std::string script = start.route + randomScript(seed, 300) + kSettle;
        testing_support::ScenarioOptions options;
        options.seed = seed;
        const auto run = testing_support::runScenario(script, options);
        const auto faults = faultsOf(run, framesOf(script));
        std::string all;
        for (const auto& f : faults) {
            all += "  " + f + '\n';
        }
        EXPECT_TRUE(faults.empty()) << "seed " << seed << ":\n" << all << "script:\n" << script;
    }
}

INSTANTIATE_TEST_SUITE_P(FromEveryScreen, RandomInput, testing::ValuesIn(kStarts),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace robustness
