#pragma once

#include "engine/base/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace eng {

using TextureId = std::uint32_t;
inline constexpr TextureId kNoTexture = 0;

// One corner of a textured triangle. Positions are design points (origin bottom-left,
// 1024 x 768 canvas); u, v are normalised texture coordinates with (0, 0) at the
// texture's top-left. The colour modulates the texel (white leaves it unchanged).
struct Vertex {
    Vec2 pos;
    float u = 0;
    float v = 0;
    Color4B color;
};

enum class BlendMode { Alpha, Additive };

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

struct TextStyle {
    std::string fontPath; // relative to the asset root, e.g. "fonts/Arial.ttf"
    float fontSize = 20;
    Size box; // 0 x 0: one line, sized to the text
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Center;
};

// Pixels in memory, rows top first. kPixelsRgba8 (bytes R, G, B, A) every renderer takes;
// any other value is a platform's own format code, agreed between its picture decoder and
// its renderer.
inline constexpr std::uint32_t kPixelsRgba8 = 0;

struct TextureLayout {
    int width = 0;
    int height = 0;
    std::uint32_t format = kPixelsRgba8;
    bool opaque = false; // no alpha channel: may be drawn without blending when fully opaque
};

// What a backend draws with: a device that makes textures from pixels and draws
// triangles. The core walks the scene graph and emits triangles in design points; the
// backend maps the design canvas onto its pixels (exact fit). Pictures are the picture
// store's (engine/core/PictureStore): a renderer never opens a picture file.
class Renderer {
public:
    virtual ~Renderer() = default;

    // A texture of the given size and format whose rows are filled by updateTexture.
    // kNoTexture (and a logged error) when the device cannot make it.
    [[nodiscard]] virtual TextureId createTexture(const TextureLayout& layout) = 0;
    // Copies `rows` rows from `pixels` (`pitch` bytes apart) into the texture from
    // `firstRow` down.
    virtual void updateTexture(TextureId texture, int firstRow, int rows,
                               const std::uint8_t* pixels, int pitch) = 0;
    // Size in pixels; 0 x 0 for kNoTexture.
    virtual Size textureSize(TextureId texture) const = 0;
    // Renders white text into a new texture, sized in design points through outSize.
    [[nodiscard]] virtual TextureId renderText(const std::string& text, const TextStyle& style,
                                               Size& outSize) = 0;
    virtual void destroyTexture(TextureId texture) = 0;

    // Offscreen target covering the whole design canvas (for transitions).
    virtual TextureId createTarget() = 0;
    // kNoTexture draws to the screen again.
    virtual void setTarget(TextureId target) = 0;
    virtual void setDepthTest(bool on) = 0;

    // Whether frames should be drawn at all (a headless run draws only for screenshots).
    virtual bool drawsFrames() const = 0;
    virtual void beginFrame(Color4B clear) = 0;
    // Triangles in groups of three vertices, drawn as they come (the caller batches);
    // kNoTexture draws plain colour.
    virtual void drawTriangles(TextureId texture, std::span<const Vertex> vertices,
                               BlendMode blend) = 0;
    virtual void endFrame() = 0;
    // Writes the last finished frame as a PNG; false (and a logged error) on failure.
    virtual bool saveScreenshot(const std::string& pngPath) = 0;

    // Pixel size of the output, and design points to pixels with exact fit.
    virtual Size outputSize() const = 0;
};

} // namespace eng
