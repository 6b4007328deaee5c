#include "engine/services/ImageInfo.h"

#include "tests/support/PictureBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::string kFixtures = PB_SERVICES_FIXTURES;

using testpics::pngHeader;

std::vector<std::uint8_t> bytesOf(const std::string& path) {
    // Binary mode matters: a PNG signature holds CR, LF and 0x1A, which text mode may change on
    // some platforms. A path that cannot be opened gives an empty vector, not an error.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ImageInfo, ReadsSizesOfRealFiles) {
    struct Case {
        const char* file;
        eng::ImageSize size;
    };
    for (const Case& c :
         {Case{"tiny-3x2.png", {3, 2}}, Case{"tiny-5x7.jpg", {5, 7}},
          Case{"tiny-9x4-progressive.jpg", {9, 4}}, Case{"tiny-6x5-lossy.webp", {6, 5}},
          Case{"tiny-7x3-lossless.webp", {7, 3}}, Case{"tiny-4x9-alpha.webp", {4, 9}}}) {
        SCOPED_TRACE(c.file);
        const auto size = eng::imageSizeOfFile(kFixtures + "/" + c.file);
        ASSERT_TRUE(size.has_value());
        EXPECT_EQ(*size, c.size);
    }
}

TEST(ImageInfo, EveryTruncationOfARealFileIsRejectedOrExact) {
    // Cutting a file short never yields a wrong size: either nothing, or the full answer
    // once the header is complete.
    for (const char* file : {"tiny-3x2.png", "tiny-5x7.jpg", "tiny-6x5-lossy.webp",
                             "tiny-7x3-lossless.webp", "tiny-4x9-alpha.webp"}) {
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
        // WebP whose first chunk is none of the three picture headers.
        {'R', 'I', 'F', 'F', 30, 0, 0, 0, 'W', 'E', 'B', 'P', 'A', 'L', 'P',
         'H', 10,  0,   0,   0,  0, 0, 0, 0,   0,   0,   0,   0,   0,   0},
        // WebP lossy frame that is not a key frame (the size is not in it).
        {'R', 'I', 'F', 'F', 30, 0,    0, 0, 'W',  'E',  'B',  'P', 'V', 'P', '8',
         ' ', 10,  0,   0,   0,  0x01, 0, 0, 0x9D, 0x01, 0x2A, 4,   0,   4,   0},
        // WebP lossy key frame without its start code.
        {'R', 'I', 'F', 'F', 30, 0,    0, 0, 'W',  'E',  'B',  'P', 'V', 'P', '8',
         ' ', 10,  0,   0,   0,  0x00, 0, 0, 0x9D, 0x01, 0x2B, 4,   0,   4,   0},
        // WebP lossy key frame of zero width.
        {'R', 'I', 'F', 'F', 30, 0,    0, 0, 'W',  'E',  'B',  'P', 'V', 'P', '8',
         ' ', 10,  0,   0,   0,  0x00, 0, 0, 0x9D, 0x01, 0x2A, 0,   0,   4,   0},
        // WebP lossless header with a wrong signature byte.
        {'R', 'I', 'F', 'F', 30, 0, 0, 0,    'W', 'E', 'B', 'P', 'V',
         'P', '8', 'L', 5,   0,  0, 0, 0x2E, 0,   0,   0,   0},
        // WebP extended header whose chunk claims fewer bytes than its sizes need.
        {'R', 'I', 'F', 'F', 30, 0,    0, 0, 'W', 'E', 'B', 'P', 'V', 'P', '8',
         'X', 6,   0,   0,   0,  0x10, 0, 0, 0,   3,   0,   0,   8,   0,   0},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_FALSE(eng::imageSizeOfBytes(cases[i]).has_value()) << "case " << i;
    }
    EXPECT_FALSE(eng::imageSizeOfFile(kFixtures + "/missing.png").has_value());
    EXPECT_FALSE(eng::imageSizeOfFile(kFixtures + "/half-second.ogg").has_value());
    EXPECT_FALSE(eng::imageSizeOfFile(kFixtures).has_value()); // a folder
}

TEST(ImageInfo, WebpExtendedCanvasPastTheLimitIsRefusedWithItsSize) {
    // An extended header can claim a canvas of up to 2^24 pixels a side.
    const std::vector<std::uint8_t> claim = {
        'R',  'I',  'F',  'F', 30, 0, 0,    0, 'W', 'E', 'B',  'P',  'V',  'P',
        '8',  'X',  10,   0,   0,  0, 0x10, 0, 0,   0,   0x9F, 0x86, 0x01, // width - 1 = 99999
        0x0F, 0x00, 0x00,                                                  // height - 1 = 15
    };
    EXPECT_EQ(eng::imageSizeOfBytes(claim), (eng::ImageSize{100000, 16}));
    const std::string path = ::testing::TempDir() + "pb-imageinfo-claim.webp";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(claim.data()),
               static_cast<std::streamsize>(claim.size()));
    std::string why;
    EXPECT_FALSE(eng::decodablePictureSize(path, why).has_value());
    EXPECT_NE(why.find("100000 x 16"), std::string::npos) << why;
    std::remove(path.c_str());
}

