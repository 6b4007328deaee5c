#include "Scenario.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using testing_support::frameOf;
using testing_support::Json;
using testing_support::runScenario;
using testing_support::Trace;

// The node of a dump that shows the picture.
const Json* spriteShowing(const Json& dump, const std::string& texture) {
    for (const Json& node : dump["nodes"].asArray()) {
        if (node["tex"].asString() == texture) {
            return &node;
        }
    }
    return nullptr;
}

// The effects started before the frame.
std::vector<std::string> effectsPlayed(const Trace& trace, int before) {
    std::vector<std::string> played;
    for (const Json& e : trace.all("effect", "op", "play")) {
        if (frameOf(e) < before) {
            played.push_back(std::to_string(frameOf(e)) + " " + e["name"].asString());
        }
    }
    return played;
}

TEST(SplashScenario, RunsItsTimetableToTheMenu) {
    const auto run = runScenario("wait 11");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const Trace& trace = run.trace;

    const Json* launch = trace.first("replace");
    ASSERT_NE(launch, nullptr);
    EXPECT_EQ((*launch)["to"].asString(), "SceneSplash");
    EXPECT_EQ((*launch)["transition"].asString(), "none");
    EXPECT_EQ(frameOf(*launch), 0);

    EXPECT_EQ(effectsPlayed(trace, 564),
              (std::vector<std::string>{"0 sfx/kavroworks.ogg", "240 sfx/lulo.ogg"}));

    const Json* toMenu = trace.first("replace", "to", "SceneMenu");
    ASSERT_NE(toMenu, nullptr);
    EXPECT_EQ(frameOf(*toMenu), 564); // 9.4 s
    EXPECT_EQ((*toMenu)["transition"].asString(), "fade");
    EXPECT_DOUBLE_EQ((*toMenu)["duration"].asNumber(), 1.0);

    const Json* menuRuns = trace.first("running", "scene", "SceneMenu");
    ASSERT_NE(menuRuns, nullptr);
    EXPECT_EQ(frameOf(*menuRuns), 624);                     // 10.4 s
    EXPECT_EQ(trace.all("music", "op", "stop").size(), 0u); // nothing played to stop
    EXPECT_EQ(trace.first("analytics", "args", "SceneSplash"), nullptr);
}

TEST(SplashScenario, TakesNoInput) {
    const std::string timetable = "wait 1\nwait 3.5\nwait 2\nwait 3\nwait 1.5\n";
    const std::string withInput = "wait 1\ntap 512 384\nkey back\n"
                                  "wait 3.5\ndown 100 100\nmove 600 300\nup 600 300\n"
                                  "wait 2\nkey back\ndrag 10 10 900 700 0.5\n"
                                  "wait 2.5\ntap 958 710\nkey 7\nwait 1.5\n";
    const auto quiet = runScenario(timetable);
    const auto busy = runScenario(withInput);
    ASSERT_EQ(quiet.exitCode, 0) << quiet.errors;
    ASSERT_EQ(busy.exitCode, 0) << busy.errors;
    // The same events at the same frames: nothing the user did reached the splash.
    ASSERT_EQ(quiet.trace.events.size(), busy.trace.events.size());
    for (std::size_t i = 0; i < quiet.trace.events.size(); ++i) {
        EXPECT_EQ(quiet.trace.events[i]["ev"].asString(), busy.trace.events[i]["ev"].asString());
        EXPECT_EQ(frameOf(quiet.trace.events[i]), frameOf(busy.trace.events[i]));
    }
}

TEST(SplashScenario, ShowsItsPicturesOnSchedule) {
    const auto run = runScenario("wait 0.5\ndump\nwait 4\ndump\nwait 2.5\ndump\n"
                                 "wait 0.7\ndump\nwait 1.5\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto dumps = run.trace.all("dump");
    ASSERT_EQ(dumps.size(), 5u);
    const auto at = [&](std::size_t i, const char* texture) {
        const Json* node = spriteShowing(dumps[i], texture);
        EXPECT_NE(node, nullptr) << texture << " in dump " << i;
        static const Json none;
        return node ? *node : none;
    };

    // 0.5 s: the maker's splash covers the brand scene, which waits at its start.
    EXPECT_TRUE(at(0, "gfx/SplashKavroWorks.jpg")["drawn"].asBool());
    EXPECT_FALSE(at(0, "gfx/GlowPreviewScene.png")["drawn"].asBool());
    EXPECT_DOUBLE_EQ(at(0, "gfx/LuloTitle.png")["scale"][0].asNumber(), 0.5);
    EXPECT_EQ(at(0, "gfx/LuloMata.png")["rect"][0].asNumber(), 0);
    EXPECT_EQ(at(0, "gfx/LuloMata.png")["rect"][2].asNumber(), 98);

    // 4.5 s: the brand scene is revealed and the title grows.
    EXPECT_FALSE(at(1, "gfx/SplashKavroWorks.jpg")["drawn"].asBool());
    EXPECT_GT(at(1, "gfx/LuloTitle.png")["scale"][0].asNumber(), 0.5);
    EXPECT_EQ(at(1, "gfx/LuloTitle.png")["actions"].asNumber(), 1);

    // 7.0 s: the glow is shown and turns; the title has settled at full size.
    EXPECT_TRUE(at(2, "gfx/GlowPreviewScene.png")["drawn"].asBool());
    EXPECT_EQ(at(2, "gfx/GlowPreviewScene.png")["actions"].asNumber(), 1);
    EXPECT_DOUBLE_EQ(at(2, "gfx/LuloTitle.png")["scale"][0].asNumber(), 1.0);

    // 7.7 s: the mascot's eye is closed (its second frame, 7.6 to 7.8 s).
    EXPECT_EQ(at(3, "gfx/LuloMata.png")["rect"][0].asNumber(), 98);

    // 9.2 s: the blink is over with the eye open, the glow has come round once.
    EXPECT_EQ(at(4, "gfx/LuloMata.png")["rect"][0].asNumber(), 0);
    EXPECT_EQ(at(4, "gfx/LuloMata.png")["actions"].asNumber(), 0);
    EXPECT_NEAR(std::fmod(at(4, "gfx/GlowPreviewScene.png")["rot"].asNumber(), 360.0), 0, 1e-3);
}

} // namespace
