/*
 * Runs the key-value store on real files and checks three things: what a later store reads back,
 * what is left in the folder, and how many errors were logged. A new run is played by a second
 * store object on the same path, which works even while the first one lives because setters save
 * at once. Raw reads and writes go around the store to plant damaged files and compare bytes.
 * Loading already happens in the constructor, so a log capture that is to see load errors must be
 * made before the store.
 */
#include "engine/services/FileKeyValueStore.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Gives a test its own empty folder and a path in it for the store; the file itself does not exist
// until the test or a store makes it.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep test processes that run at the same time out of
        // each other's folders. Whatever an earlier run left under the same name is removed first.
        dir = fs::temp_directory_path() /
              ("pb-store-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "store.txt";
    }
    void TearDown() override { fs::remove_all(dir); }

    // A missing file reads as an empty string, just like an empty one, so tests that need to tell
    // them apart check for existence separately.
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The unnamed stream is destroyed at the end of the statement, so the text is in the file
    // before the next line runs. Binary mode keeps the bytes as given.
    static void write(const fs::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary) << text;
    }
    // Directory order is unspecified, so the names are sorted to be comparable with a fixed list.
    // Subfolders are listed but not entered.
    std::vector<std::string> filesInDir() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) {
            names.push_back(e.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
    fs::path file;
};

// Limits the size of files this process may write while it lives.
class FileSizeLimit {
public:
    // A write past the limit raises SIGXFSZ, which by default ends the process; ignored, it makes
    // the write fail with an error instead. So the signal is ignored before the limit goes down.
    // The limit holds for the whole process, so keep the object's scope short.
    explicit FileSizeLimit(rlim_t bytes) {
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        // Only the soft limit is lowered: an unprivileged process may raise that again up to the
        // hard limit, which the destructor relies on.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the constructor in reverse, so the signal is still ignored while the low limit is in
    // force.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST_F(StoreTest, ValuesSurviveANewRun) {
    // Tabs separate the fields of an entry and newlines the entries, so these characters and the
    // backslash that escapes them would break the file if written as they are.
    const std::string tricky = "tab\there\nnew line \\ back\\slash \r ü 日本";
    {
        eng::FileKeyValueStore store(file);
        store.setBool("MUSIC", false);
        store.setInt("LANGUAGE", -42);
        store.setString("NAME", tricky);
        store.setString("key with\ttab", "");
        store.setInt("LANGUAGE", 1); // overwritten
    }
    LogCapture log;
    eng::FileKeyValueStore again(file);
    // The fallbacks differ from the stored values, so a lost entry cannot pass for a read one.
    // This matters most for the empty string, which must not be taken for a missing key.
    EXPECT_FALSE(again.getBool("MUSIC", true));
    EXPECT_EQ(again.getInt("LANGUAGE", 7), 1);
    EXPECT_EQ(again.getString("NAME", ""), tricky);
    EXPECT_EQ(again.getString("key with\ttab", "x"), "");
    EXPECT_TRUE(again.getBool("EFFECT", true)); // never written: the fallback
    EXPECT_TRUE(log.errors.empty());
    EXPECT_EQ(filesInDir(), std::vector<std::string>{"store.txt"}); // no temporary left
}

TEST_F(StoreTest, ReadsAcrossTypesLikeAStringStore) {
    eng::FileKeyValueStore store(file);
    store.setInt("n", 3);
    store.setBool("b", true);
    store.setString("s", "12");
    store.setString("word", "hello");
    // Values convert where their text allows it: 3 is true, true is 1 and "12" is 12, while
    // "hello" is no number and gives the fallback 5.
    EXPECT_TRUE(store.getBool("n", false));
    EXPECT_EQ(store.getInt("b", 0), 1);
    EXPECT_EQ(store.getString("n", ""), "3");
    EXPECT_EQ(store.getString("b", ""), "true");
    EXPECT_EQ(store.getInt("s", 0), 12);
    EXPECT_EQ(store.getInt("word", 5), 5);
    EXPECT_FALSE(store.getBool("word", false));
}

TEST_F(StoreTest, OnWriteSeesProgramWritesOnly) {
    eng::FileKeyValueStore store(file);
    std::vector<std::pair<std::string, eng::StoreValue>> seen;
    store.onWrite = [&](const std::string& k, const eng::StoreValue& v) {
        seen.emplace_back(k, v);
    };
    // put saves the value like the setters do, as the last check shows, but does not call onWrite.
    // A caller that brings in values from outside thus does not get them reported back.
    store.put("SET_FROM_OUTSIDE", 5);
    store.setBool("MUSIC", true);
    store.setString("LANGUAGE", "id");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, "MUSIC");
    EXPECT_EQ(seen[0].second, eng::StoreValue(true));
    EXPECT_EQ(seen[1].second, eng::StoreValue(std::string("id")));
    EXPECT_EQ(eng::FileKeyValueStore(file).getInt("SET_FROM_OUTSIDE", 0), 5);
}

TEST_F(StoreTest, DamagedFilesKeepWhatCanBeReadWithOneErrorAndAreSetAside) {
    using Values = std::map<std::string, eng::StoreValue>;
    const Values all = {{"EFFECT", false}, {"LANGUAGE", 1}, {"NAME", std::string("Hawa")}};
    const std::string good = eng::FileKeyValueStore::serialize(all);
    const std::string header = "picturebook-store 1\n";
    struct Case {
        const char* name;
        std::string text;
        int line; // the first damaged line, named in the error
        Values kept;
    };
    const Case cases[] = {
        {"empty", "", 1, {}},
        {"cut in the header", good.substr(0, 5), 1, {}},
        {"cut mid entry", good.substr(0, good.find("LANGUAGE") + 4), 3, {{"EFFECT", false}}},
        {"cut before the trailer", good.substr(0, good.rfind("end")), 5, all},
        {"cut in the trailer", good.substr(0, good.size() - 2), 5, all},
        {"garbage bytes", std::string("\x89\x00\xff\xfe garbage\n\x01\x02", 15), 1, {}},
        {"wrong header", "some-other-format 1\nend\n", 1, {}},
        {"wrong header, readable entries",
         "some-other-format 1\nb\tMUSIC\tfalse\nend\n",
         1,
         {{"MUSIC", false}}},
        {"unknown type", header + "x\tK\tv\nend\n", 2, {}},
        {"bad int", header + "i\tK\t12a\nend\n", 2, {}},
        {"int out of range", header + "i\tK\t99999999999\nend\n", 2, {}},
        {"bad bool", header + "b\tK\tyes\nend\n", 2, {}},
        {"bad escape", header + "s\tK\tx\\q\nend\n", 2, {}},
        {"missing value field", header + "s\tK\nend\n", 2, {}},
        {"text after the trailer", good + "s\tK\tv\n", 6,
         [&] {
             // A readable entry after the trailer is still kept, although its line makes the file
             // a damaged one.
             Values v = all;
             v["K"] = std::string("v");
             return v;
         }()},
        // One damaged line among good ones: a parent's "music off" is not lost.
        {"one bad line in the middle",
         header + "i\tLANGUAGE\t1\nb\tMUSIC\tfalse\ni\tEFFECT\t\x01\x02x\nb\tEFFECT\tfalse\nend\n",
         4,
         {{"LANGUAGE", 1}, {"MUSIC", false}, {"EFFECT", false}}},
        {"a blank line", header + "b\tMUSIC\tfalse\n\nend\n", 3, {{"MUSIC", false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case keeps the number of the set-aside file at 1.
        fs::remove_all(dir);
        fs::create_directories(dir);
        write(file, c.text);
        LogCapture log;
        eng::FileKeyValueStore store(file);
        EXPECT_EQ(store.values(), c.kept);
        EXPECT_EQ(store.getInt("LANGUAGE", 0), c.kept.contains("LANGUAGE") ? 1 : 0);
        // One error covers the whole file, however many of its lines are bad. It is an ASSERT
        // because the next lines index the list.
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("store.txt"), std::string::npos) << log.errors[0];
        EXPECT_NE(log.errors[0].find("line " + std::to_string(c.line) + " "), std::string::npos)
            << log.errors[0];
        // The bad file is kept aside, untouched, and what could be read is the new store
        // at once: the next run has it without any write of this one.
        EXPECT_EQ(read(dir / "store.txt.corrupt-1"), c.text);
        // With nothing kept there is nothing to write back, so the path stays free until the first
        // setter.
        EXPECT_EQ(fs::exists(file), !c.kept.empty());
        EXPECT_EQ(eng::FileKeyValueStore(file).values(), c.kept);
        if (!c.kept.empty()) {
            EXPECT_NE(log.errors[0].find("written back"), std::string::npos) << log.errors[0];
        }
        store.setInt("LANGUAGE", 2);
        Values after = c.kept;
        after["LANGUAGE"] = 2;
        EXPECT_EQ(eng::FileKeyValueStore(file).values(), after);
        // The stores opened above on the written-back file logged nothing, so that file is a whole
        // one.
        EXPECT_EQ(log.errors.size(), 1u);
    }
}

// The kept settings that cannot be written back last for the run, and that is said in
// the one error; the damaged file is still set aside.
TEST_F(StoreTest, KeptSettingsThatCannotBeWrittenBackAreSaidSo) {
    write(file, "picturebook-store 1\nb\tMUSIC\tfalse\nq\tbroken\nend\n");
    LogCapture log;
    // The optional lets the store be built while the limit is on and still be used after it is
    // lifted.
    std::optional<eng::FileKeyValueStore> store;
    {
        // Eight bytes are fewer than the header alone, so writing back is bound to fail.
        FileSizeLimit limit(8);
        store.emplace(file);
    }
    EXPECT_FALSE(store->getBool("MUSIC", true));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("could not be written back"), std::string::npos) << log.errors[0];
    EXPECT_TRUE(fs::exists(dir / "store.txt.corrupt-1"));
    EXPECT_EQ(filesInDir(), std::vector<std::string>{"store.txt.corrupt-1"});
}

TEST_F(StoreTest, AByteOrderMarkBeforeTheHeaderIsNoDamage) {
    write(file, "\xEF\xBB\xBF" + eng::FileKeyValueStore::serialize({{"MUSIC", false}}));
    LogCapture log;
    eng::FileKeyValueStore store(file);
    EXPECT_FALSE(store.getBool("MUSIC", true));
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    // Only at the very start: elsewhere it is a damaged line.
    std::map<std::string, eng::StoreValue> values;
    // The literal is split because a hex escape takes in all hex digits that follow, and the e of
    // "end" is one.
    EXPECT_FALSE(eng::FileKeyValueStore::parse("picturebook-store 1\n\xEF\xBB\xBF"
                                               "end\n",
                                               values));
}

// Every name the file system takes can be a store: the temporary file's name is cut to
// fit beside it (at a character's start).
TEST_F(StoreTest, NamesUpToTheFileSystemsLongestAreSaved) {
    std::vector<std::string> names;
    // The suffix .tmp- and its six characters take 11 bytes. With 255 bytes as the longest name,
    // 244 is the last length that leaves room for it and 245 the first that needs a cut.
    for (std::size_t length : {200u, 244u, 245u, 250u, 255u}) {
        names.push_back(std::string(length - 4, 'n') + ".txt");
    }
    std::string wide;
    // Stops at 127 characters, 254 bytes, so that the x below makes it exactly 255.
    while (wide.size() + 2 <= 254) {
        wide += "\xC3\xBC"; // ü, two bytes
    }
    names.push_back(wide + "x"); // 255 bytes, a cut would fall inside a character
    for (const std::string& name : names) {
        SCOPED_TRACE(name.size());
        fs::remove_all(dir);
        fs::create_directories(dir);
        LogCapture log;
        {
            eng::FileKeyValueStore store(dir / name);
            store.setBool("MUSIC", false);
            store.setInt("LANGUAGE", 1);
        }
        EXPECT_TRUE(log.errors.empty()) << log.errors.front();
        EXPECT_FALSE(eng::FileKeyValueStore(dir / name).getBool("MUSIC", true));
        EXPECT_EQ(filesInDir(), std::vector<std::string>{name});
    }
}

// Saves killed before their rename leave their temporary files; the next run's first
// save removes those, and nothing that only looks like one.
TEST_F(StoreTest, LeftoversOfKilledSavesAreRemovedAndNothingElse) {
    const std::vector<std::string> leftovers = {"store.txt.tmp-a1B2c3", "store.txt.tmp-ZZZZZZ"};
    for (const std::string& name : leftovers) {
        write(dir / name, "picturebook-store 1\nb\tMU");
    }
    // The last names of the form .tmp- with six characters do fit the pattern. They must survive
    // for what they are: a folder, a link, a FIFO and a locked file.
    const std::vector<std::string> others = {
        "store.txt.tmp-abc12",   // too short for mkstemp's
        "store.txt.tmp-abc1234", // too long
        "store.txt.tmp-ab.c12",  // not its letters
        "other.txt.tmp-abc123",  // another store's
        "store.txt.corrupt-1",   "store.txt.tmp-folder", "store.txt.tmp-link12",
        "store.txt.tmp-fifo12",  "store.txt.tmp-busy12", "target",
    };
    for (const std::string& name : others) {
        if (name == "store.txt.tmp-folder") {
            fs::create_directory(dir / name);
        } else if (name == "store.txt.tmp-link12") {
            // The link's target is written later in this loop. Its content is checked at the end,
            // to show that nothing was changed through the link.
            fs::create_symlink("target", dir / name);
        } else if (name == "store.txt.tmp-fifo12") {
            // Opening a FIFO normally waits for the other end, so a cleanup that opened it that
            // way would hang here.
            ASSERT_EQ(::mkfifo((dir / name).c_str(), 0600), 0);
        } else {
            write(dir / name, "not ours");
        }
    }
    // A save still running (another process) holds its temporary file locked.
    const int busy = ::open((dir / "store.txt.tmp-busy12").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(busy, 0);
    // An flock lock belongs to the open file, not to the process, so the store's own open of this
    // file meets it just as it would meet another process's. It must be held until the folder has
    // been checked.
    ASSERT_EQ(::flock(busy, LOCK_EX), 0);

    LogCapture log;
    eng::FileKeyValueStore store(file);
    store.setBool("MUSIC", false);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    std::vector<std::string> expected = others;
    expected.push_back("store.txt");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(filesInDir(), expected);
    EXPECT_EQ(read(dir / "target"), "not ours");
    ::close(busy);
}

TEST_F(StoreTest, SecondCorruptFileTakesTheNextFreeName) {
    write(file, "junk");
    { eng::FileKeyValueStore first(file); }
    // The first store has moved its junk aside and kept nothing, so the path is free for a second
    // bad file. The log starts after this, so it counts the second store's error only.
    write(file, "more junk");
    LogCapture log;
    eng::FileKeyValueStore second(file);
    EXPECT_EQ(read(dir / "store.txt.corrupt-1"), "junk");
    EXPECT_EQ(read(dir / "store.txt.corrupt-2"), "more junk");
    EXPECT_EQ(log.errors.size(), 1u);
}

// What stands in place of the store and is not a regular file is never replaced: one
// error, and the settings live in memory for the run.
TEST_F(StoreTest, ANodeInPlaceOfTheFileIsLeftWhereItIs) {
    struct Case {
        const char* name;
        std::function<bool(const fs::path&)> make; // false: cannot be made here
        fs::file_type type;
    };
    const Case cases[] = {
        {"a folder", [](const fs::path& p) { return fs::create_directories(p / "inner"); },
         fs::file_type::directory},
        {"a FIFO", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0600) == 0; },
         fs::file_type::fifo},
        // The null device's numbers; only a privileged process may make one.
        {"a device node",
         [](const fs::path& p) { return ::mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; },
         fs::file_type::character},
        {"a link to a FIFO",
         [](const fs::path& p) {
             // The link comes first and dangles until the FIFO is made, so the result and errno
             // are those of mkfifo.
             fs::create_symlink("fifo", p);
             return ::mkfifo((p.parent_path() / "fifo").c_str(), 0600) == 0;
         },
         fs::file_type::symlink},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        // What this process is not allowed to make is skipped and reported, not counted as a
        // failure.
        if (!c.make(file)) {
            std::cout << "skipped " << c.name << ": " << std::strerror(errno) << '\n';
            continue;
        }
        LogCapture log;
        eng::FileKeyValueStore store(file);
        // The error comes at loading. The two setters below must add none, as the same count is
        // checked again after them.
        EXPECT_EQ(log.errors.size(), 1u);
        store.setBool("MUSIC", true);
        store.setInt("LANGUAGE", 1);
        EXPECT_TRUE(store.getBool("MUSIC", false)); // kept for this run
        EXPECT_EQ(store.getInt("LANGUAGE", 0), 1);
        ASSERT_EQ(log.errors.size(), 1u) << log.errors.back();
        EXPECT_NE(log.errors[0].find("in memory"), std::string::npos) << log.errors[0];
        // symlink_status does not follow links, so the link case sees the link itself and not the
        // FIFO behind it.
        EXPECT_EQ(fs::symlink_status(file).type(), c.type);
        EXPECT_FALSE(fs::exists(dir / "store.txt.corrupt-1"));
        for (const std::string& name : filesInDir()) {
            EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
        }
    }
}

// A node that appears after the store was read is not replaced either.
TEST_F(StoreTest, ANodeThatAppearsLaterIsNotReplaced) {
    eng::FileKeyValueStore store(file);
    store.setBool("MUSIC", false);
    // The store has read and written a regular file by now, so it has to look at the path again
    // when it saves. The two failed saves below share one error.
    fs::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    LogCapture log;
    store.setBool("MUSIC", true);
    store.setBool("MUSIC", false);
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_TRUE(fs::is_fifo(file));
    EXPECT_FALSE(store.getBool("MUSIC", true));
}

// A link is followed: the file it points to is rewritten beside itself, atomically, and
// the link stays a link.
TEST_F(StoreTest, ASymbolicLinkIsFollowedAndKept) {
    struct Case {
        const char* name;
        // ABS is replaced by the full path of the target when the link is made; other texts are
        // resolved from the folder the link is in.
        std::vector<std::pair<std::string, std::string>> links; // name -> where it points
        fs::path target;
    };
    const Case cases[] = {
        {"a relative link", {{"store.txt", "real/store.txt"}}, "real/store.txt"},
        {"a link to a link",
         {{"store.txt", "second"}, {"second", "real/store.txt"}},
         "real/store.txt"},
        {"an absolute link", {{"store.txt", "ABS"}}, "real/store.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir / "real");
        {
            eng::FileKeyValueStore first(dir / c.target);
            first.setBool("MUSIC", false);
        }
        for (const auto& [name, to] : c.links) {
            fs::create_symlink(to == "ABS" ? dir / c.target : fs::path(to), dir / name);
        }
        LogCapture log;
        eng::FileKeyValueStore store(file);
        EXPECT_FALSE(store.getBool("MUSIC", true)); // read through the link
        store.setInt("LANGUAGE", 1);
        EXPECT_TRUE(log.errors.empty()) << log.errors.front();
        EXPECT_TRUE(fs::is_symlink(file));
        // Opens the real path to show that the save went to the target and kept the value that was
        // there before.
        EXPECT_EQ(eng::FileKeyValueStore(dir / c.target).getInt("LANGUAGE", 0), 1);
        EXPECT_FALSE(eng::FileKeyValueStore(dir / c.target).getBool("MUSIC", true));
        // Searches subfolders too, because the temporary file is made beside the target in real,
        // not beside the link.
        for (const auto& e : fs::recursive_directory_iterator(dir)) {
            EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
        }
    }
}

TEST_F(StoreTest, ADanglingLinkGetsItsFileAndALoopStaysInMemory) {
    // Neither the file nor the folder later exists, so the first save has to create both at the
    // place the link names.
    fs::create_symlink("later/store.txt", file);
    {
        LogCapture log;
        eng::FileKeyValueStore store(file);
        store.setBool("MUSIC", false);
        EXPECT_TRUE(log.errors.empty());
    }
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_FALSE(eng::FileKeyValueStore(dir / "later" / "store.txt").getBool("MUSIC", true));

    // Removes the link and not the file it points to. The two new links then point at each other,
    // so the path leads to no file, and loading and both saves together may log only one error.
    fs::remove(file);
    fs::create_symlink("loop", file);
    fs::create_symlink("store.txt", dir / "loop");
    LogCapture log;
    eng::FileKeyValueStore store(file);
    store.setBool("MUSIC", false);
    store.setBool("MUSIC", true);
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_TRUE(store.getBool("MUSIC", false));
    EXPECT_TRUE(fs::is_symlink(file));
}

TEST_F(StoreTest, ARewrittenFileKeepsItsPermissionBits) {
    // A save puts a new file in place of the old one, and mkstemp makes files with mode 0600. The
    // bits must therefore be carried over, which 0644 and 0640 would show if it were not done.
    for (const fs::perms mode : {fs::perms(0644), fs::perms(0600), fs::perms(0640)}) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        { eng::FileKeyValueStore(file).setBool("MUSIC", true); }
        fs::permissions(file, mode);
        eng::FileKeyValueStore(file).setBool("MUSIC", false);
        EXPECT_EQ(fs::status(file).permissions() & fs::perms::mask, mode);
        EXPECT_FALSE(eng::FileKeyValueStore(file).getBool("MUSIC", true));
    }
}

TEST_F(StoreTest, AReadOnlyFileIsLeftUnwrittenWithOneError) {
    { eng::FileKeyValueStore(file).setBool("MUSIC", false); }
    // Replacing a file by a rename needs write permission on the folder only, so the file's own
    // mode would not stop it. The store has to respect the mode itself.
    fs::permissions(file, fs::perms(0444));
    const std::string before = read(file);
    LogCapture log;
    eng::FileKeyValueStore store(file);
    store.setBool("MUSIC", true);
    store.setInt("LANGUAGE", 1);
    EXPECT_TRUE(store.getBool("MUSIC", false)); // kept for this run
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("read-only"), std::string::npos) << log.errors[0];
    EXPECT_EQ(read(file), before);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::mask, fs::perms(0444));
    EXPECT_EQ(filesInDir(), std::vector<std::string>{"store.txt"});
}

