/*
 * Starts helper programs and drives an X display so that tests can look at a real window and play
 * input into it. Both helpers, Xvfb and the Python catalogue server, start the same way: find the
 * program on PATH, fork it with a pipe, then wait up to 20 seconds for one line carrying the
 * number it picked. VirtualDisplay::get() has to come before DisplayClient::connect() and before
 * SDL or GTK start, because the display is handed on through environment variables. Startup
 * failures are kept as state (an empty name, a port of 0) and not thrown, so callers check up() or
 * port() first.
 */
#include "WebViewTestSupport.h"

#include "engine/backends/sdl/SdlHandles.h"

#include <SDL_image.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

// LeakSanitizer (the sanitizer build): what the libraries under the embedded web view
// keep until the process ends is not the project's. GTK, WebKitGTK and their font, bus
// and object libraries never free some of it, and SDL 2.26 does not free the list of
// child windows (the web view's) when it moves or resizes a window that has some.
extern "C" const char* __lsan_default_suppressions() {
    // The LeakSanitizer runtime calls this function itself. Each entry is matched as a substring
    // against the module, function and source names in a leak's stack, so "libpango" also covers
    // libpangocairo, while XQueryTree names a function.
    return "leak:libfontconfig.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n"
           "leak:libgio-2.0.so\n"
           "leak:libgdk-3.so\n"
           "leak:libgtk-3.so\n"
           "leak:libwebkit2gtk-4.1.so\n"
           "leak:libjavascriptcoregtk-4.1.so\n"
           "leak:libdbus-1.so\n"
           "leak:libpango\n"
           "leak:libcairo\n"
           "leak:libharfbuzz\n"
           "leak:libatk\n"
           "leak:XQueryTree\n";
}

namespace webview_tests {
namespace {

// The program of that name on PATH, or empty.
std::string onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        // With no further colon, find gives npos and min turns it into the string's length. For
        // "/a:/b" the pieces end at 2 and 5; start then becomes 6, past the size, and the loop
        // stops.
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string file = dirs.substr(start, end - start) + "/" + program;
        // An empty PATH entry (end equal to start) is skipped, so the root directory is not
        // searched by accident.
        if (end > start && ::access(file.c_str(), X_OK) == 0) {
            return file;
        }
        start = end + 1;
    }
    return {};
}

// Starts a program that ends with this process; its standard output goes to `outFd`
// (a pipe) when that is not -1, else nowhere.
pid_t spawn(const std::vector<std::string>& argv, int outFd, int keepFd = -1) {
    // execv wants a null-terminated array of char pointers. These point into argv's strings, and
    // the array is built before the fork so the child need not allocate.
    std::vector<char*> args;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    // The parent returns here, with -1 when fork failed; callers test for a pid above 0 before
    // they signal it.
    if (pid != 0) {
        return pid;
    }
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The parent may have died between fork and prctl, and then no death signal would ever come. A
    // changed parent pid reveals that case.
    if (::getppid() != parent) {
        ::_exit(127);
    }
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(outFd >= 0 ? outFd : null, 1);
    if (std::getenv("PB_WEBVIEW_TEST_VERBOSE") == nullptr) {
        ::dup2(null, 2);
    }
    // Inherited descriptors, such as the pipe's read end, must not stay open in the child. keepFd
    // survives under its own number because Xvfb is told that number on its command line; outFd is
    // already duplicated onto 1.
    for (int fd = 3; fd < 256; ++fd) {
        if (fd != keepFd) {
            ::close(fd);
        }
    }
    ::execv(args[0], args.data());
    ::_exit(127);
}

