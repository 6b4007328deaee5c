/*
 * Hands out texture ids and remembers only the size behind each one. New textures, rendered texts
 * and targets all go through add(), textureSize reads the stored size back and destroyTexture
 * drops it. Text is sized by arithmetic from its characters and style, once the font file is known
 * to exist.
 */
#include "engine/backends/headless/NullRenderer.h"

#include "engine/core/Director.h"
#include "engine/services/AssetPath.h"
#include "engine/services/Log.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace eng::headless {
namespace {

// Code points per line (continuation bytes of UTF-8 do not count).
std::vector<int> lineLengths(const std::string& text) {
    // Begins with one line, so an empty text is one line of length 0, and "ab\n" gives {2, 0}.
    std::vector<int> lengths{0};
    for (char c : text) {
        if (c == '\n') {
            lengths.push_back(0);
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++lengths.back();
        }
    }
    return lengths;
}

} // namespace

NullRenderer::NullRenderer(std::string assetRoot, Size outputPixels)
    : root_(std::move(assetRoot)), output_(outputPixels) {}

TextureId NullRenderer::add(Size size) {
    // Ids count up and are not given out again after destroyTexture, so an old id cannot come to
    // mean a newer texture.
    const TextureId id = next_++;
    sizes_[id] = size;
    return id;
}

TextureId NullRenderer::createTexture(const TextureLayout& layout) {
    return add({static_cast<float>(layout.width), static_cast<float>(layout.height)});
}

Size NullRenderer::textureSize(TextureId texture) const {
    const auto it = sizes_.find(texture);
    return it == sizes_.end() ? Size{} : it->second;
}

Size NullRenderer::estimateTextSize(const std::string& text, const TextStyle& style) {
    const float charWidth = style.fontSize * 0.5f;
    const float lineHeight = std::ceil(style.fontSize * 1.25f);
    int lines = 0;
    int longest = 0;
    for (int length : lineLengths(text)) {
        longest = std::max(longest, length);
        if (style.box.width > 0 && charWidth > 0) {
            // At font size 20 a character is 10 wide: a box of 95 holds 9 per line, and 20
            // characters take (20 + 8) / 9 = 3 lines. The first max avoids a division by 0 in a
            // box narrower than one character; the second gives an empty line its height.
            const int perLine = std::max(1, static_cast<int>(style.box.width / charWidth));
            lines += std::max(1, (length + perLine - 1) / perLine);
        } else {
            ++lines;
        }
    }
    Size size{std::ceil(static_cast<float>(longest) * charWidth),
              static_cast<float>(lines) * lineHeight};
    // A box side of 0 or less counts as not set and keeps the estimate.
    if (style.box.width > 0) {
        size.width = style.box.width;
    }
    if (style.box.height > 0) {
        size.height = style.box.height;
    }
    return size;
}

TextureId NullRenderer::renderText(const std::string& text, const TextStyle& style, Size& outSize) {
    auto font = fonts_.find(style.fontPath);
    if (font == fonts_.end()) {
        std::error_code ec;
        const bool found =
            std::filesystem::is_regular_file(assetFilePath(root_, style.fontPath), ec);
        log::asset(log::AssetKind::Font, style.fontPath, found);
        if (!found) {
            log::error("font: missing font " + style.fontPath);
        }
        // Both answers are cached, so a missing font is looked up and logged once, however many
        // texts use it.
        font = fonts_.emplace(style.fontPath, found).first;
    }
    if (!font->second) {
        outSize = {};
        return kNoTexture;
    }
    outSize = estimateTextSize(text, style);
    return add(outSize);
}

void NullRenderer::destroyTexture(TextureId texture) {
    sizes_.erase(texture);
}

TextureId NullRenderer::createTarget() {
    // A target is as large as the design area, whatever output_ says.
    return add(Director::instance().designSize());
}

bool NullRenderer::saveScreenshot(const std::string& pngPath) {
    log::error("screenshot: the headless renderer draws nothing; " + pngPath + " not written");
    return false;
}

} // namespace eng::headless
