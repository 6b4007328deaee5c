// The more-apps page in the desktop window with the real embedded web view (WebKitGTK),
// on a virtual display (Xvfb), loading the catalogue from a local server. The mouse and
// the keys are played on the display as a person would (XTest), and screenshots are
// taken from the display itself.
#include "FakePlatform.h"
#include "WebViewTestSupport.h"

#include "engine/backends/sdl/EmbeddedWebViews.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/core/Director.h"
#include "engine/services/Platform.h"
#include "scenes/SceneMore.h"
#include "shared/GlobalVar.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace webview_tests;
using eng::sdl::EmbeddedWebViews;
using Clock = std::chrono::steady_clock;

// Colours of the catalogue page (tests/webview/catalogue/catalogue.html).
constexpr std::uint32_t kHeader = 0x1b7f79;
constexpr std::uint32_t kFirstApp = 0xf9a825;
constexpr std::uint32_t kPageBackground = 0xfff4dc;

// Places on the page, in CSS pixels (window pixels at 1024 x 768).
struct Spot {
    int x, y;
};
constexpr Spot kHeaderSpot{600, 48};
constexpr Spot kFirstAppIcon{150, 250};
constexpr Spot kCloseLink{976, 48};
constexpr Spot kSearchField{230, 138};
constexpr Spot kBlank{600, 680};
// This spot and the three after it lie 6 to 8 pixels inside an edge of the 1024 x 768 window, so a
// view that stops short of that edge fails the colour check.
constexpr Spot kHeaderRightEdge{1018, 40};
constexpr Spot kBottomRightCorner{1018, 760};
constexpr Spot kRightEdge{1018, 300};
constexpr Spot kBottomLeftCorner{20, 762};

constexpr Spot kLastAppIcon{880, 250}; // a link to a new window (target="_blank")

// Compared whole with what the URL opener received. Both hold "/apps/", which the link test also
// uses to recognise a link that was loaded inside.
const char* const kFirstAppLink = "https://apps.kavroworks.example/apps/kisah-nabi-nuh";
const char* const kLastAppLink = "https://apps.kavroworks.example/apps/huruf-hijaiyah";

// One step of a run: `start` once when it begins, then `done` every frame until it holds.
struct Step {
    // Not explicit, so that the tests can write steps as braced lists. An empty start means
    // nothing is done at the beginning.
    Step(std::string what_, std::function<bool()> done_, std::function<void()> start_ = {},
         double timeout_ = 30)
        : what(std::move(what_)), done(std::move(done_)), start(std::move(start_)),
          timeout(timeout_) {}

    std::string what;
    std::function<bool()> done; // null: done at once
    std::function<void()> start;
    // Counted from just before start is called. It is looked at when done has just returned false,
    // so a condition that comes true late still passes.
    double timeout; // seconds
};

// The book's desktop window, opened straight at the more-apps page.
class MoreAppsApp : public eng::Application {
public:
    // Called once the first scene has been given to the director; run() uses it to hook into the
    // live window.
    std::function<void()> launched;

