#pragma once

#include "engine/core/Geometry.h"
#include "engine/services/Renderer.h"

#include <string>
#include <unordered_map>

namespace eng {

struct CachedTexture {
    TextureId id = kNoTexture;
    Size size; // pixels
};

// Loads each picture file once through the platform renderer. Every first request of
// a file is reported with log::asset; a missing file is remembered as missing.
class TextureCache {
public:
    // Path relative to the asset root ("gfx/LuloMata.png").
    [[nodiscard]] const CachedTexture& get(const std::string& path);
    bool contains(const std::string& path) const { return textures_.count(path) != 0; }
    // Destroys every texture (when the renderer is still there).
    void clear();

private:
    std::unordered_map<std::string, CachedTexture> textures_;
};

} // namespace eng
