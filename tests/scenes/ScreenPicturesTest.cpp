// Every screen declares its pictures (they are decoded before it shows): each screen runs
// alone through the driver, waiting and touching all over, and every picture it asks for
// while it runs is one it declared; every picture it declares is in the asset pack.
#include "scenes/ScreenPictures.h"
#include "engine/backends/headless/DriverOptions.h"
#include "scenes/ScreenRegistry.h"
#include "tests/support/Scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

using testing_support::LaunchInto;
using testing_support::runInProcess;

// A while on its own, then taps over the whole canvas, a second apart.
std::string waitAndTouchEverywhere() {
    std::string script = "wait 6\n";
    for (int y = 60; y < 768; y += 130) {
        for (int x = 60; x < 1024; x += 150) {
            script += "tap " + std::to_string(x) + " " + std::to_string(y) + "\nwait 1\n";
        }
    }
    return script + "wait 10\n";
}

// The pictures asked for while the screen runs: up to the frame in which it asks for
// another screen (the next screen is made in that frame, before the hand-over).
std::set<std::string> picturesAskedFor(const std::string& screen, std::set<std::string>& missing) {
    LaunchInto app([&] { return screens::make(screen); });
    eng::headless::DriverOptions options;
    options.assetDir = PB_ASSET_DIR;
    const auto trace = runInProcess(waitAndTouchEverywhere(), app, options).trace();
    int leaves = -1;
    for (const auto& e : trace.events) {
        if (e["ev"].asString() == "replace" && e["to"].asString() != screen) {
            leaves = testing_support::frameOf(e);
            break;
        }
    }
    std::set<std::string> asked;
    for (const auto& e : trace.all("asset", "kind", "texture")) {
        if (leaves >= 0 && testing_support::frameOf(e) >= leaves) {
            break;
        }
        asked.insert(e["path"].asString());
        if (!e["found"].asBool()) {
            missing.insert(e["path"].asString());
        }
    }
    return asked;
}

class ScreenPicturesTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ScreenPicturesTest, WhatTheScreenAsksForIsWhatItDeclares) {
    const std::string screen = GetParam();
    const std::vector<std::string> list = screens::picturesOf(screen);
    const std::set<std::string> declared(list.begin(), list.end());
    std::set<std::string> missing;
    for (const std::string& picture : picturesAskedFor(screen, missing)) {
        EXPECT_TRUE(declared.count(picture) != 0) << screen << " asks for " << picture;
    }
    EXPECT_TRUE(missing.empty()) << screen << " asks for a picture the pack lacks";
    EXPECT_EQ(list.size(), declared.size()) << screen << " declares a picture twice";
}

std::vector<std::string> everyScreen() {
    std::vector<std::string> names;
    for (const auto& entry : screens::all()) {
        names.emplace_back(entry.name);
    }
    return names;
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenPicturesTest, ::testing::ValuesIn(everyScreen()),
                         [](const auto& screen) { return screen.param; });

TEST(ScreenPictures, EachScreenListsThePicturesOfItsTables) {
    const auto has = [](const char* screen, const std::string& picture) {
        const auto list = screens::picturesOf(screen);
        return std::find(list.begin(), list.end(), picture) != list.end();
    };
    EXPECT_TRUE(has("SceneRead01", "gfx/SceneRead01/Background.jpg"));
    EXPECT_TRUE(has("SceneRead01", "gfx/SceneRead01/Burung.png")) << "a sheet";
    EXPECT_TRUE(has("SceneRead01", "gfx/PanelStory.png")) << "the page template's pictures";
    EXPECT_TRUE(has("SceneMenu", "gfx/PreviewScene9.jpg")) << "a numbered family";
    EXPECT_FALSE(has("SceneMenu", "gfx/SceneRead01/Background.jpg"));
    EXPECT_TRUE(screens::picturesOf("SceneNone").empty());
}

TEST(ScreenPictures, TheSharedOnesAreButtonsAndPanelsOfThreeScreensOrMore) {
    const auto shared = sharedPictures();
    const auto isShared = [&](const char* p) {
        return std::find(shared.begin(), shared.end(), p) != shared.end();
    };
    EXPECT_TRUE(isShared("gfx/ButtonHome.png"));
    EXPECT_TRUE(isShared("gfx/PanelStory.png"));
    EXPECT_FALSE(isShared("gfx/BackgroundNotif.jpg")) << "shown by many screens, but no button";
    EXPECT_FALSE(isShared("gfx/PanelScore.png")) << "two games only";
}

} // namespace
