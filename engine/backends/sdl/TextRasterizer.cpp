/*
 * Turns styled text into surfaces in output pixels, and line heights in design points. Both public
 * calls round the scaled font size to whole pixels and take the font from a cache that also
 * remembers failures. Text with a box is rendered first and then copied into a surface of the
 * box's size.
 */
#include "engine/backends/sdl/TextRasterizer.h"

#include "engine/services/Log.h"
#include "engine/services/RegularFile.h"

#include <algorithm>
#include <cmath>

namespace eng::sdl {
namespace {

int wrappedAlign(HAlign a) {
    switch (a) {
    case HAlign::Left:
        return TTF_WRAPPED_ALIGN_LEFT;
    case HAlign::Right:
        return TTF_WRAPPED_ALIGN_RIGHT;
    case HAlign::Center:
        break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

// The room is the box size less the text size, negative when the text is larger: centred with a
// room of -40 gives -20, so both sides are cropped alike.
int offsetFor(HAlign a, int room) {
    return a == HAlign::Left ? 0 : a == HAlign::Right ? room : room / 2;
}

int offsetFor(VAlign a, int room) {
    return a == VAlign::Top ? 0 : a == VAlign::Bottom ? room : room / 2;
}

} // namespace

TextRasterizer::TextRasterizer(std::string assetRoot) : assetRoot_(std::move(assetRoot)) {}

// The map keeps ownership of the font, so callers must not close it. A failure is stored as null
// and not tried again for that path and size.
TTF_Font* TextRasterizer::font(const std::string& path, int pixelSize) {
    const auto key = std::make_pair(path, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        return it->second.get();
    }
    const std::string full = assetRoot_.empty() ? path : assetRoot_ + "/" + path;
    const std::optional<std::string> notAFile = whyNotARegularFile(full);
    FontPtr f(TTF_WasInit() && !notAFile ? TTF_OpenFont(full.c_str(), pixelSize) : nullptr);
    // Looks for a failure of the same path at another size, so it must run before the new entry
    // goes in: a missing font asked for at 20 and 40 pixels logs one error.
    const bool failedBefore = std::any_of(fonts_.begin(), fonts_.end(), [&](const auto& entry) {
        return entry.first.first == path && !entry.second;
    });
    if (!f && !failedBefore) {
        log::error("cannot open font " + path + ": " + notAFile.value_or(TTF_GetError()));
    }
    log::asset(log::AssetKind::Font, path, f != nullptr);
    return fonts_.emplace(key, std::move(f)).first->second.get();
}

float TextRasterizer::lineHeight(const TextStyle& style, float scale) {
    // Size 20 at scale 1.5 gives 30 pixels; a product that rounds to 0 is raised to 1.
    const int px = std::max(1, static_cast<int>(std::lround(style.fontSize * scale)));
    TTF_Font* f = font(style.fontPath, px);
    return f ? static_cast<float>(TTF_FontHeight(f)) / scale : 0.0f;
}

SurfacePtr TextRasterizer::render(const std::string& text, const TextStyle& style, float scale) {
    const int px = std::max(1, static_cast<int>(std::lround(style.fontSize * scale)));
    TTF_Font* f = font(style.fontPath, px);
    if (!f || text.empty()) {
        return nullptr;
    }
    const int boxW = static_cast<int>(std::lround(style.box.width * scale));
    const int boxH = static_cast<int>(std::lround(style.box.height * scale));
    // The alignment is state of the cached font, which other styles may share, so it is set before
    // each rendering.
    TTF_SetFontWrappedAlign(f, wrappedAlign(style.hAlign));
    // A width of 0 breaks lines only at newlines.
    SurfacePtr lines(TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                    static_cast<Uint32>(std::max(0, boxW))));
    if (!lines) {
        log::error("cannot render text \"" + text + "\": " + TTF_GetError());
        return nullptr;
    }
    if (boxW <= 0 && boxH <= 0) {
        return lines;
    }
    // A side without a size takes the text's own.
    const int w = boxW > 0 ? boxW : lines->w;
    const int h = boxH > 0 ? boxH : lines->h;
    SurfacePtr boxed(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!boxed) {
        return lines;
    }
    SDL_FillRect(boxed.get(), nullptr, 0);
    // Copies colour and alpha unchanged. Blending onto the transparent box would multiply the
    // white by its alpha and turn half-covered edge pixels grey.
    SDL_SetSurfaceBlendMode(lines.get(), SDL_BLENDMODE_NONE);
    SDL_Rect at{offsetFor(style.hAlign, w - lines->w), offsetFor(style.vAlign, h - lines->h),
                lines->w, lines->h};
    SDL_BlitSurface(lines.get(), nullptr, boxed.get(), &at);
    return boxed;
}

} // namespace eng::sdl
