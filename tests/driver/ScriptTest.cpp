/*
 * Checks the two text inputs of the headless driver: the script that plays a session, and the
 * command line that starts it. Script text goes through parseScriptLine, typedStoreValue or
 * parseScript, and the resulting commands are compared with expected kinds, frame counts, points
 * and values. Command lines go through parseDriverArgs, which gives either options or an error.
 * Failures are tested as closely as successes: a bad script must name its line and yield no
 * commands, and a bad command line must yield a message and no options.
 */
#include "engine/backends/headless/Script.h"
#include "engine/backends/headless/Driver.h"
#include "engine/core/Input.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using eng::headless::ScriptCommand;
using Kind = ScriptCommand::Kind;

// Parses one line that is expected to be good. ASSERT macros cannot be used in a function that
// returns a value, so a failure is recorded with EXPECT and a default command is returned. The
// caller then goes on to compare that instead of reading an empty optional.
ScriptCommand parseOne(const std::string& line) {
    std::string error;
    auto cmd = eng::headless::parseScriptLine(line, error);
    EXPECT_TRUE(error.empty()) << line << ": " << error;
    EXPECT_TRUE(cmd.has_value()) << line;
    return cmd.value_or(ScriptCommand{});
}

// Only the kind is checked here. Words with an optional argument or two forms of it appear twice,
// such as host-copied with and without a path, and key with a name and a number.
TEST(Script, ParsesEveryCommand) {
    struct Case {
        std::string line;
        Kind kind;
    };
    const Case cases[] = {
        {"wait 1", Kind::Wait},
        {"tap 512 384", Kind::Tap},
        {"down 1 2", Kind::Down},
        {"move 1 2", Kind::Move},
        {"up 1 2", Kind::Up},
        {"drag 0 0 100 50 0.5", Kind::Drag},
        {"key back", Kind::Key},
        {"key 4", Kind::Key},
        {"background", Kind::Background},
        {"foreground", Kind::Foreground},
        {"host-pause", Kind::HostPause},
        {"host-resume", Kind::HostResume},
        {"host-copied /sd/a.png", Kind::HostCopied},
        {"host-copied", Kind::HostCopied},
        {"store MUSIC false", Kind::Store},
        {"web-finish http://x/", Kind::WebFinish},
        {"web-fail http://x/", Kind::WebFail},
        {"web-navigate http://x/?a=1", Kind::WebNavigate},
        {"dump", Kind::Dump},
        {"screenshot out.png", Kind::Screenshot},
        {"quit", Kind::Quit},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseOne(c.line).kind, c.kind) << c.line;
    }
}

TEST(Script, ArgumentsAreReadAsTheContractSays) {
    // Seconds become frames at 60 to the second, rounded to the nearest: 11 * 60 = 660. A wait may
    // round down to 0 frames and is still accepted.
    EXPECT_EQ(parseOne("wait 11").frames, 660);
    EXPECT_EQ(parseOne("wait 86400").frames, 5184000); // one day is the longest wait
    EXPECT_EQ(parseOne("wait 0.01").frames, 1);        // round(0.6)
    EXPECT_EQ(parseOne("wait 0.008").frames, 0);       // round(0.48)
    EXPECT_EQ(parseOne("wait 9.4").frames, 564);
    EXPECT_EQ(parseOne("  wait\t2  ").frames, 120);
    EXPECT_EQ(parseOne("wait 1\r").frames, 60); // a script with CRLF line ends

    const ScriptCommand tap = parseOne("tap 12.5 -3");
    EXPECT_EQ(tap.from, (eng::Vec2{12.5f, -3.0f}));

    // The fifth number is the length of the drag in seconds, turned into frames as for wait: 0.25
    // * 60 = 15.
    const ScriptCommand drag = parseOne("drag 10 20 110 220 0.25");
    EXPECT_EQ(drag.from, (eng::Vec2{10, 20}));
    EXPECT_EQ(drag.to, (eng::Vec2{110, 220}));
    EXPECT_EQ(drag.frames, 15);

    EXPECT_EQ(parseOne("key back").key, eng::kKeyBack);
    EXPECT_EQ(parseOne("key 82").key, 82);

    // A path is the rest of the line, so the spaces inside it survive. It is not split into words
    // as the coordinates are.
    EXPECT_EQ(parseOne("host-copied /sdcard/My Pictures/a.png").text, "/sdcard/My Pictures/a.png");
    EXPECT_EQ(parseOne("host-copied").text, "");
    EXPECT_EQ(parseOne("screenshot shots/page 1.png").text, "shots/page 1.png");

    // The name ends at the first space and the rest is the value, so "Nabi Adam" stays one string.
    const ScriptCommand store = parseOne("store NAME Nabi Adam");
    EXPECT_EQ(store.text, "NAME");
    EXPECT_EQ(store.value, eng::StoreValue(std::string("Nabi Adam")));
    EXPECT_EQ(parseOne("store MUSIC false").value, eng::StoreValue(false));
    EXPECT_EQ(parseOne("store LANGUAGE 1").value, eng::StoreValue(1));
}

