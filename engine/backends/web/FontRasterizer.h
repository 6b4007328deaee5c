#pragma once

#include "engine/services/Renderer.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng::web {

// A white text picture: straight (not premultiplied) RGBA, rows from the top.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Lays text out and rasterises it with stb_truetype the way the desktop backend's
// SDL_ttf does, so that a label has the same size, lines and place on both: the font
// at the pixel size of its points (72 dpi), lines as high as the font's ascent to
// descent, later lines one line skip apart, words wrapped greedily at the box's width,
// each line aligned in the text's width, and the text placed in its box by the style's
// alignment.
class FontRasterizer {
public:
    explicit FontRasterizer(std::string assetRoot);
    ~FontRasterizer();
    FontRasterizer(const FontRasterizer&) = delete;
    FontRasterizer& operator=(const FontRasterizer&) = delete;

    // The text at `scale` pixels per design point in the style's box (when it has one).
    // False for empty text or a font that cannot be opened (logged once).
    bool render(const std::string& text, const TextStyle& style, float scale, TextBitmap& out);
    // Height of one line in design points; 0 when the font cannot be opened.
    float lineHeight(const TextStyle& style, float scale);

private:
    struct Face;
    struct Sized;
    struct Glyph;
    struct Line;

    Face* face(const std::string& path);
    Sized* sized(const std::string& path, int pixelSize);
    const Glyph& glyph(Sized& font, std::uint32_t codepoint);
    // Where glyph g goes after the one before (kerned), from the pen's place.
    static int penAt(const Sized& font, const Glyph& g, int& previous, float& pen);
    // Width and glyph places of one line (SDL_ttf's size pass).
    Line measure(Sized& font, const std::vector<std::uint32_t>& text, std::size_t begin,
                 std::size_t end);
    // How many characters from `begin` fit in `width` pixels.
    std::size_t fitting(Sized& font, const std::vector<std::uint32_t>& text, std::size_t begin,
                        int width);
    void draw(Sized& font, const Line& line, int x, int y, TextBitmap& out);

    std::string assetRoot_;
    std::map<std::string, std::unique_ptr<Face>> faces_; // null: failed to open
    std::map<std::pair<std::string, int>, std::unique_ptr<Sized>> sizes_;
};

} // namespace eng::web
