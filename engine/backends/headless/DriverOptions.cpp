/*
 * Turns the arguments of a headless run into driver options or one error message, and finds the
 * folder the assets are read from. readCommandLine goes through the arguments by kOptions and
 * passes them to a callback in parseDriverArgs, which fills a local DriverOptions. It is moved
 * into the result only when no argument was refused and the three required options are there, so a
 * caller gets either options or an error.
 */
#include "engine/backends/headless/DriverOptions.h"

#include "engine/backends/headless/Script.h"
#include "engine/services/CommandLine.h"
#include "engine/services/Log.h"

#include <filesystem>

namespace eng::headless {
namespace {

namespace fs = std::filesystem;

// The flag is true for the options whose value the callback in parseDriverArgs reads. A new option
// needs a row here and a branch there.
constexpr CommandOption kOptions[] = {
    {"--headless", false}, {"--script", true}, {"--trace", true},  {"--set", true},
    {"--seed", true},      {"--store", true},  {"--assets", true}, {"--size", true},
};

} // namespace

bool isHeadlessCommandLine(int argc, const char* const* argv) {
    // argv[0] is the program's own name, so the search starts at 1.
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
    result.error = readCommandLine(
        argc, argv, kOptions, [&](std::string_view arg, const std::string& value) -> std::string {
            if (arg == "--headless") {
                headless = true;
            } else if (arg == "--script") {
                options.scriptPath = value;
                // An empty value counts as not given and ends in the "is missing" message below.
                // If the option is repeated, the last one decides.
                haveScript = !value.empty();
            } else if (arg == "--trace") {
                options.tracePath = value;
                haveTrace = !value.empty();
            } else if (arg == "--set") {
                const std::size_t eq = value.find('=');
                // The first '=' splits, so "a=b=c" sets a to "b=c". An '=' at position 0 would
                // leave an empty key and is refused, while "a=" passes and stores an empty text.
                if (eq == std::string::npos || eq == 0) {
                    return "--set needs KEY=VALUE, got " + log::quoted(value);
                }
                options.sets.emplace_back(value.substr(0, eq),
                                          typedStoreValue(value.substr(eq + 1)));
            } else if (arg == "--seed") {
                if (!parseUnsigned(value, options.seed)) {
                    return "--seed needs a number from 0 to 4294967295, got " + log::quoted(value);
                }
            } else if (arg == "--store") {
                if (value.empty()) {
                    return "--store needs a file";
                }
                options.storePath = value;
            } else if (arg == "--assets") {
                if (value.empty()) {
                    return "--assets needs a folder";
                }
                options.assetDir = value;
            } else if (arg == "--size") {
                if (!parseSize(value, options.width, options.height)) {
                    return "--size needs WxH in pixels, got " + log::quoted(value);
                }
            }
            return {};
        });
    // Must come before the checks below, which would replace this message with one about a missing
    // option.
    if (!result.error.empty()) {
        return result;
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
    // Without a readable link the folder is taken relative to the working directory.
    if (ec) {
        return "assets";
    }
    const fs::path beside = exe.parent_path() / "assets";
#ifdef PB_INSTALLED_ASSET_DIR
    // An installed program: the assets in share/picturebook of its prefix.
    if (!fs::is_directory(beside, ec)) {
        // lexically_normal folds ".." as text, without reading the disk: /usr/bin/../share becomes
        // /usr/share.
        const fs::path installed = (exe.parent_path() / PB_INSTALLED_ASSET_DIR).lexically_normal();
        if (fs::is_directory(installed, ec)) {
            return installed.string();
        }
    }
#endif
    // Also reached when no folder was found, so the path returned need not exist.
    return beside.string();
}

} // namespace eng::headless
