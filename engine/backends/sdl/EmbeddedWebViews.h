#pragma once

#include "engine/services/WebView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace eng::sdl {

// Web views shown inside the book's window: WebKitGTK pages in X11 child windows of the
// SDL window, placed at each view's frame (design points of the canvas, stretched like
// the canvas over the window) and following the window as it moves, is resized or goes
// full screen. A view is removed from the window at once when it is destroyed.
//
// Every report of a page reaches the view's callbacks from `pump`, on the engine's
// thread and never from inside a GTK signal: a navigation is held until
// `shouldStartLoading` has answered ("no" stops it); a finished load (an HTTP error page
// counts) is `didFinishLoading`; a failed one (no network, a refused connection, a
// crashed page process) is `didFailLoading`. Loads cut short by another load or by a
// "no" are not reported.
//
// While a page has the keyboard, Escape, and Backspace that the page leaves alone (not
// in a text field), are the book's back key.
class EmbeddedWebViews : public WebViewFactory {
public:
    using BackKey = std::function<void(bool pressed)>;

    // Null, with the reason logged, where pages cannot be embedded: a build without
    // WebKitGTK, a window that is not an X11 window (Wayland without X11), or GTK cannot
    // open the window's display.
    static std::unique_ptr<EmbeddedWebViews> forWindow(SDL_Window* window, BackKey backKey);
    // Whether this build has WebKitGTK.
    static bool built();

    // Runs GTK's main loop a few times without blocking, then delivers the pages' reports
    // and places the views to the window's size. Called once a frame.
    virtual void pump() = 0;

    // What a view is at, for tests and tools.
    struct ViewState {
        std::string url;    // the page's address (empty before the first load starts)
        bool shown = false; // mapped in the window
        int x = 0, y = 0, width = 0, height = 0; // in window pixels, from the top-left
        double zoom = 1;
        unsigned long window = 0; // the X11 window of the view
    };
    virtual std::vector<ViewState> views() const = 0;
    // The X11 window the views are children of.
    virtual unsigned long hostWindow() const = 0;
    // Called at the end of every pump (tests drive a run from it).
    std::function<void()> afterPump;
};

} // namespace eng::sdl
