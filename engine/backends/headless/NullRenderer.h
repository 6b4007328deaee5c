#pragma once

#include "engine/services/Renderer.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace eng::headless {

// A renderer that draws nothing. Text gets its size from the font size and the number of
// characters, so layouts come out as on a real screen (pictures get theirs from their
// headers in the picture store); screenshots are not possible.
class NullRenderer final : public Renderer {
public:
    NullRenderer(std::string assetRoot, Size outputPixels);

    TextureId createTexture(const TextureLayout& layout) override;
    void updateTexture(TextureId, int, int, const std::uint8_t*, int) override {}
    Size textureSize(TextureId texture) const override;
    TextureId renderText(const std::string& text, const TextStyle& style, Size& outSize) override;
    void destroyTexture(TextureId texture) override;

    TextureId createTarget() override;
    void setTarget(TextureId) override {}
    void setDepthTest(bool) override {}

    bool drawsFrames() const override { return false; }
    void beginFrame(Color4B) override {}
    void drawTriangles(TextureId, std::span<const Vertex>, BlendMode) override {}
    void endFrame() override {}
    bool saveScreenshot(const std::string& pngPath) override;

    Size outputSize() const override { return output_; }

    // The size a line of text is given: half the font size per character, 1.25 times the
    // font size per line; a box fixes the width (lines wrap) and, if set, the height.
    static Size estimateTextSize(const std::string& text, const TextStyle& style);

private:
    TextureId add(Size size);

    std::string root_;
    Size output_;
    TextureId next_ = 1;
    std::unordered_map<TextureId, Size> sizes_;
    std::unordered_map<std::string, bool> fonts_; // font path -> found
};

} // namespace eng::headless
