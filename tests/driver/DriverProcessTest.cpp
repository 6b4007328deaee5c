// The picturebook executable's command line, exit codes and trace, as a caller sees them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the built program through the shell as a process of its own and judges it by exit code,
// standard error and the files it leaves behind.
class ProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() /
              ("pb-process-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run that ended before TearDown may have left under the same name, so that
        // checks for files that must not exist start from nothing.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::string quote(const std::string& s) {
        std::string q = "'";
        for (char c : s) {
            // Nothing is special to the shell inside single quotes except the quote itself, so
            // each one closes the string, adds an escaped quote and opens it again: it's becomes
            // 'it'\''s'.
            q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        }
        return q + "'";
    }
    static std::string read(const fs::path& p) {
        // A file that cannot be opened reads as an empty string, so a test that compares two files
        // should also check that they are not empty.
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path writeScript(const std::string& text, const std::string& name = "script.txt") {
        std::ofstream(dir / name) << text;
        return dir / name;
    }
    // Runs the program with these arguments (after the shell's `before`); standard error
    // lands in `err`.
    int run(const std::string& args, const std::string& redirect = "",
            const std::string& before = "") {
        // `before` is put in front as it stands, so it has to end with its own separator, as in
        // "ulimit -f 1; ".
        const std::string command = before + quote(PB_PICTUREBOOK) + " " + args + " " + redirect +
                                    " 2>" + quote((dir / "stderr.txt").string());
        const int raw = std::system(command.c_str());
        err = read(dir / "stderr.txt");
        // std::system returns a wait status, not the exit code. If the shell itself did not exit
        // normally the result is -1, which no test expects.
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::string headless(const fs::path& script, const fs::path& trace) const {
        return "--headless --script " + quote(script.string()) + " --trace " +
               quote(trace.string());
    }

    fs::path dir;
    std::string err;
};

TEST_F(ProcessTest, BadScriptLinesExitTwoWithTheLineNumber) {
    struct Case {
        const char* script;
        int line;
    };
    const Case cases[] = {
        {"wait 1\nfly 3\n", 2},
        {"# comment\n\ntap 10\n", 3},
        {"wait soon\n", 1},
        {"wait 1\ndump\ndrag 1 2 3 4\n", 3},
        {"key\n", 1},
        // Longer than one day of virtual time: refused before anything runs.
        {"wait 1\nwait 1e9\n", 2},
        {"dump\n\ndrag 0 0 10 10 1e9\n", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const auto script = writeScript(c.script);
        EXPECT_EQ(run(headless(script, dir / "trace.jsonl")), 2);
        EXPECT_NE(err.find("line " + std::to_string(c.line) + ":"), std::string::npos) << err;
    }
}

// The window reads its script before it opens: a bad one ends the run as the driver's does.
TEST_F(ProcessTest, TheWindowRefusesAScriptItCannotReadBeforeOpening) {
    const auto bad = writeScript("wait 1\ntap here\n");
    EXPECT_EQ(run("--script " + quote(bad.string())), 2);
    EXPECT_NE(err.find("script line 2"), std::string::npos) << err;
    // A missing script ends the window's run with 2, while the headless run in
    // OtherFailuresExitOne gives 1 for the same mistake.
    EXPECT_EQ(run("--script " + quote((dir / "missing.txt").string())), 2);
    EXPECT_NE(err.find("missing.txt"), std::string::npos) << err;
    EXPECT_EQ(run("--decode-threads many"), 2);
}

TEST_F(ProcessTest, BadCommandLinesExitTwo) {
    const auto script = writeScript("wait 1\n");
    // A complete command line, so that each option added to it below is the one thing wrong. The
    // first two cases are instead short of a script or a trace.
    const std::string ok = headless(script, dir / "t.jsonl");
    for (const std::string& args :
         {std::string("--headless"), "--headless --script " + quote(script.string()),
          ok + " --seed minus", ok + " --size big", ok + " --set NOEQUALS", ok + " --what"}) {
        SCOPED_TRACE(args);
        EXPECT_EQ(run(args), 2);
        EXPECT_NE(err.find("usage:"), std::string::npos) << err;
    }
}

TEST_F(ProcessTest, AFolderGivenAsTheScriptExitsTwo) {
    fs::create_directories(dir / "scripts");
    EXPECT_EQ(run(headless(dir / "scripts", dir / "t.jsonl")), 2);
    EXPECT_NE(err.find("is a folder"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir / "t.jsonl")) << "no trace for a run that never started";
}

TEST_F(ProcessTest, ATourFolderThatCannotBeMadeSaysSo) {
    std::ofstream(dir / "blocker") << "a file where a folder should be";
    // The first path is taken by a plain file, and the second would have to lie inside that file,
    // so neither folder can be made.
    for (const fs::path& folder : {dir / "blocker", dir / "blocker" / "tour"}) {
        SCOPED_TRACE(folder.string());
        EXPECT_EQ(run("--tour " + quote(folder.string())), 1);
        EXPECT_NE(err.find("cannot make the tour folder " + folder.string()), std::string::npos)
            << err;
        // The failure has to be told as one of the folder, not as a script that could not be read.
        EXPECT_EQ(err.find("script"), std::string::npos) << err;
    }
}

// A folder that another user could have planted links in, or whose links lead out of
// it, is refused before anything is written; what the links point to stays as it was.
TEST_F(ProcessTest, ATourFolderThatCouldLeadOutsideItIsRefused) {
    // `make` prepares the tour folder in its bad state, and `why` is the reason expected after the
    // folder's name in the message.
    struct Case {
        const char* name;
        std::function<void(const fs::path& tour)> make;
        const char* why;
    };
    const auto plain = [](const fs::path& tour) { fs::create_directories(tour); };
    const Case cases[] = {
        {"a link to the script's name",
         [&](const fs::path& tour) {
             plain(tour);
             // The target is an existing file beside the tour folder. Writing tour.txt through the
             // link would overwrite it, which the check of its text below would show.
             fs::create_symlink(tour.parent_path() / "target", tour / "tour.txt");
         },
         "it holds a symbolic link, tour.txt"},
        {"a link to a screenshot's name",
         [&](const fs::path& tour) {
             plain(tour);
             fs::create_symlink(tour.parent_path() / "target", tour / "05-menu.png");
         },
         "it holds a symbolic link, 05-menu.png"},
        {"a link under another name",
         [&](const fs::path& tour) {
             plain(tour);
             fs::create_symlink("/", tour / "elsewhere");
         },
         "it holds a symbolic link, elsewhere"},
        {"the folder a link",
         [&](const fs::path& tour) {
             fs::create_directories(tour.parent_path() / "real");
             fs::create_directory_symlink(tour.parent_path() / "real", tour);
         },
         "it is a symbolic link"},
        {"a folder others may write in",
         [&](const fs::path& tour) {
             plain(tour);
             fs::permissions(tour, fs::perms::all);
         },
         "others may write in it"},
        {"a folder under the trace's name",
         [&](const fs::path& tour) { fs::create_directories(tour / "trace.jsonl"); },
         "trace.jsonl in it is not a regular file"},
        {"a FIFO under a screenshot's name",
         [&](const fs::path& tour) {
             // A FIFO has to be recognised by its type before it is opened: opening one for
             // writing waits for a reader, and there is none, so the run would hang.
             plain(tour);
             ::mkfifo((tour / "01-splash-maker.png").c_str(), 0600);
         },
         "01-splash-maker.png in it is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all deletes a symbolic link without following it, so clearing the case with a
        // link to "/" removes just the link. For the same reason `real` is cleared separately
        // after the case where the tour folder is itself a link.
        fs::remove_all(dir / "tour");
        fs::remove_all(dir / "real");
        std::ofstream(dir / "target") << "someone else's";
        c.make(dir / "tour");
        EXPECT_EQ(run("--tour " + quote((dir / "tour").string()), "> /dev/null"), 1);
        EXPECT_NE(err.find("refused the tour folder " + (dir / "tour").string() + ": " + c.why),
                  std::string::npos)
            << err;
        EXPECT_EQ(read(dir / "target"), "someone else's");
        // One case puts a folder under the trace's name, so existence alone proves nothing; what
        // must not be there is a regular file, which would be a trace written in spite of the
        // refusal.
        EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "tour" / "trace.jsonl")) &&
                     fs::is_regular_file(dir / "tour" / "trace.jsonl"));
        // This has weight in the case where the tour folder is a link to `real`: a script written
        // through it would turn up here.
        EXPECT_FALSE(fs::exists(dir / "real" / "tour.txt"));
    }
}

