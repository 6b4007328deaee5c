/* The implementations of the stb libraries the web backend uses (Debian's libstb-dev
   headers, copied into the build folder): PNG and JPEG decoding, PNG writing for
   screenshots, TrueType rasterising and OGG Vorbis decoding. */
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STB_IMAGE_IMPLEMENTATION
#include "stb_image.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include "stb_truetype.h"

#include "stb_vorbis.h"
