#include "engine/backends/sdl/XdgUrlOpener.h"

#include "engine/services/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <thread>

extern char** environ;

namespace eng::sdl {
namespace {

constexpr std::size_t kMaxUrlLength = 2048;

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Printable ASCII only: no controls, no spaces, nothing a terminal or parser could trip on.
bool printable(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c > 0x20 && c < 0x7F;
    });
}

// The address as it can be shown in a log line.
std::string shown(const std::string& url) {
    std::string s = url.substr(0, 200);
    std::replace_if(
        s.begin(), s.end(),
        [](char ch) { return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F; }, '?');
    return s;
}

} // namespace

XdgUrlOpener::XdgUrlOpener() : XdgUrlOpener(&XdgUrlOpener::spawnDetached) {}

XdgUrlOpener::XdgUrlOpener(Spawn spawn) : spawn_(std::move(spawn)) {}

bool XdgUrlOpener::isAllowed(const std::string& url) {
    if (url.empty() || url.size() > kMaxUrlLength || !printable(url)) {
        return false;
    }
    const auto colon = url.find(':');
    if (colon == std::string::npos) {
        return false;
    }
    const std::string scheme = lower(url.substr(0, colon));
    const std::string rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        // An authority with a host: "//" and at least one character that starts a host.
        if (rest.size() < 3 || rest.compare(0, 2, "//") != 0) {
            return false;
        }
        const char first = rest[2];
        return first != '/' && first != '?' && first != '#' && first != '@' && first != ':';
    }
    if (scheme == "mailto") {
        return !rest.empty();
    }
    return false;
}

bool XdgUrlOpener::open(const std::string& url) {
    if (!isAllowed(url)) {
        log::error("refused to open address \"" + shown(url) + "\"");
        return false;
    }
    if (!spawn_ || !spawn_({"xdg-open", url})) {
        log::error("could not start xdg-open for " + shown(url));
        return false;
    }
    return true;
}

bool XdgUrlOpener::spawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) {
        return false;
    }
    std::vector<std::string> args = argv; // posix_spawnp wants writable strings
    std::vector<char*> ptrs;
    ptrs.reserve(args.size() + 1);
    for (auto& a : args) {
        ptrs.push_back(a.data());
    }
    ptrs.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, ptrs[0], nullptr, nullptr, ptrs.data(), environ);
    if (rc != 0) {
        log::error("cannot start " + argv[0] + ": " + std::strerror(rc));
        return false;
    }
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

} // namespace eng::sdl
