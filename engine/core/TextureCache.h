#pragma once

#include "engine/core/Geometry.h"
#include "engine/services/Renderer.h"

#include <cstddef>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace eng {

class Node;

struct CachedTexture {
    TextureId id = kNoTexture;
    Size size; // pixels
};

// Loads each picture file once through the platform renderer. Every first request of
// a file is reported with log::asset; a missing file is remembered as missing.
//
// Memory stays bounded: after each screen change the director calls releaseUnused, and
// the pixels of every picture that no node on stage shows go (the id stays valid: a
// released picture drawn again is decoded again). Pictures shared by every screen are
// never released; the pictures of the screens that may come next (the plan) are kept
// and decoded ahead, where the renderer can, while the screen before them shows.
class TextureCache {
public:
    // Path relative to the asset root ("gfx/LuloMata.png").
    [[nodiscard]] const CachedTexture& get(const std::string& path);
    bool contains(const std::string& path) const { return textures_.count(path) != 0; }
    // Destroys every texture (when the renderer is still there) and forgets the plan.
    void clear();

    // Pictures that stay loaded whatever the screen (buttons, panels).
    void keepAlways(std::span<const std::string> paths);
    // The pictures of the screens that may come next, replacing the previous plan, first
    // ones first. They are kept through releases, and the renderer is asked to decode
    // ahead those that are not loaded.
    void plan(std::vector<std::string> paths);
    const std::unordered_set<std::string>& planned() const { return planned_; }
    // Releases every loaded picture that no node in the trees of `roots` shows and that
    // is neither kept always nor planned.
    void releaseUnused(std::span<Node* const> roots);

    // What the cache holds loaded: pictures, and their pixels at 4 bytes each.
    struct Stats {
        std::size_t textures = 0;
        std::size_t bytes = 0;
    };
    Stats loaded() const;
    // Whether the picture is loaded (asked for and not released since).
    bool isLoaded(const std::string& path) const;

private:
    struct Entry {
        CachedTexture texture;
        bool loaded = true;
    };

    std::unordered_map<std::string, Entry> textures_;
    std::unordered_set<std::string> kept_;
    std::unordered_set<std::string> planned_;
    std::unordered_set<std::string> prefetched_; // asked ahead of loadTexture
};

} // namespace eng
