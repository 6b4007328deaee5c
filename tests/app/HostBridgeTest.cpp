/*
 * Checks the ways out of the app: with a host channel installed, the GlobalVar and KavroAnalytics
 * calls must arrive there as text; without one, addresses must go to the platform's URL opener.
 * The other tests check which lines of host.ini HostSettings accepts. Each test has a temporary
 * folder as its asset root, and writeSettings() must put the file there before the tested code
 * reads it. Refused or absent values are compared with a default-constructed HostSettings, so the
 * built-in addresses are not repeated here.
 */
#include "FakePlatform.h"
#include "shared/GlobalVar.h"
#include "shared/HostSettings.h"
#include "shared/KavroAnalytics.h"

#include "engine/core/Director.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using testing_support::FakePlatform;
namespace fs = std::filesystem;

class HostBridgeTest : public ::testing::Test {
protected:
    HostBridgeTest() {
        // Resetting here and in the destructor keeps a Director ended by the exit test from
        // reaching another test.
        eng::Director::reset();
        // The process number keeps test runs going on side by side apart. Tests within one process
        // share the name, so the destructor must remove the folder or an old host.ini would change
        // the tests that expect defaults.
        folder = fs::temp_directory_path() / ("host-test-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        eng::platform().assetRoot = folder.string();
    }
    ~HostBridgeTest() override {
        fs::remove_all(folder);
        eng::Director::reset();
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything loads it. Opening truncates, so a second call replaces the first file.
    void writeSettings(const std::string& text) { std::ofstream(folder / "host.ini") << text; }

    FakePlatform platform;
    fs::path folder;
};

TEST_F(HostBridgeTest, HeadlessReportsEveryCallToTheHostChannel) {
    auto* channel = platform.installHostChannel();
    GlobalVar::jniShowRate();
    GlobalVar::jniShowMore();
    GlobalVar::jniShowMail();
    GlobalVar::jniShowFB();
    GlobalVar::jniShowUrl("https://kavroworks.example/stickers");
    KavroAnalytics::logScreen("SceneSetting");
    KavroAnalytics::logAction("Button", "Rate");
    // Comparing whole vectors checks the order and also that no call is reported twice.
    EXPECT_EQ(channel->calls,
              (std::vector<std::string>{"host showRate", "host showMore", "host showMail",
                                        "host openURL " + std::string(GlobalVar::kFacebookUrl),
                                        "host openURL https://kavroworks.example/stickers",
                                        "analytics logScreen SceneSetting",
                                        "analytics logEvent Button Rate"}));
    // The channel replaces the opener: an address must not go both ways.
    EXPECT_TRUE(platform.urlOpener->opened.empty());
}

TEST_F(HostBridgeTest, DesktopOpensTheDefaultAddresses) {
    const HostSettings defaults;
    GlobalVar::jniShowRate();
    GlobalVar::jniShowMore();
    GlobalVar::jniShowMail();
    GlobalVar::jniShowUrl("https://kavroworks.example/stickers");
    EXPECT_EQ(platform.urlOpener->opened,
              (std::vector<std::string>{defaults.rate, defaults.more, defaults.mail,
                                        "https://kavroworks.example/stickers"}));
}

TEST_F(HostBridgeTest, DesktopTakesAddressesFromTheSettingsFile) {
    // Covers a comment line and an equals sign with and without spaces. There is no line for the
    // second address, so that one must keep its default.
    writeSettings("# the maker's addresses\n"
                  "rate = https://store.example/rate\n"
                  "mail=mailto:help@example.org\n");
    GlobalVar::jniShowRate();
    GlobalVar::jniShowMore();
    GlobalVar::jniShowMail();
    EXPECT_EQ(platform.urlOpener->opened,
              (std::vector<std::string>{"https://store.example/rate", HostSettings{}.more,
                                        "mailto:help@example.org"}));
}

TEST_F(HostBridgeTest, ExitReportsAndEndsTheDirectorAfterTheAudio) {
    auto* channel = platform.installHostChannel();
    GlobalVar::jniExitApp();
    EXPECT_EQ(channel->calls, std::vector<std::string>{"host exit"});
    // An exact count also catches an audio shutdown that runs twice.
    EXPECT_EQ(platform.audio->ends, 1);
    EXPECT_TRUE(eng::Director::instance().hasEnded());
}

// "#" after a space ends a line (the README's own examples end so); inside an address
// it is part of it.
TEST_F(HostBridgeTest, ACommentAfterAValueEndsTheLine) {
    struct Case {
        const char* line;
        const char* rate; // nothing: refused
    };
    // In the fourth case the first # follows a letter and stays, while the second follows a space
    // and starts the comment. A null address means that the default must remain.
    const Case cases[] = {
        {"rate = https://a.example/x   # where parents rate the book", "https://a.example/x"},
        {"rate = https://a.example/x\t# a tab before it", "https://a.example/x"},
        {"rate = https://a.example/x#part", "https://a.example/x#part"},
        {"rate = https://a.example/x#part # and a comment", "https://a.example/x#part"},
        {"# rate = https://a.example/x", nullptr},
        {"rate = # no value, only a comment", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        writeSettings(std::string(c.line) + "\n");
        const HostSettings s = HostSettings::load(HostSettings::defaultPath());
        EXPECT_EQ(s.rate, c.rate ? std::string(c.rate) : HostSettings{}.rate);
    }
}

// The README's example lines of host.ini, each as the whole file, are taken as written.
TEST_F(HostBridgeTest, TheReadmesHostSettingsExampleIsTaken) {
    std::ifstream readme(PB_README);
    ASSERT_TRUE(readme.is_open()) << PB_README;
    std::vector<std::string> lines;
    for (std::string line; std::getline(readme, line);) {
        const std::size_t start = line.find_first_not_of(' ');
        // Takes only lines indented by exactly four spaces; 12 is the length of "catalogue = ",
        // counting its spaces.
        if (start == 4 && line.compare(start, 12, "catalogue = ") == 0) {
            lines.push_back(line.substr(start));
        }
    }
    // Without this minimum, a README whose examples were moved or reworded would pass with an
    // empty loop.
    ASSERT_GE(lines.size(), 3u);
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        writeSettings(line + "\n");
        // For "catalogue = abc # x" the search stops at 15, and 15 - 12 leaves the three
        // characters "abc". If neither character is found, the huge count makes substr run to the
        // end of the line.
        const std::string value = line.substr(12, line.find_first_of(" #", 12) - 12);
        EXPECT_EQ(HostSettings::load(HostSettings::defaultPath()).catalogue, value);
    }
}

struct SettingsCase {
    const char* what;
    const char* line;
    bool accepted;
};

// HostBridgeTest already derives from Test, so only the parameter interface is added; TEST_P needs
// both.
class SettingsLines : public HostBridgeTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(SettingsLines, OnlyWebAndMailAddressesAreTaken) {
    writeSettings(std::string(GetParam().line) + "\n");
    const HostSettings s = HostSettings::load(HostSettings::defaultPath());
    // Acceptance shows only as a difference from the default, so an accepted case must not use the
    // default address itself.
    EXPECT_EQ(s.rate != HostSettings{}.rate, GetParam().accepted) << GetParam().what;
}

// The shell text begins with an accepted scheme, so its refusal has to come from the rest of the
// value. The last two cases never set the key at all.
INSTANTIATE_TEST_SUITE_P(
    Lines, SettingsLines,
    ::testing::Values(SettingsCase{"https", "rate = https://a.example/x?y=1", true},
                      SettingsCase{"http", "rate=http://a.example", true},
                      SettingsCase{"mail", "rate = mailto:x@a.example", true},
                      SettingsCase{"upper-case scheme", "rate = HTTPS://a.example", true},
                      SettingsCase{"local file", "rate = file:///etc/passwd", false},
                      SettingsCase{"script", "rate = javascript:alert(1)", false},
                      SettingsCase{"shell text", "rate = https://a.example; rm -rf ~", false},
                      SettingsCase{"no value", "rate =", false},
                      SettingsCase{"no equals sign", "rate https://a.example", false},
                      SettingsCase{"unknown key", "rating = https://a.example", false}));

} // namespace
