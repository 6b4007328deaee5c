/* stb_image in a worker of its own: the picture decoder of the decoding benchmark's
   worker side. decode_picture returns straight RGBA rows (free them with free_picture). */
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STB_IMAGE_IMPLEMENTATION
#include "stb_image.h"

#include <emscripten.h>

static int lastWidth;
static int lastHeight;

EMSCRIPTEN_KEEPALIVE unsigned char* decode_picture(const unsigned char* bytes, int size) {
    int channels = 0;
    lastWidth = lastHeight = 0;
    return stbi_load_from_memory(bytes, size, &lastWidth, &lastHeight, &channels, 4);
}

EMSCRIPTEN_KEEPALIVE int picture_width(void) { return lastWidth; }
EMSCRIPTEN_KEEPALIVE int picture_height(void) { return lastHeight; }
EMSCRIPTEN_KEEPALIVE void free_picture(unsigned char* pixels) { stbi_image_free(pixels); }
