/*
 * Plays the shape-placing game from text scripts and judges it by the trace of the run: node
 * dumps, sounds, music and screen changes. The shapes come in a random order, so a test first
 * learns the order for its seed by playing, then builds a script that drops the right or the wrong
 * shape. Results that the game leaves in GlobalVar are shared by the whole process and are reset
 * before the runs that read them. The star table is tested by a direct call, and the last test
 * drives the Director by hand to cancel a touch.
 */
#include "FakePlatform.h"
#include "GameRun.h"

#include "engine/core/Director.h"

#include "games/SceneGame03.h"
#include "shared/GlobalVar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using testing_support::Trace;
using Runner = std::function<Trace(const std::string&)>;

// Silhouette k stands at kPlaces[k - 1]; every shape waits at home.
constexpr std::array<std::pair<double, double>, 5> kPlaces{
    {{208, 622}, {621, 663}, {388, 401}, {698, 333}, {127, 185}}};
// Points are kept as "x y" text, since the same string is pasted into a script and compared with
// what centreOf reads from a dump.
const std::string kHome = "901 206";
// A point where a dropped shape overlaps no silhouette.
const std::string kNowhere = "900 600";

// Points where a dropped shape overlaps two silhouettes at once, and which.
struct TwoSilhouettes {
    std::string point;
    int a;
    int b;
};
// Each point is the middle of the line between its two silhouettes, less any half: for 1 and 3,
// (208 + 388) / 2 = 298 and (622 + 401) / 2 = 511. Silhouette 4 is in no pair. If kPlaces changes,
// these points must change with it.
const TwoSilhouettes kBetween[] = {
    {"298 511", 1, 3},
    {"505 532", 2, 3},
    {"257 293", 3, 5},
};

// The silhouettes count from 1 and the array from 0. The cast to int matters: std::to_string of a
// double would give "208.000000", which would not equal the text in a dump.
std::string placeOf(int k) {
    return std::to_string(static_cast<int>(kPlaces[k - 1].first)) + " " +
           std::to_string(static_cast<int>(kPlaces[k - 1].second));
}
// The drag takes 0.3 seconds, which is 18 frames, and ends with its own newline, so calls can be
// strung together in a script.
std::string dragTo(const std::string& to, const std::string& from = kHome) {
    return "drag " + from + " " + to + " 0.3\n";
}

// Returns a function that starts a new game for each script it is given. Tests that play twice
// count on one seed giving the same game each time.
Runner inGame(unsigned seed = 1) {
    return [seed](const std::string& script) {
        return runFrom([] { return SceneGame03::scene(); }, script, seed);
    };
}

// Shape k itself (a filled silhouette shows the same picture, at full size).
const Json* shapeNode(const Json& dump, int k) {
    const std::string picture = "SceneGame03/Shape" + std::to_string(k) + ".png";
    for (int nth = 0; const Json* node = spriteOf(dump, picture, nth); ++nth) {
        // Once silhouette k is filled, two sprites have this picture. The shape is drawn at 0.7
        // and the silhouette at 1, so the scale tells them apart. The search runs through the
        // sprites with this picture until there are no more.
        if ((*node)["scale"][0].asNumber() < 1) {
            return node;
        }
    }
    return nullptr;
}
const Json* silhouetteNode(const Json& dump, int k) {
    return spriteOf(dump, "SceneGame03/Siluet" + std::to_string(k) + ".png");
}
// The silhouette with tag k, whatever picture it shows now.
const Json* silhouetteTagged(const Json& dump, int k) {
    for (const Json& node : dump["nodes"].asArray()) {
        // The tag alone is not enough, because shape k carries tag k as well. The place must match
        // too.
        if (node["type"].asString() == "Sprite" && tagOf(node) == k &&
            node["pos"][0].asNumber() == kPlaces[k - 1].first &&
            node["pos"][1].asNumber() == kPlaces[k - 1].second) {
            return &node;
        }
    }
    return nullptr;
}
bool isFilled(const Json& dump, int k) {
    const Json* s = silhouetteTagged(dump, k);
    return s && (*s)["tex"].asString().ends_with("Shape" + std::to_string(k) + ".png");
}

