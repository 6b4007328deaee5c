/*
 * Drives the word game through scripted runs and checks what the dumps and the event trace show.
 * Most tests run twice: a first run under a fixed seed reads the word and the tile positions into
 * a Board, and a second run replays the same opening with drags built from those positions. This
 * works because a seed deals the same word and the same scramble each time, so both runs need the
 * same seed and the same waiting time before the first touch. Where runFrom gets no seed, the
 * board comes from seed 1, and the test relies on the default dealing that same word. Results
 * leave the game through the GlobalVar fields, which outlive a run, so tests preset them before
 * reading them.
 */
#include "GameRun.h"

#include "games/SceneGame04.h"
#include "games/ScoreLabel.h"
#include "shared/GlobalVar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing_support::Trace;

constexpr const char* kScorePanel = "PanelScore.png";
constexpr const char* kTimerPanel = "PanelTimer.png";
constexpr const char* kBenar = "SceneGame04/Benar.png";
constexpr const char* kSalah = "SceneGame04/Salah.png";
constexpr const char* kPlus = "SceneGame04/PoinPlus10.png";
constexpr const char* kMinus = "SceneGame04/PoinMinus2.png";

// The words as their pictures name them.
const std::map<std::string, std::string> kWordOfPicture = {
    {"01Apel", "APEL"},          {"02Tupai", "TUPAI"},     {"03Rakun", "RAKUN"},
    {"04Burung", "BURUNG"},      {"05Jamur", "JAMUR"},     {"06Mangga", "MANGGA"},
    {"07Anggur", "ANGGUR"},      {"08Kumbang", "KUMBANG"}, {"09Bunglon", "BUNGLON"},
    {"10KuraKura", "KURA-KURA"},
};
// Tile x positions by word length, each row centred on x = 512: four letters stand 160 apart, nine
// stand 80 apart. There is no row for 8 because no word has eight letters, and at() throws for a
// length that is missing. A new word of another length needs its row here.
const std::map<int, std::vector<double>> kTrays = {
    {4, {272, 432, 592, 752}},
    {5, {212, 362, 512, 662, 812}},
    {6, {187, 317, 447, 577, 707, 837}},
    {7, {182, 292, 402, 512, 622, 732, 842}},
    {9, {192, 272, 352, 432, 512, 592, 672, 752, 832}},
};
constexpr double kTrayY = 185;

// Every word has flown in by 1.9 s; a word follows 0.2 + 0.4 s after its last drop.
const std::string kSettled = "wait 2\n";
// At 60 frames a second this is 36 frames.
constexpr double kNextWordAfterDrop = 0.2 + 0.4;

// Gives a factory, not a scene, so that each run builds its own. The values are captured by copy
// and outlive this call. A starting score lets a test reach a score or star band without playing
// up to it.
auto game(int secondsLeft = SceneGame04::kGameSeconds, int score = 0) {
    return [=] { return SceneGame04::sceneAt(secondsLeft, score); };
}

// A place on the screen in script coordinates, with y growing upwards: 401 is above the slot row
// at 350.
struct Point {
    double x, y;
};
// Writes a point the way the script's touch commands take it: {347, 350} becomes "347 350".
std::string at(Point p) {
    std::ostringstream s;
    s << p.x << ' ' << p.y;
    return s.str();
}
// Slots are 79 apart from the left: slot 0 is at x 347, slot 3 at 584 and slot 8, the last of the
// longest word, at 979.
Point slotCentre(int i) {
    return {347.0 + 79.0 * i, 350};
}

// One letter tile as a dump shows it. The index is the node's tag less kTileTag, and it stays with
// the tile wherever the scramble puts it, so tests use it to find the same tile again in a later
// dump. A tile counts as moving while its node has an action running.
struct Tile {
    int index; // in word order
    char letter;
    Point pos;
    bool moving;
};

// What a dump shows of the game.
struct Board {
    std::string word;
    std::vector<Tile> tiles; // by index
    // Stays -1 when the dump holds no word picture, which tells that case from a picture that has
    // just begun to grow at scale 0.
    double pictureScale = -1;
    int barsShown = 0;
    std::string score;
    std::string clock;

    // Takes the first tile in word order with this letter whose index is not in `used`. The caller
    // keeps `used`, so a double letter yields its two tiles in turn. The pointer points into this
    // board's tiles and lasts only as long as they do; null means no such tile is left.
    const Tile* freeTileWith(char letter, const std::set<int>& used) const {
        for (const Tile& t : tiles) {
            if (t.letter == letter && !used.count(t.index)) {
                return &t;
            }
        }
        return nullptr;
    }
};

// Reads the label that belongs to a panel. If the panel or its label is missing the answer is "?",
// which matches no expected reading, so the test fails on a comparison instead of following a null
// pointer.
std::string panelText(const Json& dump, const char* panel) {
    const Json* p = spriteOf(dump, panel);
    const Json* label = p ? labelUnder(dump, *p) : nullptr;
    return label ? (*label)["text"].asString() : "?";
}

