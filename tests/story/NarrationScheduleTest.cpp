// The narration schedule of pages 1 and 2: the line being spoken turns red on time,
// and the voice toggle stops and restarts it.
#include "PageRun.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using namespace storytest;

constexpr eng::Color3B kRed{255, 0, 0};
constexpr eng::Color3B kBlack{0, 0, 0};
constexpr eng::Vec2 kVoiceToggle{870, 590};

struct Schedule {
    int page;
    std::array<const char*, 4> voices;
    std::array<double, 4> starts; // seconds after the page came in
    double end;
};

const Schedule kSchedules[] = {
    {1, {"sfx/vid01a", "sfx/vid01b", "sfx/vid01c", "sfx/vid01d"}, {0.5, 5.5, 11.5, 18.5}, 24.5},
    {2, {"sfx/vid02a", "sfx/vid02b", "sfx/vid02c", "sfx/vid02d"}, {0.5, 6.5, 13.5, 19.5}, 25.5},
};

std::string tapAt(eng::Vec2 p) {
    return "tap " + std::to_string(p.x) + " " + std::to_string(p.y);
}

// Which lines are red, top to bottom.
std::array<bool, 4> redLines(const Dump& dump) {
    std::array<bool, 4> red{};
    const auto lines = dump.lines();
    for (std::size_t i = 0; i < 4 && i < lines.size(); ++i) {
        red[i] = lines[i].color() == kRed;
    }
    return red;
}

void PrintTo(const Schedule& s, std::ostream* os) {
    *os << "page " << s.page;
}

class NarrationSchedule : public ::testing::TestWithParam<Schedule> {};

TEST_P(NarrationSchedule, ColoursAndSpeaksEachLineAtItsStart) {
    const Schedule& s = GetParam();
    std::vector<std::pair<double, std::string>> steps{{0.3, "dump"}};
    for (double start : s.starts) {
        steps.push_back({start + 0.1, "dump"});
    }
    steps.push_back({s.end - 0.1, "dump"});
    steps.push_back({s.end + 0.1, "dump"});
    const auto trace = runPage(s.page, kBySelf, timeline(steps));
    ASSERT_EQ(trace.status, 0);
    const auto dumps = trace.dumps();
    ASSERT_EQ(dumps.size(), 7u);

    EXPECT_EQ(redLines(dumps[0]), (std::array<bool, 4>{}));
    for (std::size_t n = 0; n < 4; ++n) {
        SCOPED_TRACE("line " + std::to_string(n + 1));
        std::array<bool, 4> expected{};
        expected[n] = true;
        EXPECT_EQ(redLines(dumps[n + 1]), expected);
        const auto times = trace.effectTimes(s.voices[n]);
        ASSERT_EQ(times.size(), 1u);
        EXPECT_TRUE(near(times[0], s.starts[n])) << times[0];
    }
    // Line 4 stays red to the end of its wait, then the schedule ends: all black and the
    // voice toggle shows that the voice is finished.
    EXPECT_EQ(redLines(dumps[5]), (std::array<bool, 4>{false, false, false, true}));
    EXPECT_EQ(dumps[5].toggles().at(0).state(), 0);
    EXPECT_EQ(redLines(dumps[6]), (std::array<bool, 4>{}));
    EXPECT_EQ(dumps[6].toggles().at(0).state(), 1);
    // Reading by oneself, the page stays.
    EXPECT_TRUE(trace.replaces().empty());
}

INSTANTIATE_TEST_SUITE_P(PagesOneAndTwo, NarrationSchedule, ::testing::ValuesIn(kSchedules));

TEST(NarrationSchedule, OpensSilentWhenTheVoiceIsOff) {
    Reading silent = kBySelf;
    silent.playVoice = false;
    const auto trace = runPage(1, silent, timeline({{0.1, "dump"}, {6, "dump"}}, 26));
    const auto dumps = trace.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0].toggles().at(0).state(), 1);
    EXPECT_EQ(redLines(dumps[1]), (std::array<bool, 4>{}));
    for (const char* voice : kSchedules[0].voices) {
        EXPECT_TRUE(trace.effectTimes(voice).empty()) << voice;
    }
}

TEST(VoiceToggle, SwitchedOffDuringLineTwoStopsItAndOnAgainStartsOver) {
    const auto trace = runPage(1, kBySelf,
                               timeline({{7, tapAt(kVoiceToggle)},
                                         {7.1, "dump"},
                                         {12, "dump"},
                                         {24.6, "dump"},
                                         {26, tapAt(kVoiceToggle)},
                                         {26.7, "dump"}},
                                        27));
    ASSERT_EQ(trace.status, 0);
    const auto dumps = trace.dumps();
    ASSERT_EQ(dumps.size(), 4u);

    // The sound of line 2 is stopped at the press.
    int line2Id = -1;
    for (const Event* e : trace.of("effect")) {
        if (e->json["op"].asString() == "play" && e->json["name"].asString() == "sfx/vid01b.ogg") {
            line2Id = static_cast<int>(e->json["id"].asNumber());
        }
    }
    bool stopped = false;
    for (const Event* e : trace.of("effect")) {
        if (e->json["op"].asString() == "stop" &&
            static_cast<int>(e->json["id"].asNumber()) == line2Id) {
            stopped = near(e->t, 7);
        }
    }
    EXPECT_TRUE(stopped);

    // Line 2 stays red; lines 3 and 4 are neither spoken nor coloured.
    EXPECT_EQ(dumps[0].toggles().at(0).state(), 1);
    EXPECT_EQ(redLines(dumps[1]), (std::array<bool, 4>{false, true, false, false}));
    EXPECT_TRUE(trace.effectTimes("sfx/vid01c").empty());
    EXPECT_TRUE(trace.effectTimes("sfx/vid01d").empty());
    // The silent schedule still ends: line 4 black, the toggle stays off.
    EXPECT_EQ(dumps[2].toggles().at(0).state(), 1);
    EXPECT_EQ(dumps[2].lines().at(3).color(), kBlack);

    // On again: the narration starts over from line 1 after 0.5 s.
    const auto line1 = trace.effectTimes("sfx/vid01a");
    ASSERT_EQ(line1.size(), 2u);
    EXPECT_TRUE(near(line1[1], 26.5)) << line1[1];
    EXPECT_EQ(dumps[3].toggles().at(0).state(), 0);
    EXPECT_EQ(redLines(dumps[3]), (std::array<bool, 4>{true, false, false, false}));
}

TEST(VoiceToggle, OnAgainMidScheduleCancelsTheOldSchedule) {
    // Off at 3 s, on at 4 s: only the new schedule runs (line 2 at 4 + 5.5 s).
    const auto trace =
        runPage(1, kBySelf, timeline({{3, tapAt(kVoiceToggle)}, {4, tapAt(kVoiceToggle)}}, 12));
    const auto line2 = trace.effectTimes("sfx/vid01b");
    ASSERT_EQ(line2.size(), 1u);
    EXPECT_TRUE(near(line2[0], 9.5)) << line2[0];
}

} // namespace
