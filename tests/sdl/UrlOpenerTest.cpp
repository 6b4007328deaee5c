/*
 * Checks which addresses XdgUrlOpener hands to xdg-open, which it refuses with an error, and how
 * its default spawn starts a program. The tests of open() pass in a recorder as the spawn
 * function, so no browser starts and the exact argument list can be compared. The last test starts
 * a real program and looks for the file it makes.
 */
#include "SdlTestSupport.h"

#include "engine/backends/sdl/XdgUrlOpener.h"

#include <gtest/gtest.h>

namespace {

using eng::sdl::XdgUrlOpener;

struct SpawnRecorder {
    std::vector<std::vector<std::string>> calls;
    bool succeeds = true;
    // The returned function points back at this recorder, so the recorder must outlive the opener;
    // the tests declare it first for that reason. succeeds is read at each call, not when the
    // function is made.
    XdgUrlOpener::Spawn spawn() {
        return [this](const std::vector<std::string>& argv) {
            calls.push_back(argv);
            return succeeds;
        };
    }
};

TEST(XdgUrlOpener, HandsWebAndMailAddressesToXdgOpenAsOneArgument) {
    for (const std::string url :
         {"https://play.example.com/store/apps?id=1&x=2", "http://example.com",
          "HTTPS://EXAMPLE.COM/Path", "mailto:parents@example.com?subject=Halo%20Adam",
          "MailTo:someone@example.com", "https://example.com/a;rm%20-rf"}) {
        SCOPED_TRACE(url);
        SpawnRecorder rec;
        XdgUrlOpener opener(rec.spawn());
        EXPECT_TRUE(opener.open(url));
        ASSERT_EQ(rec.calls.size(), 1u);
        // The address has to arrive as a single argument, unchanged: upper-case schemes, '&' and
        // ';' stay as they were given.
        EXPECT_EQ(rec.calls[0], (std::vector<std::string>{"xdg-open", url}));
    }
}

TEST(XdgUrlOpener, RefusesEverythingElseAndLogsIt) {
    // The entry with a length of 25 carries a zero byte after the slash; built as a plain C string
    // it would end there and become an acceptable address.
    const std::string refused[] = {
        "",
        "file:///etc/passwd",
        "FILE:///home",
        "javascript:alert(1)",
        "data:text/html,<b>hi</b>",
        "ftp://example.com",
        "example.com",
        "https:",
        "https:/example.com",
        "https:///path-only",
        "http://",
        "mailto:",
        "-https://example.com",
        "https://example.com/a b",
        "https://example.com/\nsecond-line",
        "https://example.com/\x1b[31m",
        "https://exa\x7fmple.com",
        "https://example.com/\xc3\xa9",
        " https://example.com",
        "xdg-open https://example.com",
        std::string("https://example.com/\0rest", 25),
        "https://" + std::string(3000, 'a') + ".com",
    };
    for (const std::string& url : refused) {
        SCOPED_TRACE(url);
        sdltest::LogCapture log;
        SpawnRecorder rec;
        XdgUrlOpener opener(rec.spawn());
        EXPECT_FALSE(opener.open(url));
        EXPECT_TRUE(rec.calls.empty());
        // The capture is new for each address, so this counts the errors of one refusal.
        EXPECT_EQ(log.errors.size(), 1u);
    }
}

TEST(XdgUrlOpener, ReportsAnOpenerThatDidNotStart) {
    sdltest::LogCapture log;
    SpawnRecorder rec;
    rec.succeeds = false;
    XdgUrlOpener opener(rec.spawn());
    EXPECT_FALSE(opener.open("https://example.com"));
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST(XdgUrlOpener, DefaultSpawnStartsAProgramWithoutAShell) {
    sdltest::TempDir dir;
    // A shell would split this name at the semicolon and run the part in $(...). Passed as one
    // argument it is just an odd file name.
    const std::string marker = dir.file("it ran; $(touch pwned)");
    EXPECT_TRUE(XdgUrlOpener::spawnDetached({"touch", marker}));
    // The program runs on its own after the call returns, so the file may come later; this waits
    // up to 200 x 10 ms, about two seconds.
    for (int i = 0; i < 200 && !std::filesystem::exists(marker); ++i) {
        SDL_Delay(10);
    }
    EXPECT_TRUE(std::filesystem::exists(marker));
    // The path is relative, so a shell would have made this file in the test's working folder.
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    sdltest::LogCapture log;
    EXPECT_FALSE(XdgUrlOpener::spawnDetached({"pb-no-such-program-here"}));
    EXPECT_EQ(log.errors.size(), 1u);
}

} // namespace
