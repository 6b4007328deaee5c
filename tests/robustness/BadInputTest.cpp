#include "RobustRun.h"
#include "engine/services/FileKeyValueStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// Bad files around the program: it runs its script to the end, with logged errors.
namespace robustness {
namespace {

namespace fs = std::filesystem;

// Splash, menu, page 1, back to the menu, then a dump to show the script reached its end.
const std::string kScript = "wait 11\ntap 400 310\nwait 2\ntap 732 80\nwait 3\ntap 50 718\n"
                            "wait 3\nstore MUSIC true\nwait 0.5\ndump\n";

struct Scratch {
    fs::path dir;
    Scratch() {
        static int n = 0;
        dir = fs::temp_directory_path() /
              ("pb-robust-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
        fs::create_directories(dir);
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
};

void write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

void truncateToHalf(const fs::path& file) {
    fs::resize_file(file, fs::file_size(file) / 2);
}

// Cut inside the header: no reader can make sense of what is left.
void truncateToHeader(const fs::path& file) {
    fs::resize_file(file, 12);
}

struct BadCase {
    const char* name;
    // Prepares the scratch folder and returns the extra command line.
    std::function<std::vector<std::string>(const fs::path&)> prepare;
    std::vector<std::string> expectedErrors; // parts of the logged errors, each must show
    // Checked after the run (what must not be lost).
    std::function<void(const fs::path&)> after;
};

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<std::string> storeArgs(const fs::path& dir) {
    return {"--store", (dir / "store.txt").string()};
}

const BadCase kCases[] = {
    {"GarbageStore",
     [](const fs::path& dir) {
         write(dir / "store.txt", std::string("\xff\xfe garbage\0\x01\n\tb\tMUSIC", 20));
         return storeArgs(dir);
     },
     {"store:"},
     {}},
    {"TruncatedStore",
     [](const fs::path& dir) {
         // A store the program wrote itself, cut in half.
         testing_support::ScenarioOptions options;
         options.store = (dir / "store.txt").string();
         options.sets = {"MUSIC=false", "EFFECT=true", "LANGUAGE=1"};
         testing_support::runScenario("wait 0.1", options);
         truncateToHalf(dir / "store.txt");
         return storeArgs(dir);
     },
     {"store:"},
     {}},
    {"DirectoryInPlaceOfTheStore",
     [](const fs::path& dir) {
         fs::create_directories(dir / "store.txt");
         write(dir / "store.txt" / "keep.txt", "precious");
         return storeArgs(dir);
     },
     {"store:"},
     [](const fs::path& dir) {
         // The folder and what it holds stay where they were.
         std::ifstream in(dir / "store.txt" / "keep.txt");
         std::string text;
         in >> text;
         EXPECT_EQ(text, "precious");
     }},
    {"OneDamagedLineInTheStore",
     [](const fs::path& dir) {
         write(dir / "store.txt", "picturebook-store 1\ni\tLANGUAGE\t1\nb\tEFFECT\tmaybe\n"
                                  "b\tMUSIC\tfalse\nend\n");
         return storeArgs(dir);
     },
     {"line 3"},
     [](const fs::path& dir) {
         // What could be read is kept and written back; the damaged file lies aside.
         const eng::FileKeyValueStore store(dir / "store.txt");
         EXPECT_EQ(store.getInt("LANGUAGE", 0), 1);
         EXPECT_TRUE(fs::exists(dir / "store.txt.corrupt-1"));
     }},
    {"FifoInPlaceOfTheStore",
     [](const fs::path& dir) {
         EXPECT_EQ(::mkfifo((dir / "store.txt").c_str(), 0600), 0);
         return storeArgs(dir);
     },
     {"in memory"},
     [](const fs::path& dir) { EXPECT_TRUE(fs::is_fifo(dir / "store.txt")); }},
    {"MissingAssetFolder",
     [](const fs::path&) {
         return std::vector<std::string>{"--assets", "/nonexistent"};
     },
     {"no assets in /nonexistent: build them", "cannot load"},
     {}},
    {"EmptyAssetFolder",
     [](const fs::path& dir) {
         fs::create_directories(dir / "assets");
         return std::vector<std::string>{"--assets", (dir / "assets").string()};
     },
     {"no assets in", "cannot load"},
     {}},
    {"HugePicture",
     [](const fs::path& dir) {
         // The mascot's picture claims 30000 x 30000 pixels in a file of a few bytes.
         fs::copy(PB_ASSET_DIR, dir / "assets", fs::copy_options::recursive);
         std::string bytes;
         {
             std::ifstream in(dir / "assets" / "gfx" / "LuloChara.png", std::ios::binary);
             bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
         }
         for (int at : {16, 20}) {
             bytes.replace(at, 4, std::string("\x00\x00\x75\x30", 4));
         }
         write(dir / "assets" / "gfx" / "LuloChara.png", bytes.substr(0, 1600));
         return std::vector<std::string>{"--assets", (dir / "assets").string()};
     },
     {"30000 x 30000"},
     {}},
    {"BrokenPictureAndSound",
     [](const fs::path& dir) {
         fs::copy(PB_ASSET_DIR, dir / "assets", fs::copy_options::recursive);
         truncateToHeader(dir / "assets" / "gfx" / "LuloChara.png");
         truncateToHeader(dir / "assets" / "sfx" / "title.ogg");
         return std::vector<std::string>{"--assets", (dir / "assets").string()};
     },
     {"LuloChara.png", "title.ogg"},
     [](const fs::path&) {}},
};

class BadInput : public testing::TestWithParam<BadCase> {};

TEST_P(BadInput, RunsTheScriptToItsEndWithLoggedErrors) {
    const BadCase& c = GetParam();
    Scratch scratch;
    testing_support::ScenarioOptions options;
    options.extraArgs = c.prepare(scratch.dir);
    const auto run = testing_support::runScenario(kScript, options);

    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto errors = run.trace.all("error");
    ASSERT_FALSE(errors.empty());
    for (const std::string& expected : c.expectedErrors) {
        bool named = false;
        for (const auto& e : errors) {
            named = named || e["message"].asString().find(expected) != std::string::npos;
        }
        EXPECT_TRUE(named) << "no error mentions " << expected;
    }
    EXPECT_NE(run.trace.first("dump"), nullptr) << "the script did not reach its end";
    // An asset folder without assets is said once, before anything else.
    std::size_t noAssets = 0;
    for (const auto& e : errors) {
        noAssets += e["message"].asString().find("no assets in") != std::string::npos ? 1 : 0;
    }
    const bool emptyFolder = std::string(c.name).find("AssetFolder") != std::string::npos;
    EXPECT_EQ(noAssets, emptyFolder ? 1u : 0u);
    if (emptyFolder) {
        EXPECT_NE(errors.front()["message"].asString().find("no assets in"), std::string::npos);
    }
    // Screens still hand over as the map says; only the expected kinds of errors.
    const auto faults =
        faultsOf(run, framesOf(kScript), {"store:", "cannot load", "sound:", "no assets in"});
    EXPECT_TRUE(faults.empty()) << faults.front();
    if (c.after) {
        c.after(scratch.dir);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, BadInput, testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace robustness