// Sorts the nodes of one dump by tag and texture name into picture, tiles and bars, then reads the
// two panels. Without a word picture in the dump the word stays empty.
Board boardOf(const Json& dump) {
    Board b;
    for (const Json& node : dump["nodes"].asArray()) {
        const std::string tex = node["tex"].asString();
        const int tag = tagOf(node);
        // The tag alone is not enough here: the texture name has to match too before the word is
        // cut out of it.
        if (tag == SceneGame04::kWordPictureTag && tex.find("TebakKata") != std::string::npos) {
            // Skips the 9 characters of "TebakKata" and drops the 4 of the extension: a name
            // ending in "TebakKata01Apel.png" leaves "01Apel", which the map turns into APEL. An
            // unknown picture makes at() throw.
            const auto from = tex.find("TebakKata") + 9;
            b.word = kWordOfPicture.at(tex.substr(from, tex.size() - 4 - from));
            b.pictureScale = node["scale"][0].asNumber();
        } else if (tag >= SceneGame04::kTileTag && tag < SceneGame04::kTileTag + 9) {
            // The same cut with the 14 characters of "TebakKataHuruf". What remains starts with
            // the letter, except for "Setrip", the dash in KURA-KURA, which would otherwise be
            // read as an S.
            const auto from = tex.find("TebakKataHuruf") + 14;
            const std::string name = tex.substr(from, tex.size() - 4 - from);
            b.tiles.push_back({tag - SceneGame04::kTileTag,
                               name == "Setrip" ? '-' : name[0],
                               {xOf(node), yOf(node)},
                               node["actions"].asNumber() > 0});
        } else if (tex.find("TebakKataBarHuruf") != std::string::npos && node["visible"].asBool()) {
            // Hidden bars are left out, so the count can be compared with the length of the word.
            ++b.barsShown;
        }
    }
    // The tests reach a tile with tiles.at(index), which holds only when the list is in index
    // order, whatever order the dump lists its nodes in.
    std::sort(b.tiles.begin(), b.tiles.end(),
              [](const Tile& a, const Tile& c) { return a.index < c.index; });
    b.score = panelText(dump, kScorePanel);
    b.clock = panelText(dump, kTimerPanel);
    return b;
}

// Runs the game from its start, plays the script and reads the board at the end. Each call is a
// fresh run, so a later moment is reached by passing a longer script. The script has to end its
// last line and must hold no dump of its own, because the first dump is the one that is read.
Board boardAt(unsigned seed, const std::string& script,
              const std::function<std::unique_ptr<eng::Scene>()>& first = game()) {
    return boardOf(dumpsOf(runFrom(first, script + "dump\n", seed)).at(0));
}

// One finger from `from` to `to`, taking no time.
std::string drag(Point from, Point to) {
    return "down " + at(from) + "\nmove " + at(to) + "\nup " + at(to) + "\n";
}

// Drags for every slot in order, each onto its own letter, `gapFrames` apart.
std::string solve(const Board& b, int gapFrames = 2) {
    // The drags start from the positions in `b`, so the script has to reach the same settled board
    // before them. The board must hold a tile for each letter of its word. With a gap of 0 all the
    // drops fall in one frame.
    std::string s;
    std::set<int> used;
    for (std::size_t i = 0; i < b.word.size(); ++i) {
        const Tile* t = b.freeTileWith(b.word[i], used);
        // Without this a double letter would choose the same tile twice, and the second drag would
        // start from a place that tile has already left.
        used.insert(t->index);
        s += drag(t->pos, slotCentre(static_cast<int>(i))) + waitFrames(gapFrames);
    }
    return s;
}

// Positions come out of animations as fractions, so a hundredth of a unit on each axis counts as
// the same place.
bool near(Point a, Point b) {
    return std::abs(a.x - b.x) < 0.01 && std::abs(a.y - b.y) < 0.01;
}
// Accepts any position of the tray for the word's length, not the tile's own one. A test that
// needs the exact place compares with the position it saw before.
bool inTray(const Board& b, const Tile& t) {
    const auto& xs = kTrays.at(static_cast<int>(b.word.size()));
    return std::any_of(xs.begin(), xs.end(), [&](double x) { return near(t.pos, {x, kTrayY}); });
}

// A seed whose first word has a letter twice.
unsigned seedWithDoubleLetter() {
    // Looks for a word with fewer distinct letters than letters, such as MANGGA with 4 out of 6.
    // The word already shows at the very start, so no waiting is needed. Seed 0 is not tried,
    // which leaves 0 free to mean that none was found.
    for (unsigned seed = 1; seed < 60; ++seed) {
        const std::string w = boardAt(seed, "").word;
        if (std::set<char>(w.begin(), w.end()).size() < w.size()) {
            return seed;
        }
    }
    return 0;
}

