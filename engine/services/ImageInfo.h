#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace eng {

struct ImageSize {
    int width = 0;
    int height = 0;
    bool operator==(const ImageSize&) const = default;
};

// The pixel size of a PNG, JPEG or WebP picture, read from its header without decoding.
// Nothing for a file that is missing, truncated or neither format.
[[nodiscard]] std::optional<ImageSize> imageSizeOfFile(const std::string& path);
[[nodiscard]] std::optional<ImageSize> imageSizeOfBytes(std::span<const std::uint8_t> bytes);

// The longest side of a picture that is decoded: plenty for a 1024 x 768 book, and a
// bound on what a picture file's header can make a decoder allocate.
inline constexpr int kMaxPictureSide = 4096;

// The size of a picture that may be decoded, read from its header: a PNG, JPEG or WebP
// file of at most kMaxPictureSide pixels a side. Otherwise nothing, and `why` says what is
// wrong with the file.
std::optional<ImageSize> decodablePictureSize(const std::string& path, std::string& why);

// Whether every Huffman table of a JPEG, up to its first scan, declares at most the 256
// codes the format allows and lies inside its segment. Some decoders index past their
// tables otherwise. True for bytes that are not a JPEG: there is nothing to check.
[[nodiscard]] bool jpegHuffmanTablesFit(std::span<const std::uint8_t> bytes);

} // namespace eng
