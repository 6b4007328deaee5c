/*
 * Plays the dress-up scene from scripted taps and key presses and checks what it leaves in the
 * trace. A test builds a command script, hands it with a scene factory to runFrom, and reads the
 * result afterwards: node dumps for outfits and sparkles, effect and music events for sounds,
 * replace events for leaving. Nothing is checked while the scene runs, so a dump command has to
 * stand in the script at the moment that matters. The two Figure tables hold the expected
 * pictures, sounds and positions. The last test goes through the menu instead of opening the scene
 * directly.
 */
#include "GameRun.h"

#include "games/SceneGame01.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::Trace;

// The two figures: where a tap falls on the body, the pictures and sounds of each.
struct Figure {
    // Printed in failure messages to tell which figure broke.
    const char* name;
    // Pasted as it stands after "tap " in the scripts; being a std::string lets "tap " + kMan.tap
    // compile, which two char pointers would not.
    std::string tap;    // a point on the body
    // A printf pattern with exactly one %d, which outfitPicture fills with an int.
    const char* outfit; // outfit picture, with its number
    double outfitX, outfitY;
    const char* tapSound;
    const char* sparkleTexture;
    // Compared with == in sparklesAt, so these must equal the burst's dumped position exactly.
    double sparkleX, sparkleY;
};
const Figure kMan{"man",
                  "395 410",
                  "SceneGame01/DressMale%d.png",
                  397,
                  422,
                  "sfx/Shared/Scene2Cling.ogg",
                  "gfx/Bintang.png",
                  395,
                  300};
const Figure kWoman{"woman",
                    "650 380",
                    "SceneGame01/DressFemale%d.png",
                    645,
                    390,
                    "sfx/star.ogg",
                    "gfx/crystal.png",
                    650,
                    300};

// Hands out a factory, not a scene: runFrom calls it during the launch, once the director has its
// resolution and frame interval.
auto game() {
    return [] { return SceneGame01::scene(); };
}

// For kMan and 3 this gives "SceneGame01/DressMale3.png". snprintf cuts off what does not fit in
// the 64 bytes, and a cut name would then match no sprite.
std::string outfitPicture(const Figure& figure, int k) {
    char name[64];
    std::snprintf(name, sizeof name, figure.outfit, k);
    return name;
}

// Which of the figure's outfits 1 to 5 are visible.
std::vector<int> outfitsShown(const Json& dump, const Figure& figure) {
    std::vector<int> shown;
    for (int k = 1; k <= 5; ++k) {
        const Json* node = spriteOf(dump, outfitPicture(figure, k));
        // A sprite missing from the dump counts as not shown, so a result of five outfits also
        // proves that all five sprites exist.
        if (node && (*node)["visible"].asBool()) {
            shown.push_back(k);
        }
    }
    return shown;
}

// Counts particle nodes at exactly this point with z 1. The picture is not looked at here; the tap
// test checks it through the asset events.
int sparklesAt(const Json& dump, double x, double y) {
    int n = 0;
    for (const Json& node : dump["nodes"].asArray()) {
        // && binds tighter than +=, so each node adds 1 when all four conditions hold and 0
        // otherwise.
        n += node["type"].asString() == "Particles" && node["pos"][0].asNumber() == x &&
             node["pos"][1].asNumber() == y && node["z"].asNumber() == 1;
    }
    return n;
}

// Keeps the order of the events, so comparing the result with a list checks the order as well as
// the names.
std::vector<std::string> namesOf(const std::vector<Json>& events) {
    std::vector<std::string> names;
    for (const Json& e : events) {
        names.push_back(e["name"].asString());
    }
    return names;
}

// Expected twice, in this order: as the preloads when the scene opens and as the unloads when it
// is left.
const std::vector<std::string> kSounds = {
    "sfx/Shared/Scene2Cling.ogg", "sfx/star.ogg",     "sfx/Game01/1.ogg", "sfx/Game01/2.ogg",
    "sfx/Game01/3.ogg",           "sfx/Game01/4.ogg", "sfx/Game01/5.ogg",
};