// Only exact lower-case true and false become booleans, and only whole numbers that fit an int
// become integers. Any other text in the table, the empty one included, stays a string and is not
// an error.
TEST(Script, StoreValuesAreTyped) {
    struct Case {
        std::string text;
        eng::StoreValue value;
    };
    const Case cases[] = {
        {"true", true},
        {"false", false},
        {"0", 0},
        {"-17", -17},
        {"2147483647", 2147483647},
        {"2147483648", std::string("2147483648")}, // does not fit: a string
        {"1.5", std::string("1.5")},
        {"TRUE", std::string("TRUE")},
        {"", std::string()},
        {"12ab", std::string("12ab")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eng::headless::typedStoreValue(c.text), c.value) << c.text;
    }
}

TEST(Script, BadLinesAreReportedWithTheirNumber) {
    const char* badLines[] = {
        "jump 1 2",        // unknown command
        "Wait 1",          // commands are lower case
        "wait",            // missing argument
        "wait x",          // bad number
        "wait -1",         // negative time
        "wait nan",        // not a number
        "wait 1 2",        // too many arguments
        "tap 1",           // missing coordinate
        "tap 1 y",         // bad coordinate
        "tap 1 2 3",       // too many
        "down inf 2",      // not finite
        "drag 0 0 1 1",    // missing seconds
        "drag 0 0 1 1 -2", // negative seconds
        "wait 1e9",        // more than a day of virtual time
        "wait 86400.5",    // just more than a day
        "drag 0 0 1 1 1e9",
        "key",         // missing code
        "key forward", // unknown key name
        "key -3",      // negative code
        "key 4.5",     // not an integer
        "dump now",    // takes no arguments
        "quit 0",      // takes no arguments
        "store MUSIC", // missing value
        "web-finish",  // missing URL
        "screenshot",  // missing file
        // Past a float's range, where a point would become infinite (found by fuzzing).
        "tap 1e39 5",
        "drag 0 0 -4e38 10 1",
    };
    for (const char* bad : badLines) {
        // The bad line stands fourth, after a comment, a blank line and a good command, so the
        // number 4 shows that skipped lines are counted too. The good "wait 1" before it must not
        // be handed back: one bad line rejects the whole script.
        std::istringstream script("# a comment\n\nwait 1\n" + std::string(bad) + "\ndump\n");
        const auto result = eng::headless::parseScript(script);
        EXPECT_EQ(result.errorLine, 4) << bad;
        EXPECT_FALSE(result.error.empty()) << bad;
        EXPECT_TRUE(result.commands.empty()) << bad;
    }
}

// An editor's byte-order mark at the start of a script is no part of its first command;
// anywhere else it is.
TEST(Script, AByteOrderMarkAtTheStartIsSkipped) {
    std::istringstream marked("\xEF\xBB\xBFwait 1\ndump\n");
    const auto result = eng::headless::parseScript(marked);
    ASSERT_EQ(result.errorLine, 0) << result.error;
    ASSERT_EQ(result.commands.size(), 2u);
    EXPECT_EQ(result.commands[0].kind, Kind::Wait);
    // The literal is split in two because a hex escape takes in as many hex digits as follow. The
    // d of "dump" is one, so "\xBFdump" would be read as the escape \xBFd. The w of "wait" above
    // is not, so that literal needs no split.
    std::istringstream later("wait 1\n\xEF\xBB\xBF"
                             "dump\n");
    EXPECT_EQ(eng::headless::parseScript(later).errorLine, 2);
}

// A huge bad word is quoted in the message only in part, with its length.
TEST(Script, LongBadInputIsCutInTheMessage) {
    // About a million digits, put in turn where a time, a coordinate, a command word and a key
    // name belong.
    const std::string huge(1 << 20, '7');
    for (const std::string& line :
         {"wait " + huge + "x", "tap 1 " + huge + "y", huge + "z 1", "key " + huge + "q"}) {
        std::istringstream script(line + "\n");
        const auto result = eng::headless::parseScript(script);
        EXPECT_EQ(result.errorLine, 1);
        // If this check fails, only the first 300 characters are printed, so that a message that
        // was not cut does not flood the test log.
        EXPECT_LT(result.error.size(), 200u) << result.error.substr(0, 300);
        EXPECT_NE(result.error.find("bytes)"), std::string::npos) << result.error.substr(0, 300);
    }
}

