// Web views on WebKitGTK (GTK 3), embedded into the book's SDL window on X11: each view
// is a GTK popup window, realised and reparented into the SDL window, that holds one
// WebKitWebView.
#include "engine/backends/sdl/EmbeddedWebViews.h"

#include "engine/core/Director.h"
#include "engine/services/Log.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <memory>
#include <utility>

namespace eng::sdl {
namespace {

// GTK's main loop runs this often a frame at most (it stops early when idle).
constexpr int kIterationsPerPump = 8;

template <typename F> GCallback callback(F* f) {
    return reinterpret_cast<GCallback>(f);
}

// GTK is set up once a process, for X11 only. Null when it cannot open the display the
// SDL window is on.
GdkDisplay* gtkDisplayFor(const char* sdlDisplayName) {
    static int state = 0; // 0 not tried, 1 up, -1 failed
    if (state == 0) {
        // The process keeps the C locale: numbers are read and written with a point.
        gtk_disable_setlocale();
        gdk_set_allowed_backends("x11");
        state = gtk_init_check(nullptr, nullptr) ? 1 : -1;
        if (state < 0) {
            log::error("GTK cannot open the display: web pages open in the system browser");
        }
    }
    if (state < 0) {
        return nullptr;
    }
    GdkDisplay* display = gdk_display_get_default();
    if (display == nullptr || !GDK_IS_X11_DISPLAY(display)) {
        log::error("GTK has no X11 display: web pages open in the system browser");
        return nullptr;
    }
    const char* gtkName = gdk_display_get_name(display);
    if (sdlDisplayName != nullptr && gtkName != nullptr &&
        std::strcmp(gtkName, sdlDisplayName) != 0) {
        log::error(std::string("GTK is on display ") + gtkName + ", the window on " +
                   sdlDisplayName + ": web pages open in the system browser");
        return nullptr;
    }
    return display;
}

class GtkWebView;

// One report of a page, waiting for the next pump.
struct Report {
    enum class Kind { Decide, Finished, Failed, BackKey };
    Kind kind = Kind::Finished;
    GtkWebView* view = nullptr;
    std::string url;
    WebKitPolicyDecision* decision = nullptr; // Decide: held (a reference) until answered
    bool newWindow = false;                   // Decide: the page asked for a new window
    bool pressed = false;                     // BackKey
};

class GtkWebViews final : public EmbeddedWebViews {
public:
    GtkWebViews(SDL_Window* window, Window parent, GdkDisplay* display, BackKey backKey);
    ~GtkWebViews() override;
    GtkWebViews(const GtkWebViews&) = delete;
    GtkWebViews& operator=(const GtkWebViews&) = delete;

    std::unique_ptr<PlatformWebView> create(WebViewCallbacks callbacks) override;
    void pump() override;
    std::vector<ViewState> views() const override;
    unsigned long hostWindow() const override { return parent_; }

    void add(GtkWebView* view) { views_.push_back(view); }
    // The view is going: its reports go too (held navigations are refused).
    void remove(GtkWebView* view);
    void post(Report report) { reports_.push_back(std::move(report)); }

    SDL_Window* sdlWindow() const { return window_; }
    Window parent() const { return parent_; }
    GdkDisplay* display() const { return display_; }
    WebKitWebContext* context() const { return context_; }

private:
    void deliver(Report& report);

    SDL_Window* window_;
    Window parent_;
    GdkDisplay* display_;
    BackKey backKey_;
    WebKitWebContext* context_ = nullptr;
    std::vector<GtkWebView*> views_;
    std::deque<Report> reports_;
};

class GtkWebView final : public PlatformWebView {
public:
    GtkWebView(GtkWebViews& host, WebViewCallbacks callbacks);
    ~GtkWebView() override;
    GtkWebView(const GtkWebView&) = delete;
    GtkWebView& operator=(const GtkWebView&) = delete;

