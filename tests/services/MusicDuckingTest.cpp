/*
 * Checks how the music's gain dips under voices and recovers, with time stepped by hand instead of
 * read from a clock. The table cases feed voices to a frame loop that reports each start through
 * duckUnder, then steps the ducking with advance, and compares the targets those two calls
 * announce. The slide tests look at the gain itself, which moves gradually towards the announced
 * target.
 */
#include "engine/services/MusicDucking.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using eng::EffectId;
using eng::MusicDucking;

constexpr double kFrame = 1.0 / 60;

// A voice that starts dipping the music at `from` and stops sounding at `to` (seconds).
struct Voice {
    EffectId id;
    double from;
    double to;
};

// A change of the music's target: at `t` seconds, to `gain`.
struct Change {
    double t;
    float gain;
    // Times may differ by just under one and a half frames (25 ms), since changes land on frame
    // boundaries: 3.5 s matches 3.517 s but not 3.533 s. Gains must match exactly.
    bool operator==(const Change& o) const {
        return std::abs(t - o.t) < 1.5 * kFrame && gain == o.gain;
    }
    friend std::ostream& operator<<(std::ostream& os, const Change& c) {
        return os << c.gain << " at " << c.t;
    }
};

struct DuckCase {
    const char* what;
    std::vector<Voice> voices;
    std::vector<Change> changes;
    friend std::ostream& operator<<(std::ostream& os, const DuckCase& c) { return os << c.what; }
};

// Runs the ducking frame by frame for `seconds` and lists the targets it announced.
std::vector<Change> run(const std::vector<Voice>& voices, double seconds) {
    MusicDucking ducking;
    std::vector<Change> changes;
    std::set<EffectId> started;
    for (int f = 0; f * kFrame < seconds; ++f) {
        // Time is computed from the frame number, so rounding does not add up over the 600 frames
        // of a ten-second run.
        const double t = f * kFrame;
        for (const Voice& v : voices) {
            // The 1e-9 keeps rounding from pushing a start into the next frame. An id enters the
            // set only once its time has come, so duckUnder is called a single time per id.
            if (t >= v.from - 1e-9 && started.insert(v.id).second) {
                if (const auto gain = ducking.duckUnder(v.id)) {
                    changes.push_back({t, *gain});
                }
            }
        }
        const auto sounding = [&](EffectId id) {
            for (const Voice& v : voices) {
                if (v.id == id) {
                    return t < v.to - 1e-9;
                }
            }
            return false;
        };
        if (const auto gain = ducking.advance(kFrame, sounding)) {
            // The step covers the frame that begins at t, so a change it announces is stamped with
            // that frame's end.
            changes.push_back({t + kFrame, *gain});
        }
    }
    return changes;
}

class Ducking : public ::testing::TestWithParam<DuckCase> {};

TEST_P(Ducking, DipsWhileAVoiceSoundsAndComesBackHalfASecondAfter) {
    EXPECT_EQ(run(GetParam().voices, 10), GetParam().changes);
}

// In the second case voice 1 ends at 3.0 and its hold would run to 3.5, but voice 2 starts at 3.3,
// so nothing more is announced until 5.0 + 0.5 = 5.5.
INSTANTIATE_TEST_SUITE_P(
    Voices, Ducking,
    ::testing::Values(DuckCase{"one line", {{1, 1.0, 3.0}}, {{1.0, 0.5f}, {3.5, 1.0f}}},
                      DuckCase{"two lines closer than the hold: one dip",
                               {{1, 1.0, 3.0}, {2, 3.3, 5.0}},
                               {{1.0, 0.5f}, {5.5, 1.0f}}},
                      DuckCase{"two lines further apart: back between them",
                               {{1, 1.0, 3.0}, {2, 4.0, 5.0}},
                               {{1.0, 0.5f}, {3.5, 1.0f}, {4.0, 0.5f}, {5.5, 1.0f}}},
                      DuckCase{"lines over each other: back after the last",
                               {{1, 1.0, 4.0}, {2, 2.0, 3.0}},
                               {{1.0, 0.5f}, {4.5, 1.0f}}},
                      DuckCase{"a voice that never sounded", {{eng::kNoEffect, 1.0, 3.0}}, {}}));

// The gain after each frame of `seconds`.
std::vector<float> slide(MusicDucking& ducking, double seconds,
                         const MusicDucking::Sounding& sounding) {
    std::vector<float> gains;
    for (double t = 0; t < seconds; t += kFrame) {
        ducking.advance(kFrame, sounding);
        // Entry i is the gain after i + 1 frames, so entry 28 is read after 29 frames, about 0.48
        // s.
        gains.push_back(ducking.gain());
    }
    return gains;
}

TEST(DuckingSlide, GoesDownInAnAttackAndUpInARelease) {
    MusicDucking ducking;
    const auto sounding = [](EffectId) { return true; };
    const auto silent = [](EffectId) { return false; };
    ASSERT_EQ(ducking.duckUnder(7), 0.5f);
    EXPECT_FLOAT_EQ(ducking.gain(), 1.0f); // the slide starts with the next step
    const std::vector<float> down = slide(ducking, 0.3, sounding);
    // 6 dB in 150 ms: partway after four frames, there with the ninth, not before.
    EXPECT_GT(down[3], 0.6f);
    EXPECT_LT(down[3], 0.8f);
    EXPECT_GT(down[7], 0.5f);
    EXPECT_FLOAT_EQ(down[9], 0.5f);
    EXPECT_FLOAT_EQ(down.back(), 0.5f);

    const std::vector<float> up = slide(ducking, 1.5, silent);
    // Held for half a second, then back up over another half.
    EXPECT_FLOAT_EQ(up[28], 0.5f);
    EXPECT_GT(up[45], 0.6f);
    EXPECT_LT(up[45], 0.9f);
    EXPECT_FLOAT_EQ(up[62], 1.0f);
    for (std::size_t i = 1; i < up.size(); ++i) {
        EXPECT_GE(up[i], up[i - 1]);
    }
}

TEST(DuckingSlide, ResetStandsAtFullAtOnce) {
    MusicDucking ducking;
    ducking.duckUnder(3);
    // A single step of one second is longer than the whole attack, so the gain is already at the
    // bottom when it is checked.
    ducking.advance(1.0, [](EffectId) { return true; });
    ASSERT_FLOAT_EQ(ducking.gain(), 0.5f);
    ducking.reset();
    EXPECT_FLOAT_EQ(ducking.gain(), 1.0f);
    EXPECT_FLOAT_EQ(ducking.target(), 1.0f);
    EXPECT_EQ(ducking.duckUnder(3), 0.5f) << "a voice after the reset dips it again";
}

} // namespace
