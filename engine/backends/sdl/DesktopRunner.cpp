/*
 * Opens an SDL window, fills in the platform services the caller left empty and drives the
 * application frame by frame until it is closed or the director ends. Events are drained first,
 * then the frame loop ticks and draws, decoded pictures are uploaded in the spare time, and the
 * frame is presented when due. The window, the renderer and what points at them are torn down in a
 * fixed order by the destructor, which also serves a start that failed halfway. Free functions
 * beside the runner set up an offscreen renderer, tune the allocator and look for a display.
 */
#include "engine/backends/sdl/DesktopRunner.h"

#include "engine/backends/sdl/BrowserHandoffWebView.h"
#include "engine/backends/sdl/EmbeddedWebViews.h"
#include "engine/backends/sdl/PictureDecoder.h"
#include "engine/backends/sdl/SdlAudioPlayer.h"
#include "engine/backends/sdl/SdlMessageBox.h"
#include "engine/backends/sdl/XdgUrlOpener.h"
#include "engine/core/Director.h"
#include "engine/core/Input.h"
#include "engine/services/AssetPath.h"
#include "engine/services/FileKeyValueStore.h"
#include "engine/services/Log.h"
#include "engine/services/MemoryKeyValueStore.h"
#include "engine/services/WorkerPictureDecoder.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace eng::sdl {
namespace {

// Of a frame's spare time, this much is left before the frame is due.
constexpr double kPresentReserve = 0.002;
// Taken off the latest time the next frame may be due, so that a present that waits for the
// display is called a little before the refresh instead of just missing it.
constexpr double kRefreshMargin = 0.001;

// SDL applies these to windows created afterwards, so this has to run before the window is made.
void setSurfaceAttributes(const SurfaceAttributes& a) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
}

bool isBackKey(SDL_Keycode k) {
    return k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK;
}

} // namespace

// The application and the platform are held by reference and must outlive the runner, whose
// destructor still uses both; the options are copied.
DesktopRunner::DesktopRunner(Application& app, Platform& platform, const DesktopOptions& options)
    : app_(app), platform_(platform), options_(options) {}