    bool applicationDidFinishLaunching() override {
        auto& d = eng::Director::instance();
        d.setAnimationInterval(1.0 / 60);
        d.setDesignResolution(1024, 768);
        d.runWithScene(SceneMore::scene());
        if (launched) {
            launched();
        }
        return true;
    }
    // A virtual display's focus changes are no trips away: the book keeps running.
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// A test writes the catalogue address with catalogueAt(), then gives run() a list of steps. run()
// opens the real window and works through the steps from the window's own loop, so that page,
// window and checks advance together on one thread. The steps read the live views, the fakes and
// screenshots; after run() the test bodies check the copies kept by snapshot() and the recorded
// addresses and screen changes.
class EmbeddedWebViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!EmbeddedWebViews::built()) {
            GTEST_SKIP() << "built without WebKitGTK (libwebkit2gtk-4.1-dev): no embedded view";
        }
        if (!VirtualDisplay::get().up()) {
            GTEST_SKIP() << VirtualDisplay::get().why();
        }
        ASSERT_TRUE(x.connect()) << "cannot open the virtual display";
        // The generated assets, and a host.ini of the test's own beside them.
        std::string tmpl = (std::filesystem::temp_directory_path() / "pb-webview-XXXXXX").string();
        // mkdtemp replaces the X characters in place, hence the writable string, and the folder
        // gets a name of its own.
        assets = mkdtemp(tmpl.data());
        for (const auto& entry : std::filesystem::directory_iterator(PB_ASSET_DIR)) {
            // Links keep the set-up quick, and remove_all deletes a link without following it, so
            // TearDown leaves PB_ASSET_DIR untouched.
            std::filesystem::create_symlink(entry.path(), assets / entry.path().filename());
        }
        GlobalVar::language = 0;
    }

    void TearDown() override {
        std::error_code ec;
        // GoogleTest calls TearDown even when SetUp has skipped, and then no folder was made.
        if (!assets.empty()) {
            std::filesystem::remove_all(assets, ec);
        }
        eng::Director::reset();
        fake.reset();
    }

    void catalogueAt(const std::string& address) {
        // The server's port is known only when it runs, so each test writes this after starting
        // the server and before run(), which passes the folder on as the asset root.
        std::ofstream(assets / "host.ini") << "catalogue = " << address << '\n';
    }

    // Runs the window through the steps (each must come true in its time) and closes it.
    void run(std::vector<Step> steps) {
        // Recorders of the sounds, the message box and the URL opener, kept after the run.
        fake = std::make_unique<testing_support::FakePlatform>();
        eng::platform().renderer.reset(); // the window's own

        MoreAppsApp app;
        // The callbacks below hold these locals by reference, so they must not be called after
        // run() has returned.
        std::size_t next = 0;
        bool started = false;
        Clock::time_point since = Clock::now();
        app.launched = [&] {
            auto& d = eng::Director::instance();
            d.onReplace([this](const std::string& to, eng::TransitionKind, float) {
                replacedTo.push_back(to);
            });
            views = dynamic_cast<EmbeddedWebViews*>(eng::platform().webViews.get());
            // The cast gives null both when there are no web views and when they are of another
            // kind. The loop is ended here because afterPump, which normally ends it, is never set
            // on this path.
            if (views == nullptr) {
                ADD_FAILURE() << "the window has no embedded web views";
                d.end();
                return;
            }
            for (Uint32 id = 1; id < 256 && window == nullptr; ++id) {
                window = SDL_GetWindowFromID(id); // the one window there is
            }
            host = views->hostWindow();
            // Each call goes as far through the steps as it can and returns at the first that does
            // not hold yet. Nothing here may block for long: the page and the window need the loop
            // to reach the state a step waits for.
            views->afterPump = [&] {
                for (const auto& v : views->views()) {
                    // Each address is kept once, in the order first seen, so urls.back() is the
                    // newest address, not always the current one. An address that comes and goes
                    // between two calls is not recorded.
                    if (std::find(urls.begin(), urls.end(), v.url) == urls.end()) {
                        urls.push_back(v.url);
                    }
                }
                while (next < steps.size()) {
                    Step& step = steps[next];
                    // A waiting step is entered again on each call; the flag keeps its start, such
                    // as a click, from being repeated.
                    if (!started) {
                        started = true;
                        since = Clock::now();
                        if (step.start) {
                            step.start();
                        }
                    }
                    // done is asked in the same call as start. A step without done passes at once,
                    // so two key presses in a row are both sent before the loop goes on.
                    if (step.done && !step.done()) {
                        const double waited =
                            std::chrono::duration<double>(Clock::now() - since).count();
                        if (waited > step.timeout) {
                            ADD_FAILURE() << "timed out (" << step.timeout << " s) waiting until "
                                          << step.what;
                            // Taken before end(), while the running scene and the fakes still show
                            // the state at the time-out.
                            snapshot();
                            eng::Director::instance().end();
                        }
                        return;
                    }
                    ++next;
                    started = false;
                }
                snapshot();
                eng::Director::instance().end();
            };
        };
        eng::sdl::DesktopOptions options;
        options.assetRoot = assets.string();
        options.width = 1024;
        options.height = 768;
        options.vsync = false;
        options.softwareRenderer = true;
        EXPECT_EQ(eng::sdl::runDesktop(app, eng::platform(), options), 0);
        // A time-out leaves next at the failed step. This also catches a window that closed by
        // itself before the list was finished, which no time-out would report.
        EXPECT_EQ(next, steps.size()) << "not every step was reached";
        views = nullptr;
    }

    // What the run ended with (the window's services go with it).
    void snapshot() {
        endScreen = screen();
        messages = fake->messageBox->shown;
        opened = fake->urlOpener->opened;
        touches = touchSounds();
    }

    // ---- what steps look at ----

    std::string screen() const {
        return eng::Director::screenNameOf(eng::Director::instance().runningScene());
    }
    bool pageShown() const {
        // No view, or two at once, counts as not shown, so indexing with at(0) after this holds is
        // within range.
        const auto all = views->views();
        return all.size() == 1 && all[0].shown &&
               all[0].url.find("/brand/lulo") != std::string::npos;
    }
    int touchSounds() const {
        const auto& calls = fake->audio->calls;
        return static_cast<int>(std::count(calls.begin(), calls.end(), "playEffect sfx/touch.ogg"));
    }
    // Done once the time has passed.
    static Step pause(double seconds) {
        // The two functions below are stored separately and must share one time, hence the shared
        // pointer. The time is set when the step starts: the steps are built before the window
        // opens, and a time fixed then could be over before its turn came. The limit of 5 s more
        // than the pause leaves room for slow frames.
        auto until = std::make_shared<Clock::time_point>();
        return {"a pause of " + std::to_string(seconds) + " s",
                [until] { return Clock::now() >= *until; },
                [until, seconds] {
                    *until =
                        Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
                },
                seconds + 5};
    }
    // Loaded, shown, and on the screen (a tap lands on the page only then).
    Step shown() {
        return {"the catalogue page is on the screen", [this] {
                    // The cheap check comes first, so no screenshot is taken while the view is
                    // still loading. The spots are used unscaled, so this step fits the window at
                    // 1024 x 768.
                    if (!pageShown()) {
                        return false;
                    }
                    const Image now = x.shot(host);
                    return now.is(kHeaderSpot.x, kHeaderSpot.y, kHeader) &&
                           now.is(kFirstAppIcon.x, kFirstAppIcon.y, kFirstApp);
                }};
    }
    Step leaving() {
        return {"the screen leaves for the menu", [this] {
                    // Reads the recorded changes, not the running scene, so it holds as soon as
                    // the change is asked for, perhaps in mid-transition. atMenu() waits for the
                    // arrival.
                    return std::find(replacedTo.begin(), replacedTo.end(), "SceneMenu") !=
                           replacedTo.end();
                }};
    }
    // The page's colours at these places of the window, with the picture saved.
    Step looksLike(const std::string& name, double scale) {
        return {"the screenshot shows the catalogue (" + name + ")", [this, name, scale] {
                    lastShot = x.shot(host);
                    const auto at = [scale](Spot s) {
                        // At 1200 / 1024 = 1.171875 the header spot 600, 48 becomes 703, 56 and
                        // the corner 1018, 760 becomes 1192, 890, the fractions being cut off.
                        return Spot{static_cast<int>(s.x * scale), static_cast<int>(s.y * scale)};
                    };
                    const auto is = [this, &at](Spot spot, std::uint32_t colour) {
                        const Spot p = at(spot);
                        // (a part of the window off the screen is not in the shot)
                        return p.x >= lastShot.width || p.y >= lastShot.height ||
                               lastShot.is(p.x, p.y, colour);
                    };
                    const bool ok =
                        lastShot.width > 0 && is(kHeaderSpot, kHeader) &&
                        is(kFirstAppIcon, kFirstApp) && is(kBlank, kPageBackground) &&
                        is(kHeaderRightEdge, kHeader) && is(kBottomRightCorner, kPageBackground) &&
                        is(kRightEdge, kPageBackground) && is(kBottomLeftCorner, kPageBackground);
                    if (ok) {
                        lastShot.save(std::string(PB_SHOT_DIR) + "/" + name + ".png");
                    }
                    return ok;
                }};
    }
    // A tap of the mouse on the page (window pixels).
    Step tap(Spot s) {
        return {"a tap at " + std::to_string(s.x) + ", " + std::to_string(s.y), nullptr,
                [this, s] { x.click(host, s.x, s.y); }};
    }
    Step press(const char* key) {
        // The pointer is kept until the step starts, so key must last that long, as a string
        // literal does.
        return {std::string("a press of ") + key, nullptr, [this, key] { x.key(key); }};
    }
    Step atMenu() {
        return {"the menu is the running screen", [this] {
                    return screen() == "SceneMenu" && !eng::Director::instance().isInTransition();
                }};
    }
    // No view and no window of one is left in the book's window (at once: in a second).
    Step noViewLeft() {
        return {"no view and no window of one is left in the book's window",
                [this] { return views->views().empty() && x.children(host) == 0; }, nullptr, 1.0};
    }

    DisplayClient x;
    std::filesystem::path assets;
    std::unique_ptr<testing_support::FakePlatform> fake;
    // At the end of the run.
    std::string endScreen;
    std::vector<std::pair<std::string, std::string>> messages; // title, text
    std::vector<std::string> opened;
    int touches = 0;
    // Set for the length of a run and cleared at its end. Steps may use it, test bodies after
    // run() may not.
    EmbeddedWebViews* views = nullptr;
    SDL_Window* window = nullptr;
    // The display's own identifier of the book's window; clicks, screenshots and child counts are
    // given relative to it.
    unsigned long host = 0;
    std::vector<std::string> replacedTo;
    std::vector<std::string> urls; // every address a view was at
    Image lastShot;
};