// Writing the script, or a screenshot, stopped by the file size limit: exit 1 with the
// failure, never the tour's success.
TEST_F(ProcessTest, ATourThatCannotWriteItsScriptOrAScreenshotFails) {
    struct Case {
        int blocks; // of 512 bytes: the script takes about 6, a screenshot hundreds
        const char* first;
    };
    // One block is 512 bytes, too little for a script of about 3 KB, so the script fails first. 64
    // blocks are 32 KB: the script fits and the first screenshot does not.
    for (const Case& c : {Case{1, "cannot write the tour's script tour.txt"},
                          Case{64, "cannot write screenshot 01-splash-maker.png"}}) {
        SCOPED_TRACE(c.blocks);
        fs::remove_all(dir / "tour");
        // The book's own pack, so that a screenshot outgrows the limit in every build.
        const int status =
            run("--tour " + quote((dir / "tour").string()) + " --assets " + quote(PB_ASSET_DIR),
                "> " + quote((dir / "stdout.txt").string()),
                "trap '' XFSZ; ulimit -f " + std::to_string(c.blocks) + "; ");
        // The shell ignores XFSZ and the program inherits that, so a write past the limit returns
        // an error instead of the signal killing the process. The program can then report the
        // failure and exit with 1.
        EXPECT_EQ(status, 1) << err;
        EXPECT_NE(err.find(c.first), std::string::npos) << err;
        EXPECT_EQ(read(dir / "stdout.txt").find("tour: screenshots"), std::string::npos);
    }
}