// One line from a pipe, within the time; empty when none came.
std::string readLine(int fd, std::chrono::milliseconds within) {
    std::string line;
    const auto until = std::chrono::steady_clock::now() + within;
    while (std::chrono::steady_clock::now() < until) {
        pollfd p{fd, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        // A timeout or an interrupted poll goes back to the deadline check. The floor of 1 ms
        // keeps a remainder that rounds down to 0 from becoming a busy loop.
        if (::poll(&p, 1, static_cast<int>(std::max<long long>(1, left.count()))) <= 0) {
            continue;
        }
        char c = 0;
        // One byte at a time, so nothing after the newline is taken from the pipe. End of file
        // ends the wait early.
        if (::read(fd, &c, 1) != 1) {
            break;
        }
        if (c == '\n') {
            return line;
        }
        line += c;
    }
    // A line cut off before its newline is dropped, so half a number is never taken for a whole
    // one.
    return {};
}

} // namespace

// ---- the display ----

VirtualDisplay& VirtualDisplay::get() {
    static VirtualDisplay display;
    return display;
}

VirtualDisplay::VirtualDisplay() {
    const std::string xvfb = onPath("Xvfb");
    if (xvfb.empty()) {
        why_ = "no Xvfb on PATH (Debian package xvfb): the embedded web view needs an X "
               "display server";
        return;
    }
    int fds[2];
    if (::pipe(fds) != 0) {
        why_ = "no pipe for Xvfb";
        return;
    }
    // Xvfb takes a free display number and writes it to the pipe once it is ready.
    const pid_t pid = spawn({xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0",
                             "1280x1024x24", "-nolisten", "tcp"},
                            -1, fds[1]);
    ::close(fds[1]);
    // The parent has closed its write end by now; if Xvfb exits early, the read sees end of file
    // and does not wait out the 20 seconds.
    const std::string number = readLine(fds[0], std::chrono::seconds(20));
    ::close(fds[0]);
    if (number.empty()) {
        why_ = "Xvfb did not start";
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
        return;
    }
    // A reply of "99" gives ":99". The name is set only on success, which is what up() tests.
    name_ = ":" + number;
    ::setenv("DISPLAY", name_.c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("NO_AT_BRIDGE", "1", 1); // no accessibility bus for GTK
}

// ---- the catalogue ----

CatalogueServer::CatalogueServer(double delaySeconds) {
    const std::string python = onPath("python3");
    if (python.empty()) {
        return;
    }
    int fds[2];
    if (::pipe(fds) != 0) {
        return;
    }
    pid_ = spawn({python, PB_CATALOGUE_SERVER, "--port", "0", "--quiet", "--lifetime", "600",
                  "--delay", std::to_string(delaySeconds)},
                 fds[1]);
    ::close(fds[1]);
    const std::string line = readLine(fds[0], std::chrono::seconds(20));
    ::close(fds[0]);
    // The line must begin with "port "; for "port 43125" the five characters are skipped and 43125
    // is kept. Anything else leaves the port at 0.
    if (line.rfind("port ", 0) == 0) {
        port_ = std::atoi(line.c_str() + 5);
    }
}

// The wait after the signal reaps the child, so no zombie stays behind. pid_ is still -1 when
// nothing was started.
CatalogueServer::~CatalogueServer() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
}

int closedPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free one; getsockname then reads the choice back. A failure
    // of either call returns 0.
    a.sin_port = 0;
    socklen_t len = sizeof a;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0) {
        port = ntohs(a.sin_port);
    }
    ::close(s); // bound, never listened on, and closed: connections are refused
    return port;
}

// ---- pictures ----

bool Image::is(int x, int y, std::uint32_t rgb, int tolerance) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return false;
    }
    const std::uint32_t p = at(x, y);
    // Compares blue, green, then red. With tolerance 8, 0x102030 matches 0x18202F (differences 1,
    // 0 and 8), but not 0x19202F, whose red is 9 away.
    for (int shift = 0; shift <= 16; shift += 8) {
        const int a = static_cast<int>((p >> shift) & 0xFF);
        const int b = static_cast<int>((rgb >> shift) & 0xFF);
        if (std::abs(a - b) > tolerance) {
            return false;
        }
    }
    return true;
}

