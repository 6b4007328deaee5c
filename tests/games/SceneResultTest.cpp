/*
 * Plays short input scripts on the result screen and checks the recorded trace: sounds with their
 * frames, sprites in dumps, and screen changes. A Results value goes through resultOf, which makes
 * a factory that fills the GlobalVar fields just before it creates the scene; runFrom runs the
 * script from there. Waits convert at 60 frames a second, so wait 1.2 ends at frame 72, and the
 * expected frames below are worked out that way.
 */
#include "GameRun.h"

#include "games/SceneResult.h"
#include "shared/GlobalVar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::Trace;

constexpr const char* kPlayAgain = "ResultsButtonMainLagi.png";
constexpr const char* kMenuButton = "ResultsButtonMenu.png";
const std::string kPlayAgainPoint = "65 80";
const std::string kMenuPoint = "960 80";

struct Results {
    int type;
    int game;
    int score;
    int stars;
};

// The globals are written inside the returned lambda, so they change only when the runner calls it
// to create the scene. r is captured by value because the lambda outlives this call.
auto resultOf(Results r) {
    return [r] {
        GlobalVar::resultsType = r.type;
        GlobalVar::resultsGame = r.game;
        GlobalVar::resultsScore = r.score;
        GlobalVar::resultsStar = r.stars;
        return SceneResult::scene();
    };
}

double scaleOf(const Json& node) {
    return node["scale"][0].asNumber(-1);
}

std::vector<std::string> namesOf(const std::vector<Played>& played) {
    std::vector<std::string> out;
    for (const Played& p : played) {
        out.push_back(p.name);
    }
    return out;
}

TEST(SceneResult, StarsPopInOneByOneThenTheResultSoundAndTheButtons) {
    struct Case {
        int stars;
        std::vector<std::string> sounds; // after the applause, in order
        std::vector<int> frames;         // of those sounds
        int buttonsGrown;                // frame by which both buttons stand at 1
    };
    // The steps come 30 frames apart: the first star at frame 60, the result sound one step after
    // the last star, the buttons full one step after that. Three stars give 60, 90, 120, then 150,
    // then 180. A fifth star sounds starall.ogg instead of star.ogg, and without stars the buttons
    // are done at 30.
    const Case cases[] = {
        {0, {}, {}, 30},
        {3,
         {"sfx/star.ogg", "sfx/star.ogg", "sfx/star.ogg", "sfx/result3.ogg"},
         {60, 90, 120, 150},
         180},
        {5,
         {"sfx/star.ogg", "sfx/star.ogg", "sfx/star.ogg", "sfx/star.ogg", "sfx/starall.ogg",
          "sfx/result5.ogg"},
         {60, 90, 120, 150, 180, 210},
         240},
    };
    for (const Case& c : cases) {
        // The first dump is taken two frames before the buttons should be done, the second on that
        // frame: 28 and 30 without stars. The closing wait records one more second, so a surplus
        // sound would also land in the list.
        const Trace trace =
            runFrom(resultOf({1, 2, 120, c.stars}),
                    waitFrames(c.buttonsGrown - 2) + "dump\n" + waitFrames(2) + "dump\nwait 1\n");
        std::vector<Played> played = effectsPlayed(trace);
        ASSERT_FALSE(played.empty());
        EXPECT_EQ(played.front().name, "sfx/applause.ogg");
        played.erase(played.begin());
        EXPECT_EQ(namesOf(played), c.sounds) << c.stars << " stars";
        // The name check above does not stop the test on a mismatch, so the lists may differ in
        // length here and both bounds are needed.
        for (std::size_t i = 0; i < played.size() && i < c.frames.size(); ++i) {
            EXPECT_NEAR(played[i].frame, c.frames[i], 1) << c.stars << " stars, sound " << i;
        }

        const std::vector<Json> dumps = dumpsOf(trace);
        for (const char* button : {kPlayAgain, kMenuButton}) {
            EXPECT_LT(scaleOf(*spriteOf(dumps.at(0), button)), 1) << button;
            EXPECT_EQ(scaleOf(*spriteOf(dumps.at(1), button)), 1) << button;
        }
        for (int k = 0; k < SceneResult::kMaxStars; ++k) {
            EXPECT_EQ(scaleOf(*spriteOf(dumps.at(1), "ResultsBintangGold.png", k)),
                      k < c.stars ? 1 : 0)
                << c.stars << " stars, star " << k + 1;
        }
    }
}

