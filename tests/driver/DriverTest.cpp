/*
 * Runs short command scripts against small applications under the headless driver and checks the
 * exit status, the JSON trace and what the application recorded itself. A test builds an
 * application, hands it to run() with a script and sometimes changed options, then picks events
 * out of the result by kind with of() and last(). Script time counts in frames at 60 a second, so
 * an expected frame number is the sum of the waits and drags before it. ProbeApplication records
 * touches and page callbacks, and FailingApplication refuses to launch. Many checks compare an
 * event's whole text, which makes field order part of the expectation.
 */
#include "DriverFixture.h"

#include "DemoApplication.h"
#include "engine/core/Engine.h"
#include "engine/services/FileKeyValueStore.h"
#include "engine/services/Platform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>

namespace {

using eng::headless::Json;
using Result = DriverFixture::Result;

// Joins GoogleTest's per-test setup with the driver helpers, so run(), options(), dir and findNode
// can be used unqualified in the tests. GoogleTest builds a new fixture object for each test, so
// nothing stored in it carries over to the next.
class DriverTest : public ::testing::Test, public DriverFixture {};

// A screen with a web view, a touch recorder and the host's file-copied notice.
class ProbeApplication : public eng::Application {
public:
    // One entry per touch callback, as the phase and the coordinates rounded to whole numbers, for
    // example "moved 133,120".
    std::vector<std::string> touches;
    // Page callbacks in the order they arrived, with the address after the word. A refused
    // navigation is listed too, because it is recorded before the decision.
    std::vector<std::string> pages;
    // The answer given for an address that does not contain "close".
    bool allowNavigation = true;