// Runs eight seeds so that words of several lengths can come up, and compares each board with its
// own word.
TEST(WordGame, EachWordShowsExactlyItsLettersScrambledOverItsTray) {
    std::set<std::string> seen;
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        const Board b = boardAt(seed, kSettled);
        ASSERT_FALSE(b.word.empty()) << seed;
        seen.insert(b.word);
        std::string letters;
        for (const Tile& t : b.tiles) {
            letters += t.letter;
            EXPECT_TRUE(inTray(b, t)) << b.word << " tile " << t.index;
        }
        std::string sorted = b.word;
        // Sorting both sides compares the letters with their counts: a missing second G in MANGGA
        // would show, while the scrambled order does not matter.
        std::sort(letters.begin(), letters.end());
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(letters, sorted) << seed;
        EXPECT_EQ(b.barsShown, static_cast<int>(b.word.size())) << b.word;
        EXPECT_DOUBLE_EQ(b.pictureScale, 1.0);
        // One tile per tray position.
        std::set<double> xs;
        for (const Tile& t : b.tiles) {
            xs.insert(t.pos.x);
        }
        // Each tile is already known to stand on some tray position, so as many different x values
        // as letters means that no two tiles share one.
        EXPECT_EQ(xs.size(), b.word.size()) << b.word;
        // Two of the 60 seconds have gone by.
        EXPECT_EQ(b.clock, "00:58");
        EXPECT_EQ(b.score, "0000");
    }
    EXPECT_GE(seen.size(), 3u);
}

TEST(WordGame, TilesFlyInFromTheLeftOneAfterAnother) {
    const Board b = boardAt(1, kSettled);
    const auto& xs = kTrays.at(static_cast<int>(b.word.size()));
    // Tray position k lands 0.2 k + 0.3 s in; just before, it is still on its way.
    for (int k = 0; k < static_cast<int>(xs.size()); k += 2) {
        // The landing time in frames: 0.2 s is 12 frames and 0.3 s is 18. Position 2 lands at
        // frame 42, so it is looked at in frame 39, still moving, and in frame 43, at rest.
        const int lands = 12 * k + 18;
        for (int frame : {lands - 3, lands + 1}) {
            const Board now = boardAt(1, waitFrames(frame));
            // The tile is found by its x because the scramble decides which letter gets position
            // k. It works in mid-flight too, since a tile rises straight up in its own column.
            const auto t = std::find_if(now.tiles.begin(), now.tiles.end(), [&](const Tile& tile) {
                return std::abs(tile.pos.x - xs[k]) < 0.01;
            });
            ASSERT_NE(t, now.tiles.end()) << k;
            if (frame < lands) {
                EXPECT_TRUE(t->moving) << "position " << k << " at frame " << frame;
            } else {
                EXPECT_NEAR(t->pos.y, kTrayY, 0.01) << "position " << k;
                EXPECT_FALSE(t->moving) << "position " << k;
            }
        }
    }
    // At the start every tile waits 250 below its place, off the screen.
    for (const Tile& t : boardAt(1, "").tiles) {
        // The tray is at 185, so the tiles start at y -65.
        EXPECT_NEAR(t.pos.y, kTrayY - 250, 0.01);
    }
}

TEST(WordGame, CorrectLettersScoreTenAndTheNextWordFollows) {
    const unsigned seed = 3;
    std::string script = kSettled;
    std::vector<Board> words{boardAt(seed, script)};
    int letters = 0;
    // The script grows by one solved word per round and is replayed from the start each time,
    // because the next word is known only once a run has reached it. Eleven rounds of at most 3 s
    // after the first 2 s take about 35 s, well within the 60 s of the game.
    while (words.size() < 12) {
        letters += static_cast<int>(words.back().word.size());
        // Long enough for the longest word: it starts 0.6 s after the last drop and its ninth tile
        // lands 1.9 s later, 2.5 s in all.
        script += solve(words.back()) + "wait 2.7\n";
        words.push_back(boardAt(seed, script));
        EXPECT_EQ(words.back().score, scoreText(10 * letters)) << words.size();
        EXPECT_NE(words.back().word, words[words.size() - 2].word) << "twice in a row";
        for (const Tile& t : words.back().tiles) {
            EXPECT_TRUE(inTray(words.back(), t)) << words.back().word;
        }
    }
    std::set<std::string> distinct;
    for (const Board& b : words) {
        distinct.insert(b.word);
    }
    EXPECT_GE(distinct.size(), 5u);
}

TEST(WordGame, TheLastLetterScoresAndTheNextWordStartsAfterItsArrival) {
    const Board b = boardAt(1, kSettled);
    // A gap of 0 puts all the drops into one frame, so the last one has to count even though
    // nothing has had time to arrive.
    const std::string all = solve(b, 0);
    const Trace trace = runFrom(game(), kSettled + all + "wait 1\ndump\n", 1);
    const auto stars = effectsPlayed(trace, "sfx/star.ogg");
    ASSERT_EQ(stars.size(), b.word.size());
    const Board after = boardOf(dumpsOf(trace).at(0));
    EXPECT_NE(after.word, b.word);
    EXPECT_EQ(after.score, scoreText(10 * static_cast<int>(b.word.size())));

    // The new word grows from scale 0 exactly 0.2 s + 0.4 s after the last drop.
    const int lastDrop = stars.back().frame;
    // The star sound marks the frame of the drop. The new word is due 36 frames later, and the two
    // runs below look one frame before that and one frame after it.
    const int next = lastDrop + static_cast<int>(kNextWordAfterDrop * 60);
    const Board before = boardAt(1, kSettled + all + waitFrames(next - 1 - lastDrop));
    EXPECT_EQ(before.word, b.word);
    const Board started = boardAt(1, kSettled + all + waitFrames(next + 1 - lastDrop));
    EXPECT_NE(started.word, b.word);
    EXPECT_LT(started.pictureScale, 0.5);
}

