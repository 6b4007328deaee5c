#pragma once

#include "engine/backends/sdl/DecodeQueue.h"
#include "engine/backends/sdl/SdlHandles.h"

#include <cstddef>
#include <string>
#include <vector>

namespace eng::sdl {

// A picture decoded from its file and laid out in the pixel format of the texture that
// SDL_CreateTextureFromSurface would make of it for the renderer, so that only a copy of
// the rows is left for the frame thread.
struct DecodedPicture {
    SurfacePtr pixels; // in `format`; null when the file could not be decoded
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    bool opaque = false; // no alpha channel: drawn without blending when fully opaque
    SDL_Color mod{255, 255, 255, 255};
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    std::string error; // why not, as the renderer reports it

    bool ok() const { return pixels != nullptr; }
    std::size_t bytes() const;
};

// Decodes `file` (reported as `name`) for a renderer that takes the given texture formats.
// Safe on any thread.
DecodedPicture decodePicture(const std::string& file, const std::string& name,
                             const std::vector<Uint32>& textureFormats);

// Worker threads that decode pictures ahead of their first draw.
using PictureDecoder = DecodeQueue<DecodedPicture>;

} // namespace eng::sdl
