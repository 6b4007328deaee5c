#pragma once

#include "engine/core/Node.h"
#include "engine/core/SpriteFrame.h"

namespace eng {

// A picture: a whole file or a rectangle of a cached texture. A missing picture gives
// a sprite without texture and of size 0 (the load logs the error); it never fails.
class Sprite : public Node {
public:
    static std::unique_ptr<Sprite> create();
    static std::unique_ptr<Sprite> create(const std::string& path);
    static std::unique_ptr<Sprite> create(const std::string& path, Rect rect);
    static std::unique_ptr<Sprite> create(const SpriteFrame& frame);

    Sprite();
    const char* typeName() const override { return "Sprite"; }

    // Shows another picture (the content size follows it).
    void initWithFile(const std::string& path);
    void setSpriteFrame(const SpriteFrame& frame);
    const SpriteFrame& spriteFrame() const { return frame_; }
    const std::string& texturePath() const { return frame_.texturePath; }
    // Pixels from the texture's top-left.
    Rect textureRect() const { return frame_.rect; }
    bool hasTexture() const { return frame_.hasTexture(); }

    void setBlendAdditive(bool on) { additive_ = on; }
    bool isBlendAdditive() const { return additive_; }

    void draw(DrawContext& ctx, const DrawState& self) override;
    void texturesInUse(const std::function<void(TextureId)>& use) const override;

private:
    SpriteFrame frame_;
    bool additive_ = false;
};

} // namespace eng
