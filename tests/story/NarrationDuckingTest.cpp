// The page's music dips under each narration line and comes back half a second after
// the voice ends: the trace's music `gain` events.
#include "PageRun.h"

#include "engine/services/OggInfo.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace storytest;

constexpr const char* kTapVoiceToggle = "tap 870 590";
constexpr double kHold = 0.5;
// The end of a voice is seen on a frame boundary and the hold is counted in frames.
constexpr double kSlack = 2.5 / 60;

struct Gain {
    double t;
    double gain;
    friend std::ostream& operator<<(std::ostream& os, const Gain& g) {
        return os << g.gain << " at " << g.t;
    }
};

std::vector<Gain> gains(const StoryTrace& trace) {
    std::vector<Gain> out;
    for (const Event* e : trace.of("music")) {
        if (e->json["op"].asString() == "gain") {
            out.push_back({e->t, e->json["gain"].asNumber()});
        }
    }
    return out;
}

double lengthOf(const std::string& voice) {
    return eng::oggDurationSeconds(std::string(PB_ASSET_DIR) + "/" + voice + ".ogg");
}

// What the music should do under lines that start at `starts` and end at `ends`.
std::vector<Gain> expectedUnder(const std::vector<double>& starts,
                                const std::vector<double>& ends) {
    std::vector<Gain> out{{starts[0], 0.5}};
    for (std::size_t i = 1; i < starts.size(); ++i) {
        if (starts[i] > ends[i - 1] + kHold) {
            out.push_back({ends[i - 1] + kHold, 1});
            out.push_back({starts[i], 0.5});
        }
    }
    out.push_back({ends.back() + kHold, 1});
    return out;
}

void expectGains(const std::vector<Gain>& got, const std::vector<Gain>& want) {
    ASSERT_EQ(got.size(), want.size()) << "first: " << (got.empty() ? Gain{} : got[0]);
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].gain, want[i].gain) << "change " << i;
        EXPECT_NEAR(got[i].t, want[i].t, kSlack) << "change " << i << ": " << got[i];
    }
}

const std::array<std::string, 4> kPageOne{"sfx/vid01a", "sfx/vid01b", "sfx/vid01c", "sfx/vid01d"};

TEST(NarrationDucking, TheMusicDipsUnderEachLineAndComesBackAfterTheLast) {
    const auto trace = runPage(1, kBySelf, timeline({}, 26));
    ASSERT_EQ(trace.status, 0);
    std::vector<double> starts, ends;
    for (const std::string& voice : kPageOne) {
        const auto times = trace.effectTimes(voice);
        ASSERT_EQ(times.size(), 1u) << voice;
        const double length = lengthOf(voice);
        ASSERT_GT(length, 0) << voice;
        starts.push_back(times[0]);
        ends.push_back(times[0] + length);
    }
    expectGains(gains(trace), expectedUnder(starts, ends));
}

TEST(NarrationDucking, AVoiceSwitchedOffMidLineLetsTheMusicBackAndOnAgainDipsIt) {
    // Off at 7 s, in line 2; on again at 10 s: line 1 starts over half a second later.
    const auto trace =
        runPage(1, kBySelf, timeline({{7, kTapVoiceToggle}, {10, kTapVoiceToggle}}, 12));
    ASSERT_EQ(trace.status, 0);
    const auto line1 = trace.effectTimes(kPageOne[0]);
    const auto line2 = trace.effectTimes(kPageOne[1]);
    ASSERT_EQ(line1.size(), 2u);
    ASSERT_EQ(line2.size(), 1u);
    std::vector<Gain> want =
        expectedUnder({line1[0], line2[0]}, {line1[0] + lengthOf(kPageOne[0]), 7.0});
    want.push_back({line1[1], 0.5});
    expectGains(gains(trace), want);
}

TEST(NarrationDucking, APausedLineKeepsTheMusicDown) {
    // Away for three seconds in the middle of line 1: the voice waits, and so does the dip.
    const auto trace = runPage(1, kBySelf, timeline({{2, "background"}, {5, "foreground"}}, 8));
    ASSERT_EQ(trace.status, 0);
    const auto got = gains(trace);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0].gain, 0.5);
    for (const Gain& g : got) {
        EXPECT_FALSE(g.t > 2 && g.t < 5) << "changed while away: " << g;
    }
}

} // namespace
