// What the book keeps decoded while a screen shows: its own pictures, those of the screens
// that may come next, and the shared buttons and panels; the rest is let go.
#include "app/BookApp.h"
#include "engine/backends/headless/Driver.h"
#include "engine/core/Director.h"
#include "engine/services/Platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the whole book headless with the script; the director is left as the script left it.
void runBook(const std::string& script) {
    const fs::path dir = fs::temp_directory_path() / ("lookahead-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "script.txt") << script;
    eng::headless::DriverOptions options;
    options.scriptPath = (dir / "script.txt").string();
    options.tracePath = (dir / "trace.jsonl").string();
    options.assetDir = PB_ASSET_DIR;
    ASSERT_EQ(eng::headless::runDriver(options, BookApp::create(), eng::platform()), 0);
    fs::remove_all(dir);
}

struct Kept {
    const char* picture;
    bool loaded;
    bool planned;
};

void expectKept(std::initializer_list<Kept> cases) {
    const auto& store = eng::Director::instance().pictures();
    for (const Kept& c : cases) {
        EXPECT_EQ(store.isLoaded(c.picture), c.loaded) << c.picture;
        EXPECT_EQ(store.isPlanned(c.picture), c.planned) << c.picture;
    }
}

class LookaheadTest : public ::testing::Test {
protected:
    void TearDown() override {
        eng::Director::reset();
        BookApp::destroy();
    }
    static std::string running() {
        return eng::Director::screenNameOf(eng::Director::instance().runningScene());
    }
};

// From the menu: "Cerita", then reading aloud from page 1; page 2 turns in at 38 s.
const char* kToPage2Aloud = "wait 11.5\ntap 400 310\nwait 1.5\ntap 292 80\nwait 27\n";
// "Cerita", page 2's preview, reading alone.
const char* kToPage2Alone = "wait 11.5\ntap 400 310\nwait 1.5\ntap 512 545\nwait 0.3\ntap 732 80\n"
                            "wait 3\n";

TEST_F(LookaheadTest, ReadingAloudTheNextPageIsPlannedAndTheLastOneLetGo) {
    runBook(kToPage2Aloud);
    ASSERT_EQ(running(), "SceneRead02");
    expectKept({
        {"gfx/SceneRead02/Background01.jpg", true, true},
        {"gfx/SceneRead03/Background01.jpg", false, true}, // decoded ahead, not asked for yet
        {"gfx/SceneRead01/Background.jpg", false, false},
        {"gfx/BackgroundMenu.jpg", false, false},
        {"gfx/PanelStory.png", true, true},
        {"gfx/ButtonClose.png", true, false}, // the menu's, shared: it stays
    });
}

TEST_F(LookaheadTest, ReadingAloneThePageBeforeStaysPlannedToo) {
    runBook(kToPage2Alone);
    ASSERT_EQ(running(), "SceneRead02");
    expectKept({
        {"gfx/SceneRead01/Background.jpg", false, true},
        {"gfx/SceneRead03/Background01.jpg", false, true},
        {"gfx/BackgroundMenu.jpg", false, false},
    });
}

} // namespace
