/*
 * Text goes through render in stages: UTF-8 becomes code points, the whole text is measured,
 * fitting finds where wrapped lines end, and each line is measured again and drawn into a bitmap
 * that is then put in the style's box. The face, size and glyph lookups each fill a cache on first
 * use. No cache entry is erased or replaced while the object lives, and the raw pointers between
 * faces, sizes and lines depend on that. The pictures are white throughout, with only the alpha
 * channel carrying the shapes.
 */
#include "engine/backends/web/FontRasterizer.h"

#include "engine/services/AssetPath.h"
#include "engine/services/Log.h"
#include "engine/services/RegularFile.h"

#include "stb_truetype.h"

#include <algorithm>
#include <cmath>

namespace eng::web {

// The font info keeps a pointer into data, so data must be filled before stbtt_InitFont and must
// not change or move afterwards.
struct FontRasterizer::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascender = 0; // font units (hhea)
    int descender = 0;
    int lineGap = 0;
};

// A glyph with no ink, such as a space, has zero width or rows and empty coverage, but still an
// advance.
struct FontRasterizer::Glyph {
    int index = 0;
    int advance = 0; // whole pixels, as a hinted advance
    int left = 0;    // the bitmap's place from the pen, y up for top
    int top = 0;
    int width = 0;
    int rows = 0;
    std::vector<unsigned char> coverage; // width x rows
};

// The face belongs to faces_. The glyphs sit in a std::map because its elements stay in place when
// others are added, so a Line can point at them.
struct FontRasterizer::Sized {
    Face* face = nullptr;
    float scale = 0; // pixels per font unit
    int ascent = 0;
    int height = 0;
    int lineSkip = 0;
    std::map<std::uint32_t, Glyph> glyphs;
};

// A measured line, good for as long as the Sized it was measured with, whose glyphs it points to.
struct FontRasterizer::Line {
    struct Place {
        const Glyph* glyph;
        int x; // the pen, whole pixels from the line's start
    };
    std::vector<Place> places;
    int width = 0;
    int height = 0;
    int xStart = 0; // room for a glyph that reaches left of the pen's start
    int yStart = 0;
};

namespace {

constexpr std::size_t kLargestFontFile = 64u << 20;

// FreeType's rounding up of a pixel value (26.6 fixed point) to whole pixels.
int ceilPixels(double pixels) {
    // The 1/128 taken off is half of a 1/64 step, so a value that would round to a whole pixel in
    // 26.6 does not gain another one: 12.005 gives 12, while 12.01 gives 13.
    return static_cast<int>(std::ceil(pixels - 1.0 / 128));
}

// Each malformed sequence, surrogate or value above U+10FFFF gives one U+FFFD, so bad input still
// yields text. For the bytes C3 A9, the lead leaves 3 with one byte to follow, and (3 << 6) | 0x29
// is U+00E9.
std::vector<std::uint32_t> decodeUtf8(const std::string& text) {
    std::vector<std::uint32_t> out;
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        int extra = 0;
        std::uint32_t cp = 0xFFFD;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F, extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F, extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07, extra = 3;
        }
        ++i;
        // A stray continuation byte, or one from F8 up, matches no lead pattern, so extra stays 0
        // and the byte is replaced.
        bool ok = c < 0x80 || extra > 0;
        for (int k = 0; k < extra; ++k, ++i) {
            // The byte that breaks a sequence is not consumed, and the outer loop reads it as a
            // new start: C3 41 gives U+FFFD and then "A".
            if (i >= n || (p[i] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            cp = 0xFFFD;
        }
        if (cp != 0xFEFF && cp != 0xFFFE) { // byte order marks take no place
            out.push_back(cp);
        }
    }
    return out;
}

bool isBreak(std::uint32_t c, bool wrapping) {
    return wrapping ? (c == ' ' || c == '\t' || c == '\r' || c == '\n') : c == '\n';
}

// The room is negative when the text is larger than the box. The offset is then negative too, and
// place cuts the overhang: with a room of -10, Center gives -5 and Right gives -10.
int offsetFor(HAlign a, int room) {
    return a == HAlign::Left ? 0 : a == HAlign::Right ? room : room / 2;
}

int offsetFor(VAlign a, int room) {
    return a == VAlign::Top ? 0 : a == VAlign::Bottom ? room : room / 2;
}

// Copies `from` into `to` at (x, y), clipped to `to`.
void place(const TextBitmap& from, TextBitmap& to, int x, int y) {
    for (int row = 0; row < from.height; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= to.height) {
            continue;
        }
        // The range of source columns that land inside the target. With a source 10 wide, a target
        // 6 wide and x = -2, columns 2 to 7 are copied to 0 to 5.
        const int x0 = std::max(0, -x);
        const int x1 = std::min(from.width, to.width - x);
        if (x0 >= x1) {
            continue;
        }
        std::copy_n(&from.rgba[(static_cast<std::size_t>(row) * from.width + x0) * 4],
                    static_cast<std::size_t>(x1 - x0) * 4,
                    &to.rgba[(static_cast<std::size_t>(ty) * to.width + x + x0) * 4]);
    }
}

