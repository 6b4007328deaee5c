// The desktop runner on SDL's dummy video driver, fed with window events.
#include "SdlTestSupport.h"

#include "engine/backends/sdl/BrowserHandoffWebView.h"
#include "engine/backends/sdl/EmbeddedWebViews.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/services/Platform.h"

#include <gtest/gtest.h>

#include <atomic>
#include <sstream>

namespace {

// An application with one layer that reports every touch, key and lifecycle call, and
// that feeds the runner a scripted series of events once it has launched.
class ProbeApp : public eng::Application {
public:
    // One line per thing that happened, in order. The tests compare the whole list, so an extra or
    // missing event fails as surely as a wrong one.
    std::vector<std::string> seen;
    // Events pushed to SDL's queue in this order at the end of the launch, when the scene and its
    // listeners are in place.
    std::vector<SDL_Event> script;

    bool applicationDidFinishLaunching() override {
        // The app is not handed the runner's window, so it looks through the ids 1 to 7; SDL gives
        // null for an id with no window. Each window found adds a line, so the expected lists also
        // require that there is exactly one.
        for (Uint32 id = 1; id < 8; ++id) {
            if (SDL_Window* w = SDL_GetWindowFromID(id)) {
                int width = 0, height = 0;
                SDL_GetWindowSize(w, &width, &height);
                note() << "window \"" << SDL_GetWindowTitle(w) << "\" " << width << "x" << height;
            }
        }
        auto scene = eng::Scene::create();
        auto* layer = scene->addChild(eng::Layer::create());
        eng::TouchListener touch;
        // The comma runs at() first and then makes true the result of the lambda.
        touch.began = [this](const eng::Touch& t) { return at("began", t), true; };
        touch.moved = [this](const eng::Touch& t) { at("moved", t); };
        touch.ended = [this](const eng::Touch& t) { at("ended", t); };
        touch.cancelled = [this](const eng::Touch& t) { at("cancelled", t); };
        layer->addTouchListener(touch);
        eng::KeyListener keys;
        keys.pressed = [this](int code) { note() << "key " << code << " down"; };
        keys.released = [this](int code) { note() << "key " << code << " up"; };
        layer->addKeyListener(keys);
        eng::Director::instance().runWithScene(std::move(scene));
        // SDL_PushEvent copies the event into the queue, so the script need not stay unchanged
        // afterwards.
        for (SDL_Event& e : script) {
            SDL_PushEvent(&e);
        }
        return true;
    }
    void applicationDidEnterBackground() override {
        seen.push_back("background");
        eng::Director::instance().stopAnimation();
    }
    void applicationWillEnterForeground() override {
        seen.push_back("foreground");
        eng::Director::instance().startAnimation();
    }

private:
    // Collects one line of text and adds it to the list when destroyed. note() returns a
    // temporary, so the line is stored at the end of the statement that writes it; a Line kept in
    // a variable would be stored later, out of order.
    struct Line {
        std::vector<std::string>& to;
        std::ostringstream text;
        ~Line() { to.push_back(text.str()); }
        template <typename T> Line& operator<<(const T& v) { return text << v, *this; }
    };
    Line note() { return Line{seen, {}}; }
    void at(const char* phase, const eng::Touch& t) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%s %.1f %.1f", phase, t.location.x, t.location.y);
        seen.emplace_back(buf);
    }
};

// SDL_Event is a union, so the position goes into the member that matches the type. A motion event
// claims that the left button is held even when no press came before, so the runner cannot pass
// the "no finger down" row by trusting that mask.
SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y, e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.x = x, e.button.y = y, e.button.button = button;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

SDL_Event window(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class DesktopRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The driver names have to be in the environment before the runner starts SDL's video and
        // audio, since SDL reads them at that moment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override {
        eng::Director::reset();
        eng::platform() = {};
    }
    int run(ProbeApp& app, int w, int h) {
        eng::sdl::DesktopOptions o;
        // The window is titled as the program says.
        o.names.title = "A Probe Book";
        o.assetRoot = dir.path().string();
        o.width = w;
        o.height = h;
        // The settings go to a file in the test's own temporary folder, so a run neither reads nor
        // changes the settings of the user.
        o.storeFile = dir.path() / "store.txt";
        return eng::sdl::runDesktop(app, eng::platform(), o);
    }
    sdltest::TempDir dir;
};

TEST_F(DesktopRunnerTest, MouseIsTheFingerOnTheStretchedCanvasAndEscapeIsBack) {
    ProbeApp app;
    app.script = {
        mouse(SDL_MOUSEBUTTONDOWN, 640, 360), // the middle of a 16:9 window
        mouse(SDL_MOUSEMOTION, 960, 180),     // three quarters across, a quarter down
        mouse(SDL_MOUSEBUTTONUP, 960, 180),
        mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT), // only the left button touches
        mouse(SDL_MOUSEMOTION, 20, 20),                       // no finger down: no move
        mouse(SDL_MOUSEBUTTONUP, 10, 10, SDL_BUTTON_RIGHT),
        key(SDL_KEYDOWN, SDLK_ESCAPE),
        key(SDL_KEYUP, SDLK_ESCAPE),
        key(SDL_KEYDOWN, SDLK_BACKSPACE),
        key(SDL_KEYUP, SDLK_BACKSPACE),
        key(SDL_KEYDOWN, SDLK_a), // other keys mean nothing to the book
        SDL_Event{SDL_QUIT},
    };
    // The run ends because the script closes with SDL_QUIT; the result is the runner's exit code.
    EXPECT_EQ(run(app, 1280, 720), 0);
    // A touch is taken at the middle of its pixel, with y turned upwards: 640.5 * 1024 / 1280 =
    // 512.4 and 768 - 360.5 * 768 / 720 = 383.5. Width and height are scaled separately, as the
    // 16:9 window stretches the 4:3 canvas. Escape and Backspace both arrive as key code 6.
    const std::vector<std::string> expected = {
        "window \"A Probe Book\" 1280x720",
        "began 512.4 383.5",
        "moved 768.4 575.5",
        "ended 768.4 575.5",
        "key 6 down",
        "key 6 up",
        "key 6 down",
        "key 6 up",
    };
    EXPECT_EQ(app.seen, expected);
}

