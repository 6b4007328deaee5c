#include "GameRun.h"

#include "scenes/SceneMenu.h"
#include "shared/GlobalVar.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

// The whole way through the program: the menu opens the word game, a child spells the
// first word and lets the minute run out, the result shows its score, and the child plays
// again and then leaves for the menu with the back key.
namespace {

using testing_support::Trace;

// From the menu: the games button, then the fourth game in the chooser.
const std::string kToWordGame = "wait 11\n"
                                "tap 628 310\n"
                                "wait 1.5\n"
                                "tap 896 384\n"
                                "wait 3\n";

std::string letterOf(const std::string& tex) {
    const auto from = tex.find("TebakKataHuruf") + 14;
    const std::string name = tex.substr(from, tex.size() - 4 - from);
    return name == "Setrip" ? "-" : name.substr(0, 1);
}

// Drags that spell the word shown: each slot from the left gets a tile of its letter.
std::string spell(const Json& dump, const std::string& word) {
    struct Tile {
        std::string letter;
        std::string centre;
        bool used;
    };
    std::vector<Tile> tiles;
    for (const Json& node : dump["nodes"].asArray()) {
        const int tag = tagOf(node);
        if (tag >= 212 && tag < 221) {
            tiles.push_back({letterOf(node["tex"].asString()), centreOf(node), false});
        }
    }
    std::string s;
    for (std::size_t i = 0; i < word.size(); ++i) {
        for (Tile& t : tiles) {
            if (!t.used && t.letter == word.substr(i, 1)) {
                t.used = true;
                std::ostringstream slot;
                slot << 347 + 79 * static_cast<int>(i) << " 350";
                s += "down " + t.centre + "\nmove " + slot.str() + "\nup " + slot.str() + "\n";
                break;
            }
        }
    }
    return s;
}

std::string wordOf(const Json& dump) {
    static const std::vector<std::pair<std::string, std::string>> words = {
        {"01Apel", "APEL"},          {"02Tupai", "TUPAI"},     {"03Rakun", "RAKUN"},
        {"04Burung", "BURUNG"},      {"05Jamur", "JAMUR"},     {"06Mangga", "MANGGA"},
        {"07Anggur", "ANGGUR"},      {"08Kumbang", "KUMBANG"}, {"09Bunglon", "BUNGLON"},
        {"10KuraKura", "KURA-KURA"},
    };
    for (const Json& node : dump["nodes"].asArray()) {
        for (const auto& [picture, word] : words) {
            if (tagOf(node) == 9 && node["tex"].asString().find(picture) != std::string::npos) {
                return word;
            }
        }
    }
    return {};
}

TEST(WordGameFlow, FromTheMenuThroughTheResultAndBack) {
    const auto menu = [] { return SceneMenu::scene(); };
    const Json shown = dumpsOf(runFrom(menu, kToWordGame + "dump\n")).at(0);
    const std::string word = wordOf(shown);
    ASSERT_FALSE(word.empty());

    GlobalVar::resultsScore = -7;
    const Trace trace = runFrom(menu, kToWordGame + spell(shown, word) +
                                          "wait 63\ndump\n"       // the result, its buttons grown
                                          "tap 65 80\nwait 1.5\n" // play again
                                          "dump\nkey back\nwait 2\n");
    const auto changes = screenChanges(trace);
    std::vector<std::string> path;
    for (const Json& c : changes) {
        path.push_back(c["to"].asString() + " " + c["transition"].asString());
    }
    EXPECT_EQ(path,
              (std::vector<std::string>{"SceneGame04 fade", "SceneResult fade-tiles-bottom-left",
                                        "SceneGame04 fade", "SceneMenu fade"}));
    const int score = 10 * static_cast<int>(word.size());
    EXPECT_EQ(GlobalVar::resultsScore, score);
    EXPECT_EQ(GlobalVar::resultsStar, 1);

    const auto dumps = dumpsOf(trace);
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_NE(labelWithText(dumps[0], std::to_string(score)), nullptr);
    // The game anew: a fresh clock and score.
    EXPECT_NE(labelWithText(dumps[1], "0000"), nullptr);
    EXPECT_EQ(labelWithText(dumps[1], "00:00"), nullptr);
    EXPECT_EQ(effectsPlayed(trace, "sfx/timering.ogg").size(), 1u);
    EXPECT_TRUE(trace.all("error").empty());
}

} // namespace
