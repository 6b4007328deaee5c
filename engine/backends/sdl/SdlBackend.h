#pragma once

// What `main` needs from the desktop backend; no SDL header is reached from here.
#include "engine/base/Geometry.h"
#include "engine/core/Application.h"
#include "engine/services/Platform.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng::sdl {

// One step of a script played into the window as a person's input (`--script`): the
// program reads the driver's script language into these.
struct ScriptStep {
    enum class Kind {
        Wait, // `seconds` of real time
        Down, // the finger (the left mouse button) at `at`, in design points
        Move,
        Up,
        Drag, // down at `at`, moves to `to` over `seconds`, up there
        BackKey,
        Background, // the window loses the focus
        Foreground, // and gains it
        Screenshot, // the next frame drawn goes into `file`
        Quit,
        Skipped, // a command only a headless run obeys: `file` names it
    };
    Kind kind = Kind::Wait;
    int line = 0;
    double seconds = 0;
    Vec2 at;
    Vec2 to;
    std::string file;
};

// The program's names on the desktop, given at start-up.
struct DesktopNames {
    std::string title; // the window's
    // The desktop entry's name (NAME.desktop): as the window's class (X11) and app id
    // (Wayland) it lets the desktop show the entry's name and icon for the window.
    std::string appId;
    std::string dataFolder; // the data folder's name (dataFolder below)
};

struct DesktopOptions {
    DesktopNames names;
    std::string assetRoot;
    int width = 1024; // the window's first size, in pixels
    int height = 768;
    bool fullscreen = false;
    bool vsync = true;
    bool softwareRenderer = false;
    std::filesystem::path storeFile; // empty: "store.txt" in the user's data folder
    bool scripted = false;           // --script: the steps are played as real input
    std::vector<ScriptStep> script;
    std::string frameLogPath; // --frame-log: one line per presented frame
    int decodeThreads = -1;   // --decode-threads: 0 decodes pictures when drawn; -1 default
};

// Opens the book's window and runs the application in it until the window is closed
// or the director ends (or its script does). Fills `platform` with the desktop services
// first (a service already installed is kept). Returns the process exit status.
int runDesktop(Application& app, Platform& platform, const DesktopOptions& options);

// Installs a renderer that draws into memory with SDL's software renderer (no display
// needed), and its picture decoder: frames are drawn when the director is asked to draw
// regardless, for screenshots. With decodeAhead, pictures are decoded on worker threads
// as in the window (the frames drawn are the same either way). False, with a logged
// error, when SDL cannot make it.
bool installOffscreenRenderer(Platform& platform, const std::string& assetRoot, int width,
                              int height, bool decodeAhead = false);

// Pictures and sounds come and go with the screens: their memory is handed back to the
// system as soon as it is freed (large blocks get pages of their own instead of the
// allocator's heap, whose freed pages would stay with the process). Call it first.
void returnLargeBlocksToTheSystem();

// Whether a desktop display can be opened (X11 or Wayland).
bool hasDisplay();

// Where the program's data folder may be: absolute paths only.
struct DataFolderPlaces {
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;        // $HOME
    std::optional<std::string> accountHome; // the account's entry
    std::optional<std::string> runtimeDir;  // $XDG_RUNTIME_DIR
    std::filesystem::path temp;
};
DataFolderPlaces dataFolderPlaces(); // this process's

// The program's data folder of that name: $XDG_DATA_HOME/NAME, else ~/.local/share/NAME
// (the home from $HOME, else the account). With no home: $XDG_RUNTIME_DIR/NAME when that
// is a folder only this user may enter, else a "NAME-UID" folder in the temporary folder,
// made with mode 0700 and checked to be this user's alone. Nothing when none is, or for
// an empty name or one that is not a plain folder name: the settings are then kept in
// memory.
std::optional<std::filesystem::path> dataFolder(const std::string& name,
                                                const DataFolderPlaces& places);
std::optional<std::filesystem::path> dataFolder(const std::string& name);

} // namespace eng::sdl
