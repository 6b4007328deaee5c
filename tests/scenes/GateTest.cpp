/*
 * Plays the parents' gate with tap and key scripts and checks its answers, undo, input locks and
 * exits in the trace and the node dumps. The three numbers asked for depend on the random seed, so
 * a test that needs them first runs the gate only to read them from a dump, then runs it again
 * with the same seed and taps answers built from them. Small helpers turn numbers into taps, and
 * dumps into slot counts and scales. Expected times are sums of the waits in the scripts.
 */
#include "ScreenScenario.h"

#include "scenes/ScenePersetujuan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace scene_tests;

namespace {

// Choices 1 to 5 stand at x 232, 372, 512, 652, 792 (y 260); undo at (885, 425), open at
// (512, 250), close at (970, 714). The opening is over after 2 s.
const double kChoiceX[] = {232, 372, 512, 652, 792};
constexpr const char* kOpened = "wait 2\n";

// The seed picks the three numbers, so a run that taps answers must get the seed its challenge was
// read with. Tests that don't depend on the numbers use the default 1.
ScreenRun runGate(const std::string& script, std::uint32_t seed = 1) {
    RunSettings settings;
    settings.seed = seed;
    return runFrom(&ScenePersetujuan::scene, script, settings);
}

// Searching backwards from position 0 can match only at the very start, so the rest of the string
// is not scanned.
bool startsWith(const std::string& s, const std::string& prefix) {
    return s.rfind(prefix, 0) == 0;
}

// The numbers the three text pictures show, left to right.
std::vector<int> challengeShown(const Json::Array& nodes) {
    const std::string prefix = "gfx/PersetujuanTeks";
    std::vector<int> out;
    for (const Json& node : nodes) {
        const std::string tex = node["tex"].asString();
        if (startsWith(tex, prefix)) {
            // stoi reads the leading digits and ignores what follows them: a rest of "4.png" gives
            // 4. A name with no digit after the prefix would throw.
            out.push_back(std::stoi(tex.substr(prefix.size())));
        }
    }
    return out;
}

// Costs a whole run of its own, which ends at once with a dump: the numbers are in place from the
// first moment, before the opening has played.
std::vector<int> challengeFor(std::uint32_t seed) {
    return challengeShown(runGate("dump", seed).dump());
}

// Takes 1 to 5, since n - 1 indexes the table without a check: 2 taps x 372. The half second lets
// the press finish, because the gate ignores a choice made 0.1 s after another.
std::string tapChoice(int n) {
    return "tap " + std::to_string(kChoiceX[n - 1]) + " 260\nwait 0.5\n";
}

std::string tapChoices(const std::vector<int>& numbers) {
    std::string script;
    for (int n : numbers) {
        script += tapChoice(n);
    }
    return script;
}

// A wrong number for each position.
std::vector<int> wrongFor(const std::vector<int>& challenge) {
    std::vector<int> out;
    for (int n : challenge) {
        // For 1 to 5 the result stays in range and always differs from n: 1 gives 2, 4 gives 5, 5
        // wraps to 1.
        out.push_back(n % 5 + 1);
    }
    return out;
}

int filledSlots(const Json::Array& nodes) {
    int filled = 0;
    for (const Json& node : nodes) {
        // Hidden answer pictures are left out, so an undone answer lowers the count.
        if (startsWith(node["tex"].asString(), "gfx/PersetujuanObject") &&
            node["visible"].asBool()) {
            ++filled;
        }
    }
    return filled;
}

// A button can be out of sight by its flag or by its scale, so both are checked; one still growing
// fails too.
bool drawnAtFullSize(const Json& node) {
    return node["visible"].asBool() && std::abs(scaleOf(node) - 1.0) < 1e-3;
}

// Gives the scales in the order 1 to 5, so the result can be compared in one step with the two
// constant lists below.
std::vector<double> choiceScales(const Json::Array& nodes) {
    std::vector<double> out;
    for (int n = 1; n <= 5; ++n) {
        out.push_back(
            scaleOf(nodeShowing(nodes, "gfx/PersetujuanPilihan" + std::to_string(n) + ".png")));
    }
    return out;
}

const std::vector<double> kChoicesShown(5, 1.0);
const std::vector<double> kChoicesGone(5, 0.0);

class GateChallenge : public testing::TestWithParam<std::uint32_t> {};

TEST_P(GateChallenge, TheFirstTwoNumbersDiffer) {
    const auto challenge = challengeFor(GetParam());
    ASSERT_EQ(challenge.size(), 3u);
    for (int n : challenge) {
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 5);
    }
    EXPECT_NE(challenge[0], challenge[1]);
}