TEST(WordGame, RightAndWrongDropsShowTheirFeedback) {
    const Board b = boardAt(1, kSettled);
    const Tile& first = *b.freeTileWith(b.word[0], {});
    const Tile* wrong = nullptr;
    // Any tile with another letter will do for the wrong drop; the loop ends up with the last one.
    for (const Tile& t : b.tiles) {
        if (t.letter != b.word[0]) {
            wrong = &t;
        }
    }
    ASSERT_NE(wrong, nullptr);

    struct Case {
        const char* name;
        Point from;
        const char* word;
        const char* points;
        const char* sound;
    };
    const Case cases[] = {
        {"right", first.pos, kBenar, kPlus, "sfx/star.ogg"},
        {"wrong", wrong->pos, kSalah, kMinus, "sfx/wrong.ogg"},
    };
    for (const Case& c : cases) {
        // The first dump comes one frame after the drop, when the pictures have just appeared, and
        // the second 0.7 s later, when they have to be gone.
        const Trace trace = runFrom(game(), kSettled + drag(c.from, slotCentre(0)) + waitFrames(1) +
                                                "dump\nwait 0.7\ndump\n");
        const auto dumps = dumpsOf(trace);
        for (const char* picture : {c.word, c.points}) {
            const Json* shown = spriteOf(dumps.at(0), picture);
            ASSERT_NE(shown, nullptr) << c.name << ' ' << picture;
            EXPECT_EQ((*shown)["z"].asNumber(), 2);
            EXPECT_EQ(spriteOf(dumps.at(1), picture), nullptr) << c.name << " stays";
        }
        EXPECT_EQ(effectsPlayed(trace, c.sound).size(), 1u) << c.name;
        EXPECT_EQ(effectsPlayed(trace, "sfx/touch.ogg").size(), 1u) << c.name;
    }
}

TEST(WordGame, AWrongDropCostsTwoNeverBelowZeroAndTheTileGoesBack) {
    const Board b = boardAt(1, kSettled);
    const Tile& right = *b.freeTileWith(b.word[0], {});
    const Tile* other = nullptr;
    for (const Tile& t : b.tiles) {
        if (t.letter != b.word[0]) {
            other = &t;
        }
    }
    // The same letter again, for the slot it has just filled.
    const Tile* twin = b.freeTileWith(b.word[0], {right.index});
    // A twin is the sharper test: its letter is right for the slot, so only the slot being filled
    // can make the drop wrong. A word that starts with a single letter falls back to another tile.
    const Tile& second = twin ? *twin : *other;

    struct Case {
        const char* name;
        int scoreBefore;
        std::string moves;
        const Tile* sentBack;
        std::string shown;
    };
    // Filling the slot earns 10 and the second drop takes 2, which gives the 0008 of the last
    // case.
    const std::string fillFirst = drag(right.pos, slotCentre(0)) + "wait 0.3\n";
    const Case cases[] = {
        {"another letter", 20, drag(other->pos, slotCentre(0)), other, "0018"},
        {"another letter at 1", 1, drag(other->pos, slotCentre(0)), other, "0000"},
        {"another letter at 0", 0, drag(other->pos, slotCentre(0)), other, "0000"},
        {"a filled slot", 0, fillFirst + drag(second.pos, slotCentre(0)), &second, "0008"},
    };
    for (const Case& c : cases) {
        const Trace trace =
            runFrom(game(60, c.scoreBefore), kSettled + c.moves + "wait 0.4\ndump\n");
        const Board after = boardOf(dumpsOf(trace).at(0));
        EXPECT_EQ(after.score, c.shown) << c.name;
        EXPECT_EQ(effectsPlayed(trace, "sfx/wrong.ogg").size(), 1u) << c.name;
        EXPECT_TRUE(near(after.tiles.at(c.sentBack->index).pos, c.sentBack->pos)) << c.name;
    }

    // A tile sent back is free again: it still scores in its own slot.
    const Tile* home = nullptr;
    // Finds the first slot that wants the letter of `other`. Setting `home` ends the loop, so a
    // letter that comes twice is tried once. The score goes from 20 to 18 for the wrong drop and
    // then to 28.
    for (std::size_t i = 0; i < b.word.size() && !home; ++i) {
        if (b.word[i] == other->letter) {
            home = other;
            const Board after =
                boardAt(1,
                        kSettled + drag(other->pos, slotCentre(0)) + "wait 0.4\n" +
                            drag(other->pos, slotCentre(static_cast<int>(i))) + "wait 0.3\n",
                        game(60, 20));
            EXPECT_EQ(after.score, "0028");
            EXPECT_TRUE(near(after.tiles.at(other->index).pos, slotCentre(static_cast<int>(i))));
        }
    }
}