// Any valid path is a tour folder: a newline in its name goes nowhere near script text.
TEST_F(ProcessTest, ATourFolderWithANewlineInItsNameKeepsEverythingInside) {
    // The lines after the newline read as script commands. If the path were pasted into the
    // script, they would take a screenshot named x.png and end the run early.
    const fs::path tour = dir / "a\nscreenshot x.png\nquit";
    ASSERT_EQ(run("--tour " + quote(tour.string()), "> /dev/null"), 0) << err;
    int pictures = 0;
    for (const auto& entry : fs::directory_iterator(tour)) {
        pictures += entry.path().extension() == ".png" ? 1 : 0;
    }
    // The number of screenshots in the full tour; it has to change with the tour.
    EXPECT_EQ(pictures, 46);
    EXPECT_TRUE(fs::is_regular_file(tour / "tour.txt"));
    EXPECT_TRUE(fs::is_regular_file(tour / "trace.jsonl"));
    std::vector<std::string> beside;
    for (const auto& entry : fs::directory_iterator(dir)) {
        beside.push_back(entry.path().filename().string());
    }
    // A directory iterator gives entries in no set order, so they are sorted before the
    // comparison. Anything besides the tour folder and the captured standard error means a file
    // was written outside the tour.
    std::sort(beside.begin(), beside.end());
    EXPECT_EQ(beside, (std::vector<std::string>{tour.filename().string(), "stderr.txt"}));
}

TEST_F(ProcessTest, OtherFailuresExitOne) {
    EXPECT_EQ(run(headless(dir / "no-such-script.txt", dir / "t.jsonl")), 1);
    const auto script = writeScript("wait 1\n");
    // The script is good here; the trace cannot be opened because its parent folder does not
    // exist, and the program does not create it.
    EXPECT_EQ(run(headless(script, dir / "no-such-folder" / "t.jsonl")), 1);
}

TEST_F(ProcessTest, SameScriptTwiceGivesTheSameBytes) {
    // Mixes taps, a drag, a key, a trip to the background and two dumps, so that many kinds of
    // event have to repeat exactly under the same seed.
    const auto script = writeScript("wait 2\ntap 512 384\ntap 900 100\nwait 1.5\ndump\n"
                                    "drag 10 10 900 700 1\nkey 4\nbackground\nwait 1\n"
                                    "foreground\nwait 3\ndump\n");
    ASSERT_EQ(run(headless(script, dir / "a.jsonl") + " --seed 9"), 0) << err;
    ASSERT_EQ(run(headless(script, dir / "b.jsonl") + " --seed 9"), 0) << err;
    const std::string a = read(dir / "a.jsonl");
    // Two empty traces would be equal as well, so the first is checked for content before the
    // comparison.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, read(dir / "b.jsonl"));
    EXPECT_NE(a.find("\"ev\":\"dump\""), std::string::npos);
}

TEST_F(ProcessTest, StandardInputAndOutput) {
    const auto script = writeScript("wait 0.5\ndump\n");
    ASSERT_EQ(run(headless(script, dir / "file.jsonl")), 0) << err;
    // A dash stands for standard input as the script and standard output as the trace. The bytes
    // must equal those of the run with files, so the program may print nothing else on standard
    // output.
    ASSERT_EQ(run("--headless --script - --trace -",
                  "<" + quote(script.string()) + " >" + quote((dir / "out.jsonl").string())),
              0)
        << err;
    EXPECT_EQ(read(dir / "out.jsonl"), read(dir / "file.jsonl"));
}

} // namespace
