/*
 * Plays scripted taps and back keys on the settings screen and checks which host calls, sounds and
 * screen changes follow, and when. Most scripts first wait 1.5 s, because input is ignored during
 * the first second and the buttons must have come to rest where the taps aim. Link buttons act on
 * the host and stay on the screen, while the close button and the back key both lead to the menu.
 * A last test measures a dump to find the badges on the link buttons.
 */
#include "ScreenScenario.h"

#include "scenes/SceneSetting.h"

#include <gtest/gtest.h>

using namespace scene_tests;

namespace {

// At rest (after 1.3 s): rate (100, 710), more (230, 710), mail (360, 710), Facebook
// (490, 710), sticker (262, 210), close (960, 710).

ScreenRun runSetting(const std::string& script) {
    return runFrom(&SceneSetting::scene, script);
}

struct LinkCase {
    const char* name;
    const char* tap;
    // Expected second argument of the logged event; the first is "Button" in every case.
    const char* action;
    const char* hostOp;
    // True for the links that go through openURL, whose first argument is then checked for an
    // https address.
    bool withAddress;
};

void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingLinks : public testing::TestWithParam<LinkCase> {};

// The tap comes at 1.5 s and the host call is expected near 2.0 s, so the call follows about half
// a second after the tap. The closing wait of 1 s leaves room for it.
TEST_P(SettingLinks, EachReportsItselfAndCallsTheHostAfterItsPress) {
    const LinkCase& c = GetParam();
    const ScreenRun run = runSetting(std::string("wait 1.5\n") + c.tap + "\nwait 1");
    ASSERT_EQ(run.status, 0);
    std::vector<Json> events;
    for (const Json& e : run.trace.all("analytics", "op", "logEvent")) {
        events.push_back(e);
    }
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["args"][0].asString(), "Button");
    EXPECT_EQ(events[0]["args"][1].asString(), c.action);
    const auto host = run.trace.all("host", "op", c.hostOp);
    ASSERT_EQ(host.size(), 1u);
    EXPECT_NEAR(host[0]["t"].asNumber(), 2.0, 0.05);
    if (c.withAddress) {
        // rfind with position 0 looks only at the start of the string, so this tests the scheme
        // and leaves the rest of the address open.
        EXPECT_EQ(host[0]["args"][0].asString().rfind("https://", 0), 0u)
            << host[0]["args"][0].asString();
    }
    EXPECT_EQ(run.effectTimes("sfx/touch").size(), 1u);
    EXPECT_TRUE(run.replacedTo().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingLinks,
    testing::Values(LinkCase{"rate", "tap 100 710", "Rate", "showRate", false},
                    LinkCase{"more apps", "tap 230 710", "More", "showMore", false},
                    LinkCase{"mail", "tap 360 710", "Mail", "showMail", false},
                    LinkCase{"Facebook", "tap 490 710", "Facebook", "openURL", true},
                    LinkCase{"sticker", "tap 262 210", "Sticker", "openURL", true}));

struct InputCase {
    const char* name;
    const char* script;
    // Number of showRate calls expected; the link used in these scripts is always the rate button.
    std::size_t rates;
    std::size_t touchSounds;
    std::vector<std::string> replaces;
};

void PrintTo(const InputCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingInput : public testing::TestWithParam<InputCase> {};

// The added 1.5 s outlasts the half-second delay of a link, so a count of 0 means that the tap was
// ignored and not that its call was still to come.
TEST_P(SettingInput, FrozenForTheFirstSecondAndWhileClosing) {
    const InputCase& c = GetParam();
    const ScreenRun run = runSetting(std::string(c.script) + "\nwait 1.5");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.trace.all("host", "op", "showRate").size(), c.rates);
    EXPECT_EQ(run.effectTimes("sfx/touch").size(), c.touchSounds);
    EXPECT_EQ(run.replacedTo(), c.replaces);
}

// The tap at 0.95 s falls just inside the frozen first second. Links aren't locked after a press:
// two taps 0.1 s apart give two calls and two sounds. Closing is locked, so a second back key or a
// link tapped 0.1 s after the first leaves one sound, one replace and no host call.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingInput,
    testing::Values(InputCase{"a link in the first second", "wait 0.95\ntap 100 710", 0, 0, {}},
                    InputCase{"the back key in the first second", "wait 0.5\nkey back", 0, 0, {}},
                    InputCase{"a link tapped twice opens twice",
                              "wait 1.5\ntap 100 710\nwait 0.1\ntap 100 710",
                              2,
                              2,
                              {}},
                    InputCase{"the close button", "wait 1.5\ntap 960 710", 0, 1, {"SceneMenu"}},
                    InputCase{"the back key twice leaves once",
                              "wait 1.5\nkey back\nwait 0.1\nkey back",
                              0,
                              1,
                              {"SceneMenu"}},
                    InputCase{"a link while closing does nothing",
                              "wait 1.5\nkey back\nwait 0.1\ntap 100 710",
                              0,
                              1,
                              {"SceneMenu"}}));

