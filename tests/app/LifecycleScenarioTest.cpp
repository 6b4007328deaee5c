/*
 * Plays scripts of waits and pause commands through runScenario, then checks the order and the
 * frame numbers of the events in the returned trace. Frames count 60 to the second and go on
 * counting while the app is in the background, so time spent away shows up as a later frame. The
 * theme's starting time is measured by a run of its own and then written into the scripts that
 * need music.
 */
#include "Scenario.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using testing_support::frameOf;
using testing_support::Json;
using testing_support::runScenario;
using testing_support::Trace;

// "render stop", "music pause", ... for the events at or after the frame.
std::vector<std::string> lifecycleFrom(const Trace& trace, int frame) {
    std::vector<std::string> out;
    for (const Json& e : trace.events) {
        const std::string ev = e["ev"].asString();
        // Trace order is kept, so the expected lists check the sequence and not just the presence
        // of events. The frame limit drops what happened before the pause, such as the theme's own
        // play event.
        if (frameOf(e) >= frame && (ev == "render" || ev == "music" || ev == "effect")) {
            out.push_back(ev + " " + e["op"].asString());
        }
    }
    return out;
}

using Ops = std::vector<std::string>;

// A script line that waits until the menu's theme has been playing for a second: the
// menu decides when it starts.
std::string waitForTheme() {
    // Being static, the 20 s measuring run happens once per process. Reusing its result relies on
    // the theme starting at the same frame in every run.
    static const int frame = [] {
        const auto run = runScenario("wait 20");
        const Json* play = run.trace.first("music", "op", "play");
        return play ? frameOf(*play) : -1;
    }();
    EXPECT_GE(frame, 0) << "no music within 20 s";
    // The extra 60 frames are the second of playing: a theme that started at frame 630 would give
    // (630 + 60) / 60, a wait of 11.5 s.
    return "wait " + std::to_string((frame + 60) / 60.0);
}

// Frame of the first event of the kind with that op.
int frameOfFirst(const Trace& trace, const std::string& ev, const std::string& op) {
    const Json* e = trace.first(ev, "op", op);
    return e ? frameOf(*e) : -1;
}

struct PauseCase {
    // Lets the test framework print the case by its name instead of as raw bytes.
    friend std::ostream& operator<<(std::ostream& os, const PauseCase& c) { return os << c.what; }
    const char* what;
    const char* script; // THEME: wait until the theme plays; 2 s: on the silent splash
    Ops expected;
};

class PauseAndResume : public ::testing::TestWithParam<PauseCase> {};

TEST_P(PauseAndResume, StopsAndStartsDrawingAndSound) {
    std::string script = GetParam().script;
    // The placeholder is filled in here and not in the table, because the table's values are built
    // while tests are being registered, before any test is running.
    if (const auto at = script.find("THEME"); at != std::string::npos) {
        script.replace(at, 5, waitForTheme());
    }
    const auto run = runScenario(script);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const int from = frameOfFirst(run.trace, "render", "stop");
    // A missing stop gives -1, and lifecycleFrom would then return the events of the whole run.
    ASSERT_GT(from, 0);
    EXPECT_EQ(lifecycleFrom(run.trace, from), GetParam().expected) << GetParam().what;
}

// The two paths differ in order and in one condition. The engine path handles music before effects
// and pauses music even when none plays; the host path handles effects first and pauses music only
// if it is playing, yet resumes it either way. With both paths in one trip, the host finds the
// music already paused, so there is a single "music pause" but two "music resume".
INSTANTIATE_TEST_SUITE_P(
    Paths, PauseAndResume,
    ::testing::Values(PauseCase{"engine, music playing", "THEME\nbackground\nwait 1\nforeground",
                                Ops{"render stop", "music pause", "effect pauseAll", "render start",
                                    "music resume", "effect resumeAll"}},
                      PauseCase{"engine, no music", "wait 2\nbackground\nwait 1\nforeground",
                                Ops{"render stop", "music pause", "effect pauseAll", "render start",
                                    "music resume", "effect resumeAll"}},
                      PauseCase{"host, music playing", "THEME\nhost-pause\nwait 1\nhost-resume",
                                Ops{"render stop", "effect pauseAll", "music pause", "render start",
                                    "effect resumeAll", "music resume"}},
                      PauseCase{"host, no music", "wait 2\nhost-pause\nwait 1\nhost-resume",
                                Ops{"render stop", "effect pauseAll", "render start",
                                    "effect resumeAll", "music resume"}},
                      PauseCase{"both paths for one trip",
                                "THEME\nbackground\nhost-pause\nwait 1\nhost-resume\nforeground",
                                Ops{"render stop", "music pause", "effect pauseAll", "render stop",
                                    "effect pauseAll", "render start", "effect resumeAll",
                                    "music resume", "render start", "music resume",
                                    "effect resumeAll"}}));

TEST(Lifecycle, TheSplashStandsStillInTheBackground) {
    // The first pause comes at 9 s, 0.4 s before the splash hands over. The second comes at 11.5
    // s, frame 690, six frames into the fade that began at frame 684, so splash and fade are each
    // interrupted once.
    const auto run = runScenario("wait 9\nbackground\nwait 2\nforeground\nwait 0.5\n"
                                 "host-pause\nwait 3\nhost-resume\nwait 1.5");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const Json* toMenu = run.trace.first("replace", "to", "SceneMenu");
    ASSERT_NE(toMenu, nullptr);
    EXPECT_EQ(frameOf(*toMenu), 564 + 120); // 9.4 s plus the 2 s away
    const Json* menuRuns = run.trace.first("running", "scene", "SceneMenu");
    ASSERT_NE(menuRuns, nullptr);
    EXPECT_EQ(frameOf(*menuRuns), 624 + 120 + 180); // and the fade held for 3 s
}

TEST(Lifecycle, ResumedMusicIsTheSameThemeNotARestart) {
    const auto run = runScenario(waitForTheme() + "\nbackground\nforeground\nhost-pause\n"
                                                  "host-resume\nwait 1");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // Both trips to the background must resume the track; a restart would add a second play event.
    EXPECT_EQ(run.trace.all("music", "op", "play").size(), 1u);
}

TEST(Lifecycle, CopiedFileShowsItsPathUnchanged) {
    // A space, an empty path, and non-ASCII bytes with quotes and a backslash each have to survive
    // both the script line and the JSON of the trace.
    const std::vector<std::string> paths = {"/sdcard/Pictures/AdamHawa 01.png", "",
                                            "/sdcard/\xC3\xA9t\xC3\xA9/\"quoted\"\\x.png"};
    std::string script = "wait 1\n";
    for (const std::string& p : paths) {
        script += "host-copied " + p + "\n";
    }
    const auto run = runScenario(script);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto boxes = run.trace.all("messagebox");
    // Asserted before the loop, which indexes boxes by the positions in paths.
    ASSERT_EQ(boxes.size(), paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        EXPECT_EQ(boxes[i]["title"].asString(), "Screenshot Captured");
        EXPECT_EQ(boxes[i]["text"].asString(), paths[i]);
    }
}

} // namespace
