// Automatic reading: the page plays its objects one after another, ignores touches on
// the picture, and turns itself when its schedule ends.
#include "PageRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace storytest;

std::string tapAt(eng::Vec2 p) {
    return "tap " + std::to_string(p.x) + " " + std::to_string(p.y);
}

std::vector<std::string> objectSounds(const StoryTrace& trace) {
    std::vector<std::string> out;
    for (const std::string& name : trace.effects()) {
        if (name.starts_with("sfx/Shared/")) {
            out.push_back(name);
        }
    }
    return out;
}

TEST(AutomaticMode, IgnoresTouchesOnThePictureAndHidesTheVoiceToggle) {
    // At 1 s only Adam plays; the frog and the orange wait for their turn.
    const auto trace = runPage(
        1, kAutomatic, timeline({{1, tapAt({800, 340})}, {1, tapAt({378, 678})}, {1.5, "dump"}}));
    const auto dump = trace.dumps().at(0);
    EXPECT_EQ(dump.sprite("gfx/SceneRead01/Laler.png")->opacity(), 255);
    EXPECT_EQ(dump.sprite("gfx/SceneRead01/Kodok.png")->actions(), 0);
    EXPECT_FLOAT_EQ(dump.sprite("gfx/SceneRead01/BuahJeruk.png")->scale(), 1);
    EXPECT_FALSE(dump.toggles().at(0).visible());
    EXPECT_TRUE(dump.toggles().at(1).visible());
}

struct AutoEnd {
    int page;
    double end;
    const char* next;
};

void PrintTo(const AutoEnd& c, std::ostream* os) {
    *os << "page " << c.page;
}

class AutomaticEnd : public ::testing::TestWithParam<AutoEnd> {};

TEST_P(AutomaticEnd, TurnsThePageAtTheEndOfItsScheduleWithEffectsOff) {
    const AutoEnd& c = GetParam();
    const auto trace =
        runPage(c.page, kAutomatic, timeline({{0.6, "dump"}, {c.end - 0.1, "dump"}}, c.end + 0.5),
                {{"EFFECT", false}});
    ASSERT_EQ(trace.status, 0);
    // Nothing sounds, yet the lines are highlighted on schedule.
    EXPECT_TRUE(trace.effects().empty());
    const auto dumps = trace.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0].lines().at(0).color(), (eng::Color3B{255, 0, 0}));

    const auto replaces = trace.replaces();
    ASSERT_EQ(replaces.size(), 1u);
    EXPECT_EQ(replaces[0]->json["to"].asString(), c.next);
    EXPECT_EQ(replaces[0]->json["transition"].asString(), "page-turn-forward");
    EXPECT_TRUE(near(replaces[0]->t, c.end)) << replaces[0]->t;
}

INSTANTIATE_TEST_SUITE_P(PagesOneAndTwo, AutomaticEnd,
                         ::testing::Values(AutoEnd{1, 24.5, "SceneRead02"},
                                           AutoEnd{2, 25.5, "SceneRead03"}));

TEST(AutomaticMode, TheNextPageComesInSpeakingAndTurnsInItsOwnTime) {
    // Page 2 comes in when page 1 turns (24.5 s) and turns 25.5 s later.
    const auto trace = runPage(1, kAutomatic, timeline({}, 50.5), {{"EFFECT", false}});
    const auto replaces = trace.replaces();
    ASSERT_EQ(replaces.size(), 2u);
    EXPECT_EQ(replaces[1]->json["to"].asString(), "SceneRead03");
    EXPECT_TRUE(near(replaces[1]->t, 50.0)) << replaces[1]->t;
}

TEST(AutomaticMode, PageOnePlaysItsCycleWithOnlyTheSoundsMeantForIt) {
    const auto trace =
        runPage(1, kAutomatic, timeline({{3, "dump"}, {9, "dump"}, {14, "dump"}}, 24.4));
    // Adam (2 s), orange (3 s), bird (3 s), frog (5.6 s), mushrooms (2.1 s), Adam, ...
    struct Heard {
        const char* sound;
        double at;
    };
    const Heard expected[] = {
        {"sfx/Shared/Scene1Adam", 0},      {"sfx/Shared/Scene1Burung", 5},
        {"sfx/Shared/Scene1Toing", 13.6},  {"sfx/Shared/Scene1Adam", 15.7},
        {"sfx/Shared/Scene1Burung", 20.7},
    };
    const auto sounds = objectSounds(trace);
    ASSERT_EQ(sounds.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(sounds[i], expected[i].sound);
    }
    for (const char* sound : {"sfx/Shared/Scene1Adam", "sfx/Shared/Scene1Burung"}) {
        const auto times = trace.effectTimes(sound);
        for (const Heard& h : expected) {
            if (std::string(h.sound) == sound) {
                EXPECT_TRUE(std::any_of(times.begin(), times.end(),
                                        [&](double t) { return near(t, h.at); }))
                    << sound << " at " << h.at;
            }
        }
    }
    EXPECT_TRUE(near(trace.effectTimes("sfx/Shared/Scene1Toing").at(0), 13.6));

    // The silent ones still move: the orange grows, the fly is caught, the mushroom hops.
    const auto dumps = trace.dumps();
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_GT(dumps[0].sprite("gfx/SceneRead01/BuahJeruk.png")->scale(), 1.1f);
    EXPECT_EQ(dumps[1].sprite("gfx/SceneRead01/Laler.png")->opacity(), 0);
    EXPECT_GT(dumps[2].sprite("gfx/SceneRead01/Jamur01.png")->pos().x, 211);
}

TEST(AutomaticMode, PageTwoMakesNoObjectSound) {
    const auto trace = runPage(2, kAutomatic, timeline({{10.6, "dump"}}, 25.4));
    EXPECT_TRUE(objectSounds(trace).empty());
    // Adam, Hawa, monkey and raccoon take 10 s; then mango 1 bursts.
    const auto dump = trace.dumps().at(0);
    const auto bursts = dump.ofType("Particles");
    ASSERT_FALSE(bursts.empty());
    EXPECT_NEAR(bursts[0].pos().x, 115, 0.01);
    EXPECT_NEAR(bursts[0].pos().y, 694, 0.01);
}

} // namespace