TEST(WordGame, DropsBesideTheRowCostNothing) {
    const Board b = boardAt(1, kSettled);
    const int n = static_cast<int>(b.word.size());
    const Tile& t = *b.freeTileWith(b.word[0], {});
    // The right edge of the word's last slot, to within half a unit: with four letters the slot is
    // centred on 584 and reaches 623.5, and this gives 624. The miss 2 further on lies where a
    // fifth slot would be, which a four-letter word does not use.
    const Point lastSlotEdge{308.0 + 79.0 * n, 350};
    const Point misses[] = {
        {347, 401},                // just above the row
        {347, 299},                // just below it
        {347, 600},                // far above
        {lastSlotEdge.x + 2, 350}, // right of the last active slot
        {300, 350},                // left of the first
        t.pos,                     // lifted and put down where it was
    };
    // The tile is the right one for slot 0, so a miss above or below that slot would ring the star
    // if it counted. Starting from 30 lets a loss of two show, which a score of 0 would hide.
    for (Point miss : misses) {
        const Trace trace =
            runFrom(game(60, 30), kSettled + drag(t.pos, miss) + "wait 0.35\ndump\n");
        const Board after = boardOf(dumpsOf(trace).at(0));
        EXPECT_EQ(after.score, "0030") << at(miss);
        EXPECT_TRUE(effectsPlayed(trace, "sfx/wrong.ogg").empty()) << at(miss);
        EXPECT_TRUE(effectsPlayed(trace, "sfx/star.ogg").empty()) << at(miss);
        EXPECT_TRUE(near(after.tiles.at(t.index).pos, t.pos)) << at(miss);
    }
}

TEST(WordGame, EqualLettersFitEitherSlot) {
    const unsigned seed = seedWithDoubleLetter();
    ASSERT_NE(seed, 0u);
    const Board b = boardAt(seed, kSettled);
    // The letter that comes twice: its later tile into its earlier slot and back round.
    for (std::size_t i = 0; i < b.word.size(); ++i) {
        // Looks for the same letter further on. In MANGGA the first hit is the A at 1 and at 5:
        // the tile with index 5 goes to slot 1 and the tile with index 1 to slot 5, and both
        // score.
        const auto j = b.word.find(b.word[i], i + 1);
        if (j == std::string::npos) {
            continue;
        }
        const Tile& a = *b.freeTileWith(b.word[i], {});
        const Tile& c = *b.freeTileWith(b.word[i], {a.index});
        const Board after =
            boardAt(seed, kSettled + drag(c.pos, slotCentre(static_cast<int>(i))) +
                              drag(a.pos, slotCentre(static_cast<int>(j))) + "wait 0.3\n");
        EXPECT_EQ(after.score, "0020") << b.word;
        EXPECT_TRUE(near(after.tiles.at(c.index).pos, slotCentre(static_cast<int>(i))));
        EXPECT_TRUE(near(after.tiles.at(a.index).pos, slotCentre(static_cast<int>(j))));
        break;
    }
}

TEST(WordGame, APlacedTileCannotBePickedUpAgain) {
    const Board b = boardAt(1, kSettled);
    const Tile& t = *b.freeTileWith(b.word[0], {});
    const Trace trace = runFrom(game(), kSettled + drag(t.pos, slotCentre(0)) + "wait 0.3\n" +
                                            drag(slotCentre(0), {600, 600}) + "wait 0.4\ndump\n");
    const Board after = boardOf(dumpsOf(trace).at(0));
    EXPECT_TRUE(near(after.tiles.at(t.index).pos, slotCentre(0)));
    EXPECT_EQ(after.score, "0010");
    // The one click belongs to the first drag. A second would mean that the placed tile had been
    // lifted again, even if it had then gone back.
    EXPECT_EQ(effectsPlayed(trace, "sfx/touch.ogg").size(), 1u);
}

TEST(WordGame, ATileCaughtInItsFlightFollowsTheFinger) {
    const Board settled = boardAt(1, kSettled);
    const auto& xs = kTrays.at(static_cast<int>(settled.word.size()));
    // The rightmost tile, still on its way up halfway through its hop.
    const int k = static_cast<int>(xs.size()) - 1;
    // The hop to position k runs from frame 12 k to 12 k + 18, so 9 frames in is halfway. For the
    // last of four tiles that is frame 45.
    const int midFlight = 12 * k + 9;
    const Board flying = boardAt(1, waitFrames(midFlight));
    const auto t = std::find_if(flying.tiles.begin(), flying.tiles.end(), [&](const Tile& tile) {
        return std::abs(tile.pos.x - xs[k]) < 0.01;
    });
    ASSERT_NE(t, flying.tiles.end());
    ASSERT_TRUE(t->moving);
    const int slot = static_cast<int>(settled.word.find(t->letter));
    const std::string caught = waitFrames(midFlight) + "down " + at(t->pos) + "\nmove 600 600\n";

    // Held: it stays under the finger.
    EXPECT_TRUE(near(boardAt(1, caught + waitFrames(10)).tiles.at(t->index).pos, {600, 600}));
    // Let go beside the row: back to its own place in the tray.
    const Board back = boardAt(1, caught + "up 600 600\n" + kSettled);
    // Home is the tray position and not the point in the air where the tile was caught.
    EXPECT_TRUE(near(back.tiles.at(t->index).pos, {xs[k], kTrayY}));
    // Let go on its slot: it sits right there.
    const Board placed = boardAt(1, caught + drag({600, 600}, slotCentre(slot)) + kSettled);
    EXPECT_TRUE(near(placed.tiles.at(t->index).pos, slotCentre(slot)));
    EXPECT_EQ(placed.score, "0010");
}