    void loadUrl(const std::string& url) override;
    void setFrame(Rect designRect) override;
    void setVisible(bool visible) override;
    void setScalesPageToFit(bool fit) override;

    // To the frame in the window's current size; does nothing when nothing changed.
    void place();
    EmbeddedWebViews::ViewState state() const;

    // Asks the page's side and answers the navigation (the decision stays the caller's).
    void decide(WebKitPolicyDecision* decision, const std::string& url, bool newWindow);
    void finished(const std::string& url);
    void failed(const std::string& url);

private:
    void post(Report::Kind kind, std::string url, WebKitPolicyDecision* decision = nullptr,
              bool newWindow = false);
    void postBackKey(bool pressed);

    static gboolean onDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, gpointer self);
    static void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
    static gboolean onLoadFailed(WebKitWebView* view, WebKitLoadEvent event, gchar* uri,
                                 GError* error, gpointer self);
    static void onPageProcessGone(WebKitWebView* view, WebKitWebProcessTerminationReason reason,
                                  gpointer self);
    static gboolean onContextMenu(WebKitWebView*, WebKitContextMenu*, GdkEvent*,
                                  WebKitHitTestResult*, gpointer) {
        return TRUE; // no context menu on the child's page
    }
    static gboolean onWindowKey(GtkWidget* widget, GdkEventKey* event, gpointer self);
    static gboolean onKeyThePageLeft(GtkWidget* widget, GdkEventKey* event, gpointer self);

    GtkWebViews& host_;
    WebViewCallbacks callbacks_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    GtkWidget* window_ = nullptr;
    WebKitWebView* view_ = nullptr;
    Rect frame_;
    bool visible_ = false;
    bool fit_ = false;
    int x_ = -1, y_ = -1, width_ = -1, height_ = -1;
    double zoom_ = 1;
    bool loadFailed_ = false;
    bool escapeDown_ = false;
    bool backspaceDown_ = false;
    std::string approved_; // an address a new-window request was already allowed to load
};

// ---- the views ----

GtkWebView::GtkWebView(GtkWebViews& host, WebViewCallbacks callbacks)
    : host_(host), callbacks_(std::move(callbacks)) {
    WebKitSettings* settings = webkit_settings_new();
    webkit_settings_set_enable_developer_extras(settings, FALSE);
    webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
    view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", host.context(),
                                         "settings", settings, nullptr));
    g_object_unref(settings);

    window_ = gtk_window_new(GTK_WINDOW_POPUP);
    gtk_window_set_default_size(GTK_WINDOW(window_), 1, 1);
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
    g_signal_connect(view_, "decide-policy", callback(&onDecidePolicy), this);
    g_signal_connect(view_, "load-changed", callback(&onLoadChanged), this);
    g_signal_connect(view_, "load-failed", callback(&onLoadFailed), this);
    g_signal_connect(view_, "web-process-terminated", callback(&onPageProcessGone), this);
    g_signal_connect(view_, "context-menu", callback(&onContextMenu), this);
    // Before the page: Escape is always the book's.
    g_signal_connect(window_, "key-press-event", callback(&onWindowKey), this);
    g_signal_connect(window_, "key-release-event", callback(&onWindowKey), this);
    // After the page: a key it did not use comes back here (Backspace outside a field).
    g_signal_connect_after(view_, "key-press-event", callback(&onKeyThePageLeft), this);

    gtk_widget_realize(window_);
    GdkWindow* gdkWindow = gtk_widget_get_window(window_);
    gdk_x11_display_error_trap_push(host.display());
    XReparentWindow(gdk_x11_display_get_xdisplay(host.display()), gdk_x11_window_get_xid(gdkWindow),
                    host.parent(), 0, 0);
    gdk_display_flush(host.display());
    if (gdk_x11_display_error_trap_pop(host.display()) != 0) {
        log::error("cannot put the web view into the window");
    }
    host_.add(this);
}