TEST_F(StoreTest, MissingFoldersAreCreatedOnTheFirstWrite) {
    const fs::path deep = dir / "a" / "b" / "store.txt";
    LogCapture log;
    eng::FileKeyValueStore store(deep);
    // A missing folder is no error when reading: the fallback is returned and nothing is logged.
    EXPECT_EQ(store.getString("LANGUAGE", "none"), "none");
    store.setString("LANGUAGE", "en");
    EXPECT_EQ(eng::FileKeyValueStore(deep).getString("LANGUAGE", ""), "en");
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(StoreTest, UnwritableFolderLogsOnceAndKeepsValuesInMemory) {
    // A regular file stands where the folder would have to be, so creating the folder fails
    // whatever the user's permissions are.
    write(dir / "blocker", "a file where a folder should be");
    LogCapture log;
    eng::FileKeyValueStore store(dir / "blocker" / "store.txt");
    store.setInt("LANGUAGE", 1);
    store.setInt("LANGUAGE", 2);
    EXPECT_EQ(store.getInt("LANGUAGE", 0), 2);
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(StoreTest, FailedWriteLeavesTheOldFileIntact) {
    eng::FileKeyValueStore store(file);
    store.setString("NAME", "Adam");
    const std::string before = read(file);
    LogCapture log;
    {
        // The old content would still fit, but the long values do not, so each save fails and must
        // remove the temporary file it began.
        FileSizeLimit limit(before.size() + 8);
        store.setString("NAME", std::string(4096, 'x'));
        store.setString("NAME", std::string(8192, 'y'));
    }
    EXPECT_EQ(read(file), before);
    EXPECT_EQ(filesInDir(), std::vector<std::string>{"store.txt"});
    EXPECT_EQ(log.errors.size(), 1u); // one error for the run of failures
    // Memory holds the newest value even though neither save reached the disk.
    EXPECT_EQ(store.getString("NAME", "").size(), 8192u);

    store.setString("NAME", "Hawa"); // writes again once the disk takes it
    EXPECT_EQ(eng::FileKeyValueStore(file).getString("NAME", ""), "Hawa");
}

} // namespace
