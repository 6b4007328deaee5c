#include "engine/services/ImageInfo.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace {

const std::string kFixtures = PB_SERVICES_FIXTURES;

std::vector<std::uint8_t> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ImageInfo, ReadsSizesOfRealFiles) {
    struct Case {
        const char* file;
        eng::ImageSize size;
    };
    for (const Case& c : {Case{"tiny-3x2.png", {3, 2}}, Case{"tiny-5x7.jpg", {5, 7}},
                          Case{"tiny-9x4-progressive.jpg", {9, 4}}}) {
        SCOPED_TRACE(c.file);
        const auto size = eng::imageSizeOfFile(kFixtures + "/" + c.file);
        ASSERT_TRUE(size.has_value());
        EXPECT_EQ(*size, c.size);
    }
}

TEST(ImageInfo, EveryTruncationOfARealFileIsRejectedOrExact) {
    // Cutting a file short never yields a wrong size: either nothing, or the full answer
    // once the header is complete.
    for (const char* file : {"tiny-3x2.png", "tiny-5x7.jpg"}) {
        SCOPED_TRACE(file);
        const auto full = bytesOf(kFixtures + "/" + file);
        const auto expected = eng::imageSizeOfBytes(full);
        ASSERT_TRUE(expected.has_value());
        for (std::size_t n = 0; n < full.size(); ++n) {
            const auto size = eng::imageSizeOfBytes(std::span(full.data(), n));
            if (size) {
                EXPECT_EQ(*size, *expected) << "cut at " << n;
            }
        }
        EXPECT_FALSE(eng::imageSizeOfBytes(std::span(full.data(), 10)).has_value());
    }
}

TEST(ImageInfo, RejectsGarbage) {
    const std::vector<std::vector<std::uint8_t>> cases = {
        {},
        {'h', 'e', 'l', 'l', 'o'},
        // PNG signature with a chunk that is not IHDR.
        {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
         'I',  'D', 'A', 'T', 0,    0,    0,    1,    0, 0, 0, 1},
        // PNG with a zero width.
        {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
         'I',  'H', 'D', 'R', 0,    0,    0,    0,    0, 0, 0, 1},
        // JPEG whose first segment claims to run past the end.
        {0xFF, 0xD8, 0xFF, 0xE0, 0xFF, 0xFF, 0x00},
        // JPEG with a segment length below 2 (would loop forever if trusted).
        {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x00, 0xFF, 0xC0},
        // JPEG that reaches its scan data before any frame header.
        {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02, 0x00},
        // JPEG with bytes that are not a marker.
        {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x02, 0x12, 0x34},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_FALSE(eng::imageSizeOfBytes(cases[i]).has_value()) << "case " << i;
    }
    EXPECT_FALSE(eng::imageSizeOfFile(kFixtures + "/missing.png").has_value());
    EXPECT_FALSE(eng::imageSizeOfFile(kFixtures + "/half-second.ogg").has_value());
    EXPECT_FALSE(eng::imageSizeOfFile(kFixtures).has_value()); // a folder
}

} // namespace
