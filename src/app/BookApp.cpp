#include "app/BookApp.h"

#include "engine/core/Director.h"
#include "engine/services/Log.h"
#include "engine/services/Platform.h"
#include "scenes/Lookahead.h"
#include "scenes/SceneSplash.h"
#include "shared/KavroAudio.h"

std::unique_ptr<BookApp>& BookApp::slot() {
    static std::unique_ptr<BookApp> app;
    return app;
}

BookApp& BookApp::create() {
    // A replaced application object leaves the audio player to its successor: only the
    // last one shuts it down.
    if (slot()) {
        slot()->replaced_ = true;
    }
    slot() = std::make_unique<BookApp>();
    return *slot();
}

BookApp* BookApp::instance() {
    return slot().get();
}

void BookApp::destroy() {
    slot().reset();
}

BookApp::~BookApp() {
    if (!replaced_) {
        KavroAudio::end();
    }
}

eng::SurfaceAttributes BookApp::surfaceAttributes() {
    return {.red = 8, .green = 8, .blue = 8, .alpha = 8, .depth = 24, .stencil = 8};
}

bool BookApp::applicationDidFinishLaunching() {
    auto& director = eng::Director::instance();
    // The view is the backend's, made before the launch. The engine draws no statistics
    // overlay.
    if (!eng::platform().renderer) {
        eng::log::error("start-up: no rendering view");
    }
    director.setAnimationInterval(1.0 / 60);
    director.setDesignResolution(kDesignWidth, kDesignHeight);
    // What comes next is decoded ahead; what no screen shows any more is let go.
    Lookahead::install();

    auto splash = SceneSplash::scene();
    if (!splash) {
        eng::log::error("start-up: the first screen could not be created");
        director.end();
        return true;
    }
    director.runWithScene(std::move(splash));
    return true;
}

void BookApp::applicationDidEnterBackground() {
    eng::Director::instance().stopAnimation();
    if (auto& audio = eng::platform().audio) {
        audio->pauseMusic();
        audio->pauseAllEffects();
    }
}

void BookApp::applicationWillEnterForeground() {
    eng::Director::instance().startAnimation();
    if (auto& audio = eng::platform().audio) {
        audio->resumeMusic();
        audio->resumeAllEffects();
    }
}