    bool applicationDidFinishLaunching() override {
        auto scene = eng::Scene::create();
        // The last argument is the tag, 1, by which the web view's callback finds this layer again
        // through getChildByTag(1).
        auto* layer = scene->addChild(eng::Layer::create(), 0, 1);
        layer->screenName = "SceneProbe";
        eng::TouchListener touch;
        // Captures this, so the application has to outlive the listener. The lambda is copied into
        // the three callbacks below, because the local one is gone once launching returns.
        auto note = [this](const char* phase, const eng::Touch& t) {
            touches.push_back(std::string(phase) + " " + std::to_string(std::lround(t.location.x)) +
                              "," + std::to_string(std::lround(t.location.y)));
        };
        // The comma expression records the touch first and then yields true as the callback's
        // result.
        touch.began = [note](const eng::Touch& t) { return note("began", t), true; };
        touch.moved = [note](const eng::Touch& t) { note("moved", t); };
        touch.ended = [note](const eng::Touch& t) { note("ended", t); };
        layer->addTouchListener(std::move(touch));

        auto* web = layer->addChild(eng::WebView::create());
        // The trace writes its "decide" event with this callback's answer, so whatever the
        // callback itself causes, such as a removal or a scene change, comes before that event.
        web->onShouldStartLoading = [this](eng::WebView*, const std::string& url) {
            pages.push_back("should " + url);
            if (url.find("close") != std::string::npos) {
                // Leaving: the web view goes at once, the screen is replaced.
                eng::Director::instance().runningScene()->getChildByTag(1)->removeAllChildren();
                // This lambda is stored in the web view that the line above removes, so from there
                // on it reads nothing it captured: emptyScene() is static and the answer is a
                // constant. Keep it that way when adding steps here.
                eng::Director::instance().replaceScene(emptyScene(), eng::TransitionKind::Fade,
                                                       0.25f);
                return false;
            }
            return allowNavigation;
        };
        web->onDidFinishLoading = [this](eng::WebView*, const std::string& url) {
            pages.push_back("finished " + url);
        };
        // The message box gives a failed load a visible mark in the trace, where the test looks
        // for a "messagebox" event.
        web->onDidFailLoading = [this](eng::WebView*, const std::string& url) {
            pages.push_back("failed " + url);
            eng::platform().messageBox->show("Connection Failed", "Could not connect");
        };
        // Loading starts before the scene runs, which is why the trace shows the web view's
        // "create" and "load" ahead of the first "replace".
        web->loadURL("https://example.invalid/brand");
        // Ownership of the scene moves to the director here. The raw layer and web pointers above
        // refer to nodes inside that scene and were only needed for setting it up.
        eng::Director::instance().runWithScene(std::move(scene));
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    // The layer's screenName is what a "replace" event reports as its "to" field, so the name
    // identifies this scene in the expected trace.
    static std::unique_ptr<eng::Scene> emptyScene() {
        auto scene = eng::Scene::create();
        scene->addChild(eng::Layer::create(), 0, 1)->screenName = "SceneAfter";
        return scene;
    }
};

// Uses EXPECT rather than ASSERT, so a wrong frame does not hide a wrong event name. The event's
// full text is added to either failure message.
void expectEvent(const Json& e, std::int64_t f, const std::string& ev) {
    EXPECT_EQ(e["f"].asInt(), f) << e.dump();
    EXPECT_EQ(e["ev"].asString(), ev) << e.dump();
}

TEST_F(DriverTest, DemoRunTracesTheContractsEvents) {
    eng::headless::DemoApplication app;
    // The tap lands on the demo's button, whose box runs from x 840 to 960 and y 70 to 130. It
    // comes at frame 0.5 * 60 = 30, and the dump at 30 + 60 = 90.
    const Result r = run("wait 0.5\ntap 900 100\nwait 1\ndump\n", app);
    ASSERT_EQ(r.status, 0);

    // Every line starts with f, t (f / 60 to 3 decimals) and ev.
    for (const Json& e : r.events) {
        // Must stop the test on failure, since the next lines index the first three fields.
        ASSERT_GE(e.fields().size(), 3u);
        EXPECT_EQ(e.fields()[0].first, "f");
        EXPECT_EQ(e.fields()[1].first, "t");
        EXPECT_EQ(e.fields()[2].first, "ev");
        // At frame 100, for example, 100 / 60 * 1000 is 1666.67, which rounds to 1667 and gives a
        // t of 1.667.
        EXPECT_DOUBLE_EQ(e["t"].asNumber(),
                         std::round(static_cast<double>(e["f"].asInt()) / 60 * 1000) / 1000);
    }

    // Starting the first scene counts as a replace with transition "none" and duration 0. The
    // second one is caused by the tap, in the same frame.
    const auto replaces = r.of("replace");
    ASSERT_EQ(replaces.size(), 2u);
    expectEvent(replaces[0], 0, "replace");
    EXPECT_EQ(replaces[0]["to"].asString(), "SceneDemo");
    EXPECT_EQ(replaces[0]["transition"].asString(), "none");
    EXPECT_EQ(replaces[0]["duration"].asNumber(), 0);
    expectEvent(replaces[1], 30, "replace");
    EXPECT_EQ(replaces[1]["to"].asString(), "SceneDemoEnd");
    EXPECT_EQ(replaces[1]["transition"].asString(), "fade");
    EXPECT_EQ(replaces[1]["duration"].asNumber(), 0.5);

    const auto running = r.of("running");
    ASSERT_EQ(running.size(), 2u);
    expectEvent(running[0], 0, "running");
    EXPECT_EQ(running[0]["scene"].asString(), "SceneDemo");
    expectEvent(running[1], 60, "running"); // the end of the 0.5 s fade
    EXPECT_EQ(running[1]["scene"].asString(), "SceneDemoEnd");

    const auto effects = r.of("effect");
    ASSERT_EQ(effects.size(), 1u);
    expectEvent(effects[0], 30, "effect");
    // Comparing the text pins the field order and number format as well as the values; the first
    // effect of a run has id 1.
    EXPECT_EQ(effects[0].dump(), R"({"f":30,"t":0.5,"ev":"effect","op":"play",)"
                                 R"("name":"demo/touch.ogg","loop":false,"id":1})");

    const auto music = r.of("music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0]["name"].asString(), "demo/theme.ogg");
    EXPECT_TRUE(music[0]["loop"].asBool());

    const auto analytics = r.of("analytics");
    ASSERT_FALSE(analytics.empty());
    EXPECT_EQ(analytics[0].dump(),
              R"({"f":0,"t":0,"ev":"analytics","op":"logScreen","args":["SceneDemo"]})");

    const Json* dump = r.last("dump");
    ASSERT_NE(dump, nullptr);
    expectEvent(*dump, 90, "dump");
    const Json& nodes = (*dump)["nodes"];
    ASSERT_GE(nodes.size(), 3u);
    // The dump starts at the root: node 0 is the scene, without a parent, and the screen's layer
    // must name it as its parent.
    EXPECT_EQ(nodes[0]["type"].asString(), "Scene");
    EXPECT_TRUE(nodes[0]["parent"].isNull());
    const Json* layer = findNode(*dump, "screen", "SceneDemoEnd");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ((*layer)["parent"].asInt(), nodes[0]["id"].asInt());
    EXPECT_NE(findNode(*dump, "type", "Particles"), nullptr);
    EXPECT_TRUE(r.of("error").empty()) << r.text;
}

TEST_F(DriverTest, DumpHasEveryFieldOfEveryNode) {
    eng::headless::DemoApplication app;
    // There is no wait in the script, so both dumps and the tap between them fall in frame 0.
    // Differences between the dumps come from the tap alone, not from running actions.
    const Result r = run("dump\ntap 100 100\ndump\n", app);
    ASSERT_EQ(r.status, 0);
    const auto dumps = r.of("dump");
    ASSERT_EQ(dumps.size(), 2u);

    const char* common[] = {"id",      "parent", "type", "pos",    "anchor",  "scale",
                            "rot",     "flipX",  "z",    "tag",    "opacity", "color",
                            "visible", "drawn",  "box",  "actions"};
    // Filled while walking the nodes in dump order. A repeated id makes insert() report false, and
    // a parent id not yet in the set means that a child was listed too early.
    std::set<std::int64_t> ids;
    for (const Json& node : dumps[0]["nodes"].items()) {
        for (const char* field : common) {
            EXPECT_TRUE(node.has(field)) << field << " in " << node.dump();
        }
        EXPECT_TRUE(ids.insert(node["id"].asInt()).second);
        if (!node["parent"].isNull()) {
            EXPECT_TRUE(ids.count(node["parent"].asInt())) << "a parent comes before its children";
        }
        const std::string type = node["type"].asString();
        // Comparing two booleans checks both directions: the field has to be there for this type
        // and has to be absent for the others.
        EXPECT_EQ(node.has("tex"), type == "Sprite");
        EXPECT_EQ(node.has("rect"), type == "Sprite");
        EXPECT_EQ(node.has("text"), type == "Label");
        EXPECT_EQ(node.has("state"), type == "MenuItemToggle");
        EXPECT_EQ(node["box"].size(), 4u);
        EXPECT_EQ(node["color"].size(), 3u);
    }

    const Json& first = dumps[0];
    const Json* ball = findNode(first, "tex", "demo/Ball.png");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ((*ball)["rect"].dump(), "[0,0,64,64]");
    EXPECT_EQ((*ball)["pos"].dump(), "[312,384]");
    // The box is centred on the position: 312 - 32 = 280 and 384 - 32 = 352 for a picture 64 units
    // wide and high.
    EXPECT_EQ((*ball)["box"].dump(), "[280,352,64,64]");
    EXPECT_EQ((*ball)["actions"].asInt(), 1);
    const Json* title = findNode(first, "text", "Demo");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ((*title)["type"].asString(), "Label");

    // The button's picture sits inside the item: its box is in design points after the
    // item's and the menu's transforms.
    const Json* button = findNode(first, "tex", "demo/Button.png");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ((*button)["pos"].dump(), "[0,0]");
    // The centre of this box is 840 + 60 = 900 by 70 + 30 = 100, the point the other scripts tap
    // to press the button.
    EXPECT_EQ((*button)["box"].dump(), "[840,70,120,60]");

    // The toggle shows its first picture; a tap switches it and the program's write of
    // the setting is traced.
    const Json* toggle = findNode(first, "type", "MenuItemToggle");
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ((*toggle)["state"].asInt(), 0);
    const Json* off = findNode(first, "tex", "demo/SoundOff.png");
    ASSERT_NE(off, nullptr);
    EXPECT_TRUE((*off)["visible"].asBool());
    EXPECT_FALSE((*off)["drawn"].asBool()); // its item is hidden
    // After the tap the second state is showing, so the picture that was visible but not drawn in
    // the first dump is now drawn.
    EXPECT_EQ((*findNode(dumps[1], "type", "MenuItemToggle"))["state"].asInt(), 1);
    EXPECT_TRUE((*findNode(dumps[1], "tex", "demo/SoundOff.png"))["drawn"].asBool());
    const auto stores = r.of("store");
    ASSERT_EQ(stores.size(), 1u);
    EXPECT_EQ(stores[0].dump(),
              R"({"f":0,"t":0,"ev":"store","op":"set","key":"MUSIC","value":false})");
}

// Runs one script twice with the same seed and compares the complete traces, so a single event
// that differs in time, order or value fails the test. The script mixes taps, a drag, waits and a
// trip to the background to cover many sources of events.
TEST_F(DriverTest, SameScriptAndSeedGiveTheSameTrace) {
    const std::string script = "wait 0.3\ntap 100 100\ntap 900 100\nwait 0.25\ndump\nwait 0.5\n"
                               "drag 100 100 800 600 0.5\nwait 1\ndump\nbackground\nwait 1\n"
                               "foreground\nwait 0.7\ndump\n";
    std::string first;
    for (int i = 0; i < 2; ++i) {
        // A new application for each pass keeps state from the first run out of the second.
        eng::headless::DemoApplication app;
        auto opts = options();
        opts.seed = 77;
        const Result r = run(script, app, opts);
        ASSERT_EQ(r.status, 0);
        if (i == 0) {
            first = r.text;
        } else {
            EXPECT_EQ(r.text, first);
        }
    }
    // Makes sure the script got as far as a page turn. Without this, two equally short traces
    // would pass as equal.
    EXPECT_NE(first.find("\"page-turn-backward\""), std::string::npos) << first;
}

TEST_F(DriverTest, NothingMovesWhileTheRenderLoopIsStopped) {
    eng::headless::DemoApplication app;
    // The three dumps fall at frames 15, 15 + 120 = 135 and 135 + 15 = 150. The middle two seconds
    // are spent in the background.
    const Result r =
        run("wait 0.25\ndump\nbackground\nwait 2\ndump\nforeground\nwait 0.25\ndump\n", app);
    ASSERT_EQ(r.status, 0);
    const auto dumps = r.of("dump");
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0]["f"].asInt(), 15);
    EXPECT_EQ(dumps[1]["f"].asInt(), 135); // the clock went on
    EXPECT_EQ(dumps[2]["f"].asInt(), 150);
    auto ballPos = [](const Json& d) {
        return (*findNode(d, "tex", "demo/Ball.png"))["pos"].dump();
    };
    // Frames are still counted in the background but actions do not advance, so the ball stays
    // where it was. The comparison after it shows that it moves again in the foreground.
    EXPECT_EQ(ballPos(dumps[0]), ballPos(dumps[1]));
    EXPECT_NE(ballPos(dumps[1]), ballPos(dumps[2]));

