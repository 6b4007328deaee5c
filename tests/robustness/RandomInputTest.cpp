#include "RobustRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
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
    const char* name;
    std::string route;
};

const Start kStarts[] = {
    {"Splash", ""},
    {"Menu", kToMenu},
    {"Page1Automatic", std::string(kToPages) + "tap 292 80\nwait 1.5\n"},
    {"Page1ByOneself", std::string(kToPages) + "tap 732 80\nwait 1.5\n"},
    {"Page5", std::string(kToPages) + "tap 512 385\nwait 0.2\ntap 732 80\nwait 1.5\n"},
    {"Page9", std::string(kToPages) + "tap 792 225\nwait 0.2\ntap 732 80\nwait 1.5\n"},
    {"Game1", std::string(kToGames) + "tap 128 384\nwait 1.5\n"},
    {"Game2", std::string(kToGames) + "tap 384 384\nwait 1.5\n"},
    {"Game3", std::string(kToGames) + "tap 640 384\nwait 1.5\n"},
    {"Game4", std::string(kToGames) + "tap 896 384\nwait 1.5\n"},
    {"ExitScreen", std::string(kToMenu) + "wait 1\nkey back\nwait 0.5\nkey back\n"},
    {"MoreApps", std::string(kToGames) + "tap 100 110\nwait 1\n"},
};

// Places where the screens have buttons, so that random taps hit them often.
const int kHotSpots[][2] = {
    {400, 310}, {628, 310}, {292, 80},  {732, 80},  {512, 385}, {792, 225}, {970, 714},
    {765, 715}, {915, 715}, {100, 110}, {128, 384}, {384, 384}, {640, 384}, {896, 384},
    {958, 710}, {50, 718},  {65, 80},   {960, 80},  {885, 425}, {232, 260}, {372, 260},
    {901, 206}, {512, 440}, {512, 250}, {50, 100},  {10, 10},
};

const char* const kOddStrings[] = {
    "",
    " ",
    "/sdcard/Download/gambar.png",
    "/data/\xc3\xa9t\xc3\xa9/\xe6\x95\x85\xe4\xba\x8b.ogg",
    "\xf0\x9f\x98\x80\xf0\x9f\x93\x96",
    "\xff\xfe\x80 broken utf-8",
    "../../../../etc/passwd",
    "%s%s%n %d",
    "C:\\Users\\x\\a b\\c.png",
};

class ScriptMaker {
public:
    explicit ScriptMaker(unsigned seed) : rng_(seed) {}

    std::string make(int commands) {
        std::ostringstream out;
        for (int i = 0; i < commands; ++i) {
            command(out);
        }
        return out.str();
    }

private:
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    void point(std::ostringstream& out) {
        if (between(0, 2) > 0) {
            const auto& spot = kHotSpots[between(0, std::size(kHotSpots) - 1)];
            out << spot[0] + between(-8, 8) << ' ' << spot[1] + between(-8, 8);
        } else {
            out << between(-20, 1044) << ' ' << between(-20, 788);
        }
    }

    void wait(std::ostringstream& out) {
        // Mostly short, sometimes up to two seconds, sometimes none at all.
        const int kind = between(0, 9);
        const double s = kind < 2 ? 0 : kind < 8 ? between(1, 30) / 60.0 : between(30, 120) / 60.0;
        out << "wait " << s << '\n';
    }

    void command(std::ostringstream& out) {
        const int kind = between(0, 99);
        if (kind < 40) {
            out << "tap ";
            point(out);
            out << '\n';
        } else if (kind < 50) {
            out << "down ";
            point(out);
            out << "\nmove ";
            point(out);
            out << "\nup ";
            point(out);
            out << '\n';
        } else if (kind < 56) {
            out << "drag ";
            point(out);
            out << ' ';
            point(out);
            out << ' ' << between(0, 30) / 60.0 << '\n';
        } else if (kind < 62) {
            out << "key back\n";
        } else if (kind < 64) {
            out << "background\n";
        } else if (kind < 67) {
            out << "foreground\n";
        } else if (kind < 69) {
            out << "host-pause\n";
        } else if (kind < 72) {
            out << "host-resume\n";
        } else if (kind < 74) {
            out << "host-copied " << kOddStrings[between(0, std::size(kOddStrings) - 1)] << '\n';
        } else {
            wait(out);
        }
    }

    std::mt19937 rng_;
};

// After the random part: back in the foreground, and time for any transition to end.
constexpr const char* kSettle = "foreground\nhost-resume\nwait 3\n";

class RandomInput : public testing::TestWithParam<Start> {};

TEST_P(RandomInput, KeepsEveryHandOverOnTheMapWithoutErrors) {
    const Start& start = GetParam();
    for (int i = 0; i < seedsPerStart(); ++i) {
        const unsigned seed = 1000u * static_cast<unsigned>(&start - kStarts) + 17u * i + 1u;
        const std::string script = start.route + ScriptMaker(seed).make(300) + kSettle;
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
