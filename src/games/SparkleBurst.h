#pragma once

#include "engine/base/Geometry.h"

#include <string>

namespace eng {
class Node;
class ParticleSystem;
} // namespace eng

// The short sparkle of the dress-up and shape games: the flower emitter for one second,
// each particle living one second at speed 150, gone from the screen when done.
eng::ParticleSystem* addSparkleBurst(eng::Node* parent, const std::string& texture, eng::Vec2 at,
                                     int z = 1);
