#pragma once

// What `main` needs from the desktop backend; no SDL header is reached from here.
#include "engine/core/Application.h"
#include "engine/services/Platform.h"

#include <filesystem>
#include <memory>
#include <string>

namespace eng::sdl {

struct DesktopOptions {
    std::string assetRoot;
    int width = 1024; // the window's first size, in pixels
    int height = 768;
    bool fullscreen = false;
    bool vsync = true;
    bool softwareRenderer = false;
    std::filesystem::path storeFile; // empty: "store.txt" in the user's data folder
};

// Opens the book's window and runs the application in it until the window is closed
// or the director ends. Fills `platform` with the desktop services first (a service
// already installed is kept). Returns the process exit status.
int runDesktop(Application& app, Platform& platform, const DesktopOptions& options);

// A renderer that draws into memory with SDL's software renderer (no display needed):
// frames are drawn when the director is asked to draw regardless, for screenshots.
// With decodeAhead, pictures are decoded on worker threads as in the window (the frames
// drawn are the same either way). Null, with a logged error, when SDL cannot make it.
std::unique_ptr<Renderer> makeOffscreenRenderer(const std::string& assetRoot, int width, int height,
                                                bool decodeAhead = false);

// Whether a desktop display can be opened (X11 or Wayland).
bool hasDisplay();

// The program's data folder: $XDG_DATA_HOME/picturebook, else ~/.local/share/picturebook.
std::filesystem::path dataFolder();

} // namespace eng::sdl
