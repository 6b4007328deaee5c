// Starts the program: a headless run driven by a script, the headless tour, or the
// desktop window.
#include "app/BookApp.h"
#include "app/CreativeWrapperListener.h"
#include "app/Tour.h"
#include "engine/backends/headless/Driver.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/services/CommandLine.h"
#include "engine/services/Platform.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

namespace {

const eng::headless::HostEntryPoints kHost{
    .paused = &CreativeWrapperListener::onAppPaused,
    .resumed = &CreativeWrapperListener::onAppResumed,
    .fileCopied = &CreativeWrapperListener::onCopyFileToSDSuccess,
};

int runHeadless(const eng::headless::DriverOptions& options) {
    // Screenshots draw with the same code as the window, into memory.
    auto& platform = eng::platform();
    platform.renderer = eng::sdl::makeOffscreenRenderer(
        options.assetDir.value_or(eng::headless::defaultAssetDir()), options.width, options.height);
    const int status = eng::headless::runDriver(options, BookApp::create(), platform, kHost);
    BookApp::destroy();
    return status;
}

int runTour(const std::filesystem::path& folder, const char* assets) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const auto dir = std::filesystem::absolute(folder, ec);
    eng::headless::DriverOptions options;
    options.scriptPath = (dir / "tour.txt").string();
    options.tracePath = (dir / "trace.jsonl").string();
    if (assets != nullptr) {
        options.assetDir = assets;
    }
    std::ofstream(options.scriptPath) << Tour::script(dir.string());
    const int status = runHeadless(options);
    std::cout << "tour: screenshots, script and trace in " << dir.string() << '\n';
    return status;
}

constexpr const char* kUsage =
    "usage: picturebook [--assets DIR] [--size WxH] [--fullscreen] [--no-vsync]\n"
    "       picturebook --tour DIR [--assets DIR]";

// The options of the window and of the tour; a headless run has the driver's own.
constexpr eng::CommandOption kOptions[] = {
    {"--assets", true},      {"--tour", true},      {"--size", true},
    {"--fullscreen", false}, {"--no-vsync", false},
};

} // namespace

int main(int argc, char** argv) {
    if (eng::headless::isHeadlessCommandLine(argc, argv)) {
        const auto args = eng::headless::parseDriverArgs(argc, argv);
        if (!args.options) {
            std::cerr << "picturebook: " << args.error << '\n'
                      << eng::headless::driverUsage() << '\n';
            return 2;
        }
        return runHeadless(*args.options);
    }
    eng::sdl::DesktopOptions options;
    std::optional<std::string> assets;
    std::optional<std::string> tour;
    const std::string error = eng::readCommandLine(
        argc, argv, kOptions, [&](std::string_view flag, const std::string& value) -> std::string {
            if (flag == "--assets") {
                assets = value;
            } else if (flag == "--tour") {
                tour = value;
            } else if (flag == "--size") {
                if (!eng::parseSize(value, options.width, options.height)) {
                    return "--size wants WIDTHxHEIGHT, e.g. 1280x720";
                }
            } else if (flag == "--fullscreen") {
                options.fullscreen = true;
            } else if (flag == "--no-vsync") {
                options.vsync = false;
            }
            return {};
        });
    if (!error.empty()) {
        std::cerr << "picturebook: " << error << '\n'
                  << kUsage << '\n'
                  << eng::headless::driverUsage() << '\n';
        return 2;
    }
    if (tour) {
        return runTour(*tour, assets ? assets->c_str() : nullptr);
    }
    if (!eng::sdl::hasDisplay()) {
        std::cerr << "picturebook: no display; try --tour DIR for screenshots, or --headless\n"
                  << eng::headless::driverUsage() << '\n';
        return 1;
    }
    options.assetRoot = assets ? *assets : eng::headless::defaultAssetDir();
    const int status = eng::sdl::runDesktop(BookApp::create(), eng::platform(), options);
    BookApp::destroy();
    return status;
}
