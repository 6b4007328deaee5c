/*
 * Tests the pop-up game by running it from scripts and reading the trace. Tests that need to hit a
 * figure run the game twice: an untouched run, sampled by watch and reduced by popUps, tells when
 * and where figures stand up, and a second run taps at those frames and points. This works because
 * both runs start alike, with the same seed, so the figures keep the same timetable. Timeline
 * turns frame numbers counted from the launch into the script's relative waits. Final results are
 * read from the static fields of GlobalVar, which outlive a run.
 */
#include "GameRun.h"

#include "games/SceneGame02.h"
#include "shared/GlobalVar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using testing_support::Trace;

constexpr const char* kEnemy = "SceneGame02/Musuh.png";
constexpr const char* kFriend = "SceneGame02/Lulo.png";
constexpr const char* kScorePanel = "PanelScore.png";
constexpr const char* kTimerPanel = "PanelTimer.png";
constexpr const char* kHelp = "SceneGame02/Help.png";

// The help overlay goes with a touch in an empty corner half a second in.
constexpr int kStartFrame = 30;
// The 0.5 s here and kStartFrame describe the same moment and have to be changed together.
const std::string kStartGame = "wait 0.5\ntap 10 10\n";

// Where a figure rests behind the three rows of bushes; it rises 80 from there.
constexpr double kRests[] = {565, 375, 185};
constexpr double kRise = 80;

// Starting with little time or a given score spares tests from playing a whole game. The lambda
// copies both values, so the factory stays valid after this call returns.
auto game(int secondsLeft = SceneGame02::kGameSeconds, int score = 0) {
    return [=] { return SceneGame02::sceneAt(secondsLeft, score); };
}

// How far above its resting place a figure stands.
double riseOf(const Json& figure) {
    const double y = yOf(figure);
    // Stays this large when the figure is below all three rests, so that it counts as neither up
    // nor down.
    double rise = 1e9;
    for (double rest : kRests) {
        // Takes the nearest rest at or below the figure. At y = 455 the rests 375 and 185 qualify
        // with 80 and 270, so the rise is 80. The rows are 190 apart, more than kRise, so a risen
        // figure is not mistaken for one in the next row. The margin lets a figure a hair under
        // its rest still count as resting.
        if (y >= rest - 0.01) {
            rise = std::min(rise, y - rest);
        }
    }
    return rise;
}
bool isUp(const Json& figure) {
    return std::abs(riseOf(figure) - kRise) < 0.01;
}
bool isDown(const Json& figure) {
    return std::abs(riseOf(figure)) < 0.01;
}

// The number is a label that is a child of the panel sprite. "?" for a missing panel or label
// makes the comparison fail with a message instead of crashing on null.
std::string scoreShown(const Json& dump) {
    const Json* panel = spriteOf(dump, kScorePanel);
    const Json* label = panel ? labelUnder(dump, *panel) : nullptr;
    return label ? (*label)["text"].asString() : "?";
}
std::string clockShown(const Json& dump) {
    const Json* panel = spriteOf(dump, kTimerPanel);
    const Json* label = panel ? labelUnder(dump, *panel) : nullptr;
    return label ? (*label)["text"].asString() : "?";
}