    const auto renders = r.of("render");
    ASSERT_EQ(renders.size(), 2u);
    EXPECT_EQ(renders[0].dump(), R"({"f":15,"t":0.25,"ev":"render","op":"stop"})");
    EXPECT_EQ(renders[1].dump(), R"({"f":135,"t":2.25,"ev":"render","op":"start"})");
}

TEST_F(DriverTest, TheRunStopsWhenTheProgramEndsOrAtQuit) {
    {
        eng::headless::DemoApplication app;
        // The back key makes the demo end itself, while the second block ends the run from the
        // script. Both count as success with status 0, and the missing dump shows that the
        // remaining commands were not carried out.
        const Result r = run("wait 0.1\nkey back\nwait 1\ndump\n", app);
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(r.of("dump").empty());
    }
    {
        eng::headless::DemoApplication app;
        const Result r = run("wait 0.1\nquit\ndump\n", app);
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(r.of("dump").empty());
    }
}

TEST_F(DriverTest, StoreValuesFromTheCommandLineAndTheScript) {
    const auto storeFile = dir / "kept" / "store.txt";
    {
        eng::headless::DemoApplication app;
        auto opts = options();
        opts.storePath = storeFile.string();
        // Values come in from three sides here: these options, the script's "store" command and
        // the program's own write on the tap. All three must reach the file, but the first two
        // leave no "store" event.
        opts.sets = {{"LANGUAGE", 1}, {"EFFECT", false}, {"NAME", std::string("Hawa")}};
        const Result r = run("store LEVEL 3\ntap 100 100\n", app, opts);
        ASSERT_EQ(r.status, 0);
        // Only the program's own write is traced.
        ASSERT_EQ(r.of("store").size(), 1u);
        EXPECT_EQ(r.of("store")[0]["key"].asString(), "MUSIC");
    }
    // Opens the file anew after the run, so the checks below see what was written to disk and not
    // what the run held in memory.
    eng::FileKeyValueStore kept(storeFile);
    EXPECT_EQ(kept.getInt("LANGUAGE", 0), 1);
    // Compares the stored value itself, so a boolean written back as a number would not pass.
    EXPECT_TRUE(kept.values().at("EFFECT") == eng::StoreValue(false));
    EXPECT_EQ(kept.getString("NAME", ""), "Hawa");
    EXPECT_EQ(kept.getInt("LEVEL", 0), 3);
    // The fallback is the opposite of the expected value, so a missing key fails the check. The
    // fallbacks above differ from their expected values in the same way.
    EXPECT_FALSE(kept.getBool("MUSIC", true));

    // Without --store every run starts from an empty store.
    {
        eng::headless::DemoApplication app;
        auto opts = options();
        opts.sets = {{"LANGUAGE", 1}};
        ASSERT_EQ(run("wait 0.1\n", app, opts).status, 0);
        // The platform's store can still be read after run() returns. This block proves that the
        // value was set, so the 0 in the next one shows that it was not carried over.
        EXPECT_EQ(eng::platform().store->getInt("LANGUAGE", 0), 1);
    }
    {
        eng::headless::DemoApplication app;
        ASSERT_EQ(run("wait 0.1\n", app).status, 0);
        EXPECT_EQ(eng::platform().store->getInt("LANGUAGE", 0), 0);
    }
}

TEST_F(DriverTest, TheWebViewGetsThePagesSide) {
    ProbeApplication app;
    const Result r = run("web-navigate https://example.invalid/brand?redirect\n"
                         "web-finish https://example.invalid/brand\n"
                         "web-fail https://example.invalid/other\n"
                         "web-navigate app://close\nwait 0.5\n"
                         "web-finish https://example.invalid/late\n",
                         app);
    ASSERT_EQ(r.status, 0);
    // The late finish is missing from this list because the "close" navigation had already removed
    // the web view.
    EXPECT_EQ(app.pages, (std::vector<std::string>{"should https://example.invalid/brand?redirect",
                                                   "finished https://example.invalid/brand",
                                                   "failed https://example.invalid/other",
                                                   "should app://close"}));
    // Keeps just four kinds of event, so that other events in the trace do not affect the
    // comparison.
    std::vector<std::string> web;
    for (const Json& e : r.events) {
        const std::string ev = e["ev"].asString();
        if (ev == "webview" || ev == "messagebox" || ev == "error" || ev == "replace") {
            web.push_back(e.dump());
        }
    }
    const std::vector<std::string> expected = {
        R"({"f":0,"t":0,"ev":"webview","op":"create"})",
        R"({"f":0,"t":0,"ev":"webview","op":"load","url":"https://example.invalid/brand"})",
        R"({"f":0,"t":0,"ev":"replace","to":"SceneProbe","transition":"none","duration":0})",
        R"({"f":0,"t":0,"ev":"webview","op":"decide","url":"https://example.invalid/brand?redirect","allow":true})",
        R"({"f":0,"t":0,"ev":"messagebox","title":"Connection Failed","text":"Could not connect"})",
        R"({"f":0,"t":0,"ev":"webview","op":"remove","url":"https://example.invalid/brand"})",
        R"({"f":0,"t":0,"ev":"replace","to":"SceneAfter","transition":"fade","duration":0.25})",
        R"({"f":0,"t":0,"ev":"webview","op":"decide","url":"app://close","allow":false})",
        R"({"f":30,"t":0.5,"ev":"error","message":"webview: a page finished loading but no web view exists"})",
    };
    EXPECT_EQ(web, expected);
}

TEST_F(DriverTest, DragMovesOncePerFrame) {
    ProbeApplication app;
    const Result r = run(
        "drag 100 100 200 160 0.05\ntap 5 6\ndown 1 2\nmove 3 4\nup 5 6\ndrag 0 0 10 20 0\ndump\n",
        app);
    ASSERT_EQ(r.status, 0);
    // The first drag lasts 0.05 * 60 = 3 frames. Its x values are 133.33, 166.67 and 200, recorded
    // as 133, 167 and 200, and the last move reaches the end point before the touch ends there. A
    // drag of zero seconds still makes one move, straight to its end.
    EXPECT_EQ(app.touches, (std::vector<std::string>{
                               "began 100,100", "moved 133,120", "moved 167,140", "moved 200,160",
                               "ended 200,160", "began 5,6", "ended 5,6", "began 1,2", "moved 3,4",
                               "ended 5,6", "began 0,0", "moved 10,20", "ended 10,20"}));
    // Only the first drag takes up frames; the tap, the single touch commands and the zero-second
    // drag all happen within frame 3.
    EXPECT_EQ(r.last("dump")->operator[]("f").asInt(), 3);
}

TEST_F(DriverTest, HostEntryPointsAndScreenshotsWithoutARenderer) {
    ProbeApplication app;
    std::vector<std::string> calls;
    // The callbacks capture by reference, so calls has to outlive the run that uses them.
    eng::headless::HostEntryPoints host;
    host.paused = [&] { calls.push_back("paused"); };
    host.resumed = [&] { calls.push_back("resumed"); };
    host.fileCopied = [&](const std::string& path) {
        calls.push_back("copied '" + path + "'");
        eng::platform().messageBox->show("Screenshot Captured", path);
    };
    // The path given to host-copied may contain spaces, since the rest of the line is taken as one
    // argument. With nothing after the command the entry point gets an empty string.
    const Result r = run("host-pause\nhost-resume\nhost-copied /sd/My Shot.png\nhost-copied\n"
                         "screenshot " +
                             (dir / "shot.png").string() + "\nwait 0.1\ndump\n",
                         app, options(), host);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"paused", "resumed", "copied '/sd/My Shot.png'",
                                               "copied ''"}));
    const auto boxes = r.of("messagebox");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0]["text"].asString(), "/sd/My Shot.png");
    EXPECT_EQ(boxes[1]["text"].asString(), "");
    ASSERT_EQ(r.of("error").size(), 1u); // the null renderer cannot take screenshots
    EXPECT_NE(r.of("error")[0]["message"].asString().find("screenshot"), std::string::npos);
    EXPECT_EQ(r.of("dump").size(), 1u); // and the run went on

    // Without entry points the commands log an error and the run goes on.
    ProbeApplication bare;
    const Result plain = run("host-pause\nhost-resume\nhost-copied x\ndump\n", bare);
    EXPECT_EQ(plain.status, 0);
    // One error for each of the three host commands.
    EXPECT_EQ(plain.of("error").size(), 3u);
    EXPECT_EQ(plain.of("dump").size(), 1u);
}

