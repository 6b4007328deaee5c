// The web edition's frame loop and the entry points the page calls: the pointer, the
// back key, the page's visibility and the web view's reports.
#include "engine/backends/web/BrowserCalls.h"
#include "engine/backends/web/BrowserPictureDecoder.h"
#include "engine/backends/web/FrameWebView.h"
#include "engine/backends/web/LocalStorageStore.h"
#include "engine/backends/web/Trace.h"
#include "engine/backends/web/WebAudioPlayer.h"
#include "engine/backends/web/WebBackend.h"
#include "engine/backends/web/WebGlRenderer.h"
#include "engine/backends/web/WebServices.h"
#include "engine/core/Director.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Input.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace eng::web {
namespace {

// The drawing buffer grows with the screen's density up to twice the design canvas: the
// pictures are drawn for 1024 x 768, so more pixels would only cost time.
constexpr double kLargestScale = 2.0;

// One static object ties the browser to the engine: page events enter through its public methods,
// and the browser's animation callback enters through frame. running_ gates them, so input and
// visibility reports that come before start or after finish are dropped.
class Runner {
public:
    static Runner& instance() {
        static Runner r;
        return r;
    }

    // Keeps pointers to the application and the platform but copies the options. The observers are
    // in place before the launch, so the first scene the application runs is already traced.
    void start(Application& app, Platform& platform, const WebOptions& options) {
        app_ = &app;
        platform_ = &platform;
        options_ = options;
        // The cast gives null for a renderer of another kind; resize then does nothing and
        // screenshot reports failure.
        renderer_ = dynamic_cast<WebGlRenderer*>(platform.renderer.get());
        resize();
        observeDirector();
        pb_js_install_input(options_.canvas.c_str());
        running_ = true;
        loop_.restartClock(now());
        if (!app.applicationDidFinishLaunching()) {
            log::error("the application did not start");
        }
        // A rate of 0 ties the calls to the browser's animation frames, and the last 0 makes this
        // call return instead of simulating an endless loop.
        emscripten_set_main_loop_arg(&Runner::frameThunk, this, 0, 0);
    }

    // The position and the page size must share one unit, since the loop gets them together. A
    // page without width or height gives nothing to map against, so such an event is dropped.
    // Phases 0, 1 and 2 are down, moved and up; any other value cancels the touch.
    void pointer(int phase, double x, double y, double w, double h) {
        if (!running_ || w <= 0 || h <= 0) {
            return;
        }
        const Vec2 pixel{static_cast<float>(x), static_cast<float>(y)};
        const Size page{static_cast<float>(w), static_cast<float>(h)};
        switch (phase) {
        case 0:
            loop_.fingerDown(pixel, page);
            break;
        case 1:
            loop_.fingerMoved(pixel, page);
            break;
        case 2:
            loop_.fingerUp(pixel, page);
            break;
        default:
            loop_.fingerCancelled();
            break;
        }
    }

    void key(int code, bool down) {
        if (running_) {
            Director::instance().dispatchKey(code, down);
        }
    }

    // inBackground_ turns repeated reports into single changes: two hidden reports in a row tell
    // the application once, and a first report of visible does nothing.
    void visibility(bool visible) {
        if (!running_) {
            return;
        }
        if (!visible && !inBackground_) {
            inBackground_ = true;
            // The finger may lift while the page is hidden and its release never arrive, so the
            // touch ends here, before the application is told.
            loop_.fingerCancelled();
            app_->applicationDidEnterBackground();
        } else if (visible && inBackground_) {
            inBackground_ = false;
            // Without the restart, the whole time spent hidden would count as the length of the
            // next step.
            loop_.restartClock(now());
            app_->applicationWillEnterForeground();
        }
    }

    bool screenshot(const std::string& path) {
        if (!running_ || renderer_ == nullptr) {
            return false;
        }
        // Drawn again because a browser may clear the WebGL drawing buffer once it has shown it,
        // so the pixels must be read right after drawing. No tick runs, so the book does not move
        // on.
        Director::instance().draw(true);
        return renderer_->saveScreenshot(path);
    }