TEST(WordGame, ASecondFingerSendsTheFirstTileHome) {
    const Board b = boardAt(1, kSettled);
    const Tile& first = b.tiles.at(0);
    const Tile& second = b.tiles.at(1);
    // The first finger never lifts: the second one down cancels it.
    const Board after = boardAt(1, kSettled + "down " + at(first.pos) + "\nmove 500 500\n" +
                                       drag(second.pos, {600, 650}) + "wait 0.4\n");
    EXPECT_TRUE(near(after.tiles.at(first.index).pos, first.pos));
    EXPECT_TRUE(near(after.tiles.at(second.index).pos, second.pos));
}

// A tile goes to the finger only when the finger moves: a plain tap, even off the tile's
// centre, leaves it where it is (it "slides home" from its own place, which is no move).
TEST(WordGame, APlainTapLeavesTheTileWhereItIs) {
    const Board b = boardAt(1, kSettled);
    for (const Tile& t : b.tiles) {
        // Off the centre but still on the tile, so that a tile that jumped to the finger would be
        // seen away from its place.
        const Point offCentre{t.pos.x + 25, t.pos.y - 20};
        // Looks at several moments after the tap, because a tile that had jumped and slid back
        // would be at home again in the late ones.
        for (int frames : {0, 1, 6, 12, 30}) {
            const Trace trace = runFrom(game(), kSettled + "tap " + at(offCentre) + "\n" +
                                                    waitFrames(frames) + "dump\n");
            const Board after = boardOf(dumpsOf(trace).at(0));
            EXPECT_TRUE(near(after.tiles.at(t.index).pos, t.pos))
                << "tile " << t.index << " " << frames << " frames after the tap is at "
                << after.tiles.at(t.index).pos.x << ", " << after.tiles.at(t.index).pos.y;
            EXPECT_EQ(after.score, "0000");
            // The click shows that the tap did hit the tile; without it an unmoved tile would
            // prove nothing.
            EXPECT_EQ(effectsPlayed(trace, "sfx/touch.ogg").size(), 1u);
        }
    }
}

// A touch on two free tiles that overlap (one sliding home over another) raises both to
// z-order 1; the one tested last is the one the finger takes. The touch clicks once.
TEST(WordGame, ATouchOnOverlappingTilesRaisesEveryTileHit) {
    const Board b = boardAt(1, kSettled);
    const Tile& sliding = b.tiles.at(0);
    const Tile& resting = b.tiles.at(1);
    // The first tile is let go beside the row right on the second one's place; the next touch
    // comes before it has slid away.
    const std::string overlap = kSettled + drag(sliding.pos, resting.pos);
    // There is no wait between letting go and the next touch, so both tiles still lie on the same
    // spot when the finger comes down.
    const Trace trace = runFrom(game(), overlap + "down " + at(resting.pos) +
                                            "\ndump\nmove 600 600\nwait 0.5\ndump\n");
    const auto dumps = dumpsOf(trace);
    std::map<int, int> z;
    for (const Json& node : dumps.at(0)["nodes"].asArray()) {
        const int tag = tagOf(node);
        if (tag >= SceneGame04::kTileTag && tag < SceneGame04::kTileTag + 9) {
            z[tag - SceneGame04::kTileTag] = static_cast<int>(node["z"].asNumber());
        }
    }
    EXPECT_EQ(z.at(sliding.index), 1);
    EXPECT_EQ(z.at(resting.index), 1);
    for (const Tile& t : b.tiles) {
        if (t.index != sliding.index && t.index != resting.index) {
            EXPECT_EQ(z.at(t.index), 0) << "tile " << t.index;
        }
    }
    // One click for the drag, one for the touch on the two tiles.
    EXPECT_EQ(effectsPlayed(trace, "sfx/touch.ogg").size(), 2u);
    // Tiles are tested in word order: the finger holds the second; the first slid home.
    const Board after = boardOf(dumps.at(1));
    EXPECT_TRUE(near(after.tiles.at(resting.index).pos, {600, 600}));
    EXPECT_TRUE(near(after.tiles.at(sliding.index).pos, sliding.pos));
}

