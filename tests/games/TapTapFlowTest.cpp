#include "GameRun.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// The whole way through the program: the menu opens tap-tap, a child plays all 90
// seconds hitting every enemy it sees, the result shows, and the child plays again or
// goes back to the menu.
namespace {

using testing_support::Trace;

// From the menu: the games button, then the second game in the chooser.
const std::string kToTapTap = "wait 11\n"
                              "tap 628 310\n"
                              "wait 1.5\n"
                              "tap 384 384\n"
                              "wait 2\n";
constexpr int kInGame = (11 + 1.5 + 2) * 60; // frame when the game is on the screen

std::string frames(int n) {
    return waitFrames(n);
}

// The game started by a touch and watched every three frames for its 90 seconds.
std::string watchScript() {
    std::string s = kToTapTap + "tap 10 10\n";
    for (int f = 3; f <= 91 * 60; f += 3) {
        s += frames(3) + "dump\n";
    }
    return s;
}

struct Sighting {
    int frame;
    std::string centre;
};

// The first frame each enemy pop-up is seen fully up (80 above where it rests).
std::vector<Sighting> enemiesUp(const Trace& trace) {
    std::vector<Sighting> out;
    bool wasUp = false;
    for (const Json& dump : dumpsOf(trace)) {
        const Json* enemy = spriteOf(dump, "SceneGame02/Musuh.png");
        bool up = false;
        if (enemy && tagOf(*enemy) == 1) {
            const double y = yOf(*enemy);
            up = y == 645 || y == 455 || y == 265;
        }
        if (up && !wasUp) {
            out.push_back({testing_support::frameOf(dump), centreOf(*enemy)});
        }
        wasUp = up;
    }
    return out;
}

// The same game with a tap on every enemy when it is up, then `after` on the result.
std::string playScript(const std::vector<Sighting>& enemies, const std::string& after) {
    std::string s = kToTapTap + "tap 10 10\n";
    int now = kInGame;
    for (const Sighting& e : enemies) {
        s += frames(e.frame - now) + "tap " + e.centre + "\n";
        now = e.frame;
    }
    s += frames(kInGame + 95 * 60 - now) + "dump\n" + after;
    return s;
}

TEST(TapTapFlow, AFullGameFromTheMenuToTheResultAndOn) {
    const Trace watched = testing_support::runScenario(watchScript()).trace;
    ASSERT_NE(watched.first("running", "scene", "SceneGame02"), nullptr);
    const std::vector<Sighting> enemies = enemiesUp(watched);
    ASSERT_GE(enemies.size(), 20u);

    struct Case {
        std::string after;
        std::string next;
    };
    const Case cases[] = {{"tap 65 80\nwait 2\n", "SceneGame02"},
                          {"tap 960 80\nwait 2\n", "SceneMenu"}};
    for (const Case& c : cases) {
        const Trace trace = testing_support::runScenario(playScript(enemies, c.after)).trace;
        const int score = 20 * static_cast<int>(enemies.size());

        // Every enemy scored once; the time ran out into the result screen.
        const Json* toResult = trace.first("replace", "to", "SceneResult");
        ASSERT_NE(toResult, nullptr);
        std::size_t hits = 0;
        for (const Json& e : trace.all("effect", "name", "sfx/star.ogg")) {
            hits += e["op"].asString() == "play" &&
                    testing_support::frameOf(e) < testing_support::frameOf(*toResult);
        }
        EXPECT_EQ(hits, enemies.size());
        EXPECT_EQ((*toResult)["transition"].asString(), "fade-tiles-up");
        const std::vector<Json> dumps = dumpsOf(trace);
        ASSERT_FALSE(dumps.empty());
        EXPECT_NE(labelWithText(dumps.back(), std::to_string(score)), nullptr) << score;
        // Five gold stars, the five-star sound, and the buttons grown.
        EXPECT_NE(trace.first("effect", "name", "sfx/starall.ogg"), nullptr);
        EXPECT_NE(trace.first("effect", "name", "sfx/result5.ogg"), nullptr);
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ((*spriteOf(dumps.back(), "ResultsBintangGold.png", k))["scale"][0].asNumber(),
                      1);
        }

        const std::vector<Json> replaces = trace.all("replace");
        ASSERT_FALSE(replaces.empty());
        EXPECT_EQ(replaces.back()["to"].asString(), c.next);
        EXPECT_EQ(replaces.back()["transition"].asString(), "fade");
    }
}

} // namespace
