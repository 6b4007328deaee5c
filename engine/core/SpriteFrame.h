#pragma once

#include "engine/base/Geometry.h"
#include "engine/services/Renderer.h"

#include <string>

namespace eng {

// A rectangle of a stored picture. The rectangle is in pixels from the texture's
// top-left corner; an empty rectangle means the whole texture.
struct SpriteFrame {
    std::string texturePath;
    Rect rect;
    TextureId texture = kNoTexture;
    Size textureSize;

    // Asks the picture store for the picture. A missing file gives a frame
    // without texture (and, for the whole texture, an empty rectangle).
    static SpriteFrame create(const std::string& path, Rect rect = {});
    bool hasTexture() const { return texture != kNoTexture; }
    bool operator==(const SpriteFrame& o) const {
        return texturePath == o.texturePath && rect == o.rect;
    }
};

} // namespace eng
