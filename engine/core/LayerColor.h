#pragma once

#include "engine/core/Layer.h"

namespace eng {

// A layer filled with one colour; its opacity is the colour's alpha.
class LayerColor : public Layer {
public:
    // Size 0 x 0 covers the whole design canvas.
    static std::unique_ptr<LayerColor> create(Color4B color, Size size = {});
    LayerColor(Color4B color, Size size);
    const char* typeName() const override { return "LayerColor"; }

    void draw(DrawContext& ctx, const DrawState& self) override;
};

} // namespace eng