GtkWebView::~GtkWebView() {
    *alive_ = false;
    host_.remove(this);
    g_signal_handlers_disconnect_by_data(view_, this);
    g_signal_handlers_disconnect_by_data(window_, this);
    gtk_widget_destroy(window_);        // the web view goes with it
    gdk_display_flush(host_.display()); // off the screen now, not at the next pump
}

void GtkWebView::loadUrl(const std::string& url) {
    webkit_web_view_load_uri(view_, url.c_str());
}

void GtkWebView::setFrame(Rect designRect) {
    frame_ = designRect;
    place();
}

void GtkWebView::setVisible(bool visible) {
    if (visible == visible_) {
        return;
    }
    visible_ = visible;
    if (visible) {
        place();
        gtk_widget_show_all(window_);
    } else {
        gtk_widget_hide(window_);
    }
    gdk_display_flush(host_.display());
}

void GtkWebView::setScalesPageToFit(bool fit) {
    fit_ = fit;
    place();
}

void GtkWebView::place() {
    int w = 1, h = 1;
    SDL_GetWindowSize(host_.sdlWindow(), &w, &h);
    const Size design = Director::instance().designSize();
    if (design.width <= 0 || design.height <= 0) {
        return;
    }
    // The canvas is stretched over the window (origin bottom-left, y up); windows count
    // from the top-left.
    const double sx = w / static_cast<double>(design.width);
    const double sy = h / static_cast<double>(design.height);
    const int left = static_cast<int>(std::lround(frame_.x * sx));
    const int right = static_cast<int>(std::lround((frame_.x + frame_.width) * sx));
    const int top = static_cast<int>(std::lround((design.height - frame_.y - frame_.height) * sy));
    const int bottom = static_cast<int>(std::lround((design.height - frame_.y) * sy));
    const int width = std::max(1, right - left);
    const int height = std::max(1, bottom - top);
    if (left != x_ || top != y_ || width != width_ || height != height_) {
        x_ = left, y_ = top, width_ = width, height_ = height;
        // The window is a child of the book's window: positions are the parent's.
        gtk_window_move(GTK_WINDOW(window_), left, top);
        gtk_window_resize(GTK_WINDOW(window_), width, height);
    }
    // Scaled to fit: the page is laid out on the canvas's width and stretched with it.
    const double zoom = fit_ ? sx : 1.0;
    if (zoom != zoom_ && zoom > 0) {
        zoom_ = zoom;
        webkit_web_view_set_zoom_level(view_, zoom);
    }
}

EmbeddedWebViews::ViewState GtkWebView::state() const {
    EmbeddedWebViews::ViewState s;
    const gchar* uri = webkit_web_view_get_uri(view_);
    s.url = uri != nullptr ? uri : "";
    s.shown = gtk_widget_get_mapped(window_) != FALSE;
    s.x = x_, s.y = y_, s.width = width_, s.height = height_;
    s.zoom = zoom_;
    if (GdkWindow* w = gtk_widget_get_window(window_)) {
        s.window = gdk_x11_window_get_xid(w);
    }
    return s;
}

void GtkWebView::post(Report::Kind kind, std::string url, WebKitPolicyDecision* decision,
                      bool newWindow) {
    Report r;
    r.kind = kind;
    r.view = this;
    r.url = std::move(url);
    r.decision = decision;
    r.newWindow = newWindow;
    host_.post(std::move(r));
}

void GtkWebView::postBackKey(bool pressed) {
    Report r;
    r.kind = Report::Kind::BackKey;
    r.view = this;
    r.pressed = pressed;
    host_.post(std::move(r));
}

gboolean GtkWebView::onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                    WebKitPolicyDecisionType type, gpointer self) {
    auto* me = static_cast<GtkWebView*>(self);
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
        // What the view cannot show would be a download: nothing is saved from the page.
        auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
        if (!webkit_response_policy_decision_is_mime_type_supported(response)) {
            webkit_policy_decision_ignore(decision);
            return TRUE;
        }
        return FALSE;
    }
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const gchar* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    std::string url = uri != nullptr ? uri : "";
    const bool newWindow = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION;
    if (!newWindow && !me->approved_.empty() && url == me->approved_) {
        me->approved_.clear(); // asked already, as a new window
        return FALSE;
    }
    // Held until the page's side has answered, at the next pump.
    g_object_ref(decision);
    me->post(Report::Kind::Decide, std::move(url), decision, newWindow);
    return TRUE;
}

