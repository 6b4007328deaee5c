#include "engine/core/DrawContext.h"

#include "engine/core/Director.h"

namespace eng {

std::vector<Vertex>& DrawContext::buffer() {
    // One buffer for every frame: drawing allocates only while it grows.
    static std::vector<Vertex> vertices;
    return vertices;
}

void DrawContext::use(TextureId texture, BlendMode blend) {
    if (texture != texture_ || blend != blend_) {
        // Must come before the new state is stored: flush draws the waiting vertices with texture_
        // and blend_.
        flush();
        texture_ = texture;
        blend_ = blend;
    }
}

void DrawContext::quad(TextureId texture, BlendMode blend, const Vertex (&c)[4]) {
    use(texture, blend);
    auto& b = buffer();
    // Corners 0, 1, 2 and then 0, 2, 3: the two triangles share the diagonal 0-2.
    b.push_back(c[0]);
    b.push_back(c[1]);
    b.push_back(c[2]);
    b.push_back(c[0]);
    b.push_back(c[2]);
    b.push_back(c[3]);
}

void DrawContext::triangles(TextureId texture, BlendMode blend, std::span<const Vertex> v) {
    use(texture, blend);
    auto& b = buffer();
    b.insert(b.end(), v.begin(), v.end());
}

void DrawContext::flush() {
    auto& b = buffer();
    if (b.empty()) {
        return;
    }
    TextureId texture = texture_;
    if (PictureStore::isPictureId(texture)) {
        texture = Director::instance().pictures().deviceTexture(texture);
    }
    // A picture with nothing to show (broken, or not decoded yet) draws nothing.
    if (texture != kNoTexture || texture_ == kNoTexture) {
        renderer_.drawTriangles(texture, b, blend_);
    }
    b.clear();
}

} // namespace eng
