#pragma once

#include <string>

// The games' score reading: at least four digits ("0000", "0020", "1000").
std::string scoreText(int score);

// The games' clock reading of whole seconds left: "01:30", "01:05", "00:59", "00:09".
std::string clockText(int secondsLeft);
