#pragma once

#include "engine/core/Geometry.h"
#include "engine/services/Renderer.h"

#include <string>

namespace eng {
class Label;
class Node;
class Sprite;
} // namespace eng

// A picture of the resource factory ("gfx/" + name) added to the parent at its place.
eng::Sprite* addPicture(eng::Node& parent, const std::string& name, eng::Vec2 place);

// The black reading on a game's score or timer panel: "fonts/comic.ttf" at 40 in a
// 120 x 96 box, vertically centred, at (164, 48) of the panel.
eng::Label* addPanelLabel(eng::Node& panel, const std::string& text, eng::HAlign align);
