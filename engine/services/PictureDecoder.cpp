#include "engine/services/PictureDecoder.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace eng {

std::optional<ImageSize> probePicture(const std::string& file, std::string& why) {
    const auto size = decodablePictureSize(file, why);
    if (!size) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    char start[2] = {};
    in.read(start, 2);
    if (static_cast<unsigned char>(start[0]) != 0xFF ||
        static_cast<unsigned char>(start[1]) != 0xD8) {
        return size; // not a JPEG: nothing more to check
    }
    in.seekg(0);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    // Some decoders index past their tables on a JPEG that declares too many codes.
    if (!jpegHuffmanTablesFit(bytes)) {
        why = "a Huffman table declares too many codes";
        return std::nullopt;
    }
    return size;
}

std::optional<ImageSize> PictureDecoder::probe(const std::string& file, std::string& why) {
    return probePicture(file, why);
}

} // namespace eng
