#include "engine/services/ImageInfo.h"

#include "engine/services/RegularFile.h"

#include <algorithm>
#include <array>
#include <vector>

namespace eng {
namespace {

// Each byte is widened before the shift, since a byte of 0x80 or more shifted by 24 would not fit
// an int. Bytes 00 00 04 00 give 1024.
std::uint32_t be32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

int be16(const std::uint8_t* p) {
    return (p[0] << 8) | p[1];
}

std::uint32_t le16(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8);
}

std::uint32_t le24(const std::uint8_t* p) {
    return le16(p) | (std::uint32_t{p[2]} << 16);
}

std::uint32_t le32(const std::uint8_t* p) {
    return le24(p) | (std::uint32_t{p[3]} << 24);
}

bool hasTag(const std::uint8_t* p, const char (&tag)[5]) {
    return std::equal(tag, tag + 4, p);
}

// The upper bound keeps the casts to int below from changing the value.
std::optional<ImageSize> validSize(std::uint32_t w, std::uint32_t h) {
    // Both formats cap sides well below 2^31; zero sides are not pictures.
    if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) {
        return std::nullopt;
    }
    return ImageSize{static_cast<int>(w), static_cast<int>(h)};
}

// The 24 bytes are 8 of signature, 4 of length, 4 of type, 4 of width and 4 of height, so the
// width starts at 16 and the height at 20.
std::optional<ImageSize> pngSize(std::span<const std::uint8_t> b) {
    // Signature, then the IHDR chunk: length 13, type, width, height.
    if (b.size() < 24 || be32(b.data() + 8) != 13 || b[12] != 'I' || b[13] != 'H' || b[14] != 'D' ||
        b[15] != 'R') {
        return std::nullopt;
    }
    return validSize(be32(b.data() + 16), be32(b.data() + 20));
}

bool isWebp(std::span<const std::uint8_t> b) {
    return b.size() >= 12 && hasTag(b.data(), "RIFF") && hasTag(b.data() + 8, "WEBP");
}

// The first chunk after "RIFF" size "WEBP": a lossy frame (VP8), a lossless one (VP8L) or
// the extended header (VP8X) with the canvas size. Each must lie inside its chunk.
std::optional<ImageSize> webpSize(std::span<const std::uint8_t> b) {
    if (b.size() < 20) {
        return std::nullopt;
    }
    const std::uint8_t* chunk = b.data() + 12;
    const std::uint32_t length = le32(chunk + 4);
    const std::uint8_t* body = chunk + 8;
    const std::size_t available = b.size() - 20;
    if (hasTag(chunk, "VP8 ")) {
        // A key frame's tag (bit 0 clear), the start code, then 14-bit width and height.
        if (length < 10 || available < 10 || (body[0] & 1) != 0 || body[3] != 0x9D ||
            body[4] != 0x01 || body[5] != 0x2A) {
            return std::nullopt;
        }
        return validSize(le16(body + 6) & 0x3FFF, le16(body + 8) & 0x3FFF);
    }
    if (hasTag(chunk, "VP8L")) {
        // The signature byte, then width - 1 and height - 1 in 14 bits each.
        if (length < 5 || available < 5 || body[0] != 0x2F) {
            return std::nullopt;
        }
        const std::uint32_t bits = le32(body + 1);
        return validSize((bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1);
    }
    if (hasTag(chunk, "VP8X")) {
        // Flags, 3 reserved bytes, then canvas width - 1 and height - 1 in 24 bits each.
        if (length < 10 || available < 10) {
            return std::nullopt;
        }
        return validSize(le24(body + 4) + 1, le24(body + 7) + 1);
    }
    return std::nullopt;
}

bool isStartOfFrame(std::uint8_t marker) {
    // SOF0..SOF15 except DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks from segment to segment, starting after the two-byte start marker, until a frame header
// turns up. Nothing is returned both for a malformed stream and for one that ends too early, which
// is why imageSizeOfFile() may call again with more bytes.
std::optional<ImageSize> jpegSize(std::span<const std::uint8_t> b) {
    std::size_t i = 2;
    while (i + 1 < b.size()) {
        if (b[i] != 0xFF) {
            return std::nullopt;
        }
        std::uint8_t marker = b[i + 1];
        if (marker == 0xFF) { // fill byte
            ++i;
            continue;
        }
        i += 2;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            continue; // markers without a length
        }
        if (marker == 0xD9 || marker == 0xDA) {
            return std::nullopt; // end of image or scan data before any frame header
        }
        if (i + 2 > b.size()) {
            return std::nullopt;
        }
        // The length counts its own two bytes, so less than 2 is invalid and adding it to i lands
        // on the next marker.
        const int length = be16(b.data() + i);
        if (length < 2 || i + static_cast<std::size_t>(length) > b.size()) {
            return std::nullopt;
        }
        if (isStartOfFrame(marker)) {
            // Seven bytes reach just to the end of the width, the last field read here.
            if (length < 7) {
                return std::nullopt;
            }
            // length(2) precision(1) height(2) width(2)
            const int height = be16(b.data() + i + 3);
            const int width = be16(b.data() + i + 5);
            return validSize(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
        }
        i += static_cast<std::size_t>(length);
    }
    return std::nullopt;
}

// One DHT segment's body: tables of a class/id byte, 16 code counts and their symbols.
bool huffmanSegmentFits(std::span<const std::uint8_t> body) {
    std::size_t i = 0;
    while (i < body.size()) {
        if (i + 17 > body.size()) {
            return false;
        }
        // A table with 12 codes takes 17 + 12 = 29 bytes, and the next table starts right after
        // it. An empty body passes.
        std::size_t codes = 0;
        for (std::size_t k = 1; k <= 16; ++k) {
            codes += body[i + k];
        }
        if (codes > 256 || i + 17 + codes > body.size()) {
            return false;
        }
        i += 17 + codes;
    }
    return true;
}

} // namespace

// False means a table segment that does not fit; other malformed input returns true and is left to
// the decoder.
bool jpegHuffmanTablesFit(std::span<const std::uint8_t> b) {
    if (b.size() < 3 || b[0] != 0xFF || b[1] != 0xD8 || b[2] != 0xFF) {
        return true;
    }
    std::size_t i = 2;
    while (i + 1 < b.size()) {
        if (b[i] != 0xFF) {
            return true; // not a marker: left to the decoder, which refuses it
        }
        const std::uint8_t marker = b[i + 1];
        if (marker == 0xFF) {
            ++i;
            continue;
        }
        i += 2;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA || i + 2 > b.size()) {
            return true;
        }
        const std::size_t length = static_cast<std::size_t>(be16(b.data() + i));
        if (length < 2 || i + length > b.size()) {
            // A segment running past the end matters here only if it holds Huffman tables (C4).
            return marker != 0xC4;
        }
        if (marker == 0xC4 && !huffmanSegmentFits(b.subspan(i + 2, length - 2))) {
            return false;
        }
        i += length;
    }
    return true;
}