// The end of the range is left out, so this runs seeds 1 to 30.
INSTANTIATE_TEST_SUITE_P(Seeds, GateChallenge, testing::Range<std::uint32_t>(1, 31));

TEST(GateChallenge, TheThirdNumberMayRepeatOne) {
    bool repeated = false;
    for (std::uint32_t seed = 1; seed <= 30 && !repeated; ++seed) {
        const auto c = challengeFor(seed);
        // The size is checked first so that a short list is never indexed. One seed with a repeat
        // is enough, and the loop ends there.
        repeated = c.size() == 3 && (c[2] == c[0] || c[2] == c[1]);
    }
    EXPECT_TRUE(repeated);
}

TEST(GateAnswers, TheRightAnswersShowTheOpenButtonInPlaceOfTheChoices) {
    const auto challenge = challengeFor(3);
    const ScreenRun run = runGate(kOpened + tapChoices(challenge) + "dump", 3);
    const Json open = nodeShowing(run.dump(), "gfx/PersetujuanButtonBuka.png");
    EXPECT_TRUE(drawnAtFullSize(open));
    EXPECT_DOUBLE_EQ(posX(open), 512);
    EXPECT_DOUBLE_EQ(posY(open), 250);
    EXPECT_EQ(choiceScales(run.dump()), kChoicesGone);
    EXPECT_EQ(filledSlots(run.dump()), 3);
}

TEST(GateAnswers, TheOpenButtonLeadsToTheParentsPage) {
    const auto challenge = challengeFor(4);
    const ScreenRun run = runGate(kOpened + tapChoices(challenge) + "tap 512 250\nwait 1", 4);
    const auto replaces = run.trace.all("replace");
    ASSERT_EQ(replaces.size(), 1u);
    EXPECT_EQ(replaces[0]["to"].asString(), "SceneSetting");
    EXPECT_EQ(replaces[0]["transition"].asString(), "fade");
    EXPECT_DOUBLE_EQ(replaces[0]["duration"].asNumber(), 0.5);
    // The touch sound comes after the effects were stopped, so it is heard in the fade.
    ASSERT_FALSE(run.times("effect", "op", "stopAll").empty());
    EXPECT_GE(run.effectTimes("sfx/touch").back(), run.times("effect", "op", "stopAll").back());
    // The open button is tapped at 2 + 3 x 0.5 = 3.5 s, and the hand-over follows about 0.4 s
    // later.
    EXPECT_NEAR(replaces[0]["t"].asNumber() - 3.5, 0.4, 0.05);
}

TEST(GateAnswers, ThreeWrongAnswersLeaveTheChoicesUnresponsive) {
    const auto wrong = wrongFor(challengeFor(5));
    const ScreenRun run =
        runGate(kOpened + tapChoices(wrong) + "dump\n" + tapChoice(1) + "dump", 5);
    // The first dump shows the gate after three answers, the second after one more tap, so the two
    // can be compared.
    EXPECT_FALSE(nodeShowing(run.dump(0), "gfx/PersetujuanButtonBuka.png")["visible"].asBool());
    EXPECT_EQ(choiceScales(run.dump(0)), kChoicesShown);
    EXPECT_EQ(filledSlots(run.dump(0)), 3);
    // A fourth choice does nothing at all.
    EXPECT_EQ(filledSlots(run.dump(1)), 3);
    EXPECT_EQ(run.effectTimes("sfx/touch").size(), 3u);
    EXPECT_TRUE(run.replacedTo().empty());
}

struct UndoCase {
    const char* name;
    int answersBefore; // taken from the challenge, or wrong ones when negative
    int slotsAfter;
    bool undoShown;
    bool openShown;
};

void PrintTo(const UndoCase& c, std::ostream* os) {
    *os << c.name;
}

class GateUndo : public testing::TestWithParam<UndoCase> {};