TEST_F(EmbeddedWebViewTest, ThePageLoadsAndIsShownInTheWindowAndFollowsIt) {
    CatalogueServer server;
    ASSERT_NE(server.port(), 0) << "the catalogue server did not start";
    catalogueAt(server.address());
    run({
        shown(),
        {"the view fills the window at the canvas's scale",
         [this] {
             const auto v = views->views().at(0);
             return v.x == 0 && v.y == 0 && v.width == 1024 && v.height == 768 && v.zoom == 1.0 &&
                    x.parentOf(v.window) == host;
         }},
        looksLike("page-1024x768", 1.0),
        {"the view follows the window to 1200 x 900",
         [this] {
             const auto v = views->views().at(0);
             // The divisor is a power of two, so 1.171875 is exact and == is enough. 900 / 768
             // gives the same number, so one zoom fits both directions.
             return v.width == 1200 && v.height == 900 && v.zoom == 1200.0 / 1024;
         },
         [this] { SDL_SetWindowSize(window, 1200, 900); }},
        looksLike("page-1200x900", 1200.0 / 1024),
        {"the window moved",
         [this] {
             int wx = 0, wy = 0;
             SDL_GetWindowPosition(window, &wx, &wy);
             return wx == 60 && wy == 100;
         },
         [this] { SDL_SetWindowPosition(window, 60, 100); }},
        looksLike("page-moved", 1200.0 / 1024),
    });
    EXPECT_EQ(urls.back(), server.address() + "/brand/lulo");
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(opened.empty());
}

