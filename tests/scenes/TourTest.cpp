#include "ScreenScenario.h"

#include "scenes/SceneSplash.h"

#include <gtest/gtest.h>

using namespace scene_tests;

namespace {

// From the splash through every panel of the menu, the gate, the parents' page with its
// five links, back to the menu and out through the exit screen.
const std::string kToTheGate = "wait 10.5\n"
                               // page chooser, open and closed
                               "tap 400 310\nwait 1.5\ntap 970 714\nwait 1.2\n"
                               // game chooser
                               "tap 628 310\nwait 1.5\ntap 970 714\nwait 1.2\n"
                               // exit dialog
                               "key back\nwait 1.6\ntap 970 714\nwait 1.2\n"
                               // parents button
                               "tap 915 715\nwait 3\n";

const double kChoiceX[] = {232, 372, 512, 652, 792};

std::vector<int> challengeShown(const Json::Array& nodes) {
    const std::string prefix = "gfx/PersetujuanTeks";
    std::vector<int> out;
    for (const Json& node : nodes) {
        const std::string tex = node["tex"].asString();
        if (tex.rfind(prefix, 0) == 0) {
            out.push_back(std::stoi(tex.substr(prefix.size())));
        }
    }
    return out;
}

TEST(Tour, FromTheSplashThroughEveryMenuPathToTheExit) {
    const auto challenge = challengeShown(runFrom(&SceneSplash::scene, kToTheGate + "dump").dump());
    ASSERT_EQ(challenge.size(), 3u);

    std::string script = kToTheGate;
    for (int n : challenge) {
        script += "tap " + std::to_string(kChoiceX[n - 1]) + " 260\nwait 0.5\n";
    }
    script += "tap 512 250\nwait 2\n"; // open: the parents' page
    for (const char* link : {"100 710", "230 710", "360 710", "490 710", "262 210"}) {
        script += std::string("tap ") + link + "\nwait 1\n";
    }
    script += "tap 960 710\nwait 2\n";                     // close: the menu
    script += "key back\nwait 1.6\ntap 125 715\nwait 3\n"; // exit dialog, exit button

    const ScreenRun run = runFrom(&SceneSplash::scene, script);
    ASSERT_EQ(run.status, 0);
    const std::vector<std::string> screens = {"SceneMenu", "ScenePersetujuan", "SceneSetting",
                                              "SceneMenu", "SceneBye"};
    EXPECT_EQ(run.replacedTo(), screens);
    std::vector<std::string> host;
    for (const Json& e : run.trace.all("host")) {
        host.push_back(e["op"].asString());
    }
    const std::vector<std::string> expected = {"showRate", "showMore", "showMail",
                                               "openURL",  "openURL",  "exit"};
    EXPECT_EQ(host, expected);
    EXPECT_EQ(run.trace.all("analytics", "op", "logEvent").size(), 5u);
}

} // namespace
