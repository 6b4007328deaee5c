#pragma once

#include "engine/core/SpriteFrame.h"

#include <vector>

namespace eng {

// Frames shown one after another, each for `delayPerFrame` seconds, `loops` times.
struct Animation {
    std::vector<SpriteFrame> frames;
    float delayPerFrame = 0.1f;
    int loops = 1;
    // When on, the sprite shows its original frame again when the animation ends.
    bool restoreOriginalFrame = false;

    float duration() const {
        return static_cast<float>(frames.size()) * delayPerFrame * static_cast<float>(loops);
    }
};

} // namespace eng