    // Milliseconds the last frame took to tick and draw (the page's benchmark reads them).
    double lastFrameMs() const { return lastFrameMs_; }

    // For tests and for reproducing a bug: every frame advances exactly `step` seconds
    // (as the headless driver's virtual clock does) and the book holds still once it has
    // ticked `holdAt` frames (0: never).
    void setClock(double step, long long holdAt) {
        fixedStep_ = step;
        holdAt_ = holdAt;
    }

private:
    // The browser's clock counts milliseconds; the loop and the director count seconds.
    static double now() { return emscripten_get_now() / 1000.0; }

    // The main loop takes a plain function with one pointer; start passes the runner itself as
    // that pointer.
    static void frameThunk(void* self) { static_cast<Runner*>(self)->frame(); }

    void observeDirector() {
        Director& d = Director::instance();
        d.onReplace([](const std::string& to, TransitionKind kind, float duration) {
            emit("replace", TraceFields()
                                .str("to", to)
                                .str("transition", transitionName(kind))
                                .num("duration", duration));
        });
        d.onRunning(
            [](const std::string& screen) { emit("running", TraceFields().str("scene", screen)); });
        d.onAnimationChange(
            [](bool on) { emit("render", TraceFields().str("op", on ? "start" : "stop")); });
    }

    // Sizes the drawing buffer from the canvas's CSS size and the screen's density. With a 1024 x
    // 768 design, a canvas of 800 x 600 CSS pixels at density 2 gives 1600 x 1200; at density 3 it
    // would be 2400 x 1800 and is held to 2048 x 1536.
    void resize() {
        if (renderer_ == nullptr) {
            return;
        }
        double cssW = 0, cssH = 0;
        emscripten_get_element_css_size(options_.canvas.c_str(), &cssW, &cssH);
        // A page zoomed out can report a density below 1; it counts as 1 so that the buffer never
        // has fewer pixels than the CSS size for that reason.
        const double ratio = std::max(1.0, emscripten_get_device_pixel_ratio());
        const Size design = Director::instance().designSize();
        // The inner maximum keeps a canvas that has no layout yet at one pixel or more. Width and
        // height are limited separately, so the buffer's shape may differ from the canvas's, which
        // the exact-fit mapping allows.
        const int w = static_cast<int>(
            std::lround(std::min(std::max(1.0, cssW) * ratio, design.width * kLargestScale)));
        const int h = static_cast<int>(
            std::lround(std::min(std::max(1.0, cssH) * ratio, design.height * kLargestScale)));
        // Setting a canvas's size clears it even when the size is the same, so this happens only
        // on a real change. The stored size starts at 0 x 0, which makes the first call go
        // through.
        if (w != width_ || h != height_) {
            width_ = w;
            height_ = h;
            emscripten_set_canvas_element_size(options_.canvas.c_str(), w, h);
            renderer_->setOutputSize(w, h);
        }
    }

    // One browser frame: read the clock, size the canvas, tick, draw, then upload pictures. An
    // early return leaves the last drawn picture on the canvas.
    void frame() {
        if (!running_) {
            return;
        }
        Director& d = Director::instance();
        const double t = now();
        // The loop's clock is stepped even when a fixed step replaces its result or the book is
        // held, so it keeps up with real time.
        const double step = loop_.step(t);
        const double dt = fixedStep_ > 0 ? fixedStep_ : step;
        // Tested before the tick: with holdAt_ at 10 the book ticks until its frame count is 10,
        // and later calls return here.
        if (holdAt_ > 0 && static_cast<long long>(d.frames()) >= holdAt_) {
            return;
        }
        // A resize clears the canvas, so it waits for a director that is animating and can draw a
        // fresh picture over it.
        if (d.isAnimating() && !d.hasEnded()) {
            resize();
        }
        // A false result means there is nothing to draw. The end of the book is noticed on this
        // path, and finish then stops the callbacks.
        if (!FrameLoop::update(dt)) {
            if (d.hasEnded()) {
                finish();
            }
            return;
        }
        FrameLoop::draw();
        FrameLoop::upload(FrameLoop::kUploadShare);
        // Measured from the top of the frame, so it also covers a resize and the upload step just
        // above.
        lastFrameMs_ = (now() - t) * 1000.0;
        // The page is told once, after a frame that really was drawn; calls that returned early do
        // not count.
        if (!drewFrame_) {
            drewFrame_ = true;
            pb_js_first_frame();
        }
    }