TEST_F(DesktopRunnerTest, FocusAndMinimisingSendTheBookToTheBackgroundOnce) {
    ProbeApp app;
    app.script = {
        mouse(SDL_MOUSEBUTTONDOWN, 100, 100),
        window(SDL_WINDOWEVENT_FOCUS_LOST), // the finger is lifted elsewhere
        window(SDL_WINDOWEVENT_MINIMIZED),
        mouse(SDL_MOUSEBUTTONUP, 100, 100),
        window(SDL_WINDOWEVENT_RESTORED),
        window(SDL_WINDOWEVENT_FOCUS_GAINED),
        window(SDL_WINDOWEVENT_FOCUS_LOST),
        window(SDL_WINDOWEVENT_FOCUS_GAINED),
        SDL_Event{SDL_QUIT},
    };
    EXPECT_EQ(run(app, 1024, 768), 0);
    // Losing focus cancels the open touch before the book goes to the background. The minimising
    // that follows adds no second "background", the late button release adds no "ended", and
    // restore plus focus bring one "foreground". The second loss of focus has no touch to cancel.
    const std::vector<std::string> expected = {
        "window \"A Probe Book\" 1024x768",
        "began 100.5 667.5",
        "cancelled 100.5 667.5",
        "background",
        "foreground",
        "background",
        "foreground",
    };
    EXPECT_EQ(app.seen, expected);
}

// The exit screen ends the director; the window closes without being asked to.
class EndingApp : public ProbeApp {
public:
    bool applicationDidFinishLaunching() override {
        ProbeApp::applicationDidFinishLaunching();
        // The base class has to launch first: it makes the running scene, whose first child is the
        // layer that gets the extra listener.
        eng::Node* layer = eng::Director::instance().runningScene()->children().front().get();
        eng::KeyListener k;
        k.pressed = [](int) { eng::Director::instance().end(); };
        layer->addKeyListener(k);
        // A safety net: a runner that did not stop is closed after a while.
        guard = SDL_AddTimer(
            5000,
            [](Uint32, void* self) -> Uint32 {
                // SDL calls this on its timer thread, hence the atomic flag; pushing an event is
                // allowed from there. Returning 0 keeps the timer from firing again.
                static_cast<EndingApp*>(self)->timedOut = true;
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
                return 0;
            },
            this);
        return true;
    }
    SDL_TimerID guard = 0;
    std::atomic<bool> timedOut = false;
};

TEST_F(DesktopRunnerTest, TheDirectorEndingClosesTheWindow) {
    // The test starts the timer subsystem itself, before the run, because the app adds its timer
    // while launching. SDL counts these starts, so the matching SDL_QuitSubSystem comes after the
    // timer is removed.
    SDL_InitSubSystem(SDL_INIT_TIMER);
    EndingApp app;
    // There is no SDL_QUIT in this script: the window closes through the director's end(), or
    // after five seconds through the guard, which sets timedOut and fails the test.
    app.script = {key(SDL_KEYDOWN, SDLK_ESCAPE)};
    EXPECT_EQ(run(app, 800, 600), 0);
    // The timer holds a pointer to app, so it is removed while app still exists.
    SDL_RemoveTimer(app.guard);
    EXPECT_FALSE(app.timedOut);
    SDL_QuitSubSystem(SDL_INIT_TIMER);
}

// A window that is not on X11 (here SDL's dummy video driver; a Wayland session without
// X11 alike) cannot hold an embedded page: web pages go to the system browser.
class WebViewProbeApp : public ProbeApp {
public:
    bool applicationDidFinishLaunching() override {
        ProbeApp::applicationDidFinishLaunching();
        // The factory is looked at during the launch, while the runner's platform is in place. A
        // cast of a null pointer gives null, so with no factory at all handsOver would stay false
        // and the test would fail.
        auto* views = eng::platform().webViews.get();
        handsOver = dynamic_cast<eng::sdl::BrowserHandoffWebViewFactory*>(views) != nullptr;
        embeds = dynamic_cast<eng::sdl::EmbeddedWebViews*>(views) != nullptr;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        return true;
    }
    bool handsOver = false;
    bool embeds = false;
};

TEST_F(DesktopRunnerTest, WithoutX11WebPagesGoToTheSystemBrowser) {
    WebViewProbeApp app;
    EXPECT_EQ(run(app, 800, 600), 0);
    EXPECT_TRUE(app.handsOver);
    EXPECT_FALSE(app.embeds);
}

} // namespace