// The shape on show (0: none).
int shownShape(const Json& dump) {
    int shown = 0;
    for (int k = 1; k <= 5; ++k) {
        const Json* s = shapeNode(dump, k);
        if (s && (*s)["visible"].asBool()) {
            // A second visible shape is reported as a failure here, so the helper also guards the
            // rule that at most one shape is on show at a time.
            EXPECT_EQ(shown, 0) << "two shapes on show";
            shown = k;
        }
    }
    return shown;
}

// The order the shapes come in, found by placing them one after another.
std::vector<int> orderOf(const Runner& run, const std::string& prefix = "wait 0.1\n") {
    std::vector<int> order;
    std::string script = prefix;
    for (int i = 0; i < 5; ++i) {
        const std::vector<Json> dumps = dumpsOf(run(script + "dump\n"));
        if (dumps.empty()) {
            ADD_FAILURE() << "no dump";
            return order;
        }
        const int k = shownShape(dumps.back());
        if (k == 0) {
            ADD_FAILURE() << "no shape on show after " << i;
            return order;
        }
        order.push_back(k);
        script += dragTo(placeOf(k)) + "wait 0.1\n";
    }
    return order;
}

// The order takes five runs to find, so it is worked out at the first call and kept. It holds only
// for games started by inGame() with its default seed of 1.
const std::vector<int>& seedOneOrder() {
    static const std::vector<int> order = orderOf(inGame());
    return order;
}

// Every shape placed at the first try, `missesBefore` taps on each shape before.
std::string placeAll(const std::vector<int>& order, const std::vector<int>& missesBefore) {
    std::string s = "wait 0.1\n";
    for (std::size_t i = 0; i < order.size(); ++i) {
        for (int m = 0; m < missesBefore[i]; ++m) {
            s += "tap " + kHome + "\n";
        }
        s += dragTo(placeOf(order[i])) + "wait 0.1\n";
    }
    return s;
}

// The game's results are global and outlast a run. A value of -7 is none that these tests expect
// from the game, so a field that still holds it was not written.
void clearResults() {
    GlobalVar::resultsType = -7;
    GlobalVar::resultsGame = -7;
    GlobalVar::resultsScore = -7;
    GlobalVar::resultsStar = -7;
}

TEST(ShapeGame, OpensWithFiveSilhouettesAndOneShapeWaitingAtHome) {
    const Trace trace = inGame()("wait 0.1\ndump\n");
    const Json dump = dumpsOf(trace).at(0);
    for (int k = 1; k <= 5; ++k) {
        const Json* silhouette = silhouetteNode(dump, k);
        ASSERT_NE(silhouette, nullptr) << k;
        EXPECT_EQ(tagOf(*silhouette), k);
        EXPECT_EQ(xOf(*silhouette), kPlaces[k - 1].first);
        EXPECT_EQ(yOf(*silhouette), kPlaces[k - 1].second);
        const Json* shape = shapeNode(dump, k);
        ASSERT_NE(shape, nullptr) << k;
        EXPECT_EQ(tagOf(*shape), k);
        EXPECT_NEAR((*shape)["scale"][0].asNumber(), 0.7, 1e-6);
        // The five shapes lie on top of one another at home from the start, and only the visible
        // one counts as waiting.
        EXPECT_EQ(centreOf(*shape), kHome);
    }
    EXPECT_NE(shownShape(dump), 0);

    const Json* screen = trace.first("analytics", "op", "logScreen");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ((*screen)["args"][0].asString(), "SceneBermainPasangBentuk");
    const Json* music = trace.first("music", "op", "play");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ((*music)["name"].asString(), "sfx/theme.ogg");
    EXPECT_TRUE((*music)["loop"].asBool());
    std::vector<std::string> preloaded;
    for (const Json& e : trace.all("effect", "op", "preload")) {
        preloaded.push_back(e["name"].asString());
    }
    // The whole list is compared, so a further preload or another order fails here.
    EXPECT_EQ(preloaded, (std::vector<std::string>{"sfx/star.ogg", "sfx/starall.ogg"}));
}

TEST(ShapeGame, EveryShapeComesOnceInAnOrderThatDiffersFromGameToGame) {
    std::vector<std::vector<int>> orders;
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        std::vector<int> order = orderOf(inGame(seed));
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5})) << "seed " << seed;
        orders.push_back(order);
    }
    // std::unique drops only equal neighbours, hence the sort. One or more of the four seeds must
    // give another order; two seeds may still agree.
    std::sort(orders.begin(), orders.end());
    EXPECT_GT(std::unique(orders.begin(), orders.end()) - orders.begin(), 1);
}