bool Image::save(const std::string& path) const {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    eng::sdl::SurfacePtr s(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s) {
        return false;
    }
    for (int y = 0; y < height; ++y) {
        // The pitch is in bytes and may include padding, so rows are stepped by pitch / 4 pixels,
        // not by width.
        auto* row = static_cast<std::uint32_t*>(s->pixels) + y * (s->pitch / 4);
        for (int x = 0; x < width; ++x) {
            // Screenshot pixels carry no alpha; without the top byte the PNG would be fully
            // transparent.
            row[x] = 0xFF000000u | at(x, y);
        }
    }
    return IMG_SavePNG(s.get(), path.c_str()) == 0;
}

std::string hex(std::uint32_t rgb) {
    char buf[16];
    // Padded to six digits: 0x00FF0A gives "#00ff0a".
    std::snprintf(buf, sizeof buf, "#%06x", rgb & 0xFFFFFF);
    return buf;
}

// ---- the display's client ----

bool DisplayClient::connect() {
    // Repeated calls keep the first connection. The other methods use display_ unchecked, so this
    // must have returned true before them.
    if (display_ == nullptr) {
        display_ = XOpenDisplay(nullptr);
    }
    return display_ != nullptr;
}

DisplayClient::~DisplayClient() {
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
}

Image DisplayClient::shot(unsigned long window) {
    Image image;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_, window, &attributes)) {
        return image;
    }
    int rootX = 0, rootY = 0;
    Window child = 0;
    const Window root = DefaultRootWindow(display_);
    XTranslateCoordinates(display_, window, root, 0, 0, &rootX, &rootY, &child);
    // From the root window: what is on the screen there, child windows included (only
    // the part of the window on the screen).
    const int screenW = DisplayWidth(display_, DefaultScreen(display_));
    const int screenH = DisplayHeight(display_, DefaultScreen(display_));
    // Clipped to the screen: a 400-wide window at x 1000 on a 1280-wide screen yields 280 columns.
    // A window starting left of or above the screen yields an empty image, for which is() is false
    // everywhere.
    const int w = std::min(attributes.width, screenW - rootX);
    const int h = std::min(attributes.height, screenH - rootY);
    if (rootX < 0 || rootY < 0 || w <= 0 || h <= 0) {
        return image;
    }
    XImage* x = XGetImage(display_, root, rootX, rootY, static_cast<unsigned>(w),
                          static_cast<unsigned>(h), AllPlanes, ZPixmap);
    if (x == nullptr) {
        return image;
    }
    image.width = w;
    image.height = h;
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
        for (int col = 0; col < image.width; ++col) {
            image.pixels[static_cast<std::size_t>(y) * image.width + col] =
                static_cast<std::uint32_t>(XGetPixel(x, col, y) & 0xFFFFFF);
        }
    }
    XDestroyImage(x);
    return image;
}

// Returns -1 when the query fails, to tell that from a window with no children. Xlib allocates the
// list even though only its count is wanted, so it is freed.
int DisplayClient::children(unsigned long window) {
    Window root = 0, parent = 0;
    Window* kids = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display_, window, &root, &parent, &kids, &count)) {
        return -1;
    }
    if (kids != nullptr) {
        XFree(kids);
    }
    return static_cast<int>(count);
}

unsigned long DisplayClient::parentOf(unsigned long window) {
    Window root = 0, parent = 0;
    Window* kids = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display_, window, &root, &parent, &kids, &count)) {
        return 0;
    }
    if (kids != nullptr) {
        XFree(kids);
    }
    return parent;
}

void DisplayClient::moveTo(unsigned long window, int x, int y) {
    int rootX = 0, rootY = 0;
    Window child = 0;
    // XTest takes screen positions, so the window's coordinates are translated to the root
    // window's first.
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), x, y, &rootX, &rootY,
                          &child);
    XTestFakeMotionEvent(display_, DefaultScreen(display_), rootX, rootY, CurrentTime);
    XFlush(display_);
}

void DisplayClient::click(unsigned long window, int x, int y) {
    moveTo(window, x, y);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XFlush(display_);
}

void DisplayClient::key(const char* keysymName) {
    // Only the key itself is pressed, with no modifier, so a keysym that needs Shift produces the
    // key's unshifted symbol.
    const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysymName));
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XFlush(display_);
}

} // namespace webview_tests