TEST(SettingClose, FadesToTheMenuWhileTheButtonStillPresses) {
    const ScreenRun run = runSetting("wait 1.5\ntap 960 710\nwait 0.45\ndump\nwait 1");
    const auto replaces = run.trace.all("replace");
    ASSERT_EQ(replaces.size(), 1u);
    EXPECT_EQ(replaces[0]["transition"].asString(), "fade");
    EXPECT_DOUBLE_EQ(replaces[0]["duration"].asNumber(), 0.5);
    // The tap is at 1.5 s and the replace about 0.4 s later, sooner than the half second a link
    // takes to reach the host.
    EXPECT_NEAR(replaces[0]["t"].asNumber(), 1.9, 0.05);
}

// The badge sits 5 points beyond the button's top-left corner (top-right on the sticker
// button).
TEST(SettingBadges, SitOnTheButtonsCorners) {
    const ScreenRun run = runSetting("wait 1.5\ndump");
    const Json::Array& nodes = run.dump();
    std::vector<Json> badges;
    // Nodes that carry the badge image but aren't drawn are left out, so the count of five covers
    // visible badges only.
    for (const Json& node : nodesShowing(nodes, "native_data/MoreApps/AdColor.png")) {
        if (node["drawn"].asBool()) {
            badges.push_back(node);
        }
    }
    ASSERT_EQ(badges.size(), 5u);
    // The resting positions of the five link buttons, the same points the link cases tap. The flag
    // marks the sticker button, whose badge sits on the right.
    const struct {
        double x, y;
        bool right;
    } buttons[] = {{100, 710, false},
                   {230, 710, false},
                   {360, 710, false},
                   {490, 710, false},
                   {262, 210, true}};
    for (const auto& b : buttons) {
        // Points into the dump held by the run; the loop below must iterate by reference, or the
        // pointer would refer to a copy that is gone after each round.
        const Json* item = nullptr;
        for (const Json& node : nodes) {
            // Exact comparison of positions works because the dump is taken at 1.5 s, when the
            // buttons are at rest. A dump during the entrance would find no match.
            if (node["type"].asString() == "MenuItem" && posX(node) == b.x && posY(node) == b.y) {
                item = &node;
            }
        }
        ASSERT_NE(item, nullptr) << b.x;
        const double left = (*item)["box"][0].asNumber();
        // A box holds left, bottom, width and height with y pointing up, so the top edge is bottom
        // plus height. For example, a box of 60, 670, 80, 80 has its left at 60 and its top at
        // 750, and its badge must then have its left at 55 and its top at 755.
        const double top = (*item)["box"][1].asNumber() + (*item)["box"][3].asNumber();
        const double right = left + (*item)["box"][2].asNumber();
        bool found = false;
        for (const Json& badge : badges) {
            const double bl = badge["box"][0].asNumber();
            const double bt = badge["box"][1].asNumber() + badge["box"][3].asNumber();
            const double br = bl + badge["box"][2].asNumber();
            const bool corner =
                b.right ? std::abs(br - (right + 5)) < 0.5 : std::abs(bl - (left - 5)) < 0.5;
            // The 0.5 tolerance absorbs rounding in the boxes. Both edges must match on the same
            // badge, and one matching badge among the five is enough for this button.
            found = found || (corner && std::abs(bt - (top + 5)) < 0.5);
        }
        EXPECT_TRUE(found) << "no badge on the corner of the button at " << b.x << ", " << b.y;
    }
}

} // namespace
