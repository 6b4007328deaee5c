#pragma once

#include <span>

// One row of a game's star table: from this final score up, this many stars.
struct StarBand {
    int fromScore;
    int stars;
};

// Stars for a final score: the row with the highest start not above the score.
// Rows are in rising order; a score below the first row earns none.
constexpr int starsForScore(std::span<const StarBand> bands, int score) {
    int stars = 0;
    for (const StarBand& band : bands) {
        if (score >= band.fromScore) {
            stars = band.stars;
        }
    }
    return stars;
}
