/*
 * Feeds short hand-written traces to the two checkers, faultsOf and frozenScreens, and compares
 * what they report with what each trace was written to show. Each trace opens with the same
 * launch, splash to menu, and a case appends its own events as further JSON lines. traceOf turns
 * that text into a run result, so no program is started here. Times in seconds map to the f values
 * at 60 frames a second.
 */
#include "RobustRun.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

// The checks themselves: traces that show each fault the random runs look for.
namespace robustness {
namespace {

ScenarioResult traceOf(const std::string& lines) {
    ScenarioResult run;
    run.exitCode = 0;
    run.trace = testing_support::parseTrace(lines);
    return run;
}

// The second hand-over lasts 1 s, so SceneMenu runs 60 frames after its replace: 564 + 60 = 624.
// The text must end in a newline, because cases append their first event straight after it.
const std::string kLaunch = R"({"f":0,"ev":"replace","to":"SceneSplash","duration":0}
{"f":0,"ev":"running","scene":"SceneSplash"}
{"f":564,"ev":"replace","to":"SceneMenu","duration":1}
{"f":624,"ev":"running","scene":"SceneMenu"}
)";

struct FaultCase {
    const char* name;
    std::string trace;
    // Decides whether an open transition is overdue: 0.25 s from frame 700 is due at 715, so a run
    // ending at 900 shows a fault and one ending at 712 does not.
    int lastFrame;
    const char* fault; // a part of the one fault expected; empty: none
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the struct's
// bytes.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class FaultCheck : public testing::TestWithParam<FaultCase> {};

TEST_P(FaultCheck, FindsTheFault) {
    const FaultCase& c = GetParam();
    const auto faults = faultsOf(traceOf(c.trace), c.lastFrame);
    if (std::string(c.fault).empty()) {
        EXPECT_TRUE(faults.empty()) << faults.front();
    } else {
        // Must stop the test on failure, since faults[0] is read next. A checker that reports one
        // trouble twice fails here too.
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Traces, FaultCheck,
    testing::Values(
        FaultCase{"SoundRun", kLaunch, 700, ""},
        FaultCase{"TwoReplacesInOneFrame",
                  kLaunch + R"({"f":700,"ev":"replace","to":"SceneRead01","duration":1}
{"f":700,"ev":"replace","to":"SceneRead01","duration":1}
{"f":760,"ev":"running","scene":"SceneRead01"})",
                  900, "has not ended"},
        FaultCase{"AHandOverOffTheMap",
                  kLaunch + R"({"f":700,"ev":"replace","to":"SceneResult","duration":1}
{"f":760,"ev":"running","scene":"SceneResult"})",
                  900, "not on the map"},
        FaultCase{"APageSkipped",
                  kLaunch + R"({"f":700,"ev":"replace","to":"SceneRead03","duration":1}
{"f":760,"ev":"running","scene":"SceneRead03"}
{"f":800,"ev":"replace","to":"SceneRead05","duration":1}
{"f":860,"ev":"running","scene":"SceneRead05"})",
                  900, "SceneRead03 -> SceneRead05"},
        FaultCase{"AStuckTransition",
                  kLaunch + R"({"f":700,"ev":"replace","to":"SceneMore","duration":0.25})", 900,
                  "never ran"},
        FaultCase{"ATransitionCutByTheEnd",
                  kLaunch + R"({"f":700,"ev":"replace","to":"SceneMore","duration":0.25})", 712,
                  ""},
        FaultCase{"AnErrorEvent", kLaunch + R"({"f":700,"ev":"error","message":"boom"})", 900,
                  "boom"}),
    [](const auto& param) { return std::string(param.param.name); });

// The frozen-screen check on traces of a menu that answers, or not, 40 s of taps.
struct FrozenCase {
    const char* name;
    std::string trace; // after the launch; the script taps from frame 700 to 3100
    bool frozen;
};

void PrintTo(const FrozenCase& c, std::ostream* os) {
    *os << c.name;
}

class FrozenCheck : public testing::TestWithParam<FrozenCase> {};

TEST_P(FrozenCheck, FindsAScreenThatAnswersNoTouch) {
    const FrozenCase& c = GetParam();
    // The 80 steps of 0.5 s make 40 s, or 2400 frames, which takes the script from frame 700 to
    // 3100. Every eighth step presses back in place of a tap.
    std::string script = "wait 11.6667\n"; // frame 700
    for (int i = 0; i < 80; ++i) {
        script += i % 8 == 7 ? "key back\nwait 0.5\n" : "tap 400 310\nwait 0.5\n";
    }
    const auto frozen = frozenScreens(traceOf(kLaunch + c.trace), script);
    if (c.frozen) {
        ASSERT_EQ(frozen.size(), 1u);
        EXPECT_NE(frozen[0].find("SceneMenu"), std::string::npos) << frozen[0];
    } else {
        EXPECT_TRUE(frozen.empty()) << frozen.front();
    }
}

// Touch sounds at 1300, 1900 and 2500 leave no silence above 600 frames, or 10 s, between the
// first tap and the end. Pause and resume events do not count as answers to a touch. Time in the
// background is not held against the screen: stopping at 800 and starting at 3000 leaves about 100
// tapped frames on either side.
INSTANTIATE_TEST_SUITE_P(
    Traces, FrozenCheck,
    testing::Values(FrozenCase{"NoAnswerAtAll", "", true},
                    FrozenCase{"ATouchSoundEveryTenSeconds",
                               R"({"f":1300,"ev":"effect","op":"play","name":"sfx/touch.ogg","id":4}
{"f":1900,"ev":"effect","op":"play","name":"sfx/touch.ogg","id":5}
{"f":2500,"ev":"effect","op":"play","name":"sfx/touch.ogg","id":6})",
                               false},
                    FrozenCase{"OnlyTheHostsPauseAndResume",
                               R"({"f":1300,"ev":"render","op":"stop"}
{"f":1300,"ev":"music","op":"pause"}
{"f":1300,"ev":"effect","op":"pauseAll"}
{"f":1310,"ev":"render","op":"start"}
{"f":1310,"ev":"music","op":"resume"}
{"f":1310,"ev":"effect","op":"resumeAll"})",
                               true},
                    FrozenCase{"InTheBackgroundMostOfTheTime",
                               R"({"f":800,"ev":"render","op":"stop"}
{"f":3000,"ev":"render","op":"start"})",
                               false},
                    FrozenCase{"TheProgramEndsItself",
                               R"({"f":1000,"ev":"host","op":"exit","args":[]})", false}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace robustness
