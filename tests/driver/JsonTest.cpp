/*
 * Checks how JSON values are written by dump() and read by parse(), and how a trace turns events
 * into such lines. The writer accepts whatever it is given and repairs or rounds it, while the
 * reader refuses text that breaks the grammar. One test joins the two by parsing dumped numbers
 * back to the same double.
 */
#include "engine/backends/headless/Json.h"
#include "engine/backends/headless/Trace.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

namespace {

using eng::headless::Json;

TEST(Json, NumbersAreCompactAndRoundedToThreeDecimals) {
    struct Case {
        Json value;
        const char* text;
    };
    // Rounding comes first, then trailing zeros go: 512.0004 becomes 512.000 and is written as
    // 512. A small negative that rounds to zero must lose its sign too, and infinity, which JSON
    // cannot express, becomes null.
    const Case cases[] = {
        {0, "0"},
        {-12, "-12"},
        {std::uint32_t{4000000000u}, "4000000000"},
        {1.0, "1"},
        {0.5f, "0.5"},
        {1.0 / 60, "0.017"},
        {2.0 / 3, "0.667"},
        {-0.0001, "0"},
        {-1.25, "-1.25"},
        {512.0004, "512"},
        {1e9 + 0.5, "1000000000.5"},
        {std::numeric_limits<double>::infinity(), "null"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.dump(), c.text);
    }
}

TEST(Json, StringsAreEscapedAndKeptValidUtf8) {
    EXPECT_EQ(Json("a\"b\\c\n\t\x01").dump(), "\"a\\\"b\\\\c\\n\\t\\u0001\"");
    EXPECT_EQ(Json("Hawa — ü").dump(), "\"Hawa — ü\"");
    // A lone continuation byte and a cut sequence become the replacement character.
    EXPECT_EQ(Json(std::string("x\x80y\xE2\x82")).dump(),
              "\"x\xEF\xBF\xBDy\xEF\xBF\xBD\xEF\xBF\xBD\"");
}

TEST(Json, NumbersBeyondTheRoundingAreWrittenWhole) {
    // Found by fuzzing: the text was cut at 63 characters, and d * 1000 overflowed.
    EXPECT_EQ(Json(1e20).dump(), "100000000000000000000");
    // No exponent is used: 1e300 is a 1 and 300 zeros. The largest double has 309 digits, and the
    // negative value adds a sign to its 309.
    EXPECT_EQ(Json(1e300).dump().size(), 301u);
    EXPECT_EQ(Json(std::numeric_limits<double>::max()).dump().size(), 309u);
    EXPECT_EQ(Json(-1.7e308).dump().size(), 310u);
    // These have at most three decimals, so rounding must change nothing. 9.5e15 times 1000 is
    // 9.5e18, just past the largest 64-bit integer.
    for (const double d : {1e300, -2.5e200, 9.5e15, 123456789012.345}) {
        EXPECT_EQ(Json::parse(Json(d).dump())->asNumber(), d) << d;
    }
}

TEST(Json, ReadsOnlyJson) {
    // Text that is not JSON gives no value.
    for (const char* bad :
         {"01", "-01", "+1", ".5", "1.", "1.e3", "1e", "-", "1e400", "-1e400", "\"\\udc00\"",
          "\"\\ud800\"", "\"\xff\"", "\"\xc3\"", "\"\xed\xa0\x80\"", "\"\xc0\xaf\""}) {
        EXPECT_FALSE(Json::parse(bad)) << bad;
    }
    EXPECT_EQ(Json::parse("0")->asInt(), 0);
    EXPECT_EQ(Json::parse("-0.5e1")->asNumber(), -5.0);
    EXPECT_EQ(Json::parse("1E+2")->asNumber(), 100.0);
    // The two escapes form a surrogate pair and must join into one character, U+1F319, of four
    // UTF-8 bytes.
    EXPECT_EQ(Json::parse("\"\\ud83c\\udf19 \xc3\xa9\"")->asString(), "\xf0\x9f\x8c\x99 \xc3\xa9");
    // An integer past 64 bits is the nearest double, not the largest integer.
    EXPECT_EQ(Json::parse("18446744073709551616")->asNumber(), 18446744073709551616.0);
    EXPECT_EQ(Json::parse("-9223372036854775809")->asNumber(), -9223372036854775808.0);
    // The largest 64-bit integer must not pass through a double, which would round it up to 2^63.
    EXPECT_EQ(Json::parse("9223372036854775807")->asInt(), 9223372036854775807);
}

TEST(Json, ObjectsKeepTheirOrder) {
    // The keys are deliberately unsorted, as sorting would put a first.
    const Json obj(Json::Object{{"z", 1}, {"a", Json::array({true, nullptr, "s"})}, {"m", Json()}});
    EXPECT_EQ(obj.dump(), R"({"z":1,"a":[true,null,"s"],"m":null})");
}

TEST(Trace, LinesCarryFrameAndTime) {
    std::ostringstream out;
    {
        // The inner scope ends the trace while the stream lives on, so the late event can be shown
        // to leave no text. Frame 61 gives 61/60 seconds, written as 1.017.
        eng::headless::Trace trace(out);
        trace.install();
        eng::headless::emitEvent("running", {{"scene", "SceneSplash"}});
        trace.setFrame(61);
        eng::headless::emitEvent("render", {{"op", "stop"}});
    }
    eng::headless::emitEvent("lost"); // no trace installed: dropped
    EXPECT_EQ(out.str(), "{\"f\":0,\"t\":0,\"ev\":\"running\",\"scene\":\"SceneSplash\"}\n"
                         "{\"f\":61,\"t\":1.017,\"ev\":\"render\",\"op\":\"stop\"}\n");
}

} // namespace
