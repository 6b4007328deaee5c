#pragma once

#include <cstdint>
#include <string>

namespace testpics {

// The first bytes of a PNG that claims to be w x h pixels: the signature and the header
// chunk, with no picture data after them.
inline std::string pngHeader(std::uint32_t w, std::uint32_t h) {
    std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (std::uint32_t v : {w, h}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            b += static_cast<char>((v >> shift) & 0xFF);
        }
    }
    b += std::string("\x08\x06\0\0\0", 5); // 8-bit RGBA
    b += std::string(4, '\0');             // the chunk's checksum, unchecked here
    return b;
}

} // namespace testpics
