#include "engine/backends/sdl/PictureDecoder.h"

#include "engine/services/WorkerPictureDecoder.h"

#include <SDL_image.h>

#include <algorithm>

namespace eng::sdl {
namespace {

// SDL_DetectPalette's verdict: a palette whose entries are all opaque or all clear.
bool opaquePalette(const SDL_Palette& palette) {
    const auto alpha = [&](int i) { return palette.colors[i].a; };
    bool allOpaque = true, allClear = true;
    for (int i = 0; i < palette.ncolors; ++i) {
        allOpaque = allOpaque && alpha(i) == SDL_ALPHA_OPAQUE;
        allClear = allClear && alpha(i) == SDL_ALPHA_TRANSPARENT;
    }
    return allOpaque || allClear;
}

bool offers(const std::vector<Uint32>& formats, Uint32 format) {
    return std::find(formats.begin(), formats.end(), format) != formats.end();
}

// The texture format SDL_CreateTextureFromSurface picks for the surface (SDL 2's rule:
// the surface's own format when the renderer takes it, else the first plain format with
// or without alpha as needed).
Uint32 textureFormatFor(const SDL_Surface& surface, const std::vector<Uint32>& formats) {
    const SDL_PixelFormat& fmt = *surface.format;
    const bool colorKey = SDL_HasColorKey(const_cast<SDL_Surface*>(&surface)) == SDL_TRUE;
    bool needAlpha = fmt.Amask != 0 || colorKey;
    if (fmt.palette != nullptr && !opaquePalette(*fmt.palette)) {
        needAlpha = true;
    }
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    if (fmt.Amask == 0 && colorKey) {
        if (fmt.format == SDL_PIXELFORMAT_RGB888 && offers(formats, SDL_PIXELFORMAT_ARGB8888)) {
            format = SDL_PIXELFORMAT_ARGB8888;
        } else if (fmt.format == SDL_PIXELFORMAT_BGR888 &&
                   offers(formats, SDL_PIXELFORMAT_ABGR8888)) {
            format = SDL_PIXELFORMAT_ABGR8888;
        }
    } else if (offers(formats, fmt.format)) {
        format = fmt.format;
    }
    if (format == SDL_PIXELFORMAT_UNKNOWN && !formats.empty()) {
        format = formats.front();
        for (Uint32 f : formats) {
            if (!SDL_ISPIXELFORMAT_FOURCC(f) && (SDL_ISPIXELFORMAT_ALPHA(f) != 0) == needAlpha) {
                format = f;
                break;
            }
        }
    }
    return format;
}

// An SDL surface's pixels as a decoded picture; the surface is kept with them.
DecodedPicture fromSurface(SurfacePtr surface, Uint32 format, bool opaque) {
    DecodedPicture out;
    SDL_Surface* s = surface.release();
    out.width = s->w;
    out.height = s->h;
    out.format = format;
    out.opaque = opaque;
    out.pixels = static_cast<const std::uint8_t*>(s->pixels);
    out.pitch = s->pitch;
    out.keep = std::shared_ptr<const void>(
        s, [](const void* p) { SDL_FreeSurface(static_cast<SDL_Surface*>(const_cast<void*>(p))); });
    return out;
}

} // namespace

DecodedPicture decodePicture(const std::string& file, const std::string& name,
                             const std::vector<Uint32>& textureFormats) {
    DecodedPicture out;
    SurfacePtr image(IMG_Load(file.c_str()));
    if (!image) {
        out.error = "cannot load picture " + name + ": " + IMG_GetError();
        return out;
    }
    SDL_Surface* s = image.get();
    const bool colorKey = SDL_HasColorKey(s) == SDL_TRUE;
    const bool opaque = s->format->Amask == 0 && !colorKey && s->format->palette == nullptr;
    const Uint32 format = textureFormatFor(*s, textureFormats);
    const bool direct =
        format == s->format->format && !(s->format->Amask != 0 && colorKey) && !SDL_MUSTLOCK(s);
    if (direct) {
        return fromSurface(std::move(image), format, opaque);
    }
    // The conversion SDL_CreateTextureFromSurface makes, done here instead of on the frame.
    SurfacePtr converted(SDL_ConvertSurfaceFormat(s, format, 0));
    if (!converted) {
        out.error = "cannot make a texture of " + name + ": " + SDL_GetError();
        return out;
    }
    return fromSurface(std::move(converted), format, opaque);
}

std::unique_ptr<PictureDecoder> makePictureDecoder(int threads,
                                                   std::vector<Uint32> textureFormats) {
    return std::make_unique<WorkerPictureDecoder>(
        threads,
        [formats = std::move(textureFormats)](const std::string& file, const std::string& name) {
            return decodePicture(file, name, formats);
        },
        [] { SDL_TLSCleanup(); }); // SDL keeps its error text per thread
}

} // namespace eng::sdl
