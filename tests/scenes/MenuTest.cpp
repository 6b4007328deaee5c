/*
 * Drives the main menu with timed taps, drags and back keys and checks where it goes and what
 * state it leaves. A script runs through runMenu; the tests then read hand-overs, sounds and store
 * writes from the trace, and panel positions, glows and bursts from the dumps. Choices meant for
 * the next screen are read from the static fields of CustomVar and GlobalVar after the run. Many
 * groups are tables of cases whose waits place an input before, during or after an animation or a
 * press, so changing a wait can change what a case tests.
 */
#include "ScreenScenario.h"

#include "scenes/SceneMenu.h"
#include "shared/CustomVar.h"
#include "shared/GlobalVar.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace scene_tests;

namespace {

// Where the menu's targets are, in design points.
// story (400, 310), games (628, 310), parents (915, 715), more stories (100, 110),
// music (765, 715); in the panels: close (970, 714), reading modes (292, 80) and
// (732, 80), previews x 232/512/792, y 545/385/225; game choices x 128/384/640/896, y 384.

constexpr double kParked = 1152;
// Parked and open are 768 points apart, so a tolerance of half a point can't confuse the two.
constexpr double kOpen = 384;

// The values index the list from panels(), so they must follow the order in which the menu adds
// them. kNone can only be compared, not used as an index.
enum Panel { kNone = -1, kGames = 0, kPages = 1, kExit = 2 };

ScreenRun runMenu(const std::string& script, const RunSettings& settings = {}) {
    return runFrom(&SceneMenu::scene, script, settings);
}

// The three panels in the order they were added: game chooser, page chooser, exit dialog.
std::vector<Json> panels(const Json::Array& nodes) {
    std::vector<Json> out;
    for (const Json& node : nodesShowing(nodes, "gfx/BackgroundNotif.jpg")) {
        // The picture alone does not identify a panel; only nodes at depth 2 count, and their
        // order in the dump becomes the panel number.
        if (node["z"].asNumber() == 2) {
            out.push_back(node);
        }
    }
    return out;
}

// Finds the open panel by height: near 384 is open, near 1152 is parked, and anything between
// fails as a panel stuck half way. A dump must therefore be taken after movement has ended. With
// all three parked the result is kNone.
Panel openPanel(const Json::Array& nodes) {
    const auto all = panels(nodes);
    EXPECT_EQ(all.size(), 3u);
    Panel open = kNone;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const double y = posY(all[i]);
        EXPECT_TRUE(std::abs(y - kParked) < 0.5 || std::abs(y - kOpen) < 0.5)
            << "panel " << i << " stopped half way, at y " << y;
        if (std::abs(y - kOpen) < 0.5) {
            EXPECT_EQ(open, kNone) << "two panels open";
            open = static_cast<Panel>(i);
        }
    }
    return open;
}

struct PanelCase {
    const char* name;
    const char* script;
    Panel expected;
    std::size_t touchSounds;
};

void PrintTo(const PanelCase& c, std::ostream* os) {
    *os << c.name;
}

class MenuOpening : public testing::TestWithParam<PanelCase> {};

// The touch sound count tells an ignored press from one that was taken but opened nothing; the 2 s
// wait lets a panel that did start finish its movement.
TEST_P(MenuOpening, InputWaitsForTheFirstHalfSecond) {
    const PanelCase& c = GetParam();
    const ScreenRun run = runMenu(c.script);
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(openPanel(run.dump()), c.expected);
    EXPECT_EQ(run.effectTimes("sfx/touch").size(), c.touchSounds);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MenuOpening,
    testing::Values(
        PanelCase{"story button at 0.25 s", "wait 0.25\ntap 400 310\nwait 2\ndump", kNone, 0},
        PanelCase{"games button at 0.25 s", "wait 0.25\ntap 628 310\nwait 2\ndump", kNone, 0},
        PanelCase{"back key at 0.25 s", "wait 0.25\nkey back\nwait 2\ndump", kNone, 0},
        PanelCase{"story button at 0.6 s", "wait 0.6\ntap 400 310\nwait 2\ndump", kPages, 1},
        PanelCase{"back key at 0.6 s", "wait 0.6\nkey back\nwait 2\ndump", kExit, 1}));

class MenuArmedTouch : public testing::TestWithParam<PanelCase> {};