    // Ends the run for good. running_ goes off first, so page events that still arrive are ignored
    // while the rest shuts down, and the page hears the goodbye last.
    void finish() {
        running_ = false;
        emscripten_cancel_main_loop();
        if (platform_->audio) {
            platform_->audio->end();
        }
        // Empty functions take the observers' places, so later scene changes send no trace events.
        Director::instance().onReplace({});
        Director::instance().onRunning({});
        Director::instance().onAnimationChange({});
        pb_js_goodbye();
    }

    Application* app_ = nullptr;
    Platform* platform_ = nullptr;
    WebOptions options_;
    // Borrowed from the platform, which owns it; null when the renderer is not the WebGL one.
    WebGlRenderer* renderer_ = nullptr;
    bool running_ = false;
    bool drewFrame_ = false;
    bool inBackground_ = false;
    FrameLoop loop_;
    // The size last given to the canvas, in device pixels.
    int width_ = 0;
    int height_ = 0;
    double lastFrameMs_ = 0;
    // Seconds per frame; 0 or less means the real time.
    double fixedStep_ = 0;
    long long holdAt_ = 0;
};

} // namespace

// Fills only the platform's empty slots, so services the caller has put there stay. It must come
// before run, which takes its renderer from the platform. The result is false only when no WebGL
// renderer could be made.
bool installServices(Platform& platform, const WebOptions& options) {
    // The sinks go in before the services are made, so that what those log while starting reaches
    // the page. An error goes to both the trace and the console, other levels to the console
    // alone.
    log::setPlacedSink([](log::Level level, std::string_view message, const log::Origin& origin) {
        const std::string text(message);
        if (level == log::Level::Error) {
            emit("error", TraceFields().str("message", text));
        }
        // The console also says where the line was logged.
        const std::string line =
            text + " [" + std::string(origin.file) + ":" + std::to_string(origin.line) + "]";
        pb_js_log(level == log::Level::Error ? 1 : 0, line.c_str());
    });
    log::setAssetSink([](log::AssetKind kind, std::string_view path, bool found) {
        const char* name = kind == log::AssetKind::Texture ? "texture"
                           : kind == log::AssetKind::Sound ? "sound"
                                                           : "font";
        emit("asset", TraceFields().str("kind", name).str("path", path).boolean("found", found));
    });

    platform.assetRoot = options.assetRoot;
    if (!platform.renderer) {
        platform.renderer = WebGlRenderer::create(options.canvas, options.assetRoot);
        if (!platform.renderer) {
            pb_js_fatal("webgl");
            return false;
        }
    }
    if (!platform.pictureDecoder) {
        // This decoder is built on the WebGL renderer itself; with any other renderer the slot
        // stays empty.
        if (auto* webgl = dynamic_cast<WebGlRenderer*>(platform.renderer.get())) {
            platform.pictureDecoder = std::make_unique<BrowserPictureDecoder>(*webgl);
        }
    }
    if (!platform.audio) {
        platform.audio = std::make_unique<WebAudioPlayer>(options.assetRoot);
    }
    if (!platform.store) {
        auto store = std::make_unique<LocalStorageStore>(options.storeKey);
        // The hook is set before the platform receives the store, so writes made through the
        // platform are traced from the first one.
        store->onWrite = [](const std::string& key, const StoreValue& value) {
            emit("store", TraceFields().str("op", "set").str("key", key).value("value", value));
        };
        platform.store = std::move(store);
    }
    if (!platform.webViews) {
        platform.webViews = std::make_unique<FrameWebViewFactory>();
    }
    if (!platform.messageBox) {
        platform.messageBox = std::make_unique<PageMessageBox>();
    }
    if (!platform.urlOpener) {
        platform.urlOpener = std::make_unique<TabUrlOpener>();
    }
    if (!platform.arrivals) {
        platform.arrivals = std::make_unique<PageArrivals>();
    }
    // Sent only when setup got this far; without WebGL the page gets the fatal call instead.
    pb_js_ready();
    return true;
}

