/*
 * Draws a flat coloured rectangle as one untextured quad, using the colour and opacity that
 * `visit` has already combined with the parent's.
 */
#include "engine/core/LayerColor.h"

#include "engine/core/Director.h"
#include "engine/core/DrawContext.h"

namespace eng {

std::unique_ptr<LayerColor> LayerColor::create(Color4B color, Size size) {
    return std::make_unique<LayerColor>(color, size);
}

LayerColor::LayerColor(Color4B color, Size size) {
    // The Layer constructor has already applied the design size, so 0 x 0 leaves that in place.
    if (size.width > 0 || size.height > 0) {
        setContentSize(size);
    }
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
}

void LayerColor::draw(DrawContext& ctx, const DrawState& self) {
    const Size s = contentSize();
    const Color4B c = vertexColor(self.color, self.opacity);
    // Corners run counter-clockwise from the lower left.
    const Vertex v[4] = {{self.world.apply({0, 0}), 0, 1, c},
                         {self.world.apply({s.width, 0}), 1, 1, c},
                         {self.world.apply({s.width, s.height}), 1, 0, c},
                         {self.world.apply({0, s.height}), 0, 0, c}};
    ctx.quad(kNoTexture, BlendMode::Alpha, v);
}

} // namespace eng
