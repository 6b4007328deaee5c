#pragma once

#include "engine/services/Renderer.h"

#include <span>
#include <vector>

namespace eng {

// Collects triangles and hands them to the renderer in batches: consecutive draws that
// share texture and blending go out in one call. A picture of the picture store is
// drawn with its texture on the renderer, made resident when its batch goes out.
class DrawContext {
public:
    explicit DrawContext(Renderer& renderer) : renderer_(renderer) {}
    ~DrawContext() { flush(); }
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    // A quad given as its four corners in order bottom-left, bottom-right, top-right,
    // top-left (two triangles).
    void quad(TextureId texture, BlendMode blend, const Vertex (&corners)[4]);
    void triangles(TextureId texture, BlendMode blend, std::span<const Vertex> vertices);
    void flush();
    Renderer& renderer() { return renderer_; }

private:
    void use(TextureId texture, BlendMode blend);

    Renderer& renderer_;
    TextureId texture_ = kNoTexture;
    BlendMode blend_ = BlendMode::Alpha;
    std::vector<Vertex>& buffer();
};

// Colour of a vertex from a node's displayed colour and opacity.
inline Color4B vertexColor(Color3B c, std::uint8_t opacity) {
    return {c.r, c.g, c.b, opacity};
}

} // namespace eng
