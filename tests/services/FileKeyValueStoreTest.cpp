#include "engine/services/FileKeyValueStore.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/resource.h>

namespace fs = std::filesystem;

namespace {

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("pb-store-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "store.txt";
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void write(const fs::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary) << text;
    }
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

TEST_F(StoreTest, ValuesSurviveANewRun) {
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
    store.put("SET_FROM_OUTSIDE", 5);
    store.setBool("MUSIC", true);
    store.setString("LANGUAGE", "id");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, "MUSIC");
    EXPECT_EQ(seen[0].second, eng::StoreValue(true));
    EXPECT_EQ(seen[1].second, eng::StoreValue(std::string("id")));
    EXPECT_EQ(eng::FileKeyValueStore(file).getInt("SET_FROM_OUTSIDE", 0), 5);
}

TEST_F(StoreTest, BrokenFilesGiveDefaultsOneErrorAndAreSetAside) {
    const std::string good = eng::FileKeyValueStore::serialize(
        {{"EFFECT", false}, {"LANGUAGE", 1}, {"NAME", std::string("Hawa")}});
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"empty", ""},
        {"cut in the header", good.substr(0, 5)},
        {"cut mid entry", good.substr(0, good.find("LANGUAGE") + 4)},
        {"cut before the trailer", good.substr(0, good.rfind("end"))},
        {"cut in the trailer", good.substr(0, good.size() - 2)},
        {"garbage bytes", std::string("\x89\x00\xff\xfe garbage\n\x01\x02", 15)},
        {"wrong header", "some-other-format 1\nend\n"},
        {"unknown type", "picturebook-store 1\nx\tK\tv\nend\n"},
        {"bad int", "picturebook-store 1\ni\tK\t12a\nend\n"},
        {"int out of range", "picturebook-store 1\ni\tK\t99999999999\nend\n"},
        {"bad bool", "picturebook-store 1\nb\tK\tyes\nend\n"},
        {"bad escape", "picturebook-store 1\ns\tK\tx\\q\nend\n"},
        {"missing value field", "picturebook-store 1\ns\tK\nend\n"},
        {"text after the trailer", good + "s\tK\tv\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        write(file, c.text);
        LogCapture log;
        eng::FileKeyValueStore store(file);
        EXPECT_TRUE(store.values().empty());
        EXPECT_TRUE(store.getBool("EFFECT", true));
        EXPECT_EQ(store.getInt("LANGUAGE", 0), 0);
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("store.txt"), std::string::npos) << log.errors[0];
        // The bad file is kept aside, untouched, and the next write starts clean.
        EXPECT_EQ(read(dir / "store.txt.corrupt-1"), c.text);
        EXPECT_FALSE(fs::exists(file));
        store.setInt("LANGUAGE", 2);
        EXPECT_EQ(eng::FileKeyValueStore(file).getInt("LANGUAGE", 0), 2);
        EXPECT_EQ(log.errors.size(), 1u);
    }
}

TEST_F(StoreTest, SecondCorruptFileTakesTheNextFreeName) {
    write(file, "junk");
    { eng::FileKeyValueStore first(file); }
    write(file, "more junk");
    LogCapture log;
    eng::FileKeyValueStore second(file);
    EXPECT_EQ(read(dir / "store.txt.corrupt-1"), "junk");
    EXPECT_EQ(read(dir / "store.txt.corrupt-2"), "more junk");
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(StoreTest, ADirectoryInPlaceOfTheFileIsLeftWhereItIs) {
    fs::create_directories(file / "inner");
    LogCapture log;
    eng::FileKeyValueStore store(file);
    EXPECT_EQ(log.errors.size(), 1u);
    store.setBool("MUSIC", true);
    EXPECT_TRUE(store.getBool("MUSIC", false)); // kept for this run
    EXPECT_EQ(log.errors.size(), 2u);           // the write cannot land
    EXPECT_TRUE(fs::is_directory(file / "inner"));
    EXPECT_FALSE(fs::exists(dir / "store.txt.corrupt-1"));
}

TEST_F(StoreTest, MissingFoldersAreCreatedOnTheFirstWrite) {
    const fs::path deep = dir / "a" / "b" / "store.txt";
    LogCapture log;
    eng::FileKeyValueStore store(deep);
    EXPECT_EQ(store.getString("LANGUAGE", "none"), "none");
    store.setString("LANGUAGE", "en");
    EXPECT_EQ(eng::FileKeyValueStore(deep).getString("LANGUAGE", ""), "en");
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(StoreTest, UnwritableFolderLogsOnceAndKeepsValuesInMemory) {
    write(dir / "blocker", "a file where a folder should be");
    LogCapture log;
    eng::FileKeyValueStore store(dir / "blocker" / "store.txt");
    store.setInt("LANGUAGE", 1);
    store.setInt("LANGUAGE", 2);
    EXPECT_EQ(store.getInt("LANGUAGE", 0), 2);
    EXPECT_EQ(log.errors.size(), 1u);
}

// Limits the size of files this process may write while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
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

TEST_F(StoreTest, FailedWriteLeavesTheOldFileIntact) {
    eng::FileKeyValueStore store(file);
    store.setString("NAME", "Adam");
    const std::string before = read(file);
    LogCapture log;
    {
        FileSizeLimit limit(before.size() + 8);
        store.setString("NAME", std::string(4096, 'x'));
        store.setString("NAME", std::string(8192, 'y'));
    }
    EXPECT_EQ(read(file), before);
    EXPECT_EQ(filesInDir(), std::vector<std::string>{"store.txt"});
    EXPECT_EQ(log.errors.size(), 1u); // one error for the run of failures
    EXPECT_EQ(store.getString("NAME", "").size(), 8192u);

    store.setString("NAME", "Hawa"); // writes again once the disk takes it
    EXPECT_EQ(eng::FileKeyValueStore(file).getString("NAME", ""), "Hawa");
}

} // namespace
