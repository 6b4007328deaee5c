#include "games/ScoreLabel.h"

#include <cstdio>

std::string scoreText(int score) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d", score);
    return text;
}

std::string clockText(int secondsLeft) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", secondsLeft / 60, secondsLeft % 60);
    return text;
}