TEST(Script, CommentsAndBlankLinesAreSkipped) {
    std::istringstream script("# setup\n\n   \n  # indented comment\nwait 1\ndump\n");
    const auto result = eng::headless::parseScript(script);
    ASSERT_EQ(result.errorLine, 0) << result.error;
    ASSERT_EQ(result.commands.size(), 2u);
    EXPECT_EQ(result.commands[0].line, 5);
    EXPECT_EQ(result.commands[1].kind, Kind::Dump);
}

// Puts a program name in front, as argv[0] would have it, so the cases list only real arguments.
// The vector is taken by value because it is changed here.
eng::headless::DriverArgs parseArgs(std::vector<const char*> args) {
    args.insert(args.begin(), "picturebook");
    return eng::headless::parseDriverArgs(static_cast<int>(args.size()), args.data());
}

TEST(DriverArgs, ValidCommandLines) {
    // The shortest command line that is accepted. It shows the defaults: seed 1, a size of 1024 by
    // 768 and no store file. A lone "-" is kept as the path.
    const auto minimal = parseArgs({"--headless", "--script", "-", "--trace", "-"});
    ASSERT_TRUE(minimal.options) << minimal.error;
    EXPECT_EQ(minimal.options->scriptPath, "-");
    EXPECT_EQ(minimal.options->seed, 1u);
    EXPECT_EQ(minimal.options->width, 1024);
    EXPECT_EQ(minimal.options->height, 768);
    EXPECT_FALSE(minimal.options->storePath);

    // The options come in another order here, with --headless in the middle, and --set may be
    // repeated. The three settings keep their order, and "NAME=a=b" is split at its first equals
    // sign only. The seed is the largest that 32 bits hold; one more is refused in
    // BadCommandLines.
    const auto full =
        parseArgs({"--trace", "t.jsonl", "--headless", "--script", "s.txt", "--set", "MUSIC=false",
                   "--set", "LANGUAGE=1", "--set", "NAME=a=b", "--seed", "4294967295", "--store",
                   "st.txt", "--assets", "a", "--size", "1920x1080"});
    ASSERT_TRUE(full.options) << full.error;
    const auto& o = *full.options;
    EXPECT_EQ(o.tracePath, "t.jsonl");
    ASSERT_EQ(o.sets.size(), 3u);
    EXPECT_EQ(o.sets[0].second, eng::StoreValue(false));
    EXPECT_EQ(o.sets[1].second, eng::StoreValue(1));
    EXPECT_EQ(o.sets[2].first, "NAME");
    EXPECT_EQ(o.sets[2].second, eng::StoreValue(std::string("a=b")));
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.storePath, "st.txt");
    EXPECT_EQ(o.assetDir, "a");
    EXPECT_EQ(o.width, 1920);
    EXPECT_EQ(o.height, 1080);
}

// The first three cases each leave out one required option. The later ones hold all three, apart
// from the missing trace value, so that the last option is what makes them fail.
TEST(DriverArgs, BadCommandLines) {
    const std::vector<std::vector<const char*>> cases = {
        {"--script", "s", "--trace", "t"},                          // not headless
        {"--headless", "--trace", "t"},                             // no script
        {"--headless", "--script", "s"},                            // no trace
        {"--headless", "--script", "s", "--trace"},                 // value missing
        {"--headless", "--script", "s", "--trace", "t", "--bogus"}, // unknown
        {"--headless", "--script", "s", "--trace", "t", "--seed", "-1"},
        {"--headless", "--script", "s", "--trace", "t", "--seed", "x"},
        {"--headless", "--script", "s", "--trace", "t", "--seed", "4294967296"},
        {"--headless", "--script", "s", "--trace", "t", "--size", "1024"},
        {"--headless", "--script", "s", "--trace", "t", "--size", "0x768"},
        {"--headless", "--script", "s", "--trace", "t", "--size", "axb"},
        {"--headless", "--script", "s", "--trace", "t", "--set", "NOVALUE"},
        {"--headless", "--script", "s", "--trace", "t", "--set", "=1"},
    };
    for (const auto& args : cases) {
        const auto result = parseArgs(args);
        EXPECT_FALSE(result.options) << args.back();
        EXPECT_FALSE(result.error.empty()) << args.back();
    }
}

} // namespace