// Returns while the book is still running, because the browser calls the frames later. The
// application and the platform must therefore outlive this call.
void run(Application& app, Platform& platform, const WebOptions& options) {
    Runner::instance().start(app, platform, options);
}

} // namespace eng::web

// ---- entry points of the page (library.js calls them) ----
extern "C" {

EMSCRIPTEN_KEEPALIVE void pb_input_pointer(int phase, double x, double y, double w, double h) {
    eng::web::Runner::instance().pointer(phase, x, y, w, h);
}

// A back key of the keyboard (Escape, Backspace), pressed or released.
EMSCRIPTEN_KEEPALIVE void pb_input_back_key(int down) {
    eng::web::Runner::instance().key(eng::kKeyBack, down != 0);
}

// The browser's back (a phone's back gesture): the back key, pressed and released.
EMSCRIPTEN_KEEPALIVE void pb_input_back() {
    eng::web::Runner::instance().key(eng::kKeyBack, true);
    eng::web::Runner::instance().key(eng::kKeyBack, false);
}

EMSCRIPTEN_KEEPALIVE void pb_input_visibility(int visible) {
    eng::web::Runner::instance().visibility(visible != 0);
}

// A null address becomes an empty string, so the factory receives valid text in either case.
EMSCRIPTEN_KEEPALIVE int pb_input_webview(int handle, int kind, const char* url) {
    return eng::web::FrameWebViewFactory::deliver(handle, kind, url != nullptr ? url : "");
}

// Draws the current frame and writes it as a PNG into the program's file system.
EMSCRIPTEN_KEEPALIVE int pb_screenshot(const char* path) {
    return eng::web::Runner::instance().screenshot(path) ? 1 : 0;
}

// The picture store's figures (window.picturebook.stats).
EMSCRIPTEN_KEEPALIVE double pb_picture_bytes() {
    // Page scripts hold numbers as doubles, so counts cross over as doubles.
    return static_cast<double>(eng::Director::instance().pictures().pictureBytes());
}

EMSCRIPTEN_KEEPALIVE double pb_picture_textures() {
    return static_cast<double>(eng::Director::instance().pictures().textures());
}

EMSCRIPTEN_KEEPALIVE double pb_last_frame_ms() {
    return eng::web::Runner::instance().lastFrameMs();
}

// Frames the book has ticked.
EMSCRIPTEN_KEEPALIVE double pb_frames() {
    return static_cast<double>(eng::Director::instance().frames());
}

// Before the book starts: a fixed step per frame (0: the real time), the frame to hold
// still at (0: none), and the seed of every random source (negative: as it is), as the
// headless driver's --seed.
EMSCRIPTEN_KEEPALIVE void pb_test_clock(double step, double holdAt, double seed) {
    eng::web::Runner::instance().setClock(step, static_cast<long long>(holdAt));
    // Zero is a seed like any other; only a negative value leaves the generators alone. Both get
    // the same seed, with any fraction cut off.
    if (seed >= 0) {
        eng::SharedRandom::seed(static_cast<std::uint32_t>(seed));
        eng::Rand48::seed(static_cast<std::uint32_t>(seed));
    }
}

} // extern "C"
