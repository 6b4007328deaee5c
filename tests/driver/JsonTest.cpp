#include "engine/backends/headless/Json.h"
#include "engine/backends/headless/Trace.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using eng::headless::Json;

TEST(Json, NumbersAreCompactAndRoundedToThreeDecimals) {
    struct Case {
        Json value;
        const char* text;
    };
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

TEST(Json, ObjectsKeepTheirOrder) {
    const Json obj(Json::Object{{"z", 1}, {"a", Json::array({true, nullptr, "s"})}, {"m", Json()}});
    EXPECT_EQ(obj.dump(), R"({"z":1,"a":[true,null,"s"],"m":null})");
}

TEST(Trace, LinesCarryFrameAndTime) {
    std::ostringstream out;
    {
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
