#pragma once

#include "engine/core/Application.h"

#include <memory>

// The application object: fixes the canvas and the frame rate, runs the splash, and
// pauses and resumes drawing and sound around trips to the background.
class BookApp : public eng::Application {
public:
    static constexpr float kDesignWidth = 1024;
    static constexpr float kDesignHeight = 768;

    // The process-wide application object; a second creation replaces (and destroys)
    // the first, whose destructor then leaves the audio player running for the new one.
    static BookApp& create();
    static BookApp* instance();
    static void destroy();

    BookApp() = default;
    ~BookApp() override;
    BookApp(const BookApp&) = delete;
    BookApp& operator=(const BookApp&) = delete;

    eng::SurfaceAttributes surfaceAttributes() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    static std::unique_ptr<BookApp>& slot();

    bool replaced_ = false;
};