void GtkWebView::onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
    auto* me = static_cast<GtkWebView*>(self);
    if (event == WEBKIT_LOAD_STARTED) {
        me->loadFailed_ = false;
    } else if (event == WEBKIT_LOAD_FINISHED && !me->loadFailed_) {
        const gchar* uri = webkit_web_view_get_uri(view);
        me->post(Report::Kind::Finished, uri != nullptr ? uri : "");
    }
}

gboolean GtkWebView::onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error,
                                  gpointer self) {
    auto* me = static_cast<GtkWebView*>(self);
    me->loadFailed_ = true;
    const bool replaced =
        g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
        g_error_matches(error, WEBKIT_POLICY_ERROR,
                        WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE);
    if (!replaced) {
        log::info(std::string("web view: ") + (uri != nullptr ? uri : "?") + ": " +
                  (error != nullptr ? error->message : "failed"));
        me->post(Report::Kind::Failed, uri != nullptr ? uri : "");
    }
    return TRUE; // no error page of WebKit's own: the screen shows its own state
}

void GtkWebView::onPageProcessGone(WebKitWebView* view, WebKitWebProcessTerminationReason,
                                   gpointer self) {
    auto* me = static_cast<GtkWebView*>(self);
    me->loadFailed_ = true;
    log::error("web view: the page's process ended");
    const gchar* uri = webkit_web_view_get_uri(view);
    me->post(Report::Kind::Failed, uri != nullptr ? uri : "");
}

gboolean GtkWebView::onWindowKey(GtkWidget*, GdkEventKey* event, gpointer self) {
    auto* me = static_cast<GtkWebView*>(self);
    const bool press = event->type == GDK_KEY_PRESS;
    if (event->keyval == GDK_KEY_Escape) {
        if (press != me->escapeDown_) { // (no auto-repeat)
            me->escapeDown_ = press;
            me->postBackKey(press);
        }
        return TRUE;
    }
    if (event->keyval == GDK_KEY_BackSpace && !press && me->backspaceDown_) {
        me->backspaceDown_ = false;
        me->postBackKey(false);
    }
    return FALSE;
}

gboolean GtkWebView::onKeyThePageLeft(GtkWidget*, GdkEventKey* event, gpointer self) {
    auto* me = static_cast<GtkWebView*>(self);
    if (event->keyval == GDK_KEY_BackSpace) {
        if (!me->backspaceDown_) {
            me->backspaceDown_ = true;
            me->postBackKey(true);
        }
        return TRUE;
    }
    return FALSE;
}

void GtkWebView::decide(WebKitPolicyDecision* decision, const std::string& url, bool newWindow) {
    // Copies and a liveness token: the answer may destroy this view.
    const auto alive = alive_;
    const auto ask = callbacks_.shouldStartLoading;
    const bool allow = !ask || ask(url);
    if (!*alive || !allow) {
        webkit_policy_decision_ignore(decision);
        return;
    }
    if (newWindow) {
        // No second window: the page loads here, without being asked again.
        webkit_policy_decision_ignore(decision);
        approved_ = url;
        webkit_web_view_load_uri(view_, url.c_str());
        return;
    }
    webkit_policy_decision_use(decision);
}

void GtkWebView::finished(const std::string& url) {
    if (const auto fn = callbacks_.didFinishLoading) {
        fn(url);
    }
}

void GtkWebView::failed(const std::string& url) {
    if (const auto fn = callbacks_.didFailLoading) {
        fn(url);
    }
}

// ---- the host ----