// At least one pixel each way, so that no picture is empty. The colour is set here for good, since
// draw writes alpha alone.
TextBitmap blank(int width, int height) {
    TextBitmap b;
    b.width = std::max(1, width);
    b.height = std::max(1, height);
    b.rgba.assign(static_cast<std::size_t>(b.width) * b.height * 4, 0);
    for (std::size_t i = 0; i < b.rgba.size(); i += 4) {
        b.rgba[i] = b.rgba[i + 1] = b.rgba[i + 2] = 255; // white; coverage in alpha
    }
    return b;
}

} // namespace

FontRasterizer::FontRasterizer(std::string assetRoot) : assetRoot_(std::move(assetRoot)) {}
FontRasterizer::~FontRasterizer() = default;

// A font that fails is stored as null, so later calls return null without reading the file or
// logging again.
FontRasterizer::Face* FontRasterizer::face(const std::string& path) {
    if (auto it = faces_.find(path); it != faces_.end()) {
        return it->second.get();
    }
    auto f = std::make_unique<Face>();
    std::string why;
    const auto bytes = readRegularFile(assetFilePath(assetRoot_, path), kLargestFontFile, why);
    if (bytes) {
        f->data.assign(bytes->begin(), bytes->end());
        why = "not a TrueType font";
    }
    // Empty data skips stb_truetype altogether and keeps the read error in `why` for the message.
    const int offset = f->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(f->data.data(), 0);
    if (offset < 0 || stbtt_InitFont(&f->info, f->data.data(), offset) == 0) {
        log::error("cannot open font " + path + ": " + why);
        f.reset();
    } else {
        stbtt_GetFontVMetrics(&f->info, &f->ascender, &f->descender, &f->lineGap);
    }
    log::asset(log::AssetKind::Font, path, f != nullptr);
    return faces_.emplace(path, std::move(f)).first->second.get();
}

// Null when the face cannot be opened. That is not stored here, as face already remembers it.
FontRasterizer::Sized* FontRasterizer::sized(const std::string& path, int pixelSize) {
    const auto key = std::make_pair(path, pixelSize);
    if (auto it = sizes_.find(key); it != sizes_.end()) {
        return it->second.get();
    }
    Face* f = face(path);
    if (f == nullptr) {
        return nullptr;
    }
    auto s = std::make_unique<Sized>();
    s->face = f;
    // The pixel size is that of the em square, not of ascent to descent. With 2048 units to the em
    // and 32 pixels, the scale is 1/64: an ascender of 1900 gives 29.7, so 30, and with a
    // descender of -500 the height is 37.5, so 38.
    s->scale = stbtt_ScaleForMappingEmToPixels(&f->info, static_cast<float>(pixelSize));
    s->ascent = ceilPixels(f->ascender * static_cast<double>(s->scale));
    s->height = ceilPixels((f->ascender - f->descender) * static_cast<double>(s->scale));
    s->lineSkip =
        ceilPixels((f->ascender - f->descender + f->lineGap) * static_cast<double>(s->scale));
    return sizes_.emplace(key, std::move(s)).first->second.get();
}

// The reference stays valid while the Sized lives. A character the font lacks gets index 0, the
// font's missing-glyph shape, and is cached like the others.
const FontRasterizer::Glyph& FontRasterizer::glyph(Sized& font, std::uint32_t codepoint) {
    if (auto it = font.glyphs.find(codepoint); it != font.glyphs.end()) {
        return it->second;
    }
    const stbtt_fontinfo& info = font.face->info;
    Glyph g;
    g.index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, g.index, &advance, &bearing);
    g.advance = static_cast<int>(std::lround(advance * font.scale));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box has y growing downwards from the baseline, so a glyph reaching 12 pixels above it
    // has y0 = -12 and top = 12.
    stbtt_GetGlyphBitmapBox(&info, g.index, font.scale, font.scale, &x0, &y0, &x1, &y1);
    g.left = x0;
    g.top = -y0;
    g.width = std::max(0, x1 - x0);
    g.rows = std::max(0, y1 - y0);
    if (g.width > 0 && g.rows > 0) {
        g.coverage.assign(static_cast<std::size_t>(g.width) * g.rows, 0);
        stbtt_MakeGlyphBitmap(&info, g.coverage.data(), g.width, g.rows, g.width, font.scale,
                              font.scale, g.index);
    }
    return font.glyphs.emplace(codepoint, std::move(g)).first->second;
}