TEST_F(DriverTest, MissingAssetsAreReportedOnceEach) {
    eng::headless::DemoApplication app;
    auto opts = options();
    // A folder that does not exist, so each asset lookup in the run has to fail.
    opts.assetDir = (dir / "nothing-here").string();
    const Result r =
        run("tap 900 100\nwait 1\ntap 500 500\nwait 1\ntap 500 500\nwait 1\n", app, opts);
    ASSERT_EQ(r.status, 0);
    // Counts reports by kind and path, as in "texture demo/Ball.png". A second report of the same
    // asset would raise its count to 2.
    std::map<std::string, int> seen;
    for (const Json& e : r.of("asset")) {
        EXPECT_FALSE(e["found"].asBool());
        ++seen[e["kind"].asString() + " " + e["path"].asString()];
    }
    for (const auto& [what, count] : seen) {
        EXPECT_EQ(count, 1) << what;
    }
    // The loop above would pass on an empty map, so one known sound, texture and font are required
    // by name.
    EXPECT_EQ(seen.count("sound demo/theme.ogg"), 1u);
    EXPECT_EQ(seen.count("texture demo/Ball.png"), 1u);
    EXPECT_EQ(seen.count("font fonts/Arial.ttf"), 1u);
}

} // namespace

namespace {

// Fails to launch in one of two ways, by returning false or by throwing, so that the driver's
// handling of both can be compared.
class FailingApplication : public eng::Application {
public:
    bool throws = false;
    bool applicationDidFinishLaunching() override {
        if (throws) {
            throw std::runtime_error("no first scene");
        }
        return false;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Either kind of failure must give status 1 and exactly one error, and the script must not start,
// which the absent dump shows.
TEST_F(DriverTest, AFailedLaunchExitsOneWithAnError) {
    for (const bool throws : {false, true}) {
        FailingApplication app;
        app.throws = throws;
        const Result r = run("wait 1\ndump\n", app);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.of("error").size(), 1u) << r.text;
        EXPECT_TRUE(r.of("dump").empty());
    }
}

TEST_F(DriverTest, ACorruptStoreIsReportedAndTheRunGoesOn) {
    const auto storeFile = dir / "store.txt";
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the run opens the file.
    std::ofstream(storeFile) << "\x01\x02 not a store";
    eng::headless::DemoApplication app;
    auto opts = options();
    opts.storePath = storeFile.string();
    opts.sets = {{"LANGUAGE", 1}};
    const Result r = run("wait 0.1\ndump\n", app, opts);
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.of("error").size(), 1u) << r.text;
    EXPECT_EQ(r.of("error")[0]["f"].asInt(), 0);
    EXPECT_EQ(r.of("dump").size(), 1u);
    // The value set for this run was saved to a readable store under the original name, while the
    // unreadable file was kept beside it under a new one.
    EXPECT_EQ(eng::FileKeyValueStore(storeFile).getInt("LANGUAGE", 0), 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "store.txt.corrupt-1"));
}

} // namespace