TEST(ShapeGame, ARightDropFillsTheSilhouetteAndShowsTheNextShape) {
    const std::vector<int>& order = seedOneOrder();
    ASSERT_EQ(order.size(), 5u);
    const int k = order[0];
    // The first dump comes straight after the drop and must already show the filled silhouette and
    // the next shape. The sparkles are looked for in the second, two frames later.
    const Trace trace =
        inGame()("wait 0.1\n" + dragTo(placeOf(k)) + "dump\n" + waitFrames(2) + "dump\n");
    const std::vector<Json> dumps = dumpsOf(trace);
    const Json& after = dumps.at(0);
    EXPECT_TRUE(isFilled(after, k));
    const Json* filled = silhouetteTagged(after, k);
    EXPECT_EQ((*filled)["scale"][0].asNumber(), 1);
    EXPECT_FALSE((*shapeNode(after, k))["visible"].asBool(true));
    EXPECT_EQ(shownShape(after), order[1]);
    EXPECT_EQ(centreOf(*shapeNode(after, order[1])), kHome);
    EXPECT_EQ(effectsPlayed(trace, "sfx/star.ogg").size(), 1u);
    EXPECT_TRUE(effectsPlayed(trace, "sfx/wrong.ogg").empty());
    // The sparkles at the silhouette, on top of the shapes.
    bool sparkles = false;
    for (const Json& node : dumps.at(1)["nodes"].asArray()) {
        sparkles |= node["type"].asString() == "Particles" &&
                    node["pos"][0].asNumber() == kPlaces[k - 1].first &&
                    node["pos"][1].asNumber() == kPlaces[k - 1].second && node["z"].asNumber() == 1;
    }
    EXPECT_TRUE(sparkles);
    EXPECT_NE(trace.first("asset", "path", "gfx/crystal.png"), nullptr);
}

// Drops of the first shape that match nothing: back home over 0.5 s with the buzz.
TEST(ShapeGame, AWrongDropSendsTheShapeHome) {
    const int k = seedOneOrder().at(0);
    std::vector<std::string> drops;
    for (int other = 1; other <= 5; ++other) {
        if (other != k) {
            drops.push_back(placeOf(other)); // right on a wrong silhouette
        }
    }
    for (const TwoSilhouettes& two : kBetween) {
        if (two.a != k && two.b != k) {
            drops.push_back(two.point); // on two wrong ones at once
        }
    }
    drops.push_back(kNowhere);
    // Four wrong silhouettes and kNowhere make five drops, so six means that a point between two
    // wrong ones is among them. Shape 3 is in each pair of kBetween, so if it came first this
    // check would stop the test.
    ASSERT_GE(drops.size(), 6u);

    for (const std::string& drop : drops) {
        // The slide home lasts 30 frames. The dumps fall at its start, after 15 frames, when the
        // shape must be on its way, and after 31, one frame past the end.
        const Trace trace = inGame()("wait 0.1\n" + dragTo(drop) + "dump\n" + waitFrames(15) +
                                     "dump\n" + waitFrames(16) + "dump\n");
        const std::vector<Json> dumps = dumpsOf(trace);
        ASSERT_EQ(dumps.size(), 3u);
        EXPECT_EQ(centreOf(*shapeNode(dumps[0], k)), drop);
        const std::string halfway = centreOf(*shapeNode(dumps[1], k));
        EXPECT_NE(halfway, drop);
        EXPECT_NE(halfway, kHome);
        EXPECT_EQ(centreOf(*shapeNode(dumps[2], k)), kHome) << drop;
        EXPECT_EQ(shownShape(dumps[2]), k);
        for (int s = 1; s <= 5; ++s) {
            EXPECT_FALSE(isFilled(dumps[2], s)) << drop;
        }
        EXPECT_EQ(effectsPlayed(trace, "sfx/wrong.ogg").size(), 1u) << drop;
        EXPECT_TRUE(effectsPlayed(trace, "sfx/star.ogg").empty()) << drop;
    }
}