// Commands at frames from the launch, as a script.
class Timeline {
public:
    // Steps may be added in any order; script() sorts them. Returning the object allows chained
    // calls.
    Timeline& at(int frame, std::string command) {
        steps_.push_back({frame, std::move(command)});
        return *this;
    }
    std::string script() const {
        std::vector<std::pair<int, std::string>> steps = steps_;
        // The sort has to be stable: a tap and a dump on the same frame must stay in the order
        // they were added, or the dump would show the state before the tap. It works on a copy, so
        // the timeline itself stays as it was.
        std::stable_sort(steps.begin(), steps.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::string out;
        int now = 0;
        for (const auto& [frame, command] : steps) {
            // Waits are relative, so only the difference is written, and steps on one frame get no
            // wait between them. A tap at 30 and a dump at 33 give "wait 0.500000", the tap, "wait
            // 0.050000" and the dump.
            if (frame > now) {
                out += waitFrames(frame - now);
                now = frame;
            }
            out += command + "\n";
        }
        return out;
    }

private:
    std::vector<std::pair<int, std::string>> steps_;
};

// A pop-up seen in a run without taps: the figure stands fully up at `frame`.
struct PopUp {
    std::string figure;
    int frame;
    // The "x y" text from centreOf, ready to follow "tap ".
    std::string centre;
};

// The game started and watched every three frames for `seconds`, untouched.
std::vector<Json> watch(const std::function<std::unique_ptr<eng::Scene>()>& first, double seconds) {
    Timeline t;
    t.at(kStartFrame, "tap 10 10");
    // Three frames are far shorter than the time a figure stays up, at least 0.4 s or 24 frames,
    // so no pop-up slips between two samples. A pop-up may be noticed up to two frames late, while
    // the figure is still standing.
    for (int f = kStartFrame + 3; f < kStartFrame + seconds * 60; f += 3) {
        t.at(f, "dump");
    }
    return dumpsOf(runFrom(first, t.script()));
}

// Every pop-up of the untouched game, the first frame it is seen fully up.
std::vector<PopUp> popUps(const std::vector<Json>& dumps) {
    std::vector<PopUp> out;
    std::map<std::string, bool> wasUp;
    for (const Json& dump : dumps) {
        for (const char* figure : {kEnemy, kFriend}) {
            const Json* node = spriteOf(dump, figure);
            // Tag 1 marks the figure that a tap would count for; one without it is passed over
            // even when it stands up.
            const bool up = node && tagOf(*node) == 1 && isUp(*node);
            // Counts the change from not up to up, so the many samples of one pop-up yield one
            // entry. An unknown figure starts as false in the map.
            if (up && !wasUp[figure]) {
                out.push_back({figure, testing_support::frameOf(dump), centreOf(*node)});
            }
            // Stored when false as well, otherwise the figure's next pop-up would be missed.
            wasUp[figure] = up;
        }
    }
    return out;
}

std::vector<PopUp> only(const std::vector<PopUp>& all, const std::string& figure) {
    std::vector<PopUp> out;
    std::copy_if(all.begin(), all.end(), std::back_inserter(out),
                 [&](const PopUp& p) { return p.figure == figure; });
    return out;
}

TEST(SceneGame02, FirstTouchOnlyRemovesTheHelpEvenOnAFigure) {
    // Where the first figure starts its rise, seen right after the game starts.
    const Json first = dumpsOf(runFrom(game(), kStartGame + "dump\n")).at(0);
    const Json* enemy = spriteOf(first, kEnemy);
    const Json* friendly = spriteOf(first, kFriend);
    ASSERT_TRUE(enemy && friendly);
    const Json& armed = tagOf(*enemy) == 1 ? *enemy : *friendly;
    // When the enemy is not armed the friend is taken unchecked above, so this confirms that one
    // of them really was.
    ASSERT_EQ(tagOf(armed), 1);

    // The same game, its first touch right there.
    const Trace trace = runFrom(game(), "wait 0.5\ntap " + centreOf(armed) + "\ndump\n");
    const Json after = dumpsOf(trace).at(0);
    EXPECT_EQ(scoreShown(after), "0000");
    EXPECT_TRUE(effectsPlayed(trace, "sfx/star.ogg").empty());
    EXPECT_TRUE(effectsPlayed(trace, "sfx/wrong.ogg").empty());
    // The fallback true makes the check fail, not pass, if the field is missing; the -1 in the
    // next line does the same.
    EXPECT_FALSE((*spriteOf(after, kHelp))["visible"].asBool(true));
    EXPECT_EQ((*spriteOf(after, kHelp))["actions"].asNumber(-1), 0);
}

TEST(SceneGame02, HelpBlinksAndNothingMovesUntilTheFirstTouch) {
    const Trace trace = runFrom(game(), "wait 3\ndump\n");
    const Json dump = dumpsOf(trace).at(0);
    EXPECT_TRUE((*spriteOf(dump, kHelp))["visible"].asBool());
    EXPECT_EQ((*spriteOf(dump, kHelp))["actions"].asNumber(), 1);
    // The clock still shows the full 90 seconds after 3 seconds of waiting, so time does not run
    // under the help either.
    EXPECT_EQ(clockShown(dump), "01:30");
    EXPECT_EQ((*spriteOf(dump, kEnemy))["actions"].asNumber(-1), 0);
    EXPECT_EQ((*spriteOf(dump, kFriend))["actions"].asNumber(-1), 0);
    EXPECT_TRUE(effectsPlayed(trace, "sfx/timetick.ogg").empty());
}

TEST(SceneGame02, AnEnemyScoresTwentyOncePerPopUp) {
    const std::vector<PopUp> enemies = only(popUps(watch(game(), 20)), kEnemy);
    // Needed before enemies[0] and enemies[1] are used below.
    ASSERT_GE(enemies.size(), 2u);

    Timeline t;
    t.at(kStartFrame, "tap 10 10");
    for (const PopUp& p : {enemies[0], enemies[1]}) {
        // Two taps on the same frame and a third 5 frames later, all on one pop-up, must add 20
        // just once. The dump follows one frame after the last tap.
        t.at(p.frame, "tap " + p.centre).at(p.frame, "tap " + p.centre);
        t.at(p.frame + 5, "tap " + p.centre).at(p.frame + 6, "dump");
    }
    const Trace trace = runFrom(game(), t.script());
    const std::vector<Json> dumps = dumpsOf(trace);
    EXPECT_EQ(scoreShown(dumps.at(0)), "0020");
    EXPECT_EQ(scoreShown(dumps.at(1)), "0040");
    const auto stars = effectsPlayed(trace, "sfx/star.ogg");
    ASSERT_EQ(stars.size(), 2u);
    EXPECT_EQ(stars[0].frame, enemies[0].frame);
    // The second pop-up comes at the frame found in the untouched run, so hitting the first must
    // not shift the timetable.
    EXPECT_EQ(stars[1].frame, enemies[1].frame);
    // The hit pose shows while the pop-up goes on.
    EXPECT_EQ((*spriteOf(dumps.at(0), kEnemy))["rect"][0].asNumber(), 96);
}

TEST(SceneGame02, TheFriendCostsFiveButNeverTakesTheScoreBelowZero) {
    struct Case {
        int scoreBefore;
        const char* shown;
    };
    // A score of 3 cannot pay the full 5 and stops at 0; 1000 drops to 995 and is padded back to
    // four digits.
    const Case cases[] = {{0, "0000"}, {3, "0000"}, {20, "0015"}, {1000, "0995"}};
    for (const Case& c : cases) {
        // Observed again for each case with the same starting values as the tapped run, so the
        // frame and place surely belong to that game.
        const std::vector<PopUp> friends =
            only(popUps(watch(game(90, c.scoreBefore), 20)), kFriend);
        ASSERT_FALSE(friends.empty());
        const PopUp& p = friends.front();
        const Trace trace = runFrom(game(90, c.scoreBefore), Timeline()
                                                                 .at(kStartFrame, "tap 10 10")
                                                                 .at(p.frame, "tap " + p.centre)
                                                                 .at(p.frame + 1, "dump")
                                                                 .script());
        EXPECT_EQ(scoreShown(dumpsOf(trace).at(0)), c.shown) << c.scoreBefore;
        // The sound is expected even when the score was 0 and had nothing to lose.
        EXPECT_EQ(effectsPlayed(trace, "sfx/wrong.ogg").size(), 1u) << c.scoreBefore;
    }
}

TEST(SceneGame02, AnEnemyThatSankUnhitStillCountsWhereItRests) {
    // A moment when the enemy has risen and sunk unhit and rests behind its bush,
    // still armed, while the friend has the stage.
    const std::vector<Json> dumps = watch(game(), 30);
    std::optional<std::pair<int, std::string>> resting;
    for (const Json& dump : dumps) {
        const Json* enemy = spriteOf(dump, kEnemy);
        // Having no actions left tells a figure that has finished its pop-up from one that is
        // armed and just about to rise, which would also be at its rest.
        if (enemy && tagOf(*enemy) == 1 && isDown(*enemy) && (*enemy)["actions"].asNumber() == 0) {
            resting = {testing_support::frameOf(dump), centreOf(*enemy)};
            break;
        }
    }
    ASSERT_TRUE(resting.has_value());

    const Trace trace = runFrom(game(), Timeline()
                                            .at(kStartFrame, "tap 10 10")
                                            .at(resting->first, "tap " + resting->second)
                                            .at(resting->first + 1, "dump")
                                            .script());
    EXPECT_EQ(scoreShown(dumpsOf(trace).at(0)), "0020");
    EXPECT_EQ(effectsPlayed(trace, "sfx/star.ogg").size(), 1u);
}

TEST(SceneGame02, PopUpsGetFasterAsTimeRunsOut) {
    struct Band {
        int secondsLeft;
        double move;
        double stay;
    };
    // Pairs on either side of each limit: the slow pace ends between 61 and 60 seconds, the middle
    // one between 26 and 25.
    const Band bands[] = {{61, 0.5, 1.0}, {60, 0.4, 0.8}, {26, 0.4, 0.8}, {25, 0.3, 0.4}};
    for (const Band& b : bands) {
        // Adding 0.5 rounds to the nearest frame, since a product such as 0.4 * 60 may fall just
        // short of the whole number and be cut down.
        const int move = static_cast<int>(b.move * 60 + 0.5);
        const int stay = static_cast<int>(b.stay * 60 + 0.5);
        // Halfway up, at the top just before it sinks, halfway down.
        const int moments[] = {move / 2, move + stay, move + stay + move / 2};
        // Half the time gives half the height, so the movement is expected to be even, without
        // easing.
        const double rises[] = {kRise / 2, kRise, kRise / 2};
        Timeline t;
        t.at(kStartFrame, "tap 10 10");
        for (int m : moments) {
            t.at(kStartFrame + m, "dump");
        }
        const std::vector<Json> dumps = dumpsOf(runFrom(game(b.secondsLeft), t.script()));
        ASSERT_EQ(dumps.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            const Json* enemy = spriteOf(dumps[i], kEnemy);
            const Json* friendly = spriteOf(dumps[i], kFriend);
            // One figure moves at a time; its sequence is still running at all three moments, also
            // while it stands at the top.
            const Json& moving = (*enemy)["actions"].asNumber() > 0 ? *enemy : *friendly;
            EXPECT_NEAR(riseOf(moving), rises[i], 0.01)
                << b.secondsLeft << " s left, moment " << moments[i];
        }
    }
}

TEST(SceneGame02, TheClockReadsMinutesAndSecondsAndTicksTheLastTen) {
    struct Case {
        int secondsLeft;
        std::vector<std::string> readings; // one a second after the start
    };
    const Case cases[] = {
        {90, {"01:29", "01:28"}},
        {61, {"01:00", "00:59"}},
        {11, {"00:10", "00:09", "00:08"}},
    };
    for (const Case& c : cases) {
        Timeline t;
        t.at(kStartFrame, "tap 10 10");
        for (std::size_t s = 1; s <= c.readings.size(); ++s) {
            // Two frames past each full second, so that the clock has surely changed and a reading
            // does not depend on the exact frame.
            t.at(kStartFrame + static_cast<int>(s) * 60 + 2, "dump");
        }
        const Trace trace = runFrom(game(c.secondsLeft), t.script());
        const std::vector<Json> dumps = dumpsOf(trace);
        ASSERT_EQ(dumps.size(), c.readings.size());
        for (std::size_t s = 0; s < dumps.size(); ++s) {
            EXPECT_EQ(clockShown(dumps[s]), c.readings[s]) << c.secondsLeft;
        }
    }

    // From 00:10 on: silent at 00:10, one tick with each of 00:09 to 00:00.
    const Trace trace = runFrom(game(11), kStartGame + "wait 12\ndump\n");
    const auto ticks = effectsPlayed(trace, "sfx/timetick.ogg");
    ASSERT_EQ(ticks.size(), 10u);
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        // The first tick, i = 0, comes 2 seconds after the start, when 11 has become 9; the tenth
        // comes at 11 seconds, with 00:00.
        EXPECT_NEAR(ticks[i].frame, kStartFrame + 60 * (static_cast<int>(i) + 2), 1) << i;
    }
}

