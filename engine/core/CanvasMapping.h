#pragma once

#include "engine/base/Geometry.h"

namespace eng {

inline constexpr Size kDesignCanvas{1024, 768};

// Exact fit: the design canvas (origin bottom-left, y up) is stretched independently in x
// and y over the whole output (origin top-left, y down).
struct CanvasMapping {
    Size design = kDesignCanvas;
    Size output = kDesignCanvas;

    constexpr Vec2 toOutput(Vec2 p) const {
        return {p.x * output.width / design.width,
                (design.height - p.y) * output.height / design.height};
    }
    constexpr Vec2 toDesign(Vec2 pixel) const {
        return {pixel.x * design.width / output.width,
                design.height - pixel.y * design.height / output.height};
    }
    // A mouse position in whole window pixels, taken at the centre of the pixel.
    constexpr Vec2 windowPixelToDesign(int x, int y) const {
        return toDesign({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
    }
};

} // namespace eng