TEST(ShapeGame, ADropOverTheRightAndAWrongSilhouetteIsAMatch) {
    const std::vector<int>& order = seedOneOrder();
    std::string script = "wait 0.1\n";
    std::vector<int> between;
    for (int k : order) {
        std::string drop = placeOf(k);
        // Takes the first pair that holds the shape: 1 and 3 both go to "298 511", 2 to "505 532"
        // and 5 to "257 293". Shape 4 has no pair and is dropped right on its own silhouette. The
        // other silhouette of a pair may be filled by then or still empty.
        for (const TwoSilhouettes& two : kBetween) {
            if (two.a == k || two.b == k) {
                drop = two.point;
                between.push_back(k);
                break;
            }
        }
        script += dragTo(drop) + "wait 0.1\n";
    }
    ASSERT_GE(between.size(), 3u);
    clearResults();
    // The dump comes 6 frames after the last match, well before the result screen takes over at
    // 60, so the filled silhouettes can still be read.
    const Trace trace = inGame()(script + "dump\n");
    for (int k = 1; k <= 5; ++k) {
        EXPECT_TRUE(isFilled(dumpsOf(trace).at(0), k)) << k;
    }
    EXPECT_TRUE(effectsPlayed(trace, "sfx/wrong.ogg").empty());
    EXPECT_EQ(effectsPlayed(trace, "sfx/star.ogg").size(), 5u);
}

TEST(ShapeGame, TheShapeKeepsItsGripAndFollowsTheFinger) {
    const int k = seedOneOrder().at(0);
    // Grabbed 30 right and 20 above its centre, moved by (-300, +150).
    const Trace trace =
        inGame()("wait 0.1\ndown 931 226\nmove 800 300\nmove 631 376\ndump\nup 631 376\ndump\n");
    const std::vector<Json> dumps = dumpsOf(trace);
    // The offset from the grab stays fixed: 631 - 30 = 601 and 376 - 20 = 356. If the centre
    // jumped to the finger, it would read "631 376". The second dump is taken right at the drop,
    // before the slide home has moved the shape.
    EXPECT_EQ(centreOf(*shapeNode(dumps.at(0), k)), "601 356");
    EXPECT_EQ(centreOf(*shapeNode(dumps.at(1), k)), "601 356");
}

TEST(ShapeGame, OnlyTheShapeOnShowCanBeDragged) {
    const std::vector<int>& order = seedOneOrder();
    const int first = order.at(0);
    const int second = order.at(1);
    struct Case {
        const char* what;
        std::string from;
    };
    const Case cases[] = {
        {"the placed shape's silhouette", placeOf(first)},
        {"another silhouette", placeOf(second == 1 ? 2 : 1)},
        {"the panel beside the shape", "820 330"},
        {"the meadow", "500 100"},
    };
    for (const Case& c : cases) {
        // The 0.6 seconds outlast the slide home, so a shape that was wrongly picked up could be
        // back in place by the dump. The missing buzz is what rules that out; the single ding
        // belongs to the first shape.
        const Trace trace = inGame()("wait 0.1\n" + dragTo(placeOf(first)) + "wait 0.1\n" +
                                     dragTo(placeOf(second), c.from) + "wait 0.6\ndump\n");
        const Json dump = dumpsOf(trace).at(0);
        EXPECT_EQ(centreOf(*shapeNode(dump, second)), kHome) << c.what;
        EXPECT_TRUE(isFilled(dump, first)) << c.what;
        EXPECT_FALSE(isFilled(dump, second)) << c.what;
        EXPECT_EQ(effectsPlayed(trace, "sfx/star.ogg").size(), 1u) << c.what;
        EXPECT_TRUE(effectsPlayed(trace, "sfx/wrong.ogg").empty()) << c.what;
    }
}

TEST(ShapeGame, AShapeCaughtOnItsWayHomeStaysUnderTheFinger) {
    const int k = seedOneOrder().at(0);
    const std::string miss = "wait 0.1\n" + dragTo(kNowhere) + waitFrames(10);
    // The first run finds where the shape is 10 frames into its slide. The second replays the same
    // moves and puts the finger down at that very point.
    const Json sliding = dumpsOf(inGame()(miss + "dump\n")).at(0);
    const std::string there = centreOf(*shapeNode(sliding, k));
    ASSERT_NE(there, kHome);
    ASSERT_NE(there, kNowhere);

    // Held still on its silhouette for a moment, then let go.
    const Trace trace = inGame()(miss + "down " + there + "\nmove " + placeOf(k) +
                                 "\nwait 0.2\ndump\nup " + placeOf(k) + "\ndump\n");
    const std::vector<Json> dumps = dumpsOf(trace);
    EXPECT_EQ(centreOf(*shapeNode(dumps.at(0), k)), placeOf(k));
    EXPECT_TRUE(isFilled(dumps.at(1), k));
    EXPECT_EQ(effectsPlayed(trace, "sfx/star.ogg").size(), 1u);
}