std::optional<ImageSize> imageSizeOfBytes(std::span<const std::uint8_t> bytes) {
    static constexpr std::array<std::uint8_t, 8> kPng = {0x89, 'P',  'N',  'G',
                                                         '\r', '\n', 0x1A, '\n'};
    if (bytes.size() >= kPng.size() && std::equal(kPng.begin(), kPng.end(), bytes.begin())) {
        return pngSize(bytes);
    }
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
        return jpegSize(bytes);
    }
    if (isWebp(bytes)) {
        return webpSize(bytes);
    }
    return std::nullopt;
}

namespace {

std::optional<ImageSize> sizeOfFile(const std::string& path, std::string& why) {
    const RegularFilePtr file = openRegularFile(path, why);
    if (!file) {
        return std::nullopt;
    }
    // A PNG needs 24 bytes, a WebP 30; a JPEG's frame header follows its metadata segments, which
    // may be long (embedded thumbnails), so read on in chunks until it is found.
    std::vector<std::uint8_t> data;
    constexpr std::size_t kChunk = 64 * 1024;
    constexpr std::size_t kLimit = 16 * 1024 * 1024;
    while (data.size() < kLimit) {
        const std::size_t old = data.size();
        data.resize(old + kChunk);
        const std::size_t n = std::fread(data.data() + old, 1, kChunk, file.get());
        data.resize(old + n);
        if (auto size = imageSizeOfBytes(data)) {
            return size;
        }
        const bool jpeg = data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8;
        if (n < kChunk || !jpeg) {
            break;
        }
    }
    why = "not a PNG, JPEG or WebP file";
    return std::nullopt;
}

} // namespace

std::optional<ImageSize> imageSizeOfFile(const std::string& path) {
    std::string why;
    return sizeOfFile(path, why);
}

std::optional<ImageSize> decodablePictureSize(const std::string& path, std::string& why) {
    const auto size = sizeOfFile(path, why);
    if (!size) {
        return std::nullopt;
    }
    if (size->width > kMaxPictureSide || size->height > kMaxPictureSide) {
        why = std::to_string(size->width) + " x " + std::to_string(size->height) +
              " pixels is larger than " + std::to_string(kMaxPictureSide) + " x " +
              std::to_string(kMaxPictureSide);
        return std::nullopt;
    }
    return size;
}

} // namespace eng
