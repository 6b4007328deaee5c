#include "engine/core/TextureCache.h"

#include "engine/services/Log.h"
#include "engine/services/Platform.h"

namespace eng {

const CachedTexture& TextureCache::get(const std::string& path) {
    auto it = textures_.find(path);
    if (it != textures_.end()) {
        return it->second;
    }
    CachedTexture t;
    Renderer* renderer = platform().renderer.get();
    if (renderer != nullptr && !path.empty()) {
        t.id = renderer->loadTexture(path);
        t.size = renderer->textureSize(t.id);
        // The renderer logs why a file could not be loaded.
        log::asset(log::AssetKind::Texture, path, t.id != kNoTexture);
    } else if (path.empty()) {
        log::error("texture: empty file name");
    }
    return textures_.emplace(path, t).first->second;
}

void TextureCache::clear() {
    if (Renderer* renderer = platform().renderer.get()) {
        for (auto& [path, t] : textures_) {
            if (t.id != kNoTexture) {
                renderer->destroyTexture(t.id);
            }
        }
    }
    textures_.clear();
}

} // namespace eng
