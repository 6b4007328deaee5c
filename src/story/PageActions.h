#pragma once

#include "engine/core/Actions.h"
#include "story/PageParts.h"

#include <initializer_list>

// Action expressions the story pages share.
namespace story {

// Jumps that land where they started; a negative height dips downwards.
eng::FinitePtr jumpInPlace(double duration, float height, int jumps);

// Turns by each angle in turn, each in `each` seconds (a wobble: 10, -10, 10, -10).
eng::FinitePtr rotations(double each, std::initializer_list<float> angles);

// Frames of a sheet (counted from 1) in the given order, `delay` seconds each, `loops`
// times; the sprite keeps the last frame.
eng::FinitePtr frames(const Sheet& sheet, std::initializer_list<int> order, float delay,
                      int loops = 1);

// The prophet's pulse around his resting scale of 0.5 (1.1 s).
eng::FinitePtr figurePulse();

// The press animation of a button (0.5 s).
eng::FinitePtr buttonPress();

} // namespace story
