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

// What a backend draws with. The core walks the scene graph and emits triangles in
// design points; the backend maps the design canvas onto its pixels (exact fit).
class Renderer {
public:
    virtual ~Renderer() = default;

    // Loads a picture file (path relative to the asset root). kNoTexture when missing
    // or broken; the backend logs the error.
    [[nodiscard]] virtual TextureId loadTexture(const std::string& path) = 0;
    // Size in pixels; 0 x 0 for kNoTexture.
    virtual Size textureSize(TextureId texture) const = 0;
    // Renders white text into a new texture, sized in design points through outSize.
    [[nodiscard]] virtual TextureId renderText(const std::string& text, const TextStyle& style,
                                               Size& outSize) = 0;
    virtual void destroyTexture(TextureId texture) = 0;

    // ---- decoding ahead and releasing (optional: the defaults do nothing) ----
    // The picture at `path` is likely to be drawn soon: a renderer that can decodes it
    // away from the frame thread. Quiet: nothing is reported (loadTexture reports the
    // file as always), and a picture that is not ready when drawn is decoded then.
    virtual void prefetchTexture(const std::string& path) { (void)path; }
    // The picture is no longer expected: what was decoded ahead of loadTexture goes.
    virtual void cancelPrefetch(const std::string& path) { (void)path; }
    // Frees a loaded picture's pixels. The id and its size stay valid: the picture is
    // decoded again when it is next drawn (or prefetched).
    virtual void unloadTexture(TextureId texture) { (void)texture; }
    // Bytes of picture pixels held: textures and pictures decoded ahead.
    virtual std::size_t pictureBytes() const { return 0; }

    // Offscreen target covering the whole design canvas (for transitions).
    virtual TextureId createTarget() = 0;
    // kNoTexture draws to the screen again.
    virtual void setTarget(TextureId target) = 0;
    virtual void setDepthTest(bool on) = 0;

    // Whether frames should be drawn at all (a headless run draws only for screenshots).
    virtual bool drawsFrames() const = 0;
    virtual void beginFrame(Color4B clear) = 0;
    // Triangles in groups of three vertices; kNoTexture draws plain colour.
    virtual void drawTriangles(TextureId texture, std::span<const Vertex> vertices,
                               BlendMode blend) = 0;
    virtual void endFrame() = 0;
    // Writes the last finished frame as a PNG; false (and a logged error) on failure.
    virtual bool saveScreenshot(const std::string& pngPath) = 0;

    // Pixel size of the output, and design points to pixels with exact fit.
    virtual Size outputSize() const = 0;
};

} // namespace eng
