/*
 * Keeps one entry per path, with the texture id and whether its pixels count as loaded. get makes
 * the entry or revives a released one, plan asks for pictures ahead and shields them, and
 * releaseUnused walks the node trees and unloads what nothing claims, leaving entry and id in
 * place. A new plan has to be set before releaseUnused runs, or the pictures it names are not yet
 * shielded.
 */
#include "engine/core/TextureCache.h"

#include "engine/core/Node.h"
#include "engine/services/Log.h"
#include "engine/services/Platform.h"

#include <unordered_set>

namespace eng {
namespace {

// Goes through the whole subtree without testing visibility, so a hidden node's textures can count
// as used too.
void collectTextures(const Node& node, std::unordered_set<TextureId>& used) {
    node.texturesInUse([&](TextureId id) { used.insert(id); });
    for (const auto& child : node.children()) {
        collectTextures(*child, used);
    }
}

} // namespace

const CachedTexture& TextureCache::get(const std::string& path) {
    Renderer* renderer = platform().renderer.get();
    auto it = textures_.find(path);
    if (it != textures_.end()) {
        Entry& e = it->second;
        if (!e.loaded && e.texture.id != kNoTexture) {
            // Released earlier and wanted again: decoded ahead of its first draw if the
            // renderer can, else when drawn.
            e.loaded = true;
            if (renderer != nullptr) {
                renderer->prefetchTexture(path);
            }
        }
        return e.texture;
    }
    Entry e;
    if (renderer != nullptr && !path.empty()) {
        e.texture.id = renderer->loadTexture(path);
        e.texture.size = renderer->textureSize(e.texture.id);
        // The renderer logs why a file could not be loaded.
        log::asset(log::AssetKind::Texture, path, e.texture.id != kNoTexture);
    } else if (path.empty()) {
        log::error("texture: empty file name");
    }
    // Without an id the entry counts as not loaded but is stored all the same, so the next get
    // finds it and does not try the file again.
    e.loaded = e.texture.id != kNoTexture;
    prefetched_.erase(path); // what was decoded ahead now belongs to the texture
    // The reference points into the map. Rehashing an unordered_map does not move its elements, so
    // it holds until clear().
    return textures_.emplace(path, e).first->second.texture;
}

void TextureCache::clear() {
    if (Renderer* renderer = platform().renderer.get()) {
        for (auto& [path, e] : textures_) {
            // Tests the id and not `loaded`: a released texture still has an id to destroy.
            if (e.texture.id != kNoTexture) {
                renderer->destroyTexture(e.texture.id);
            }
        }
        for (const std::string& path : prefetched_) {
            renderer->cancelPrefetch(path);
        }
    }
    textures_.clear();
    planned_.clear();
    prefetched_.clear();
    kept_.clear();
}

void TextureCache::keepAlways(std::span<const std::string> paths) {
    kept_.insert(paths.begin(), paths.end());
}

void TextureCache::plan(std::vector<std::string> paths) {
    // The set answers lookups; the vector is still needed below for its order.
    std::unordered_set<std::string> next(paths.begin(), paths.end());
    Renderer* renderer = platform().renderer.get();
    // Pictures that left the plan before anyone asked for them are not wanted.
    for (auto it = prefetched_.begin(); it != prefetched_.end();) {
        if (next.count(*it) == 0) {
            if (renderer != nullptr) {
                renderer->cancelPrefetch(*it);
            }
            it = prefetched_.erase(it);
        } else {
            ++it;
        }
    }
    planned_ = std::move(next);
    if (renderer == nullptr) {
        return;
    }
    for (const std::string& path : paths) { // in the plan's order: the first are first
        const auto it = textures_.find(path);
        if (it == textures_.end()) {
            // The insert fails for a path repeated in the plan or carried over from the last one,
            // so each is asked for once.
            if (prefetched_.insert(path).second) {
                renderer->prefetchTexture(path);
            }
        } else if (!it->second.loaded && it->second.texture.id != kNoTexture) {
            // Marked before any pixels are drawn, so that a following get does not ask for the
            // same decode again.
            it->second.loaded = true;
            renderer->prefetchTexture(path);
        }
    }
}

void TextureCache::releaseUnused(std::span<Node* const> roots) {
    Renderer* renderer = platform().renderer.get();
    if (renderer == nullptr) {
        return;
    }
    std::unordered_set<TextureId> used;
    for (const Node* root : roots) {
        if (root != nullptr) {
            collectTextures(*root, used);
        }
    }
    for (auto& [path, e] : textures_) {
        // Any one of these spares the entry: nothing to unload, shown by a node, kept always, or
        // planned.
        if (!e.loaded || e.texture.id == kNoTexture || used.count(e.texture.id) != 0 ||
            kept_.count(path) != 0 || planned_.count(path) != 0) {
            continue;
        }
        renderer->unloadTexture(e.texture.id);
        e.loaded = false;
    }
}

TextureCache::Stats TextureCache::loaded() const {
    Stats s;
    for (const auto& [path, e] : textures_) {
        if (e.loaded && e.texture.id != kNoTexture) {
            ++s.textures;
            // Widened before multiplying, so the product is computed in size_t. A 1024 by 512
            // picture counts as 2097152 bytes.
            s.bytes += static_cast<std::size_t>(e.texture.size.width) *
                       static_cast<std::size_t>(e.texture.size.height) * 4;
        }
    }
    return s;
}

bool TextureCache::isLoaded(const std::string& path) const {
    const auto it = textures_.find(path);
    return it != textures_.end() && it->second.loaded && it->second.texture.id != kNoTexture;
}

} // namespace eng
