/*
 * Plays the story's last scene from small scripts and checks the trace each run leaves. A table
 * row gives the reading mode, the music setting and the script, and runEnd turns these into a run.
 * The parameterized test then compares the music operations after the song, and the change to the
 * menu if one is due, with what the row expects. Waits are in seconds, so a script has to run past
 * the moment it wants to see, as "wait 36" does for 34.5.
 */
#include "ScreenScenario.h"

#include "scenes/SceneTamat.h"
#include "shared/CustomVar.h"

#include <gtest/gtest.h>

using namespace scene_tests;

namespace {

struct EndCase {
    const char* name;
    bool autoPlay;
    bool music;
    const char* script;
    double leavesAt;                         // < 0: stays
    std::vector<std::string> musicAfterSong; // music ops after the song started
};

// GoogleTest finds this through the type's namespace and prints the row's name for a failing case
// instead of its raw bytes.
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

ScreenRun runEnd(const EndCase& c) {
    RunSettings settings;
    settings.sets = {{"MUSIC", c.music}};
    const bool autoPlay = c.autoPlay;
    settings.prepare = [autoPlay] { CustomVar::autoPlay = autoPlay; };
    return runFrom(&SceneTamat::scene, c.script, settings);
}

// "play sfx/theme.ogg loop", "stop", ... after the first play of the song.
std::vector<std::string> musicOps(const ScreenRun& run) {
    std::vector<std::string> out;
    bool song = false;
    for (const Json& e : run.trace.all("music")) {
        const std::string op = e["op"].asString();
        if (!song) {
            // The song counts as started only at an unlooped play of sfx/tamat.ogg at time zero;
            // that event itself is left out of the result.
            song = op == "play" && e["name"].asString() == "sfx/tamat.ogg" && !e["loop"].asBool() &&
                   e["t"].asNumber() == 0;
            continue;
        }
        out.push_back(op == "play"
                          ? op + " " + e["name"].asString() + (e["loop"].asBool() ? " loop" : "")
                          : op);
    }
    return out;
}

class StoryEnd : public testing::TestWithParam<EndCase> {};

TEST_P(StoryEnd, TheSongHoldsTheCardForItsTime) {
    const EndCase& c = GetParam();
    const ScreenRun run = runEnd(c);
    ASSERT_EQ(run.status, 0);
    ASSERT_FALSE(run.trace.all("music").empty());
    const Json first = run.trace.all("music")[0];
    EXPECT_EQ(first["name"].asString(), "sfx/tamat.ogg") << "the song plays even with music off";
    EXPECT_EQ(musicOps(run), c.musicAfterSong);
    const auto replaces = run.trace.all("replace");
    if (c.leavesAt < 0) {
        EXPECT_TRUE(replaces.empty());
    } else {
        // More than one change means that a second tap or the back key was still obeyed after the
        // first tap. The assertion also guards the index below.
        ASSERT_EQ(replaces.size(), 1u);
        EXPECT_EQ(replaces[0]["to"].asString(), "SceneMenu");
        EXPECT_EQ(replaces[0]["transition"].asString(), "fade");
        EXPECT_DOUBLE_EQ(replaces[0]["duration"].asNumber(), 0.25);
        // For 5.5 this accepts 5.45 to 5.55, narrow enough to tell a tap at 5 s from the back key,
        // which is expected to leave at 6.0.
        EXPECT_NEAR(replaces[0]["t"].asNumber(), c.leavesAt, 0.05);
    }
}

const std::vector<std::string> kSongToTheme = {"stop", "play sfx/theme.ogg loop"};
const std::vector<std::string> kTheme = {"play sfx/theme.ogg loop"};
const std::vector<std::string> kStop = {"stop"};
const std::vector<std::string> kNothing = {};

INSTANTIATE_TEST_SUITE_P(
    Cases, StoryEnd,
    testing::Values(EndCase{"automatic mode leaves by itself at 34.5 s", true, true, "wait 36",
                            34.5, kSongToTheme},
                    EndCase{"automatic mode with music off leaves without a theme", true, false,
                            "wait 36", 34.5, kStop},
                    EndCase{"reading by oneself stays; the theme starts at 34.5 s", false, true,
                            "wait 40", -1, kTheme},
                    EndCase{"reading by oneself with music off stays silent", false, false,
                            "wait 40", -1, kNothing},
                    EndCase{"the close button during the song", false, true,
                            "wait 5\ntap 970 714\nwait 1", 5.5, kSongToTheme},
                    EndCase{"the close button during the song with music off", false, false,
                            "wait 5\ntap 970 714\nwait 1", 5.5, kStop},
                    EndCase{"the back key leaves half a second later than a tap", false, true,
                            "wait 5\nkey back\nwait 1.5", 6.0, kSongToTheme},
                    EndCase{"after the song the close button keeps the music", false, true,
                            "wait 36\ntap 970 714\nwait 1", 36.5, kTheme},
                    EndCase{"frantic taps leave once", false, true,
                            "wait 5\ntap 970 714\nwait 0.1\ntap 970 714\nkey back\nwait 2", 5.5,
                            kSongToTheme}));

// Only the flags and the script matter here, since runEnd reads neither the leaving time nor the
// music list.
TEST(StoryEndScreen, TouchesAwayFromTheButtonDoNothing) {
    const ScreenRun run =
        runEnd({"", false, true, "wait 1\ntap 512 440\ntap 100 100\nwait 2", -1, {}});
    EXPECT_TRUE(run.replacedTo().empty());
    EXPECT_TRUE(run.effectTimes("sfx/touch").empty());
    ASSERT_EQ(run.trace.all("analytics", "op", "logScreen").size(), 1u);
    EXPECT_EQ(run.trace.all("analytics", "op", "logScreen")[0]["args"][0].asString(), "SceneTamat");
}

} // namespace
