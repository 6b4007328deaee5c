/*
 * Checks by table that scoreText pads with zeros to four digits while keeping 12345 whole, and
 * that clockText turns seconds into minutes and seconds.
 */
#include "games/ScoreLabel.h"

#include <gtest/gtest.h>

namespace {

TEST(ScoreLabel, ShowsAtLeastFourDigits) {
    struct Case {
        int score;
        const char* text;
    };
    const Case cases[] = {{0, "0000"},   {5, "0005"},   {20, "0020"},   {99, "0099"},
                          {100, "0100"}, {999, "0999"}, {1000, "1000"}, {12345, "12345"}};
    for (const Case& c : cases) {
        EXPECT_EQ(scoreText(c.score), c.text) << c.score;
    }
}

TEST(ScoreLabel, ClockShowsMinutesAndSeconds) {
    struct Case {
        int seconds;
        const char* text;
    };
    // The pairs 70 and 69, 60 and 59, 10 and 9 straddle the points where a digit place rolls over
    // or needs a padding zero.
    const Case cases[] = {{90, "01:30"}, {70, "01:10"}, {69, "01:09"}, {60, "01:00"},
                          {59, "00:59"}, {10, "00:10"}, {9, "00:09"},  {0, "00:00"}};
    for (const Case& c : cases) {
        EXPECT_EQ(clockText(c.seconds), c.text) << c.seconds;
    }
}

} // namespace