TEST(SceneGame02, TimeUpHandsTheScoreAndStarsToTheResultScreen) {
    struct Case {
        int score;
        int stars;
    };
    // 300 to 399 keeps the 4 stars of the band below until 5 begin at 400.
    const Case cases[] = {{0, 0},   {49, 1},  {50, 2},  {119, 2}, {120, 3},
                          {299, 4}, {300, 4}, {399, 4}, {400, 5}, {1000, 5}};
    for (const Case& c : cases) {
        // These fields keep their values between runs, so without a reset a result left by the
        // previous case could pass for a new one. -7 is a value that no case expects.
        GlobalVar::resultsStar = -7;
        GlobalVar::resultsScore = -7;
        GlobalVar::resultsType = -7;
        GlobalVar::resultsGame = -7;
        // One second is left, so 3 seconds cover the end of the game, the half second after it and
        // the 1 s transition; the dump then shows the result screen.
        const Trace trace = runFrom(game(1, c.score), kStartGame + "wait 3\ndump\n");
        EXPECT_EQ(GlobalVar::resultsType, 1);
        EXPECT_EQ(GlobalVar::resultsGame, 2);
        EXPECT_EQ(GlobalVar::resultsScore, c.score);
        EXPECT_EQ(GlobalVar::resultsStar, c.stars) << c.score;

        const Json* replace = trace.first("replace", "to", "SceneResult");
        ASSERT_NE(replace, nullptr) << c.score;
        EXPECT_EQ((*replace)["transition"].asString(), "fade-tiles-up");
        EXPECT_EQ((*replace)["duration"].asNumber(), 1);
        // 0.5 s after the last second, with the ring.
        const auto rings = effectsPlayed(trace, "sfx/timering.ogg");
        ASSERT_EQ(rings.size(), 1u);
        // Start at frame 30, plus 60 for the last second and 30 for the pause: frame 120.
        EXPECT_NEAR(rings[0].frame, kStartFrame + 60 + 30, 1);
        EXPECT_EQ(rings[0].frame, testing_support::frameOf(*replace));
        // The result screen shows the plain number, "49", where the game's panel would read
        // "0049".
        EXPECT_NE(labelWithText(dumpsOf(trace).at(0), std::to_string(c.score)), nullptr);
    }
}