TEST(ImageInfo, DecodablePicturesAreAtMost4096PixelsASide) {
    struct Case {
        std::uint32_t w, h;
        bool decodable;
    };
    // The limit holds for each side separately: 4097 x 1 is refused although it has far fewer
    // pixels than 4096 x 4096.
    const Case cases[] = {
        {4096, 4096, true}, {4096, 1, true},       {1, 4096, true},         {4097, 1, false},
        {1, 4097, false},   {30000, 30000, false}, {100000, 100000, false},
    };
    const std::string path = ::testing::TempDir() + "pb-imageinfo-claim.png";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is read below. Opening it again for the next case discards the old
        // content.
        std::ofstream(path, std::ios::binary) << pngHeader(c.w, c.h);
        std::string why;
        const auto size = eng::decodablePictureSize(path, why);
        EXPECT_EQ(size.has_value(), c.decodable);
        if (c.decodable) {
            // The casts are needed because braces refuse to narrow unsigned to int. The outer
            // parentheses keep the macro from splitting its arguments at the comma inside the
            // braces.
            EXPECT_EQ(*size, (eng::ImageSize{static_cast<int>(c.w), static_cast<int>(c.h)}));
        } else {
            // A refusal must name the claimed size, such as "4097 x 1", in its reason.
            EXPECT_NE(why.find(std::to_string(c.w) + " x " + std::to_string(c.h)),
                      std::string::npos)
                << why;
        }
    }
    std::string why;
    EXPECT_FALSE(eng::decodablePictureSize(kFixtures + "/missing.png", why).has_value());
    EXPECT_NE(why.find("missing"), std::string::npos) << why;
    std::remove(path.c_str());
}

} // namespace

namespace {

std::vector<std::uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A JPEG start, one DHT segment holding `body`, then a frame header.
std::vector<std::uint8_t> jpegWithHuffmanSegment(const std::vector<std::uint8_t>& body) {
    // The stored length counts its own two bytes but not the marker. A table of 17 + 256 = 273
    // bytes gives 275, or 0x0113, written high byte first as 0x01, 0x13.
    const std::size_t length = body.size() + 2;
    std::vector<std::uint8_t> b = {0xFF,
                                   0xD8,
                                   0xFF,
                                   0xC4,
                                   static_cast<std::uint8_t>(length >> 8),
                                   static_cast<std::uint8_t>(length & 0xFF)};
    b.insert(b.end(), body.begin(), body.end());
    // This tail is the same for each body, so a different result can come only from the Huffman
    // segment.
    b.insert(b.end(), {0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x02, 0x00, 0x02, 0x01, 0x01, 0x11, 0x00,
                       0xFF, 0xD9});
    return b;
}

// A table's class/id byte and 16 counts (all in the first length), then its symbols.
std::vector<std::uint8_t> huffmanTable(int codes, int symbolsWritten) {
    // Made whole at once: GCC 12 at -O3 takes a growing insert for an overflow.
    std::vector<std::uint8_t> t(17 + static_cast<std::size_t>(symbolsWritten), 0);
    int left = codes;
    for (std::size_t k = 1; k <= 16 && left > 0; ++k) {
        t[k] = static_cast<std::uint8_t>(std::min(left, 255));
        left -= t[k];
    }
    return t;
}

} // namespace

TEST(ImageInfo, JpegHuffmanTablesMustFitTheFormat) {
    // The PNG belongs here too: a file that is not a JPEG must pass this check.
    for (const char* name : {"tiny-5x7.jpg", "tiny-9x4-progressive.jpg", "tiny-3x2.png"}) {
        EXPECT_TRUE(eng::jpegHuffmanTablesFit(fileBytes(kFixtures + "/" + name))) << name;
    }
    struct Case {
        const char* what;
        std::vector<std::uint8_t> body;
        bool fits;
    };
    // Two tables share one segment. The second starts at offset 17 + 12 = 29, so a reader finds it
    // only by stepping over the counts and symbols of the first.
    std::vector<std::uint8_t> two = huffmanTable(12, 12);
    const std::vector<std::uint8_t> second = huffmanTable(256, 256);
    two.insert(two.end(), second.begin(), second.end());
    // The 257-code table carries all its symbols, so its total alone can make it fail. The last
    // body has 4 bytes where a class/id byte and 16 counts need 17.
    const Case cases[] = {
        {"256 codes", huffmanTable(256, 256), true},
        {"two tables", two, true},
        {"257 codes", huffmanTable(257, 257), false},
        {"symbols past the segment", huffmanTable(20, 10), false},
        {"counts cut short", {0x00, 1, 2, 3}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eng::jpegHuffmanTablesFit(jpegWithHuffmanSegment(c.body)), c.fits) << c.what;
    }
}