// Call it once for each glyph in text order, with pen and previous starting at 0, and add the
// glyph's advance to pen after it. Only the returned place is rounded down and the pen keeps its
// fraction: at 20 with a kerning of -0.4 the glyph goes to 19, and the pen goes on from 19.6.
int FontRasterizer::penAt(const Sized& font, const Glyph& g, int& previous, float& pen) {
    if (previous != 0 && g.index != 0) {
        pen += static_cast<float>(stbtt_GetGlyphKernAdvance(&font.face->info, previous, g.index)) *
               font.scale;
    }
    previous = g.index;
    return static_cast<int>(std::floor(pen));
}

// The box starts as the font's full height and grows for ink that leaves it. A first glyph with
// left = -2 makes minX -2, so xStart is 2 and the pen must start two pixels in. An empty range has
// width 0 and the font's height.
FontRasterizer::Line FontRasterizer::measure(Sized& font, const std::vector<std::uint32_t>& text,
                                             std::size_t begin, std::size_t end) {
    Line line;
    float pen = 0;
    int minX = 0, maxX = 0, minY = 0, maxY = font.height;
    int previous = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const Glyph& g = glyph(font, text[i]);
        const int x = penAt(font, g, previous, pen);
        line.places.push_back({&g, x});
        minX = std::min(minX, x + g.left);
        maxX = std::max(maxX, x + g.left + g.width);
        minY = std::min(minY, font.ascent - g.top);
        maxY = std::max(maxY, font.ascent - g.top + g.rows);
        pen += static_cast<float>(g.advance);
    }
    maxX = std::max(maxX, static_cast<int>(std::floor(pen))); // a line of spaces has a width
    line.width = maxX - minX;
    line.height = maxY - minY;
    line.xStart = -minX;
    line.yStart = -minY;
    return line;
}

// The extent is worked out as in measure, so that the two agree on a line's width. With glyphs 10
// wide, a width of 25 gives 2, since the third reaches 30. The result is 0 when the first
// character alone is too wide.
std::size_t FontRasterizer::fitting(Sized& font, const std::vector<std::uint32_t>& text,
                                    std::size_t begin, int width) {
    float pen = 0;
    int minX = 0, maxX = 0;
    int previous = 0;
    std::size_t count = 0;
    for (std::size_t i = begin; i < text.size(); ++i) {
        const Glyph& g = glyph(font, text[i]);
        const int x = penAt(font, g, previous, pen);
        minX = std::min(minX, x + g.left);
        maxX = std::max(maxX, x + g.left + g.width);
        pen += static_cast<float>(g.advance);
        const int reached = std::max(maxX, static_cast<int>(std::floor(pen))) - minX;
        if (reached <= width) {
            ++count;
        }
        if (reached >= width) {
            break;
        }
    }
    return count;
}

// Here x is the pen's start and y the line's top, so callers add xStart and yStart first. Pixels
// outside `out` are skipped.
void FontRasterizer::draw(Sized& font, const Line& line, int x, int y, TextBitmap& out) {
    for (const Line::Place& p : line.places) {
        const Glyph& g = *p.glyph;
        const int gx = x + p.x + g.left;
        const int gy = y + font.ascent - g.top;
        for (int row = 0; row < g.rows; ++row) {
            const int ty = gy + row;
            if (ty < 0 || ty >= out.height) {
                continue;
            }
            for (int col = 0; col < g.width; ++col) {
                const int tx = gx + col;
                if (tx < 0 || tx >= out.width) {
                    continue;
                }
                const unsigned char a = g.coverage[static_cast<std::size_t>(row) * g.width + col];
                unsigned char& dst =
                    out.rgba[(static_cast<std::size_t>(ty) * out.width + tx) * 4 + 3];
                dst = std::max(dst, a); // overlapping glyphs: the stronger coverage
            }
        }
    }
}

// The height is measured at the rounded pixel size and scaled back: size 16 at scale 1.5 is 24
// pixels, and a height of 28 gives about 18.7 points. The scale must not be zero.
float FontRasterizer::lineHeight(const TextStyle& style, float scale) {
    const int px = std::max(1, static_cast<int>(std::lround(style.fontSize * scale)));
    Sized* f = sized(style.fontPath, px);
    return f ? static_cast<float>(f->height) / scale : 0.0f;
}