TEST(SceneResult, ScoredGamesShowTheScoreStarsOnlyGamesTheMessage) {
    struct Case {
        Results results;
        bool applause;
        bool scoreShown;
        int messageGrown; // the message for this many stars grows to 0.7; 0: none
    };
    // The applause follows the score, not the stars: the third row has 999 points, no stars and
    // still applause. The message needs type 0 and at least one star, so the two stars of the
    // second row bring none.
    const Case cases[] = {
        {{1, 2, 0, 0}, false, true, 0},
        {{1, 4, 150, 2}, true, true, 0},
        {{0, 3, 999, 0}, true, false, 0},
        {{0, 3, 999, 3}, true, false, 3},
    };
    for (const Case& c : cases) {
        const Trace trace = runFrom(resultOf(c.results), "wait 4\ndump\n");
        EXPECT_EQ(effectsPlayed(trace, "sfx/applause.ogg").size(), c.applause ? 1u : 0u);
        const Json dump = dumpsOf(trace).at(0);
        const Json* label = labelWithText(dump, std::to_string(c.results.score));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ((*label)["visible"].asBool(), c.scoreShown);
        for (int n = 1; n <= SceneResult::kMaxStars; ++n) {
            const Json* message = spriteOf(dump, "ResultsHasil" + std::to_string(n) + ".png");
            ASSERT_NE(message, nullptr);
            EXPECT_NEAR(scaleOf(*message), n == c.messageGrown ? 0.7 : 0, 1e-4) << n;
        }
        // Only the played game's picture shows.
        for (int g = 1; g <= SceneResult::kGames; ++g) {
            const Json* picture =
                spriteOf(dump, "ButtonPilihanPermainan" + std::to_string(g) + ".png");
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ((*picture)["visible"].asBool(), g == c.results.game) << g;
        }
    }
}

TEST(SceneResult, ButtonsAreDeadUntilFullyGrown) {
    // No stars: the buttons grow from 0 to 1 during the first half second.
    const Trace early = runFrom(resultOf({1, 2, 0, 0}), "wait 0.25\ntap " + kPlayAgainPoint +
                                                            "\ntap " + kMenuPoint + "\nwait 2\n");
    // The taps come at frame 15, halfway through the 30 frames of growth. The two seconds after
    // them would reveal a tap that was only held back.
    EXPECT_TRUE(screenChanges(early).empty());
    EXPECT_TRUE(effectsPlayed(early, "sfx/touch.ogg").empty());

    const Trace grown =
        runFrom(resultOf({1, 2, 0, 0}), "wait 0.6\ntap " + kPlayAgainPoint + "\nwait 2\n");
    EXPECT_EQ(effectsPlayed(grown, "sfx/touch.ogg").size(), 1u);
    EXPECT_EQ(screenChanges(grown).size(), 1u);
}

