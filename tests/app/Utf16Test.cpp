/*
 * Checks the conversions between UTF-8 and UTF-16 from tables: well-formed text must survive in
 * both directions, and malformed text is tried in one direction at a time. Malformed input does
 * not make a conversion fail; the bad units become U+FFFD and the valid text around them is kept.
 */
#include "app/Utf16.h"

#include <gtest/gtest.h>

namespace {

struct Utf8Case {
    const char* what;
    std::string utf8;
    std::u16string utf16;
};

class WellFormed : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(WellFormed, RoundTrips) {
    EXPECT_EQ(utf8ToUtf16(GetParam().utf8), GetParam().utf16) << GetParam().what;
    EXPECT_EQ(utf16ToUtf8(GetParam().utf16), GetParam().utf8) << GetParam().what;
}

// U+1F600 takes four bytes in UTF-8 and the surrogate pair D83D DE00 in UTF-16. The embedded nul
// needs explicit lengths, because a plain literal would end at it.
INSTANTIATE_TEST_SUITE_P(Texts, WellFormed,
                         ::testing::Values(Utf8Case{"empty", "", u""},
                                           Utf8Case{"path", "/sdcard/Pictures/shot 1.png",
                                                    u"/sdcard/Pictures/shot 1.png"},
                                           Utf8Case{"two bytes", "K\xC3\xA9", u"K\u00E9"},
                                           Utf8Case{"three bytes", "\xE2\x82\xAC", u"\u20AC"},
                                           Utf8Case{"outside the basic plane", "\xF0\x9F\x98\x80",
                                                    u"\U0001F600"},
                                           Utf8Case{"embedded nul", std::string("a\0b", 3),
                                                    std::u16string(u"a\0b", 3)}));

struct BrokenCase {
    const char* what;
    std::string utf8;
    std::u16string utf16;
};

class MalformedUtf8 : public ::testing::TestWithParam<BrokenCase> {};

// Checked one way only: once bytes have become U+FFFD, the original bytes cannot be recovered.
TEST_P(MalformedUtf8, BecomesReplacementCharacters) {
    EXPECT_EQ(utf8ToUtf16(GetParam().utf8), GetParam().utf16) << GetParam().what;
}

// Each broken byte in these rows gives its own U+FFFD: the cut E2 82 gives two and F4 90 80 80
// gives four. C0 80, the nul of Java's modified UTF-8, is refused as an overlong form.
INSTANTIATE_TEST_SUITE_P(
    Bytes, MalformedUtf8,
    ::testing::Values(BrokenCase{"stray continuation", "a\x80z", u"a\uFFFDz"},
                      BrokenCase{"cut sequence", "a\xE2\x82", u"a\uFFFD\uFFFD"},
                      BrokenCase{"modified nul", "\xC0\x80", u"\uFFFD\uFFFD"},
                      BrokenCase{"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
                      BrokenCase{"beyond U+10FFFF", "\xF4\x90\x80\x80",
                                 u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                      BrokenCase{"invalid lead", "\xFF", u"\uFFFD"}));

TEST(Utf16ToUtf8, UnpairedSurrogatesBecomeReplacementCharacters) {
    const std::u16string lonelyHigh{u'a', char16_t(0xD83D), u'b'};
    const std::u16string lonelyLow{char16_t(0xDE00)};
    // A pair counts only with the high half first, so the swapped halves are two separate errors.
    const std::u16string reversed{char16_t(0xDE00), char16_t(0xD83D)};
    // EF BF BD is U+FFFD in UTF-8. The literal is split because "b" is a hex digit and would be
    // read as part of the escape.
    EXPECT_EQ(utf16ToUtf8(lonelyHigh), "a\xEF\xBF\xBD"
                                       "b");
    EXPECT_EQ(utf16ToUtf8(lonelyLow), "\xEF\xBF\xBD");
    EXPECT_EQ(utf16ToUtf8(reversed), "\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(utf16ToUtf8(std::u16string{char16_t(0xD83D)}), "\xEF\xBF\xBD");
}

} // namespace
