#pragma once

#include "engine/services/Renderer.h"

#include <string>

namespace eng {
class Label;
class Node;
} // namespace eng

// The games' score reading: at least four digits ("0000", "0020", "1000").
std::string scoreText(int score);

// The games' clock reading of whole seconds left: "01:30", "01:05", "00:59", "00:09".
std::string clockText(int secondsLeft);

// The black reading on a game's score or timer panel: "fonts/comic.ttf" at 40 in a
// 120 x 96 box, vertically centred, at (164, 48) of the panel.
eng::Label* addPanelLabel(eng::Node& panel, const std::string& text, eng::HAlign align);
