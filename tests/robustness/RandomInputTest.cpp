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

// After the random part: back in the foreground, and time for any transition to end;
// then the screen must still answer a finger that keeps touching it.
constexpr const char* kSettle = "foreground\nhost-resume\nwait 3\n";
constexpr double kTouchingTail = 35;

class RandomInput : public testing::TestWithParam<Start> {};

TEST_P(RandomInput, KeepsEveryHandOverOnTheMapWithoutErrorsOrFrozenScreens) {
    const Start& start = GetParam();
    for (int i = 0; i < seedsPerStart(); ++i) {
        const unsigned seed = 1000u * start.number + 17u * static_cast<unsigned>(i) + 1u;
        const std::string script = routeOf(start, seed) + randomScript(seed, 300) + kSettle +
                                   touchingScript(seed, kTouchingTail);
        testing_support::ScenarioOptions options;
        options.seed = seed;
        const auto run = testing_support::runScenario(script, options);
        auto faults = faultsOf(run, framesOf(script));
        for (auto& frozen : frozenScreens(run, script)) {
            faults.push_back("frozen: " + frozen);
        }
        std::string all;
        for (const auto& f : faults) {
            all += "  " + f + '\n';
        }
        EXPECT_TRUE(faults.empty()) << "seed " << seed << ":\n" << all << "script:\n" << script;
    }
}

INSTANTIATE_TEST_SUITE_P(FromEveryScreen, RandomInput, testing::ValuesIn(starts()),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace robustness