TEST(SceneGame02, TimeUpStopsAndHidesTheFigures) {
    // 0.05 s after the time is up and well before the screen changes at 1.5 s, so the figures are
    // still in the dump.
    const Trace trace = runFrom(game(1), kStartGame + "wait 1.05\ndump\n");
    const Json dump = dumpsOf(trace).at(0);
    for (const char* figure : {kEnemy, kFriend}) {
        EXPECT_FALSE((*spriteOf(dump, figure))["visible"].asBool(true)) << figure;
        EXPECT_EQ((*spriteOf(dump, figure))["actions"].asNumber(-1), 0) << figure;
    }
}

TEST(SceneGame02, HomeButtonAndBackKeyLeaveForTheMenu) {
    struct Case {
        const char* input;
        bool started;
    };
    const Case cases[] = {
        {"tap 50 718", false}, {"key back", false}, {"tap 50 718", true}, {"key back", true}};
    for (const Case& c : cases) {
        // Both openings take 0.5 s, so the input comes at frame 30 whether or not the game has
        // started. It is sent twice to show that the second one is ignored, and the dump 0.1 s
        // later falls within the press animation.
        const std::string script = std::string(c.started ? kStartGame : "wait 0.5\n") + c.input +
                                   "\n" + c.input + "\nwait 0.1\ndump\nwait 1\n";
        const Trace trace = runFrom(game(), script);
        const auto replaces = screenChanges(trace);
        ASSERT_EQ(replaces.size(), 1u) << c.input;
        EXPECT_EQ(replaces[0]["to"].asString(), "SceneMenu");
        EXPECT_EQ(replaces[0]["transition"].asString(), "fade");
        EXPECT_EQ(replaces[0]["duration"].asNumber(), 1);
        // After the 0.5 s press animation, with everything stopped.
        EXPECT_NEAR(testing_support::frameOf(replaces[0]), 30 + 30, 1);
        EXPECT_EQ(effectsPlayed(trace, "sfx/touch.ogg").size(), 1u) << c.input;
        EXPECT_NE(trace.first("effect", "op", "stopAll"), nullptr);
        EXPECT_NE(trace.first("music", "op", "stop"), nullptr);
        // A touch on the button never reaches the game: the help stays.
        const Json dump = dumpsOf(trace).at(0);
        EXPECT_EQ((*spriteOf(dump, kHelp))["visible"].asBool(), !c.started) << c.input;
    }
}

