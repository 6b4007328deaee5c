#pragma once

#include "engine/backends/sdl/SdlHandles.h"
#include "engine/services/Renderer.h"

#include <map>
#include <string>
#include <utility>

namespace eng::sdl {

// Renders white text into surfaces with SDL_ttf; fonts are opened once per file and size.
class TextRasterizer {
public:
    explicit TextRasterizer(std::string assetRoot);

    // The text at `scale` pixels per design point, laid out in the style's box (when it
    // has one). Null for empty text or a font that cannot be opened (logged once).
    SurfacePtr render(const std::string& text, const TextStyle& style, float scale);
    // Height of one line in design points; 0 when the font cannot be opened.
    float lineHeight(const TextStyle& style, float scale);

private:
    TTF_Font* font(const std::string& path, int pixelSize);

    std::string assetRoot_;
    std::map<std::pair<std::string, int>, FontPtr> fonts_; // null: failed to open
};

} // namespace eng::sdl