TEST_F(EmbeddedWebViewTest, AFollowedLinkIsRefusedInsideAndHandedToTheUrlOpener) {
    CatalogueServer server;
    ASSERT_NE(server.port(), 0) << "the catalogue server did not start";
    catalogueAt(server.address());
    unsigned long page = 0;
    const auto freshPage = [&] {
        // Compares window identifiers, so a reload inside the same view does not count. A success
        // stores the new identifier, which the steps share by reference: the next use waits for
        // yet another view. The starting 0 lets the first view pass.
        const bool fresh = pageShown() && views->views().at(0).window != page;
        if (fresh) {
            page = views->views().at(0).window;
        }
        return fresh;
    };
    run({
        {"the first page is loaded", freshPage},
        shown(),
        tap(kFirstAppIcon),
        {"the link went to the URL opener", [this] { return fake->urlOpener->opened.size() == 1; }},
        {"the catalogue is shown afresh in a new view", freshPage},
        shown(),
        tap(kLastAppIcon), // asks for a new window: it goes outside as well
        {"the second link went to the URL opener",
         [this] { return fake->urlOpener->opened.size() == 2; }},
        {"the catalogue is shown afresh again", freshPage},
        pause(0.5),
    });
    // Compares order as well as content: the plain link first, then the one that asks for a new
    // window.
    EXPECT_EQ(opened, (std::vector<std::string>{kFirstAppLink, kLastAppLink}));
    for (const std::string& url : urls) {
        EXPECT_EQ(url.find("/apps/"), std::string::npos) << "loaded inside: " << url;
    }
    EXPECT_EQ(endScreen, "SceneMore");
    EXPECT_EQ(touches, 0);
}