GtkWebViews::GtkWebViews(SDL_Window* window, Window parent, GdkDisplay* display, BackKey backKey)
    : window_(window), parent_(parent), display_(display), backKey_(std::move(backKey)) {
    // Nothing the pages store outlives the run. The page processes run without WebKit's
    // sandbox (the GTK 3 API's default; WEBKIT_FORCE_SANDBOX=1 turns it on where
    // bubblewrap may make namespaces): the views only show the maker's catalogue and
    // hand every followed link to the system browser.
    context_ = webkit_web_context_new_ephemeral();
}

GtkWebViews::~GtkWebViews() {
    if (!views_.empty()) {
        log::error("web views outlive their window");
    }
    for (Report& r : reports_) {
        if (r.decision != nullptr) {
            webkit_policy_decision_ignore(r.decision);
            g_object_unref(r.decision);
        }
    }
    g_object_unref(context_);
    // Let GTK finish what the last views left (their windows' destruction).
    for (int i = 0; i < kIterationsPerPump && g_main_context_iteration(nullptr, FALSE); ++i) {
    }
}

std::unique_ptr<PlatformWebView> GtkWebViews::create(WebViewCallbacks callbacks) {
    return std::make_unique<GtkWebView>(*this, std::move(callbacks));
}

void GtkWebViews::remove(GtkWebView* view) {
    views_.erase(std::remove(views_.begin(), views_.end(), view), views_.end());
    for (auto it = reports_.begin(); it != reports_.end();) {
        if (it->view != view) {
            ++it;
            continue;
        }
        if (it->decision != nullptr) {
            webkit_policy_decision_ignore(it->decision);
            g_object_unref(it->decision);
        }
        it = reports_.erase(it);
    }
}

void GtkWebViews::deliver(Report& r) {
    // As for input: a node the report removes goes once the report is delivered.
    Director::Guard guard(Director::instance());
    switch (r.kind) {
    case Report::Kind::Decide:
        r.view->decide(r.decision, r.url, r.newWindow);
        g_object_unref(r.decision);
        break;
    case Report::Kind::Finished:
        r.view->finished(r.url);
        break;
    case Report::Kind::Failed:
        r.view->failed(r.url);
        break;
    case Report::Kind::BackKey:
        if (backKey_) {
            const auto fn = backKey_;
            fn(r.pressed);
        }
        break;
    }
}

void GtkWebViews::pump() {
    for (int i = 0; i < kIterationsPerPump && g_main_context_iteration(nullptr, FALSE); ++i) {
    }
    // The reports there are now, one at a time: each is off the queue before it is
    // delivered, and a callback may destroy views (their reports go with them).
    for (std::size_t n = reports_.size(); n > 0 && !reports_.empty(); --n) {
        Report r = std::move(reports_.front());
        reports_.pop_front();
        deliver(r);
    }
    for (GtkWebView* view : views_) {
        view->place();
    }
    if (afterPump) {
        const auto fn = afterPump;
        fn();
    }
}

std::vector<EmbeddedWebViews::ViewState> GtkWebViews::views() const {
    std::vector<ViewState> out;
    out.reserve(views_.size());
    for (const GtkWebView* view : views_) {
        out.push_back(view->state());
    }
    return out;
}

} // namespace

std::unique_ptr<EmbeddedWebViews> EmbeddedWebViews::forWindow(SDL_Window* window, BackKey backKey) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE) {
        log::info("the window's system is unknown: web pages open in the system browser");
        return nullptr;
    }
    if (info.subsystem != SDL_SYSWM_X11) {
        log::info("the window is not an X11 window: web pages open in the system browser");
        return nullptr;
    }
    GdkDisplay* display = gtkDisplayFor(XDisplayString(info.info.x11.display));
    if (display == nullptr) {
        return nullptr;
    }
    return std::make_unique<GtkWebViews>(window, info.info.x11.window, display, std::move(backKey));
}

bool EmbeddedWebViews::built() {
    return true;
}

} // namespace eng::sdl