TEST(SceneResult, PlayAgainOpensTheGameJustPlayedAndMenuTheMenu) {
    struct Case {
        int game;
        std::string point;
        std::string to;
    };
    const Case cases[] = {
        {1, kPlayAgainPoint, "SceneGame01"}, {2, kPlayAgainPoint, "SceneGame02"},
        {3, kPlayAgainPoint, "SceneGame03"}, {4, kPlayAgainPoint, "SceneGame04"},
        {2, kMenuPoint, "SceneMenu"},
    };
    // With one star the buttons are full at frame 120 (star 60, sound 90), so a tap after 2.1 s,
    // at frame 126, counts. The change follows 30 frames later, at 156, and the other taps fall
    // inside that gap.
    for (const Case& c : cases) {
        // A second tap, on either button, during the press animation changes nothing.
        const Trace trace = runFrom(resultOf({c.game == 3 ? 0 : 1, c.game, 40, 1}),
                                    "wait 2.1\ntap " + c.point + "\nwait 0.2\ntap " +
                                        kPlayAgainPoint + "\ntap " + kMenuPoint + "\nwait 2\n");
        const auto replaces = screenChanges(trace);
        ASSERT_EQ(replaces.size(), 1u) << c.to;
        EXPECT_EQ(replaces[0]["to"].asString(), c.to);
        EXPECT_EQ(replaces[0]["transition"].asString(), "fade");
        EXPECT_EQ(replaces[0]["duration"].asNumber(), 1);
        // After the 0.5 s press animation.
        EXPECT_NEAR(testing_support::frameOf(replaces[0]), 126 + 30, 1) << c.to;
        EXPECT_EQ(effectsPlayed(trace, "sfx/touch.ogg").size(), 1u) << c.to;

        // The whole set of star and result sounds is released in this order, although a run with
        // one star needs only some of them.
        std::vector<std::string> unloaded;
        for (const Json& e : trace.all("effect", "op", "unload")) {
            unloaded.push_back(e["name"].asString());
        }
        EXPECT_EQ(unloaded,
                  (std::vector<std::string>{"sfx/star.ogg", "sfx/starall.ogg", "sfx/result1.ogg",
                                            "sfx/result2.ogg", "sfx/result3.ogg", "sfx/result4.ogg",
                                            "sfx/result5.ogg"}));
    }
}

TEST(SceneResult, PlayAgainWithoutAKnownGameGoesToTheMenuAndIsLogged) {
    const Trace trace =
        runFrom(resultOf({1, 7, 0, 0}), "wait 0.6\ntap " + kPlayAgainPoint + "\nwait 1\n");
    const auto replaces = screenChanges(trace);
    ASSERT_EQ(replaces.size(), 1u);
    EXPECT_EQ(replaces[0]["to"].asString(), "SceneMenu");
    EXPECT_NE(trace.first("error"), nullptr);
}

TEST(SceneResult, BackKeyLeavesForTheMenuAtOnceEvenDuringTheStars) {
    // At frame 72 the first star has sounded and the second is due at 90. The key skips the 30
    // frame press animation, so the change comes on that same frame, and the second key press adds
    // neither a change nor a touch sound.
    const Trace trace = runFrom(resultOf({1, 2, 500, 5}), "wait 1.2\nkey back\nkey back\nwait 3\n");
    const auto replaces = screenChanges(trace);
    ASSERT_EQ(replaces.size(), 1u);
    EXPECT_EQ(replaces[0]["to"].asString(), "SceneMenu");
    EXPECT_EQ(replaces[0]["transition"].asString(), "fade");
    EXPECT_EQ(testing_support::frameOf(replaces[0]), 72);
    EXPECT_EQ(effectsPlayed(trace, "sfx/touch.ogg").size(), 1u);
    // The stars still to come stay silent on the way out.
    for (const char* sound : {"sfx/star.ogg", "sfx/starall.ogg", "sfx/result5.ogg"}) {
        for (const Played& p : effectsPlayed(trace, sound)) {
            EXPECT_LE(p.frame, 72) << p.name;
        }
    }
}

TEST(SceneResult, AStarCountOutOfRangeShowsNoStarsAndIsLogged) {
    const Trace trace = runFrom(resultOf({1, 2, 40, 9}), "wait 2\ndump\n");
    // Nine stars are handled as none: the first star would have sounded by frame 60 of the 120
    // played, and the button still grows to full size, so the player can leave.
    EXPECT_NE(trace.first("error"), nullptr);
    EXPECT_TRUE(effectsPlayed(trace, "sfx/star.ogg").empty());
    EXPECT_EQ(scaleOf(*spriteOf(dumpsOf(trace).at(0), kPlayAgain)), 1);
}

} // namespace
