#include "engine/backends/headless/DriverOptions.h"

#include "engine/backends/headless/Script.h"

#include <charconv>
#include <filesystem>

namespace eng::headless {
namespace {

namespace fs = std::filesystem;

bool parseUnsigned(std::string_view s, std::uint32_t& out) {
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && ptr == s.data() + s.size();
}

bool parseSize(std::string_view s, int& w, int& h) {
    const std::size_t x = s.find('x');
    if (x == std::string_view::npos) {
        return false;
    }
    std::uint32_t uw = 0;
    std::uint32_t uh = 0;
    if (!parseUnsigned(s.substr(0, x), uw) || !parseUnsigned(s.substr(x + 1), uh) || uw == 0 ||
        uh == 0 || uw > 16384 || uh > 16384) {
        return false;
    }
    w = static_cast<int>(uw);
    h = static_cast<int>(uh);
    return true;
}

} // namespace

bool isHeadlessCommandLine(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--headless") {
            return true;
        }
    }
    return false;
}

std::string driverUsage() {
    return "usage: picturebook --headless --script FILE --trace FILE [--set KEY=VALUE]... "
           "[--seed N] [--store FILE] [--assets DIR] [--size WxH]";
}

DriverArgs parseDriverArgs(int argc, const char* const* argv) {
    DriverArgs result;
    DriverOptions options;
    bool headless = false;
    bool haveScript = false;
    bool haveTrace = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--headless") {
            headless = true;
            continue;
        }
        const bool takesValue = arg == "--script" || arg == "--trace" || arg == "--set" ||
                                arg == "--seed" || arg == "--store" || arg == "--assets" ||
                                arg == "--size";
        if (!takesValue) {
            result.error = "unknown argument '" + std::string(arg) + "'";
            return result;
        }
        if (i + 1 >= argc) {
            result.error = std::string(arg) + " needs a value";
            return result;
        }
        const std::string value = argv[++i];
        if (arg == "--script") {
            options.scriptPath = value;
            haveScript = !value.empty();
        } else if (arg == "--trace") {
            options.tracePath = value;
            haveTrace = !value.empty();
        } else if (arg == "--set") {
            const std::size_t eq = value.find('=');
            if (eq == std::string::npos || eq == 0) {
                result.error = "--set needs KEY=VALUE, got '" + value + "'";
                return result;
            }
            options.sets.emplace_back(value.substr(0, eq), typedStoreValue(value.substr(eq + 1)));
        } else if (arg == "--seed") {
            if (!parseUnsigned(value, options.seed)) {
                result.error = "--seed needs a number from 0 to 4294967295, got '" + value + "'";
                return result;
            }
        } else if (arg == "--store") {
            if (value.empty()) {
                result.error = "--store needs a file";
                return result;
            }
            options.storePath = value;
        } else if (arg == "--assets") {
            if (value.empty()) {
                result.error = "--assets needs a folder";
                return result;
            }
            options.assetDir = value;
        } else if (arg == "--size") {
            if (!parseSize(value, options.width, options.height)) {
                result.error = "--size needs WxH in pixels, got '" + value + "'";
                return result;
            }
        }
    }
    if (!headless) {
        result.error = "--headless is missing";
    } else if (!haveScript) {
        result.error = "--script FILE is missing";
    } else if (!haveTrace) {
        result.error = "--trace FILE is missing";
    } else {
        result.options = std::move(options);
    }
    return result;
}

std::string defaultAssetDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        return "assets";
    }
    return (exe.parent_path() / "assets").string();
}

} // namespace eng::headless