TEST(ShapeGame, ATouchThatNeverEndedIsNoDrop) {
    const int k = seedOneOrder().at(0);
    // The finger goes down on the shape and away; the next touch comes without an end.
    const Trace trace =
        inGame()("wait 0.1\ndown 901 206\nmove 600 500\ndown 300 60\nup 300 60\nwait 0.6\n"
                 "dump\n");
    const Json dump = dumpsOf(trace).at(0);
    EXPECT_EQ(centreOf(*shapeNode(dump, k)), kHome);
    EXPECT_TRUE(effectsPlayed(trace, "sfx/wrong.ogg").empty());
    EXPECT_TRUE(effectsPlayed(trace, "sfx/star.ogg").empty());
}

TEST(ShapeGame, StarsForTheDropsItTook) {
    struct Case {
        int attempts;
        int stars;
    };
    // The cases sit at the edges of the ranges: 5 attempts give five stars, 6 give four, 7 and 8
    // three, 9 to 12 two, 13 to 25 one, and from 26 on there are none. No attempts at all also
    // give no stars.
    const Case cases[] = {{5, 5},  {6, 4},  {7, 3},  {8, 3},  {9, 2}, {12, 2},
                          {13, 1}, {25, 1}, {26, 0}, {40, 0}, {0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(SceneGame03::starsForAttempts(c.attempts), c.stars) << c.attempts;
    }
}

TEST(ShapeGame, AllPlacedHandsTheStarsToTheResultScreen) {
    const std::vector<int>& order = seedOneOrder();
    struct Case {
        std::vector<int> missesBefore; // taps on each shape before it is placed
        int stars;
    };
    // With the five matching drops added, the attempts are 5, 6, 25 and 26. The last two lie on
    // either side of the step from one star to none.
    const Case cases[] = {
        {{0, 0, 0, 0, 0}, 5},
        {{0, 0, 1, 0, 0}, 4},
        {{5, 5, 5, 5, 0}, 1},
        {{0, 0, 0, 0, 21}, 0},
    };
    for (const Case& c : cases) {
        clearResults();
        // The wait covers the one second before the change and the one-second transition, with
        // half a second to spare.
        const Trace trace = inGame()(placeAll(order, c.missesBefore) + "wait 2.5\ndump\n");
        EXPECT_EQ(GlobalVar::resultsType, 0);
        EXPECT_EQ(GlobalVar::resultsGame, 3);
        EXPECT_EQ(GlobalVar::resultsStar, c.stars);
        EXPECT_EQ(GlobalVar::resultsScore, -7); // untouched

        const auto changes = screenChanges(trace);
        ASSERT_EQ(changes.size(), 1u) << c.stars;
        EXPECT_EQ(changes[0]["to"].asString(), "SceneResult");
        EXPECT_EQ(changes[0]["transition"].asString(), "fade-tiles-bottom-left");
        EXPECT_EQ(changes[0]["duration"].asNumber(), 1);
        // One second after the last match, with everything stopped.
        const auto stars = effectsPlayed(trace, "sfx/star.ogg");
        ASSERT_FALSE(stars.empty());
        // The fifth ding is the last match. The last entry of the list would not do, since the
        // result screen may play the same sound.
        const int lastMatch = stars[4].frame;
        EXPECT_EQ(testing_support::frameOf(changes[0]), lastMatch + 60);
        const Json* stopAll = trace.first("effect", "op", "stopAll");
        ASSERT_NE(stopAll, nullptr);
        EXPECT_EQ(testing_support::frameOf(*stopAll), lastMatch + 60);
        EXPECT_NE(trace.first("music", "op", "stop"), nullptr);
        // The result screen shows the stars-only message.
        const Json dump = dumpsOf(trace).at(0);
        EXPECT_EQ(dump["nodes"][1]["screen"].asString(), "SceneResult");
    }
}

TEST(ShapeGame, HomeButtonAndBackKeyLeaveOnceForTheMenu) {
    const int k = seedOneOrder().at(0);
    struct Case {
        const char* what;
        std::string before;
        std::string input;
    };
    // Each case goes on pressing after the first press that leaves. Just one screen change and one
    // touch sound may follow. In the drag case the finger lifts after the back key, and that must
    // not count as a drop.
    const Case cases[] = {
        {"home while waiting", "", "tap 50 718\ntap 50 718\ntap 50 718"},
        {"back while waiting", "", "key back\nkey back\ntap 50 718"},
        {"back during a drag", "down 901 206\nmove 600 500\n", "key back\nup 600 500\nkey back"},
        {"home after a miss", dragTo(kNowhere), "tap 50 718\ntap 901 206\nkey back"},
    };
    for (const Case& c : cases) {
        const Trace trace =
            inGame()("wait 0.1\n" + c.before + c.input + "\nwait 0.2\ndump\nwait 1.5\n");
        const auto changes = screenChanges(trace);
        ASSERT_EQ(changes.size(), 1u) << c.what;
        EXPECT_EQ(changes[0]["to"].asString(), "SceneMenu") << c.what;
        EXPECT_EQ(changes[0]["transition"].asString(), "fade");
        EXPECT_EQ(changes[0]["duration"].asNumber(), 1);
        EXPECT_EQ(effectsPlayed(trace, "sfx/touch.ogg").size(), 1u) << c.what;
        EXPECT_TRUE(effectsPlayed(trace, "sfx/star.ogg").empty()) << c.what;
        EXPECT_FALSE(isFilled(dumpsOf(trace).at(0), k)) << c.what;
        EXPECT_NE(trace.first("effect", "op", "stopAll"), nullptr);
        EXPECT_NE(trace.first("music", "op", "stop"), nullptr);
    }
}

TEST(ShapeGame, OnceAllArePlacedTheWayToTheResultIsFixed) {
    const std::vector<int>& order = seedOneOrder();
    // A burst of everything that could disturb the change: home button, back key, a tap and a drag
    // at the shape's home. It is played once just after the last match and again half a second
    // later.
    const std::string frantic =
        "tap 50 718\nkey back\ntap 901 206\n" + dragTo(placeOf(order[4])) + "tap 50 718\n";
    clearResults();
    const Trace trace =
        inGame()(placeAll(order, {0, 0, 0, 0, 0}) + frantic + "wait 0.5\n" + frantic + "wait 2\n");
    const auto changes = screenChanges(trace);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0]["to"].asString(), "SceneResult");
    // Still five stars, so the extra tap and drag were not counted as attempts: a sixth would have
    // brought it down to four.
    EXPECT_EQ(GlobalVar::resultsStar, 5);
    EXPECT_TRUE(effectsPlayed(trace, "sfx/wrong.ogg").empty());
    // The matches' dings, before the result screen's own.
    std::size_t matches = 0;
    for (const Played& p : effectsPlayed(trace, "sfx/star.ogg")) {
        matches += p.frame < testing_support::frameOf(changes[0]);
    }
    EXPECT_EQ(matches, 5u);
}