// Runs after a failed `open` too: resetting an empty pointer does nothing, and the video subsystem
// is shut down only if it was started.
DesktopRunner::~DesktopRunner() {
    // Scenes and cached textures go before the renderer, the renderer before the window.
    if (platform_.audio) {
        platform_.audio->end();
    }
    Director::reset();
    platform_.pictureDecoder.reset(); // its threads decode with the renderer's libraries
    platform_.renderer.reset();
    platform_.messageBox.reset(); // it points at the window
    // Set only when `installServices` made embedded views, so a factory supplied by the caller, or
    // the browser handoff, stays in the platform.
    if (webViews_ != nullptr) {   // and so do the embedded pages
        platform_.webViews.reset();
        webViews_ = nullptr;
    }
    window_.reset();
    if (videoUp_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

// On failure it returns at once and leaves whatever was already made to the destructor.
bool DesktopRunner::open() {
    // A class the user set is kept.
    if (!options_.names.appId.empty()) {
        // The final 0 means an existing value is not overwritten. Both are set before video starts
        // because SDL reads them while it connects to the display.
        setenv("SDL_VIDEO_X11_WMCLASS", options_.names.appId.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", options_.names.appId.c_str(), 0);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log::error(std::string("cannot open the display: ") + SDL_GetError());
        return false;
    }
    videoUp_ = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    setSurfaceAttributes(app_.surfaceAttributes());
    window_.reset(SDL_CreateWindow(options_.names.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, std::max(1, options_.width),
                                   std::max(1, options_.height), flags));
    if (!window_) {
        log::error(std::string("cannot open the window: ") + SDL_GetError());
        return false;
    }
    SdlRenderer::WindowMode mode{options_.vsync, options_.softwareRenderer};
    auto renderer = SdlRenderer::forWindow(window_.get(), options_.assetRoot, mode);
    if (!renderer) {
        return false;
    }
    // Taken before ownership moves to the platform; `run` uses this pointer to present and to save
    // screenshots.
    renderer_ = renderer.get();
    // A negative thread count selects the default, while 0 is passed on as it is. The texture
    // formats have to be read before the move below empties `renderer`.
    platform_.pictureDecoder =
        makePictureDecoder(options_.decodeThreads >= 0 ? options_.decodeThreads
                                                       : WorkerPictureDecoder::defaultThreads(),
                           renderer->textureFormats());
    platform_.renderer = std::move(renderer);
    installServices(window_.get());
    return true;
}

// Except for the asset root, which is overwritten, a service is made only where its slot is empty,
// so the caller can supply its own beforehand.
void DesktopRunner::installServices(SDL_Window* window) {
    platform_.assetRoot = options_.assetRoot;
    checkAssetFolder(platform_.assetRoot);
    if (!platform_.audio) {
        platform_.audio = std::make_unique<SdlAudioPlayer>(options_.assetRoot);
    }
    if (!platform_.store) {
        // An explicit store file wins. Otherwise, with HOME=/home/u, no XDG_DATA_HOME and the
        // folder name "book", the file is /home/u/.local/share/book/store.txt.
        std::filesystem::path file = options_.storeFile;
        if (file.empty()) {
            const auto folder = dataFolder(options_.names.dataFolder);
            if (folder) {
                file = *folder / "store.txt";
                std::error_code ec;
                std::filesystem::create_directories(*folder, ec);
                // Not fatal: the file store is still made with this path.
                if (ec) {
                    log::error("cannot make the data folder " + folder->string() + ": " +
                               ec.message());
                }
            } else if (options_.names.dataFolder.empty()) {
                log::error("no data folder is named for the settings; they are kept in memory "
                           "for this run");
            } else {
                log::error("no home folder and no private folder for the settings (HOME is "
                           "not set); they are kept in memory for this run");
            }
        }
        if (file.empty()) {
            platform_.store = std::make_unique<MemoryKeyValueStore>();
        } else {
            platform_.store = std::make_unique<FileKeyValueStore>(file);
        }
    }
    if (!platform_.messageBox) {
        platform_.messageBox = std::make_unique<SdlMessageBox>(window);
    }
    if (!platform_.urlOpener) {
        platform_.urlOpener = std::make_unique<XdgUrlOpener>();
    }
    if (!platform_.webViews) {
        // Pages inside the window where it can, else in the system browser.
        auto embedded = EmbeddedWebViews::forWindow(
            window, [](bool pressed) { Director::instance().dispatchKey(kKeyBack, pressed); });
        // Null when embedding is not possible; `run` then skips the pump and the destructor leaves
        // the factory alone.
        webViews_ = embedded.get();
        if (embedded) {
            platform_.webViews = std::move(embedded);
        } else {
            platform_.webViews = std::make_unique<BrowserHandoffWebViewFactory>();
        }
    }
}

// In the same units as SDL's mouse positions, which can differ from drawable pixels on a
// high-density display, so a position and this size can be compared directly.
Size DesktopRunner::windowSize() const {
    int w = 1, h = 1;
    SDL_GetWindowSize(window_.get(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// In a window 800 wide, x = 0 becomes 0.5 and x = 799 becomes 799.5, so a point stays strictly
// inside the edges.
Vec2 DesktopRunner::pixelCentre(int x, int y) {
    return {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
}

void DesktopRunner::toggleFullscreen() {
    // The desktop flag contains the plain full-screen bit, so either kind of full screen counts as
    // full here.
    const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        log::error(std::string("cannot switch full screen: ") + SDL_GetError());
    }
}

// Minimising can bring both a lost focus and a minimised event; the flag makes the application
// hear of it once.
void DesktopRunner::enterBackground() {
    if (inBackground_) {
        return;
    }
    inBackground_ = true;
    // A held finger is cancelled, not lifted, so leaving the window does not count as a tap. This
    // happens before the application is told.
    if (loop_.fingerIsDown()) {
        SDL_CaptureMouse(SDL_FALSE);
        loop_.fingerCancelled();
    }
    app_.applicationDidEnterBackground();
}

// The flag starts false, so the focus a new window gains at the start is not reported as a return.
void DesktopRunner::enterForeground() {
    if (!inBackground_) {
        return;
    }
    inBackground_ = false;
    app_.applicationWillEnterForeground();
}

void DesktopRunner::handleWindow(const SDL_WindowEvent& e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED: // (a new window is hidden and shown once: not a trip away)
        enterBackground();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
        enterForeground();
        break;
    default:
        break;
    }
}

// Returns false for SDL_QUIT alone, which SDL also posts when the last window is closed.
bool DesktopRunner::handle(const SDL_Event& e) {
    Director& d = Director::instance();
    switch (e.type) {
    case SDL_QUIT:
        return false;
    case SDL_WINDOWEVENT:
        handleWindow(e.window);
        break;
    case SDL_MOUSEBUTTONDOWN:
        // A second press while the finger is down is ignored, so there is one touch at a time and
        // each capture has one release to match.
        if (e.button.button == SDL_BUTTON_LEFT && !loop_.fingerIsDown()) {
            SDL_CaptureMouse(SDL_TRUE); // the finger may leave the window while down
            loop_.fingerDown(pixelCentre(e.button.x, e.button.y), windowSize());
        }
        break;
    case SDL_MOUSEMOTION:
        loop_.fingerMoved(pixelCentre(e.motion.x, e.motion.y), windowSize());
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && loop_.fingerIsDown()) {
            SDL_CaptureMouse(SDL_FALSE);
            loop_.fingerUp(pixelCentre(e.button.x, e.button.y), windowSize());
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool down = e.type == SDL_KEYDOWN;
        // Auto-repeat is dropped: holding Escape gives one press and one release.
        if (e.key.repeat != 0) {
            break;
        }
        if (e.key.keysym.sym == SDLK_F11 && down) {
            toggleFullscreen();
        } else if (isBackKey(e.key.keysym.sym)) {
            d.dispatchKey(kKeyBack, down);
        }
        break;
    }
    default:
        break;
    }
    return true;
}

// Returns 1 when the window cannot be opened or the application does not start, and 0 after a
// normal end.
int DesktopRunner::run() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const auto seconds = [&] {
        return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
    };
    const double start = seconds();
    if (options_.scripted) {
        script_ = std::make_unique<WindowScript>(options_.script);
    }
    // Opened before the window, with the time `run` began, so the first frame's logged duration
    // includes the start-up.
    if (!options_.frameLogPath.empty()) {
        frameLog_ = FrameLog::open(options_.frameLogPath, start);
    }
    if (!open()) {
        return 1;
    }
    Director& d = Director::instance();
    if (!app_.applicationDidFinishLaunching()) {
        log::error("the application did not start");
        return 1;
    }
    // Restarted after the launch, so that loading time is not taken for time passed in the first
    // step.
    loop_.restartClock(seconds());
    double nextFrame = seconds();
    // Script times count from here, not from the start of the program.
    const double scriptStart = nextFrame;
    bool running = true;
    while (running && !d.hasEnded()) {
        if (script_) {
            const double now = seconds() - scriptStart;
            script_->post(now, window_.get());
            if (script_->finished(now)) {
                // Quitting goes through the queue, behind the events the script has just posted,
                // so those are handled first.
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            }
        }
        SDL_Event e;
        while (running && SDL_PollEvent(&e) != 0) {
            running = handle(e);
        }
        if (!running || d.hasEnded()) {
            break;
        }
        if (webViews_ != nullptr) {
            webViews_->pump(); // GTK's loop, never blocking, and the pages' reports
        }
        if (!FrameLoop::update(loop_.step(seconds()))) {
            if (!d.isAnimating()) {
                // The null pointer leaves the event queued for the poll above. The 100 ms limit
                // keeps the script and the web pages served while idle, and resetting `nextFrame`
                // afterwards stops the idle time from counting as lateness.
                SDL_WaitEventTimeout(nullptr, 100); // nothing to draw: wait for the window
                nextFrame = seconds();
            }
            continue;
        }
        FrameLoop::draw();
        if (script_) {
            // Read between drawing and presenting, because the back buffer's contents are not
            // defined once it has been presented.
            if (auto file = script_->takeScreenshot()) {
                renderer_->saveScreenshot(*file);
            }
        }
        // The frame is ready; it is shown when its time comes, so that a frame that took
        // longer to make (a new screen's) still keeps to the interval. Meanwhile pictures
        // decoded ahead go to the GPU. With vsync the present waits for the display too.
        FrameLoop::upload(nextFrame - seconds() - kPresentReserve);
        // Measured again, since the upload used part of the time. The delay is cut to whole
        // milliseconds: 7.9 ms left sleeps for 7.
        const double wait = nextFrame - seconds();
        if (wait > 0.001) {
            SDL_Delay(static_cast<Uint32>(wait * 1000));
        }
        renderer_->present();
        if (frameLog_) {
            frameLog_->presented(seconds(), Director::screenNameOf(d.runningScene()));
        }
        // The next frame is due an interval after this one was, at most one behind; and
        // never more than an interval after this present returned, so that a present that
        // waits for the display's refresh sets the pace instead of a clock drifting from it.
        const double interval = std::max(0.001, d.animationInterval());
        const double shown = seconds();
        // With a 20 ms interval and a frame due at 100 ms: shown at 105, the next is due at 120;
        // shown at 150, at 130, which is already past, so it goes out without a delay; shown at
        // 100, at 119 because of the margin. The interval's floor of 1 ms keeps the lower bound
        // below the upper one, as `std::clamp` requires.
        nextFrame =
            std::clamp(nextFrame + interval, shown - interval, shown + interval - kRefreshMargin);
    }
    return 0;
}

// The runner is local, so the scenes, renderer and window are gone on return, while the audio
// player and the store stay in the platform.
int runDesktop(Application& app, Platform& platform, const DesktopOptions& options) {
    DesktopRunner runner(app, platform, options);
    return runner.run();
}

// On failure the platform is left as it was.
bool installOffscreenRenderer(Platform& platform, const std::string& assetRoot, int width,
                              int height, bool decodeAhead) {
    auto renderer = SdlRenderer::offscreen(assetRoot, {width, height, false});
    if (!renderer) {
        return false;
    }
    // The old decoder goes before the renderer it works with is replaced. Without `decodeAhead`
    // the new one is given 0 threads.
    platform.pictureDecoder.reset();
    platform.pictureDecoder = makePictureDecoder(
        decodeAhead ? WorkerPictureDecoder::defaultThreads() : 0, renderer->textureFormats());
    platform.renderer = std::move(renderer);
    return true;
}

// Affects later allocations: blocks of 262144 bytes or more are generally mapped on their own and
// unmapped when freed. Without glibc it does nothing.
void returnLargeBlocksToTheSystem() {
#ifdef __GLIBC__
    // A fixed threshold: glibc would raise it after each large free and keep the next
    // ones on the heap.
    constexpr int kLargeBlock = 256 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
#endif
}

// Checks only that a variable is set and not empty; it does not try to connect, so `open` can
// still fail.
bool hasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x != nullptr && x[0] != '\0') || (w != nullptr && w[0] != '\0');
}

} // namespace eng::sdl
