#pragma once

#include "engine/backends/sdl/SdlHandles.h"
#include "engine/services/PictureDecoder.h"

#include <memory>
#include <string>
#include <vector>

namespace eng::sdl {

// Decodes `file` (reported as `name`) with SDL_image into the pixel format of the texture
// that SDL_CreateTextureFromSurface would make of it for a renderer that takes the given
// texture formats, so that only a copy of the rows is left for the frame thread. The
// format is an SDL_PIXELFORMAT_*. Safe on any thread.
DecodedPicture decodePicture(const std::string& file, const std::string& name,
                             const std::vector<Uint32>& textureFormats);

// The picture decoder of the desktop and the headless program: `threads` workers (0:
// pictures decoded when first drawn) decoding for a renderer with those texture formats.
std::unique_ptr<PictureDecoder> makePictureDecoder(int threads, std::vector<Uint32> textureFormats);

} // namespace eng::sdl