// A press on the story or games button arms the menu, and the flag outlives a lift elsewhere. What
// opens depends on where a touch ends while armed, not where it began: after a press on story
// lifted at (950, 200), a touch from empty space lifted on games opens the games panel.
TEST_P(MenuArmedTouch, ATouchEndActsOnlyWhileArmed) {
    const PanelCase& c = GetParam();
    const ScreenRun run = runMenu(std::string("wait 1\n") + c.script + "\nwait 1.5\ndump");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(openPanel(run.dump()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MenuArmedTouch,
    testing::Values(
        PanelCase{"a tap on the story button opens the page chooser", "tap 400 310", kPages, 1},
        PanelCase{"a tap on the games button opens the game chooser", "tap 628 310", kGames, 1},
        PanelCase{"begun on the story button, ended outside: only the press",
                  "down 400 310\nup 950 200", kNone, 1},
        PanelCase{"the armed flag stays: a touch from empty space opens the games panel",
                  "down 400 310\nup 950 200\nwait 0.6\ndown 950 200\nup 628 310", kGames, 1},
        PanelCase{"an unarmed touch from empty space opens nothing", "down 950 200\nup 628 310",
                  kNone, 0}));

struct ReadingCase {
    const char* name;
    const char* script; // after the page chooser is open
    const char* page;
    // The two flags are opposites in each case: automatic reading sets the first, reading by
    // oneself the second.
    bool autoPlay;
    bool showNaration;
};

void PrintTo(const ReadingCase& c, std::ostream* os) {
    *os << c.name;
}

class MenuPageChooser : public testing::TestWithParam<ReadingCase> {};

TEST_P(MenuPageChooser, StartsTheChosenPageInTheChosenMode) {
    const ReadingCase& c = GetParam();
    const ScreenRun run =
        runMenu(std::string("wait 1\ntap 400 310\nwait 1.5\n") + c.script + "\nwait 1.2");
    ASSERT_EQ(run.status, 0);
    const auto replaces = run.trace.all("replace");
    ASSERT_EQ(replaces.size(), 1u);
    EXPECT_EQ(replaces[0]["to"].asString(), c.page);
    EXPECT_EQ(replaces[0]["transition"].asString(), "fade");
    EXPECT_DOUBLE_EQ(replaces[0]["duration"].asNumber(), 1.0);
    // The menu leaves its choice in static fields, which still hold it after the run ends.
    EXPECT_EQ(CustomVar::autoPlay, c.autoPlay);
    EXPECT_EQ(CustomVar::showNaration, c.showNaration);
    EXPECT_TRUE(CustomVar::playVoice);
    // The menu's music stops as it leaves.
    ASSERT_FALSE(run.times("music", "op", "stop").empty());
    EXPECT_LE(run.times("music", "op", "stop").back(), replaces[0]["t"].asNumber());
}

// Previews are numbered row by row from the top left, three to a row: 5 is the middle of the
// second row at (512, 385), 9 the end of the third at (792, 225). The last case picks 5, closes
// and reopens the chooser, and must start page 1, so a choice does not survive closing.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuPageChooser,
    testing::Values(
        ReadingCase{"automatic reading starts page 1", "tap 292 80", "SceneRead01", true, false},
        ReadingCase{"reading by oneself starts page 1", "tap 732 80", "SceneRead01", false, true},
        ReadingCase{"preview 5, then reading by oneself", "tap 512 385\nwait 0.2\ntap 732 80",
                    "SceneRead05", false, true},
        ReadingCase{"preview 9 is the bottom-right one", "tap 792 225\nwait 0.2\ntap 292 80",
                    "SceneRead09", true, false},
        ReadingCase{"a reopened chooser preselects page 1 again",
                    "tap 512 385\nwait 0.2\ntap 970 714\nwait 1.2\ntap 400 310\nwait 1.5\n"
                    "tap 292 80",
                    "SceneRead01", true, false}));

TEST(MenuPageChooser, TheReadingModeLeavesHalfASecondAfterTheTap) {
    const ScreenRun run = runMenu("wait 1\ntap 400 310\nwait 1.5\ntap 732 80\nwait 1.2");
    ASSERT_EQ(run.trace.all("replace").size(), 1u);
    // The waits of 1 and 1.5 s put the reading tap at 2.5 s; the hand-over comes 0.5 s later, at
    // 3.0.
    EXPECT_NEAR(run.times("replace")[0], 3.0, 0.05);
}

TEST(MenuPageChooser, OpeningShowsTheGlowsOnPage1) {
    const ScreenRun run = runMenu("wait 1\ntap 400 310\nwait 1.5\ntap 512 385\nwait 0.2\n"
                                  "tap 970 714\nwait 1.2\ntap 400 310\nwait 1.5\ndump");
    for (const Json& glow : nodesShowing(run.dump(), "gfx/GlowPreviewScene.png")) {
        EXPECT_DOUBLE_EQ(posX(glow), 232);
        EXPECT_DOUBLE_EQ(posY(glow), 545);
    }
    // The loop above would pass with no glow at all, so the count proves that both were there to
    // be checked.
    EXPECT_EQ(nodesShowing(run.dump(), "gfx/GlowPreviewScene.png").size(), 2u);
}

struct MusicCase {
    const char* name;
    bool musicStored;
    const char* script;
    std::size_t themePlays;
    bool storedAfter; // the value written under "MUSIC", if any is written
    bool written;
    // 0 while the music is on, 1 while it is off.
    int toggleState;
};

void PrintTo(const MusicCase& c, std::ostream* os) {
    *os << c.name;
}

class MenuMusic : public testing::TestWithParam<MusicCase> {};

TEST_P(MenuMusic, TheSwitchFollowsTheStore) {
    const MusicCase& c = GetParam();
    RunSettings settings;
    settings.sets = {{"MUSIC", c.musicStored}};
    const ScreenRun run = runMenu(std::string(c.script) + "\nwait 0.5\ndump", settings);
    ASSERT_EQ(run.status, 0);
    std::size_t themes = 0;
    for (const Json& e : run.trace.all("music", "op", "play")) {
        EXPECT_EQ(e["name"].asString(), "sfx/theme.ogg");
        EXPECT_TRUE(e["loop"].asBool());
        ++themes;
    }
    EXPECT_EQ(themes, c.themePlays);
    const auto writes = run.trace.all("store", "key", "MUSIC");
    ASSERT_EQ(writes.size(), c.written ? 1u : 0u);
    if (c.written) {
        EXPECT_EQ(writes[0]["value"].asBool(), c.storedAfter);
    }
    // Guards against a dump without a toggle, in which the loop would check nothing.
    bool found = false;
    for (const Json& node : run.dump()) {
        if (node["type"].asString() == "MenuItemToggle") {
            EXPECT_EQ(node["state"].asNumber(), c.toggleState);
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

// The theme is due at 3.2 s, so 4 s is enough to see whether it started. Switching on at 4 s gives
// the first play; switching off at 4 s leaves the one already counted. In the last case the waits
// also add up to 4 s, the final half second included, and the tap under the panel writes nothing
// to the store.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuMusic,
    testing::Values(
        MusicCase{"music off: no theme from the title", false, "wait 4", 0, false, false, 1},
        MusicCase{"music off: the switch starts the theme at once", false, "wait 4\ntap 765 715", 1,
                  true, true, 0},
        MusicCase{"music on: the theme starts after the title", true, "wait 4", 1, true, false, 0},
        MusicCase{"music on: the switch stops it", true, "wait 4\ntap 765 715", 1, false, true, 1},
        MusicCase{"the switch under an open panel does nothing", true,
                  "wait 1\ntap 400 310\nwait 1.5\ntap 765 715\nwait 1", 1, true, false, 0}));

TEST(MenuMusic, TheThemeStartsThreePointTwoSecondsAfterOpening) {
    const ScreenRun run = runMenu("wait 4");
    ASSERT_EQ(run.times("music", "op", "play").size(), 1u);
    EXPECT_NEAR(run.times("music", "op", "play")[0], 3.2, 0.05);
    ASSERT_EQ(run.effectTimes("sfx/title").size(), 1u);
    EXPECT_NEAR(run.effectTimes("sfx/title")[0], 0.5, 0.05);
}

struct MovingPanelCase {
    const char* name;
    const char* script;
    Panel panel;
    double y;
    std::size_t touchSounds;
};

void PrintTo(const MovingPanelCase& c, std::ostream* os) {
    *os << c.name;
}

class MenuBackKey : public testing::TestWithParam<MovingPanelCase> {};

TEST_P(MenuBackKey, DuringAPanelsMovement) {
    const MovingPanelCase& c = GetParam();
    const ScreenRun run = runMenu(std::string("wait 1\n") + c.script + "\nwait 2\ndump");
    ASSERT_EQ(run.status, 0);
    const auto all = panels(run.dump());
    ASSERT_EQ(all.size(), 3u);
    EXPECT_NEAR(posY(all[c.panel]), c.y, 0.5);
    EXPECT_EQ(run.effectTimes("sfx/touch").size(), c.touchSounds);
}

// The exit dialog and the choosers differ here: the dialog ignores a back key until it has
// settled, while a chooser on its way down turns round and closes. An ignored key makes no sound,
// so the counts give the keys that were taken: in the second case three presses make two sounds.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuBackKey,
    testing::Values(MovingPanelCase{"a second back key while the exit dialog drops is ignored",
                                    "key back\nwait 0.5\nkey back", kExit, kOpen, 1},
                    MovingPanelCase{"a back key while the exit dialog rises is ignored",
                                    "key back\nwait 1.5\nkey back\nwait 0.3\nkey back", kExit,
                                    kParked, 2},
                    MovingPanelCase{"a back key after it settled closes it",
                                    "key back\nwait 1.5\nkey back", kExit, kParked, 2},
                    MovingPanelCase{"a back key while the game chooser drops sends it back",
                                    "tap 628 310\nwait 0.3\nkey back", kGames, kParked, 2},
                    MovingPanelCase{"a back key while the page chooser drops sends it back",
                                    "tap 400 310\nwait 0.3\nkey back", kPages, kParked, 2}));

TEST(MenuBackKey, TheExitDialogBringsInItsTabAndExitButton) {
    const ScreenRun run = runMenu("wait 1\nkey back\nwait 2\ndump");
    const Json tab = nodeShowing(run.dump(), "gfx/PanelButtonSetting.png");
    EXPECT_NEAR(posX(tab), -5, 0.5);
    EXPECT_NEAR(posY(tab), 715, 0.5);
    EXPECT_NEAR(scaleOf(nodeShowing(run.dump(), "gfx/ButtonKeluar.png")), 1.0, 1e-3);
}

struct GameCase {
    double x;
    const char* scene;
    // resultsGame is the number of the game; resultsType is 0 for the first three and 1 for the
    // fourth.
    int resultsType;
    int resultsGame;
};

void PrintTo(const GameCase& c, std::ostream* os) {
    *os << c.scene;
}

class MenuGameChooser : public testing::TestWithParam<GameCase> {};

TEST_P(MenuGameChooser, HandsTheGameOverToTheResultScreen) {
    const GameCase& c = GetParam();
    const ScreenRun run =
        runMenu("wait 1\ntap 628 310\nwait 1.5\ntap " + std::to_string(c.x) + " 384\nwait 1.2");
    ASSERT_EQ(run.status, 0);
    const auto replaces = run.trace.all("replace");
    ASSERT_EQ(replaces.size(), 1u);
    EXPECT_EQ(replaces[0]["to"].asString(), c.scene);
    EXPECT_EQ(replaces[0]["transition"].asString(), "fade");
    EXPECT_EQ(GlobalVar::resultsType, c.resultsType);
    EXPECT_EQ(GlobalVar::resultsGame, c.resultsGame);
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuGameChooser,
                         testing::Values(GameCase{128, "SceneGame01", 0, 1},
                                         GameCase{384, "SceneGame02", 0, 2},
                                         GameCase{640, "SceneGame03", 0, 3},
                                         GameCase{896, "SceneGame04", 1, 4}));

TEST(MenuGameChooser, AChoiceTappedTwiceStartsTheGameOnce) {
    const ScreenRun run = runMenu("wait 1\ntap 628 310\nwait 1.5\ntap 896 384\nwait 0.2\n"
                                  "tap 896 384\nwait 1.5");
    // The second tap lands 0.2 s after the first; a single entry in the list shows that it caused
    // no second hand-over.
    EXPECT_EQ(run.replacedTo(), std::vector<std::string>{"SceneGame04"});
}

// A game chosen, the chooser closed at once and another way out taken before the
// choice's delayed start: the menu still hands over only once, to whichever comes first
// (the game before the parents button's press ends; the more-apps page at once).
TEST(MenuGameChooser, AChoiceOnItsWayLeavesRoomForOneHandOverOnly) {
    // Game 2 is tapped at 2.5 s, the close button at 2.55 s and the other way out at 2.6 s. The
    // parents button takes 0.5 s for its press, to about 3.1 s, so the game gets there first; the
    // more-apps page needs no press and wins.
    const std::string choose = "wait 1\ntap 628 310\nwait 1.5\ntap 384 384\nwait 0.05\n"
                               "tap 970 714\nwait 0.05\n";
    const struct {
        const char* other;
        const char* to;
    } cases[] = {{"tap 915 715", "SceneGame02"}, {"tap 100 110", "SceneMore"}};
    for (const auto& c : cases) {
        const ScreenRun run = runMenu(choose + c.other + "\nwait 2");
        EXPECT_EQ(run.replacedTo(), std::vector<std::string>{c.to}) << c.other;
    }
}

struct LeaveCase {
    const char* name;
    const char* script;
    const char* to;
    const char* transition;
    double duration;
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class MenuLeaves : public testing::TestWithParam<LeaveCase> {};

TEST_P(MenuLeaves, ForEveryScreenItReaches) {
    const LeaveCase& c = GetParam();
    const ScreenRun run = runMenu(std::string("wait 1.5\n") + c.script + "\nwait 2");
    ASSERT_EQ(run.status, 0);
    const auto replaces = run.trace.all("replace");
    ASSERT_EQ(replaces.size(), 1u);
    EXPECT_EQ(replaces[0]["to"].asString(), c.to);
    EXPECT_EQ(replaces[0]["transition"].asString(), c.transition);
    EXPECT_DOUBLE_EQ(replaces[0]["duration"].asNumber(), c.duration);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MenuLeaves,
    testing::Values(LeaveCase{"parents button: the gate after the press", "tap 915 715",
                              "ScenePersetujuan", "fade", 0.5},
                    LeaveCase{"more-stories button: the more-apps page at once", "tap 100 110",
                              "SceneMore", "fade", 0.25},
                    LeaveCase{"exit button of the exit dialog", "key back\nwait 1.6\ntap 125 715",
                              "SceneBye", "none", 0}));

TEST(MenuLeaves, TheParentsButtonWaitsForItsPress) {
    const ScreenRun run = runMenu("wait 1.5\ntap 915 715\nwait 0.3\ntap 915 715\nwait 1");
    ASSERT_EQ(run.replacedTo(), std::vector<std::string>{"ScenePersetujuan"});
    // Tapped at 1.5 s, the button hands over at 2.0. The second tap at 1.8 s would push that to
    // 2.3 if it restarted the press, or add a second hand-over if it counted.
    EXPECT_NEAR(run.times("replace")[0], 2.0, 0.05);
}

TEST(MenuLeaves, TheReviewButtonAsksForARating) {
    const ScreenRun run = runMenu("wait 1\nkey back\nwait 1.6\ntap 512 180\nwait 0.5");
    EXPECT_EQ(run.trace.all("host", "op", "showRate").size(), 1u);
    EXPECT_TRUE(run.replacedTo().empty());
}

TEST(MenuMoreStories, TheIconChangesEverySecond) {
    // The dumps fall at 0.5, 1.5, 2.5 and 3.5 s, half way between whole seconds, so a small shift
    // in timing can't change which icon is seen. The fourth shows the three icons start over.
    const ScreenRun run = runMenu("wait 0.5\ndump\nwait 1\ndump\nwait 1\ndump\nwait 1\ndump");
    const char* expected[] = {"IconMore1", "IconMore2", "IconMore3", "IconMore1"};
    for (int i = 0; i < 4; ++i) {
        const std::string tex = std::string("native_data/MoreApps/") + expected[i] + ".png";
        EXPECT_EQ(nodesShowing(run.dump(i), tex).size(), 1u) << "dump " << i;
    }
}

// Collects the particle nodes still in the scene; a burst that has ended and been removed isn't
// counted.
std::vector<Json> bursts(const Json::Array& nodes) {
    std::vector<Json> out;
    for (const Json& node : nodes) {
        if (node["type"].asString() == "Particles") {
            out.push_back(node);
        }
    }
    return out;
}

TEST(MenuTitle, TheFirstBurstIsAtTheTitleTheNextAtTheTouch) {
    // At 4 s the floating title stands at (547, 590).
    const ScreenRun run = runMenu("wait 0.6\ndump\nwait 3.4\ntap 540 600\nwait 0.1\ndump");
    // The touch at (540, 600) is close enough to hit the title at (547, 590) but differs from both
    // the title's place and the first burst's, so the position of the second burst tells which one
    // was used.
    const auto first = bursts(run.dump(0));
    ASSERT_EQ(first.size(), 1u);
    EXPECT_DOUBLE_EQ(posX(first[0]), 517);
    EXPECT_DOUBLE_EQ(posY(first[0]), 630);
    const auto second = bursts(run.dump(1));
    ASSERT_EQ(second.size(), 1u) << "the first burst has gone";
    EXPECT_DOUBLE_EQ(posX(second[0]), 540);
    EXPECT_DOUBLE_EQ(posY(second[0]), 600);
    EXPECT_EQ(run.effectTimes("sfx/title").size(), 2u);
}

TEST(MenuTitle, ATapDuringTheTitlesAnimationDoesNotRestartIt) {
    // The taps come at 1.5 and 2.5 s; the single sound is the one from the opening at 0.5 s.
    const ScreenRun run = runMenu("wait 1.5\ntap 517 630\nwait 1\ntap 517 630\nwait 0.5");
    EXPECT_EQ(run.effectTimes("sfx/title").size(), 1u);
}

} // namespace

// The parents' button locks the menu's input until the gate takes over. A touch that had
// armed the menu before (pressed on a button, lifted elsewhere) and a drag from the parents'
// button onto another button must not leave the menu locked on another panel: whatever
// the order of presses, the menu ends in one state that answers.
struct LockCase {
    const char* name;
    const char* script; // from 1 s after the opening
    std::vector<std::string> replaces;
};

void PrintTo(const LockCase& c, std::ostream* os) {
    *os << c.name;
}

class MenuInputLock : public testing::TestWithParam<LockCase> {};

TEST_P(MenuInputLock, EndsInAStateThatAnswers) {
    const LockCase& c = GetParam();
    // The first dump is taken 0.2 s after the last input, while the parents' press of 0.5 s is
    // still running; the further 2 s leave room for the gate's hand-over and for any wrong second
    // one.
    const ScreenRun run = runMenu(std::string("wait 1\n") + c.script + "\nwait 0.2\ndump\nwait 2");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.replacedTo(), c.replaces);
    // No panel moves under the parents' press: the gate is on its way from the main menu.
    for (const Json& panel : panels(run.dump(0))) {
        EXPECT_DOUBLE_EQ(posY(panel), kParked);
    }
}

// Lifting at (850, 480) opens nothing and leaves the menu armed, so the touch that starts on the
// parents' button and ends on another one would open a panel if the lock did not hold. The last
// two cases try a plain tap and the back key during the press.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuInputLock,
    testing::Values(LockCase{"armed, then a drag from the parents' button onto the story button",
                             "down 400 310\nup 850 480\ndrag 915 715 400 310 0.1",
                             {"ScenePersetujuan"}},
                    LockCase{"armed, then a drag from the parents' button onto the games button",
                             "down 628 310\nup 850 480\ndrag 915 715 628 310 0.1",
                             {"ScenePersetujuan"}},
                    LockCase{"armed, then the parents' button held and lifted on the story button",
                             "down 400 310\nup 850 480\ndown 915 715\nwait 0.2\nup 400 310",
                             {"ScenePersetujuan"}},
                    LockCase{"the parents' button, then a tap on the story button",
                             "tap 915 715\ntap 400 310",
                             {"ScenePersetujuan"}},
                    LockCase{"the parents' button, then the back key",
                             "tap 915 715\nkey back",
                             {"ScenePersetujuan"}}));

// A press on the story or games button stops the title's animation; lifted elsewhere,
// no panel opens, and the title must still answer a tap afterwards.
TEST(MenuTitle, AnswersAgainAfterAButtonPressLiftedElsewhere) {
    // The title floats, so the tap uses the place where it stands at 4 s, which is when the waits
    // of 1 and 3 s put it.
    const ScreenRun run =
        runMenu("wait 1\ndown 400 310\nup 950 200\nwait 3\ntap 547 590\nwait 0.5");
    // The first sound is the opening's; the second, at 4.0 s, is the answer to the tap.
    ASSERT_EQ(run.effectTimes("sfx/title").size(), 2u);
    EXPECT_NEAR(run.effectTimes("sfx/title")[1], 4.0, 0.05);
}