TEST(DressUp, OpensWithBothFiguresWearingAllOutfitsStacked) {
    const Trace trace = runFrom(game(), "wait 0.1\ndump\n");
    const Json dump = dumpsOf(trace).at(0);
    const std::vector<int> all{1, 2, 3, 4, 5};
    // Drawn over the bodies, man 1, woman 1, man 2, ...: the fifth on top.
    auto indexOf = [&](const std::string& picture) {
        // The node's id stands for its place in the drawing order; -1 for a missing picture is
        // below any real id, so the comparison further down fails.
        const Json* node = spriteOf(dump, picture);
        return node ? static_cast<int>((*node)["id"].asNumber()) : -1;
    };
    // Starting from the higher of the two bodies means that the first outfit has to lie above both
    // of them.
    int last = std::max(indexOf("DressUpCharaMale.png"), indexOf("DressUpCharaFemale.png"));
    ASSERT_GT(last, 0);
    for (int k = 1; k <= 5; ++k) {
        for (const Figure* f : {&kMan, &kWoman}) {
            const Json* node = spriteOf(dump, outfitPicture(*f, k));
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(xOf(*node), f->outfitX);
            EXPECT_EQ(yOf(*node), f->outfitY);
            EXPECT_GT(indexOf(outfitPicture(*f, k)), last) << f->name << " " << k;
            // Carried over from figure to figure, so the ten pictures must form one rising chain:
            // man 2 has to come after woman 1, not merely after man 1.
            last = indexOf(outfitPicture(*f, k));
        }
    }
    EXPECT_EQ(outfitsShown(dump, kMan), all);
    EXPECT_EQ(outfitsShown(dump, kWoman), all);

    struct Name {
        const char* text;
        double x, y;
    };
    for (const Name& n : {Name{"Laki-laki", 400, 150}, Name{"Perempuan", 650, 150}}) {
        const Json* label = labelWithText(dump, n.text);
        ASSERT_NE(label, nullptr) << n.text;
        EXPECT_EQ(xOf(*label), n.x);
        EXPECT_EQ(yOf(*label), n.y);
        EXPECT_EQ((*label)["color"][0].asNumber(), 0);
    }

    const Json* screen = trace.first("analytics", "op", "logScreen");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ((*screen)["args"][0].asString(), "SceneBermainDressUpCouple");
    const Json* music = trace.first("music", "op", "play");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ((*music)["name"].asString(), "sfx/theme.ogg");
    EXPECT_TRUE((*music)["loop"].asBool());
    EXPECT_EQ(namesOf(trace.all("effect", "op", "preload")), kSounds);
}

TEST(DressUp, EachTapDressesTheFigureInItsNextOutfit) {
    // The outfit shown after each of six taps: 2, 3, 4, 5, back to 1, then 2 again.
    const int expected[] = {2, 3, 4, 5, 1, 2};
    for (const Figure* f : {&kMan, &kWoman}) {
        // Comparing addresses is enough, because f points at one of the two constants themselves.
        const Figure& other = f == &kMan ? kWoman : kMan;
        std::string script = "wait 0.1\n";
        for (int i = 0; i < 6; ++i) {
            // The dump comes 2 frames after the tap, to show its effect, and 10 more frames pass
            // before the next tap.
            script += "tap " + f->tap + "\n" + waitFrames(2) + "dump\n" + waitFrames(10);
        }
        const Trace trace = runFrom(game(), script);
        const std::vector<Json> dumps = dumpsOf(trace);
        // Stops the test before the loop below would index past the end of a shorter list.
        ASSERT_EQ(dumps.size(), 6u);
        const std::vector<Played> played = effectsPlayed(trace);
        // Six taps with two sounds each, stored in pairs: the third tap, i = 2, owns entries 4 and
        // 5, the tap sound and sfx/Game01/4.ogg.
        ASSERT_EQ(played.size(), 12u) << f->name;
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(outfitsShown(dumps[i], *f), std::vector<int>{expected[i]})
                << f->name << " tap " << i + 1;
            // The untouched figure must still wear all five, which shows that the two figures keep
            // separate outfit counts.
            EXPECT_EQ(outfitsShown(dumps[i], other).size(), 5u) << other.name;
            // The figure's own sound and the outfit's, at once, and a sparkle burst.
            EXPECT_EQ(played[2 * i].name, f->tapSound);
            EXPECT_EQ(played[2 * i + 1].name, "sfx/Game01/" + std::to_string(expected[i]) + ".ogg");
            EXPECT_EQ(played[2 * i].frame, played[2 * i + 1].frame);
            // At least one instead of an exact number, since bursts from earlier taps may still be
            // alive at the same point.
            EXPECT_GE(sparklesAt(dumps[i], f->sparkleX, f->sparkleY), 1) << f->name;
        }
        EXPECT_NE(trace.first("asset", "path", f->sparkleTexture), nullptr) << f->name;
    }
}

TEST(DressUp, TapsBesideTheFiguresDoNothing) {
    // Includes the positions of both name labels, 400 150 and 650 150, and a point in the gap
    // between the figures, 522 400.
    const char* misses[] = {"100 100", "522 400", "400 150", "650 150", "900 700", "395 660"};
    for (const char* at : misses) {
        const Trace trace =
            runFrom(game(), std::string("wait 0.1\ntap ") + at + "\nwait 0.1\ndump\n");
        const Json dump = dumpsOf(trace).at(0);
        EXPECT_TRUE(effectsPlayed(trace).empty()) << at;
        EXPECT_EQ(outfitsShown(dump, kMan).size(), 5u) << at;
        EXPECT_EQ(outfitsShown(dump, kWoman).size(), 5u) << at;
        EXPECT_EQ(sparklesAt(dump, kMan.sparkleX, kMan.sparkleY) +
                      sparklesAt(dump, kWoman.sparkleX, kWoman.sparkleY),
                  0)
            << at;
    }
}

