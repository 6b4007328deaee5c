// The picture-size reader (engine/services/ImageInfo): any bytes as a PNG, JPEG or WebP
// file. What must hold: a size only for a PNG, JPEG or WebP signature, both sides positive and
// within what the format can say; the file reader and the bytes reader agree; a size
// found in the first part of a file is the size of the whole file (the file reader
// reads in chunks and stops at the first answer); a picture past the size limit is
// refused with a reason.
#include "FuzzSupport.h"

#include "engine/services/ImageInfo.h"

#include <algorithm>

namespace {

bool startsWith(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> sig) {
    return bytes.size() >= sig.size() && std::equal(sig.begin(), sig.end(), bytes.begin());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);

    fuzz::HeapMeter::start();
    const auto found = eng::imageSizeOfBytes(bytes);
    FUZZ_CHECK(fuzz::HeapMeter::peak() == 0); // the header is read where it lies

    const bool png = startsWith(bytes, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});
    const bool jpeg = startsWith(bytes, {0xFF, 0xD8, 0xFF});
    const bool webp = startsWith(bytes, {'R', 'I', 'F', 'F'}) && bytes.size() >= 12 &&
                      std::equal(bytes.begin() + 8, bytes.begin() + 12, "WEBP");
    if (found) {
        FUZZ_CHECK(png || jpeg || webp);
        FUZZ_CHECK(found->width > 0 && found->height > 0);
        if (jpeg) {
            FUZZ_CHECK(found->width <= 0xFFFF && found->height <= 0xFFFF);
        }
        if (webp) {
            FUZZ_CHECK(found->width <= (1 << 24) && found->height <= (1 << 24));
        }
    }
    if (!png && !jpeg && !webp) {
        FUZZ_CHECK(!found);
    }

    // A size found in a first part stays the size of the whole.
    for (const std::size_t cut :
         {size / 2, size > 0 ? size - 1 : 0, std::min<std::size_t>(24, size)}) {
        if (const auto early = eng::imageSizeOfBytes(bytes.first(cut))) {
            FUZZ_CHECK(found && *early == *found);
        }
    }

    // The Huffman table check reads where the bytes lie, and has nothing to say of others.
    fuzz::HeapMeter::start();
    const bool tablesFit = eng::jpegHuffmanTablesFit(bytes);
    FUZZ_CHECK(fuzz::HeapMeter::peak() == 0);
    FUZZ_CHECK(jpeg || tablesFit);

    static fuzz::MemoryFile file;
    file.set(data, size);
    fuzz::HeapMeter::start();
    const auto fromFile = eng::imageSizeOfFile(file.path());
    FUZZ_CHECK(fuzz::HeapMeter::peak() <= size + 2 * 64 * 1024 + 16 * 1024);
    FUZZ_CHECK(fromFile == found);

    // A picture is decoded only up to its size limit; otherwise there is a reason.
    std::string why;
    const auto decodable = eng::decodablePictureSize(file.path(), why);
    if (found && found->width <= eng::kMaxPictureSide && found->height <= eng::kMaxPictureSide) {
        FUZZ_CHECK(decodable == found);
    } else {
        FUZZ_CHECK(!decodable && !why.empty());
    }
    return 0;
}