TEST_F(EmbeddedWebViewTest, TheCloseLinkLeavesForTheMenuWithOneTouchSound) {
    CatalogueServer server;
    ASSERT_NE(server.port(), 0) << "the catalogue server did not start";
    catalogueAt(server.address());
    run({
        shown(),
        tap(kCloseLink),
        leaving(),
        noViewLeft(),
        atMenu(),
        pause(0.3),
    });
    EXPECT_EQ(touches, 1);
    // The 0.3 s pause at the menu gives a second leave time to show up before it is counted.
    EXPECT_EQ(std::count(replacedTo.begin(), replacedTo.end(), "SceneMenu"), 1);
    EXPECT_TRUE(opened.empty());
}

TEST_F(EmbeddedWebViewTest, ARefusedConnectionShowsTheMessageBoxOnce) {
    // No server is started here; the page is pointed at a port from closedPort() so that the load
    // fails. The pause after the first box gives a second one time to appear.
    catalogueAt("http://127.0.0.1:" + std::to_string(closedPort()));
    run({
        {"the message box is shown", [this] { return !fake->messageBox->shown.empty(); }},
        pause(1.5),
    });
    // An assertion that stops the test, since the lines below index the first message.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, SceneMore::kFailedTitle);
    EXPECT_EQ(messages[0].second, SceneMore::kFailedText);
    EXPECT_EQ(endScreen, "SceneMore");
    EXPECT_TRUE(opened.empty());
}

TEST_F(EmbeddedWebViewTest, EscapeOnThePageLeavesOnce) {
    CatalogueServer server;
    ASSERT_NE(server.port(), 0) << "the catalogue server did not start";
    catalogueAt(server.address());
    // The two Escape steps have no condition to wait for, so both keys are sent in one call,
    // before the window can act on the first. The counts of one below show that the second adds
    // neither a sound nor a screen change.
    run({
        shown(),
        tap(kBlank), // the page has the keyboard
        pause(0.5),
        press("Escape"),
        press("Escape"),
        leaving(),
        noViewLeft(),
        atMenu(),
        pause(0.3),
    });
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(std::count(replacedTo.begin(), replacedTo.end(), "SceneMenu"), 1);
}

TEST_F(EmbeddedWebViewTest, BackspaceLeavesOnlyOutsideATextField) {
    CatalogueServer server;
    ASSERT_NE(server.port(), 0) << "the catalogue server did not start";
    catalogueAt(server.address());
    // The same key is tried with the focus in two places. In the search field it must act on the
    // typed letter, and a second later the page must still be there. The tap on the blank part
    // takes the focus out of the field, and the next press leaves. One touch sound in all shows
    // that the first press did not count.
    run({
        shown(),
        tap(kSearchField),
        pause(0.5),
        press("a"),
        pause(0.5),
        press("BackSpace"), // rubs the letter out
        pause(1.0),
        {"still on the page", [this] { return screen() == "SceneMore" && pageShown(); }},
        tap(kBlank),
        pause(0.5),
        press("BackSpace"),
        leaving(),
        noViewLeft(),
        atMenu(),
    });
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(std::count(replacedTo.begin(), replacedTo.end(), "SceneMenu"), 1);
}

TEST_F(EmbeddedWebViewTest, LeavingDuringALoadLeavesNoViewOrWindowBehind) {
    CatalogueServer server(30); // the page takes longer than the visit
    ASSERT_NE(server.port(), 0) << "the catalogue server did not start";
    catalogueAt(server.address());
    // The first step wants a view that is listed but not yet shown, so Escape falls in the middle
    // of the load. After the menu is reached, a further second lets a late view turn up, and the
    // last step then allows just 0.1 s for the window to be without one.
    run({
        {"the page is on its way",
         [this] {
             const auto all = views->views();
             return all.size() == 1 && !all[0].shown &&
                    all[0].url.find("/brand/lulo") != std::string::npos;
         }},
        pause(1.0),
        {"the loader is on the screen", [this] { return screen() == "SceneMore"; },
         [this] { x.moveTo(host, kBlank.x, kBlank.y); }},
        press("Escape"),
        leaving(),
        noViewLeft(),
        atMenu(),
        pause(1.0),
        {"still no view", [this] { return views->views().empty() && x.children(host) == 0; },
         nullptr, 0.1},
    });
    EXPECT_EQ(touches, 1);
    // Giving up a load is not a failed load, so no message box may appear.
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(opened.empty());
}

} // namespace