// The taps alternate between the figures with no wait in between, so a scene that swallowed quick
// taps would end on another outfit; with one tap lost, outfit 3 would show instead of 4.
TEST(DressUp, FranticTapsDressOnceEachAndTheSparklesGo) {
    std::string script = "wait 0.1\n";
    for (int i = 0; i < 23; ++i) {
        script += "tap " + kMan.tap + "\ntap " + kWoman.tap + "\n";
    }
    // One dump straight after the last tap for the outfits, another 4 seconds later for the
    // sparkles.
    script += "dump\nwait 4\ndump\n";
    const std::vector<Json> dumps = dumpsOf(runFrom(game(), script));
    // 23 taps: outfit index 23 mod 5 = 3, the fourth outfit.
    EXPECT_EQ(outfitsShown(dumps.at(0), kMan), std::vector<int>{4});
    EXPECT_EQ(outfitsShown(dumps.at(0), kWoman), std::vector<int>{4});
    EXPECT_EQ(sparklesAt(dumps.at(1), kMan.sparkleX, kMan.sparkleY) +
                  sparklesAt(dumps.at(1), kWoman.sparkleX, kWoman.sparkleY),
              0);
}

TEST(DressUp, HomeButtonAndBackKeyLeaveOnceForTheMenu) {
    struct Case {
        const char* what;
        std::string input;
    };
    const Case cases[] = {
        {"home, pressed again", "tap 50 718\ntap 50 718\ntap 50 718"},
        {"back, then home", "key back\nkey back\ntap 50 718"},
        {"home, then a figure", "tap 50 718\ntap " + kMan.tap + "\ntap " + kWoman.tap},
    };
    for (const Case& c : cases) {
        // The input comes after 0.1 s, at frame 6, and the screen change 30 frames later, near
        // frame 36. The dump at 0.3 s therefore still shows the dress-up scene, and the final wait
        // lets the change happen.
        const Trace trace =
            runFrom(game(), "wait 0.1\n" + c.input + "\nwait 0.2\ndump\nwait 1.5\n");
        const auto changes = screenChanges(trace);
        ASSERT_EQ(changes.size(), 1u) << c.what;
        EXPECT_EQ(changes[0]["to"].asString(), "SceneMenu");
        EXPECT_EQ(changes[0]["transition"].asString(), "fade");
        EXPECT_EQ(changes[0]["duration"].asNumber(), 1);
        // After the 0.5 s press animation, with the sounds let go.
        EXPECT_NEAR(testing_support::frameOf(changes[0]), 6 + 30, 1) << c.what;
        std::vector<Played> played = effectsPlayed(trace);
        ASSERT_FALSE(played.empty());
        EXPECT_EQ(played[0].name, "sfx/touch.ogg") << c.what;
        EXPECT_EQ(effectsPlayed(trace, "sfx/touch.ogg").size(), 1u) << c.what;
        // Matters for the case that taps both figures after the home button: five outfits still
        // visible means those taps were ignored.
        EXPECT_EQ(outfitsShown(dumpsOf(trace).at(0), kMan).size(), 5u) << c.what;
        EXPECT_EQ(namesOf(trace.all("effect", "op", "unload")), kSounds);
        EXPECT_NE(trace.first("effect", "op", "stopAll"), nullptr);
        EXPECT_NE(trace.first("music", "op", "stop"), nullptr);
    }
}

// The menu's game chooser opens the game; a few taps, then home leads back.
TEST(DressUp, FromTheMenuAndBack) {
    const Trace trace = testing_support::runScenario("wait 11\ntap 628 310\nwait 1.5\n"
                                                     "tap 128 384\nwait 2\ntap " +
                                                     kMan.tap + "\ntap " + kWoman.tap +
                                                     "\nwait 0.5\ntap 50 718\nwait 2\n")
                            .trace;
    const std::vector<Json> changes = trace.all("replace");
    // All replace events are counted here, the one from the launch included, so the two of
    // interest are the last two.
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_EQ(changes[2]["to"].asString(), "SceneGame01");
    EXPECT_EQ(changes[2]["transition"].asString(), "fade");
    EXPECT_EQ(changes[3]["to"].asString(), "SceneMenu");
    EXPECT_EQ(changes[3]["transition"].asString(), "fade");
    // Each figure was tapped once and went to its second outfit, and both share that outfit's
    // sound, hence two plays.
    EXPECT_EQ(effectsPlayed(trace, "sfx/Game01/2.ogg").size(), 2u);
}

} // namespace