// The whole way: the menu's game chooser opens the game, every shape is placed at the
// first try, the result shows five stars, and the child plays again or goes to the menu.
TEST(ShapeGame, FromTheMenuToTheResultAndOn) {
    const std::string fromMenu = "wait 11\ntap 628 310\nwait 1.5\ntap 640 384\nwait 2\n";
    const Runner fromLaunch = [](const std::string& script) {
        return testing_support::runScenario(script).trace;
    };
    // The order is learned again by this route. The one in seedOneOrder comes from runs that start
    // in the game itself, and the random numbers need not fall the same way after the menu.
    const std::vector<int> order = orderOf(fromLaunch, fromMenu);
    ASSERT_EQ(order.size(), 5u);
    std::string play = fromMenu;
    for (int k : order) {
        play += dragTo(placeOf(k)) + "wait 0.1\n";
    }
    play += "wait 6\ndump\n";

    struct Case {
        std::string press;
        std::string next;
    };
    const Case cases[] = {{"tap 65 80\nwait 2\n", "SceneGame03"},
                          {"tap 960 80\nwait 2\n", "SceneMenu"}};
    for (const Case& c : cases) {
        const Trace trace = fromLaunch(play + c.press);
        const std::vector<Json> changes = trace.all("replace");
        // Two changes come before the game opens, so the game is at index 2, the result at 3 and
        // the button's target at 4.
        ASSERT_EQ(changes.size(), 5u) << c.next;
        EXPECT_EQ(changes[2]["to"].asString(), "SceneGame03");
        EXPECT_EQ(changes[3]["to"].asString(), "SceneResult");
        EXPECT_EQ(changes[3]["transition"].asString(), "fade-tiles-bottom-left");
        EXPECT_EQ(changes[4]["to"].asString(), c.next);
        EXPECT_EQ(changes[4]["transition"].asString(), "fade");

        // The script's only dump is taken before the button is pressed, so it shows the result
        // screen in both cases.
        const Json dump = dumpsOf(trace).back();
        const Json* gamePicture = spriteOf(dump, "ButtonPilihanPermainan3.png");
        ASSERT_NE(gamePicture, nullptr);
        EXPECT_TRUE((*gamePicture)["visible"].asBool());
        EXPECT_NEAR((*spriteOf(dump, "ResultsHasil5.png"))["scale"][0].asNumber(), 0.7, 1e-6);
        EXPECT_NE(trace.first("effect", "name", "sfx/result5.ogg"), nullptr);
    }
}

} // namespace

