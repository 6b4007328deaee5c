#pragma once

// What the embedded web view's tests need around the book: a virtual display (Xvfb), the
// local catalogue server, and a client of the display that takes screenshots and plays
// the mouse and the keyboard (XTest).
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

typedef struct _XDisplay Display;

namespace webview_tests {

// Xvfb on a display number of its own, started once for the test process; DISPLAY then
// names it. It ends with the process.
class VirtualDisplay {
public:
    static VirtualDisplay& get();
    bool up() const { return !name_.empty(); }
    // Why it is not up.
    const std::string& why() const { return why_; }

private:
    VirtualDisplay();
    std::string name_;
    std::string why_;
};

// tests/webview/catalogue_server.py on 127.0.0.1 and a free port, while this lives.
class CatalogueServer {
public:
    explicit CatalogueServer(double delaySeconds = 0);
    ~CatalogueServer();
    CatalogueServer(const CatalogueServer&) = delete;
    CatalogueServer& operator=(const CatalogueServer&) = delete;

    int port() const { return port_; } // 0: it did not start
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

// A port on 127.0.0.1 that nothing listens on (a refused connection).
int closedPort();

// Pixels of a screenshot, 0xRRGGBB.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    // Within `tolerance` of the colour in each channel.
    bool is(int x, int y, std::uint32_t rgb, int tolerance = 8) const;
    bool save(const std::string& path) const;
};

std::string hex(std::uint32_t rgb);

// A client of the display, as a person at it: sees the screen and plays the mouse and
// the keyboard through XTest. Window coordinates count from the window's top-left.
class DisplayClient {
public:
    DisplayClient() = default;
    ~DisplayClient();
    DisplayClient(const DisplayClient&) = delete;
    DisplayClient& operator=(const DisplayClient&) = delete;

    // To the display DISPLAY names; false when it cannot.
    bool connect();
    // What the screen shows of the window (all the windows above it included).
    Image shot(unsigned long window);
    int children(unsigned long window);
    unsigned long parentOf(unsigned long window);
    void moveTo(unsigned long window, int x, int y);
    void click(unsigned long window, int x, int y);
    void key(const char* keysymName);

private:
    Display* display_ = nullptr;
};

} // namespace webview_tests
