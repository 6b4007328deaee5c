/*
 * Checks the logging functions from the outside: what a sink receives, how foreign text is quoted
 * and how source paths are shortened. The fixture installs a sink that records each message with
 * its origin, and the tests built on it log first and then inspect that record. The sink is shared
 * by the whole process, so it has to be cleared after each test.
 */
#include "engine/services/Log.h"

#include <gtest/gtest.h>

#include <source_location>
#include <string>
#include <vector>

namespace {

struct Logged {
    eng::log::Level level;
    std::string message;
    std::string file;
    unsigned line;
};

class LogTest : public ::testing::Test {
protected:
    LogTest() {
        eng::log::setPlacedSink([this](eng::log::Level level, std::string_view message,
                                       const eng::log::Origin& origin) {
            // The message arrives as a view, so its text is copied for checks made after the log
            // call has returned.
            logged.push_back({level, std::string(message), std::string(origin.file), origin.line});
        });
    }
    // The sink captures `this`, so it must be gone before the fixture is.
    ~LogTest() override { eng::log::setPlacedSink({}); }
    std::vector<Logged> logged;
};

TEST_F(LogTest, AMessageCarriesTheFileAndLineItWasLoggedFrom) {
    // The error call must stay on the very next line, and the info call right below it.
    const unsigned line = std::source_location::current().line() + 1;
    eng::log::error("the picture is broken");
    eng::log::info("loaded");
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0].level, eng::log::Level::Error);
    EXPECT_EQ(logged[0].message, "the picture is broken");
    EXPECT_EQ(logged[0].file, "tests/services/LogTest.cpp");
    EXPECT_EQ(logged[0].line, line);
    EXPECT_EQ(logged[1].level, eng::log::Level::Info);
    EXPECT_EQ(logged[1].line, line + 1);
}

TEST_F(LogTest, ASinkOfTextAloneReplacesThePlacedOne) {
    std::vector<std::string> texts;
    eng::log::setSink(
        [&](eng::log::Level, std::string_view message) { texts.emplace_back(message); });
    eng::log::error("store unreadable");
    // The lambda refers to the local `texts`, so it is removed before that goes out of scope.
    eng::log::setSink({});
    EXPECT_EQ(texts, std::vector<std::string>{"store unreadable"});
    EXPECT_TRUE(logged.empty());
}

TEST(LogQuoted, OutsideTextIsCutAndItsControlCharactersShown) {
    // Bytes 80 and 81 form one character, so the cut falls back to 79 bytes; the full length is 79
    // + 2 + 4 = 85.
    const std::string wide = std::string(79, 'a') + "\xC3\xBC" + "tail"; // ü across byte 80
    struct Case {
        std::string text;
        std::string quoted;
    };
    const Case cases[] = {
        {"fly", "'fly'"},
        {"", "''"},
        {"a\nb\tc\x7f", "'a?b?c?'"},
        {std::string(80, 'x'), "'" + std::string(80, 'x') + "'"},
        {std::string(100 << 20, '1'), "'" + std::string(80, '1') + "...' (104857600 bytes)"},
        {wide, "'" + std::string(79, 'a') + "...' (85 bytes)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eng::log::quoted(c.text), c.quoted) << c.text.substr(0, 100);
    }
}

TEST(LogOrigin, PathsStartAtTheRepositorysTopFolders) {
    struct Case {
        const char* compiled;
        const char* shown;
    };
    // The second path has two `src` folders, and the later one counts. A path with no known folder
    // stays whole.
    const Case cases[] = {
        {"/work/pb/engine/core/TextureCache.cpp", "engine/core/TextureCache.cpp"},
        {"/home/src/pb/src/scenes/SceneMenu.cpp", "src/scenes/SceneMenu.cpp"},
        {"/home/me/pb/engine/backends/headless/Driver.cpp", "engine/backends/headless/Driver.cpp"},
        {"Local.cpp", "Local.cpp"},
    };
    for (const Case& c : cases) {
        const eng::log::Origin origin = eng::log::originOf(c.compiled, 7);
        EXPECT_EQ(origin.file, c.shown) << c.compiled;
        EXPECT_EQ(origin.line, 7u);
    }
}

} // namespace