// `out` is written only when the result is true. The pixel size is rounded as in lineHeight, so
// both use the same cached Sized.
bool FontRasterizer::render(const std::string& text, const TextStyle& style, float scale,
                            TextBitmap& out) {
    const int px = std::max(1, static_cast<int>(std::lround(style.fontSize * scale)));
    Sized* font = sized(style.fontPath, px);
    if (font == nullptr || text.empty()) {
        return false;
    }
    const std::vector<std::uint32_t> chars = decodeUtf8(text);
    const int boxW = static_cast<int>(std::lround(style.box.width * scale));
    const int boxH = static_cast<int>(std::lround(style.box.height * scale));
    const int wrap = std::max(0, boxW); // 0: lines break only at newlines
    const bool wrapping = wrap > 0;

    // All characters are measured as one line, newlines included. This width serves only when the
    // text stays on one line, but the height counts for the first row in every case.
    const Line whole = measure(*font, chars, 0, chars.size());
    // Text made only of byte order marks gets here: it is not empty, yet decodes to no characters.
    if (whole.width == 0) {
        log::error("cannot render text \"" + text + "\": the text has no width");
        return false;
    }

    // Lines: [begin, end) of the characters, a newline itself in none.
    struct Span {
        std::size_t begin, end;
    };
    std::vector<Span> spans;
    std::size_t at = 0;
    do {
        const std::size_t begin = at;
        // At least one character is taken each time round, or a box narrower than a glyph would
        // keep the loop from ending. Without wrapping, the limit is one that count cannot reach.
        std::size_t limit =
            wrapping ? std::max<std::size_t>(1, fitting(*font, chars, at, wrap)) : chars.size() + 1;
        std::size_t count = 0;
        std::size_t afterBreak = 0;
        bool sawBreak = false;
        std::size_t end = chars.size();
        bool newline = false;
        while (at < chars.size()) {
            const std::uint32_t c = chars[at++];
            ++count;
            if (isBreak(c, wrapping)) {
                afterBreak = at;
                sawBreak = true;
                if (c == '\n' || c == '\r') {
                    end = at - 1;
                    newline = true;
                    break;
                }
            }
            if (count == limit) {
                break;
            }
        }
        // Goes back to just after the last break, unless the text has run out and the rest fits.
        // With "aa bb cc" and a limit of 4, the first pass stops after "aa b" and returns to 3, so
        // the line is "aa " and the next starts at "bb". After a newline afterBreak equals at, so
        // nothing moves.
        if (sawBreak && at < chars.size()) {
            at = afterBreak; // cut after the last space, else within the word
        }
        spans.push_back({begin, newline ? end : at});
    } while (at < chars.size());

    int width = whole.width;
    if (!wrapping) {
        if (spans.size() > 1) {
            width = 1;
            for (const Span& s : spans) {
                width = std::max(width, measure(*font, chars, s.begin, s.end).width);
            }
        }
    } else if (spans.size() <= 1 && style.hAlign == HAlign::Left) {
        width = std::min(wrap, width);
    } else {
        width = wrap;
    }
    const int rowHeight = std::max(whole.height, font->lineSkip);
    const int height = rowHeight + font->lineSkip * static_cast<int>(spans.size() - 1);

    TextBitmap lines = blank(width, height);
    for (std::size_t i = 0; i < spans.size(); ++i) {
        // Measured afresh, because pen places and kerning count from the line's own start.
        const Line line = measure(*font, chars, spans[i].begin, spans[i].end);
        int xOffset = 0;
        if (style.hAlign == HAlign::Right) {
            xOffset = width - line.width;
        } else if (style.hAlign == HAlign::Center) {
            xOffset = width / 2 - line.width / 2;
        }
        // A line wider than the picture starts at the left edge and is cut at the right.
        xOffset = std::max(0, xOffset);
        draw(*font, line, line.xStart + xOffset, line.yStart + static_cast<int>(i) * font->lineSkip,
             lines);
    }
    if (boxW <= 0 && boxH <= 0) {
        out = std::move(lines);
        return true;
    }
    // A side the box leaves open takes the text's own size, so the room there is 0 and alignment
    // changes nothing.
    const int w = boxW > 0 ? boxW : lines.width;
    const int h = boxH > 0 ? boxH : lines.height;
    out = blank(w, h);
    place(lines, out, offsetFor(style.hAlign, w - lines.width),
          offsetFor(style.vAlign, h - lines.height));
    return true;
}

} // namespace eng::web