namespace {

using testing_support::FakePlatform;

// The system takes the finger away mid-drag (no driver command does that).
TEST(ShapeGameOnItsOwn, ATouchTakenAwayMidDragSendsTheShapeHomeUncounted) {
    // The Director is one shared object, so it is reset before the test and again at the end to
    // keep scenes from passing between tests.
    eng::Director::reset();
    FakePlatform platform;
    for (const char* format : {"gfx/SceneGame03/Shape%d.png", "gfx/SceneGame03/Siluet%d.png"}) {
        for (int k = 1; k <= 5; ++k) {
            char path[64];
            std::snprintf(path, sizeof path, format, k);
            // Registers the ten pictures as 170 by 170, which makes a shape at scale 0.7 119 units
            // wide.
            platform.pictures->files[path] = {170, 170};
        }
    }
    auto& director = eng::Director::instance();
    director.setDesignResolution(1024, 768);
    auto scene = SceneGame03::scene();
    // The layer must be fetched before the scene is moved into the director, because the local
    // pointer is empty afterwards.
    eng::Node* layer = Screen::of(scene.get());
    director.runWithScene(std::move(scene));
    director.tick(1.0 / 60);

    eng::Node* shape = nullptr;
    for (const auto& child : layer->children()) {
        // The same marks as in the dumps: the waiting shape is visible and drawn smaller than full
        // size, while the silhouettes are at full size.
        if (child->isVisible() && child->scaleX() < 1) {
            shape = child.get();
        }
    }
    ASSERT_NE(shape, nullptr);
    const eng::Vec2 home = shape->position();

    // The finger goes down on the exact centre, so there is no grip offset and the shape's
    // position must equal the finger's after the tick.
    director.dispatchTouchBegan(home);
    director.dispatchTouchMoved({600, 500});
    director.tick(1.0 / 60);
    EXPECT_EQ(shape->position(), (eng::Vec2{600, 500}));
    director.dispatchTouchCancelled({600, 500});
    // An end for a touch already cancelled must change nothing; treated as a drop, it would bring
    // a ding or a buzz.
    director.dispatchTouchEnded({600, 500});
    // Forty ticks are two thirds of a second, longer than the half-second slide home.
    for (int f = 0; f < 40; ++f) {
        director.tick(1.0 / 60);
    }
    EXPECT_EQ(shape->position(), home);
    for (const std::string& call : platform.audio->calls) {
        EXPECT_FALSE(call.starts_with("playEffect")) << call; // neither a ding nor a buzz
    }

    // The next drag still works.
    director.dispatchTouchBegan(home);
    director.dispatchTouchMoved({500, 300});
    director.tick(1.0 / 60);
    EXPECT_EQ(shape->position(), (eng::Vec2{500, 300}));
    director.dispatchTouchEnded({500, 300});
    eng::Director::reset();
}

} // namespace