TEST(WordGame, TheClockTicksTheLastNineSeconds) {
    struct Case {
        int secondsLeft;
        std::vector<std::string> readings; // one a second
        int ticks;
    };
    const Case cases[] = {
        {60, {"00:59", "00:58"}, 0},
        {11, {"00:10", "00:09", "00:08"}, 2},
    };
    for (const Case& c : cases) {
        std::string script;
        for (std::size_t s = 0; s < c.readings.size(); ++s) {
            // Reads the clock at frames 62, 122 and 182, two frames after each full second, so
            // that a reading does not fall on the change itself. Starting from 11 s, the clicks
            // come with 00:09 and 00:08 but not with 00:10.
            script += waitFrames(s == 0 ? 62 : 60) + "dump\n";
        }
        const Trace trace = runFrom(game(c.secondsLeft), script);
        const auto dumps = dumpsOf(trace);
        for (std::size_t s = 0; s < dumps.size(); ++s) {
            EXPECT_EQ(boardOf(dumps[s]).clock, c.readings[s]) << c.secondsLeft;
        }
        const auto ticks = effectsPlayed(trace, "sfx/timetick.ogg");
        EXPECT_EQ(static_cast<int>(ticks.size()), c.ticks) << c.secondsLeft;
        if (c.ticks > 0) {
            EXPECT_NEAR(ticks[0].frame, 120, 1) << "first tick with 00:09";
        }
    }
}

TEST(WordGame, TimeUpHandsTheScoreAndStarsToTheResultScreen) {
    struct Case {
        int score;
        int stars;
    };
    // 900 to 1199 keeps the 4 stars of the band below until 5 begin at 1200.
    const Case cases[] = {{0, 0},   {1, 1},   {149, 1}, {150, 2},  {359, 2},  {360, 3}, {599, 3},
                          {600, 4}, {899, 4}, {900, 4}, {1199, 4}, {1200, 5}, {4000, 5}};
    for (const Case& c : cases) {
        // The game never hands over -7, so any of these still holding it afterwards was not
        // written.
        GlobalVar::resultsType = GlobalVar::resultsGame = -7;
        GlobalVar::resultsScore = GlobalVar::resultsStar = -7;
        // The game has one second left and the score already set, so the time runs out at frame 60
        // with no drop made.
        const Trace trace = runFrom(game(1, c.score), "wait 1.5\ndump\n");
        EXPECT_EQ(GlobalVar::resultsType, 1);
        EXPECT_EQ(GlobalVar::resultsGame, 4);
        EXPECT_EQ(GlobalVar::resultsScore, c.score);
        EXPECT_EQ(GlobalVar::resultsStar, c.stars) << c.score;

        const auto changes = screenChanges(trace);
        ASSERT_EQ(changes.size(), 1u) << c.score;
        EXPECT_EQ(changes[0]["to"].asString(), "SceneResult");
        EXPECT_EQ(changes[0]["transition"].asString(), "fade-tiles-bottom-left");
        EXPECT_EQ(changes[0]["duration"].asNumber(), 1);
        // At once with the last second, after everything else has stopped.
        const auto rings = effectsPlayed(trace, "sfx/timering.ogg");
        ASSERT_EQ(rings.size(), 1u);
        EXPECT_NEAR(rings[0].frame, 60, 1);
        EXPECT_EQ(testing_support::frameOf(changes[0]), rings[0].frame);
        EXPECT_NE(trace.first("effect", "op", "stopAll"), nullptr);
        EXPECT_NE(trace.first("music", "op", "stop"), nullptr);
        EXPECT_NE(labelWithText(dumpsOf(trace).at(0), std::to_string(c.score)), nullptr);
    }
}

TEST(WordGame, HomeButtonAndBackKeyLeaveForTheMenuOnce) {
    const char* inputs[] = {"tap 50 718", "key back"};
    for (const char* input : inputs) {
        for (int presses : {1, 4}) {
            std::string script = kSettled;
            // Four presses come two frames apart, all before the screen changes. The change still
            // has to come 30 frames after the first press, at frame 150, and the click must sound
            // once, so later presses neither restart the leaving nor add to it.
            for (int i = 0; i < presses; ++i) {
                script += std::string(input) + "\n" + waitFrames(2);
            }
            const Trace trace = runFrom(game(), script + "wait 1.5\n");
            const auto changes = screenChanges(trace);
            ASSERT_EQ(changes.size(), 1u) << input;
            EXPECT_EQ(changes[0]["to"].asString(), "SceneMenu");
            EXPECT_EQ(changes[0]["transition"].asString(), "fade");
            EXPECT_EQ(changes[0]["duration"].asNumber(), 1);
            EXPECT_NEAR(testing_support::frameOf(changes[0]), 120 + 30, 1) << input;
            EXPECT_EQ(effectsPlayed(trace, "sfx/touch.ogg").size(), 1u) << input << presses;
            EXPECT_NE(trace.first("music", "op", "stop"), nullptr);
        }
    }
}

