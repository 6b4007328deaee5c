/*
 * Starts SDL_image for PNG and JPEG and SDL_ttf for this object's lifetime; failures are logged,
 * not thrown, and TTF_Quit runs only after a successful TTF_Init.
 */
#include "engine/backends/sdl/SdlHandles.h"

#include "engine/services/Log.h"

#include <SDL_image.h>

#include <string>

namespace eng::sdl {

ImageAndFontLibraries::ImageAndFontLibraries() {
    const int wanted = IMG_INIT_PNG | IMG_INIT_JPG;
    if ((IMG_Init(wanted) & wanted) != wanted) {
        log::error(std::string("SDL_image: ") + IMG_GetError());
    }
    ttf_ = TTF_Init() == 0;
    if (!ttf_) {
        log::error(std::string("SDL_ttf: ") + TTF_GetError());
    }
}

ImageAndFontLibraries::~ImageAndFontLibraries() {
    if (ttf_) {
        TTF_Quit();
    }
}

} // namespace eng::sdl