TEST_P(GateUndo, TakesBackTheLastAnswer) {
    const UndoCase& c = GetParam();
    const auto challenge = challengeFor(6);
    auto answers = c.answersBefore < 0 ? wrongFor(challenge) : challenge;
    // The sign picks right or wrong answers and the size how many: -3 gives three wrong ones, 1
    // keeps only the first right one.
    answers.resize(static_cast<std::size_t>(std::abs(c.answersBefore)));
    const ScreenRun run = runGate(kOpened + tapChoices(answers) + "tap 885 425\nwait 0.5\ndump", 6);
    EXPECT_EQ(filledSlots(run.dump()), c.slotsAfter);
    EXPECT_EQ(drawnAtFullSize(nodeShowing(run.dump(), "gfx/PersetujuanButtonUndo.png")),
              c.undoShown);
    EXPECT_EQ(drawnAtFullSize(nodeShowing(run.dump(), "gfx/PersetujuanButtonBuka.png")),
              c.openShown);
    EXPECT_EQ(choiceScales(run.dump()), kChoicesShown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GateUndo,
    testing::Values(UndoCase{"the only answer: undo hides itself", 1, 0, false, false},
                    UndoCase{"three wrong answers: the choices react again", -3, 2, true, false},
                    UndoCase{"three right answers: the choices come back", 3, 2, true, false}));

TEST(GateUndo, AHiddenUndoButtonCannotBeTouched) {
    const ScreenRun run = runGate(std::string(kOpened) + "tap 885 425\nwait 0.5\n" + tapChoice(1) +
                                  "tap 885 425\nwait 0.5\ntap 885 425\nwait 0.5\ndump");
    // The choice's sound and the one undo's; the touches on the hidden button give none.
    EXPECT_EQ(run.effectTimes("sfx/touch").size(), 2u);
    EXPECT_EQ(filledSlots(run.dump()), 0);
}

struct InputCase {
    const char* name;
    const char* script;
    int slots;
    std::size_t touchSounds;
    std::vector<std::string> replaces;
};

void PrintTo(const InputCase& c, std::ostream* os) {
    *os << c.name;
}

class GateInput : public testing::TestWithParam<InputCase> {};

TEST_P(GateInput, IsTakenOnlyWhenTheGateIsFree) {
    const InputCase& c = GetParam();
    // The extra second gives an accepted press time to fill its slot or start its hand-over, so a
    // zero count means the input was refused and not just late.
    const ScreenRun run = runGate(std::string(c.script) + "\nwait 1\ndump");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(filledSlots(run.dump()), c.slots);
    EXPECT_EQ(run.effectTimes("sfx/touch").size(), c.touchSounds);
    EXPECT_EQ(run.replacedTo(), c.replaces);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GateInput,
    testing::Values(InputCase{"a choice in the first 0.7 s", "wait 0.6\ntap 232 260", 0, 0, {}},
                    InputCase{"the back key in the first 0.7 s", "wait 0.3\nkey back", 0, 0, {}},
                    InputCase{"a second choice during the first one's press",
                              "wait 2\ntap 232 260\nwait 0.1\ntap 372 260",
                              1,
                              1,
                              {}},
                    InputCase{"the close button", "wait 2\ntap 970 714", 0, 1, {"SceneMenu"}},
                    InputCase{"the back key", "wait 2\nkey back", 0, 1, {"SceneMenu"}},
                    InputCase{"the back key twice leaves once",
                              "wait 2\nkey back\nwait 0.1\nkey back",
                              0,
                              1,
                              {"SceneMenu"}},
                    InputCase{"a choice during the close button's press",
                              "wait 2\ntap 970 714\nwait 0.1\ntap 232 260",
                              0,
                              1,
                              {"SceneMenu"}}));

TEST(GateOpening, TheTitleDropsToItsPlace) {
    const ScreenRun run = runGate("dump\nwait 2\ndump");
    const Json before = nodeShowing(run.dump(0), "gfx/PersetujuanTitle.png");
    const Json after = nodeShowing(run.dump(1), "gfx/PersetujuanTitle.png");
    // The title starts 140 points above its place. The start is compared exactly because nothing
    // has moved yet; the end gets half a point of tolerance.
    EXPECT_DOUBLE_EQ(posY(before), 795);
    EXPECT_NEAR(posY(after), 655, 0.5);
    EXPECT_EQ(run.trace.all("music", "op", "play").size(), 1u);
}

} // namespace

namespace {

// The open button hands over to the parents' page; the gate stays frozen from the press
// on, so a tap on close or the back key in the frames around the hand-over (the gate is
// still running until the transition starts, and its actions run during it) cannot send
// a second screen after the first.
TEST(GateAnswers, TheOpenButtonLeavesOnceWhateverFollowsIt) {
    const auto challenge = challengeFor(4);
    // At 60 frames a second this spans 0.33 to 0.5 s after the tap, one frame at a time, on both
    // sides of the hand-over at about 0.4 s (frame 24).
    for (int frames = 20; frames <= 30; ++frames) {
        for (const char* then : {"tap 970 714", "key back"}) {
            const std::string script = kOpened + tapChoices(challenge) + "tap 512 250\nwait " +
                                       std::to_string(frames / 60.0) + "\n" + then + "\nwait 2";
            const ScreenRun run = runGate(script, 4);
            EXPECT_EQ(run.replacedTo(), std::vector<std::string>{"SceneSetting"})
                << then << " " << frames << " frames after the open button";
        }
    }
}

} // namespace