TEST(WordGame, LeavingIsDecidedOnce) {
    // The home button 0.2 s before the time is up: the press outlasts the last second,
    // and the game goes to the menu only, handing nothing over.
    GlobalVar::resultsGame = -7;
    // The tap at 0.8 s would change the screen half a second later, at 1.3 s, so the time runs out
    // at 1 s in between.
    const Trace home = runFrom(game(1), "wait 0.8\ntap 50 718\nwait 2\n");
    const auto changes = screenChanges(home);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0]["to"].asString(), "SceneMenu");
    EXPECT_TRUE(effectsPlayed(home, "sfx/timering.ogg").empty());
    EXPECT_EQ(GlobalVar::resultsGame, -7);

    // A letter held when the time runs out and dropped on its slot afterwards scores
    // nothing: the score handed over stays.
    const Board b = boardAt(1, kSettled, game(3, 100));
    const Tile& t = *b.freeTileWith(b.word[0], {});
    GlobalVar::resultsScore = -7;
    // The tile is picked up at 2 s and held for 1.2 s, past the end at 3 s. A drop that still
    // counted would hand over 110 instead of 100.
    const Trace late =
        runFrom(game(3, 100), kSettled + "down " + at(t.pos) + "\nmove 400 400\nwait 1.2\nmove " +
                                  at(slotCentre(0)) + "\nup " + at(slotCentre(0)) + "\nwait 0.5\n");
    EXPECT_EQ(GlobalVar::resultsScore, 100);
    EXPECT_TRUE(effectsPlayed(late, "sfx/star.ogg").empty());
    EXPECT_EQ(screenChanges(late).size(), 1u);
}

TEST(WordGame, TwoLastLettersTogetherBringOneNewWord) {
    // The letters land a frame apart: one new word, grown once, after the last.
    const Board b = boardAt(2, kSettled);
    std::string script = kSettled + solve(b, 1);
    // A dump in every frame for one second covers the 36 frames until the new word and some time
    // beyond, so a second new word would be counted too.
    for (int f = 0; f < 60; ++f) {
        script += waitFrames(1) + "dump\n";
    }
    const auto dumps = dumpsOf(runFrom(game(), script, 2));
    int changes = 0;
    for (std::size_t i = 1; i < dumps.size(); ++i) {
        changes += boardOf(dumps[i]).word != boardOf(dumps[i - 1]).word ? 1 : 0;
    }
    EXPECT_EQ(changes, 1);
}

TEST(WordGame, FranticPlayKeepsEveryTileInTheTrayOrInItsSlot) {
    for (unsigned seed : {4u, 9u}) {
        // Taps and drags from every tray place to every slot and beyond, fast.
        const auto& xs = kTrays.at(9);
        // The nine-letter tray is used whatever the word is, so with a shorter word some touches
        // land between the tiles or beside them.
        std::string script = kSettled;
        for (int round = 0; round < 3; ++round) {
            for (std::size_t k = 0; k < xs.size(); ++k) {
                const Point from{xs[k], kTrayY};
                script += "tap " + at(from) + "\n" + "tap 50 100\n";
                // The slot shifts by one each round, so the same tray place is tried against
                // different slots.
                script += drag(from, slotCentre(static_cast<int>((k + round) % 9)));
                // The first touch is never lifted before the drag puts down another, so the game
                // gets a new touch while one is still held.
                script += "down " + at(from) + "\n" + drag(from, {xs[(k + 3) % 9], 350});
            }
            script += "wait 0.25\n";
        }
        // If the play happens to finish a word, the next one needs up to 2.5 s to arrive, so after
        // 3 s each tile should be at rest.
        const Trace trace = runFrom(game(), script + "wait 3\ndump\n", seed);
        EXPECT_TRUE(trace.all("error").empty()) << seed;
        const Board after = boardOf(dumpsOf(trace).at(0));
        std::set<int> filled;
        for (const Tile& t : after.tiles) {
            bool placed = false;
            for (std::size_t i = 0; i < after.word.size(); ++i) {
                if (near(t.pos, slotCentre(static_cast<int>(i)))) {
                    placed = true;
                    EXPECT_EQ(after.word[i], t.letter) << seed;
                    // insert() reports false for a slot that is already in the set, which would
                    // mean two tiles in the same slot.
                    EXPECT_TRUE(filled.insert(static_cast<int>(i)).second) << "one tile a slot";
                }
            }
            EXPECT_TRUE(placed || inTray(after, t)) << seed << " tile " << t.index;
        }
        // The score follows the sounds: +10 a star, -2 a buzz, never below zero.
        int score = 0;
        // Works out the score again from the sounds in the order they were played. The floor at
        // zero applies at each step: a buzz at 0 and then a star gives 10, where a plain sum would
        // give 8.
        for (const Played& p : effectsPlayed(trace)) {
            if (p.name == "sfx/star.ogg") {
                score += 10;
            } else if (p.name == "sfx/wrong.ogg") {
                score = std::max(0, score - 2);
            }
        }
        EXPECT_EQ(after.score, scoreText(score)) << seed;
    }
}

TEST(WordGame, OpeningStartsTheThemeAndReportsTheScreen) {
    const Trace trace = runFrom(game(), "wait 0.1\n");
    const Json* music = trace.first("music", "op", "play");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ((*music)["name"].asString(), "sfx/theme.ogg");
    EXPECT_TRUE((*music)["loop"].asBool());
    bool reported = false;
    // Goes through all the reports, since the one for this screen need not be the first.
    for (const Json& e : trace.all("analytics", "op", "logScreen")) {
        reported = reported || e["args"][0].asString() == "SceneBermainSusunHuruf";
    }
    EXPECT_TRUE(reported);
}

} // namespace