TEST(SceneGame02, LeavingIsDecidedOnce) {
    // The back key 0.8 s before the time is up: the press animation outlasts the clock,
    // which stops with the choice; the game goes to the menu only.
    const Trace home = runFrom(game(1), kStartGame + "wait 0.2\nkey back\nwait 2\n");
    const auto changes = screenChanges(home);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0]["to"].asString(), "SceneMenu");
    EXPECT_TRUE(effectsPlayed(home, "sfx/timering.ogg").empty());

    // Once the time is up a touch on a figure, hidden, scores nothing more.
    const Json before = dumpsOf(runFrom(game(1), kStartGame + "wait 0.98\ndump\n")).at(0);
    const Json* enemy = spriteOf(before, kEnemy);
    const Json* friendly = spriteOf(before, kFriend);
    const Json& armed = tagOf(*enemy) == 1 ? *enemy : *friendly;
    GlobalVar::resultsScore = -7;
    const Trace late =
        runFrom(game(1, 100), kStartGame + "wait 1.1\ntap " + centreOf(armed) + "\nwait 1\n");
    EXPECT_EQ(GlobalVar::resultsScore, 100);
    EXPECT_TRUE(effectsPlayed(late, "sfx/star.ogg").empty());
    EXPECT_TRUE(effectsPlayed(late, "sfx/wrong.ogg").empty());
}

TEST(SceneGame02, OpeningStartsTheThemeAndPreloadsTheHitSounds) {
    const Trace on = runFrom(game(), "wait 0.1\n");
    const Json* music = on.first("music", "op", "play");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ((*music)["name"].asString(), "sfx/theme.ogg");
    EXPECT_TRUE((*music)["loop"].asBool());
    std::vector<std::string> preloaded;
    for (const Json& e : on.all("effect", "op", "preload")) {
        preloaded.push_back(e["name"].asString());
    }
    // Compared as a whole list, so an extra preload or another order fails too.
    EXPECT_EQ(preloaded, (std::vector<std::string>{"sfx/star.ogg", "sfx/wrong.ogg"}));
}

} // namespace
