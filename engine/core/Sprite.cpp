/*
 * Turns a sprite frame into one textured quad. The path and frame overloads of create, like
 * initWithFile, end in setSpriteFrame, which changes frame_ and the content size together. draw
 * takes the quad's corners from the content size and its texture coordinates from the frame's
 * rectangle, and texturesInUse reports the same texture so that a release pass can see it is
 * needed.
 */
#include "engine/core/Sprite.h"

#include "engine/core/DrawContext.h"

namespace eng {

std::unique_ptr<Sprite> Sprite::create() {
    return std::make_unique<Sprite>();
}

std::unique_ptr<Sprite> Sprite::create(const std::string& path) {
    auto s = std::make_unique<Sprite>();
    s->initWithFile(path);
    return s;
}

std::unique_ptr<Sprite> Sprite::create(const std::string& path, Rect rect) {
    auto s = std::make_unique<Sprite>();
    s->setSpriteFrame(SpriteFrame::create(path, rect));
    return s;
}

std::unique_ptr<Sprite> Sprite::create(const SpriteFrame& frame) {
    auto s = std::make_unique<Sprite>();
    s->setSpriteFrame(frame);
    return s;
}

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

void Sprite::initWithFile(const std::string& path) {
    setSpriteFrame(SpriteFrame::create(path));
}

void Sprite::setSpriteFrame(const SpriteFrame& frame) {
    frame_ = frame;
    if (frame_.hasTexture()) {
        setContentSize({frame_.rect.width, frame_.rect.height});
    } else {
        // A missing picture shows nothing and takes no room.
        setContentSize({});
    }
}

void Sprite::draw(DrawContext& ctx, const DrawState& self) {
    if (!frame_.hasTexture() || self.opacity == 0) {
        return;
    }
    const Size s = contentSize();
    const Size ts = frame_.textureSize;
    // Both sides are divisors below.
    if (ts.width <= 0 || ts.height <= 0) {
        return;
    }
    float u0 = frame_.rect.x / ts.width;
    float u1 = (frame_.rect.x + frame_.rect.width) / ts.width;
    // The rectangle counts down from the texture's top, so the corners at y 0 take v1. With y 32
    // and height 32 in a texture 128 high, v0 is 0.25 and v1 is 0.5.
    const float v0 = frame_.rect.y / ts.height; // top
    const float v1 = (frame_.rect.y + frame_.rect.height) / ts.height;
    // Mirrors the picture inside the same quad; the corners stay where they are.
    if (flipX()) {
        std::swap(u0, u1);
    }
    const Color4B c = vertexColor(self.color, self.opacity);
    const Vertex v[4] = {{self.world.apply({0, 0}), u0, v1, c},
                         {self.world.apply({s.width, 0}), u1, v1, c},
                         {self.world.apply({s.width, s.height}), u1, v0, c},
                         {self.world.apply({0, s.height}), u0, v0, c}};
    ctx.quad(frame_.texture, additive_ ? BlendMode::Additive : BlendMode::Alpha, v);
}

void Sprite::texturesInUse(const std::function<void(TextureId)>& use) const {
    if (frame_.hasTexture()) {
        use(frame_.texture);
    }
}

} // namespace eng
