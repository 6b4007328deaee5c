// Starts the program: a headless run driven by a script, the headless tour, or the
// desktop window.
#include "app/BookApp.h"
#include "app/CreativeWrapperListener.h"
#include "app/Tour.h"
#include "engine/backends/headless/Driver.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/services/Platform.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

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

const char* valueOf(int argc, char** argv, const char* flag) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], flag) == 0) {
            return argv[i + 1];
        }
    }
    return nullptr;
}

bool hasFlag(int argc, char** argv, const char* flag) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], flag) == 0) {
            return true;
        }
    }
    return false;
}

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
    const char* assets = valueOf(argc, argv, "--assets");
    if (const char* tour = valueOf(argc, argv, "--tour")) {
        return runTour(tour, assets);
    }
    if (!eng::sdl::hasDisplay()) {
        std::cerr << "picturebook: no display; try --tour DIR for screenshots, or --headless\n"
                  << eng::headless::driverUsage() << '\n';
        return 1;
    }
    eng::sdl::DesktopOptions options;
    options.assetRoot = assets != nullptr ? assets : eng::headless::defaultAssetDir();
    if (const char* size = valueOf(argc, argv, "--size")) {
        if (std::sscanf(size, "%dx%d", &options.width, &options.height) != 2 ||
            options.width <= 0 || options.height <= 0) {
            std::cerr << "picturebook: --size wants WIDTHxHEIGHT, e.g. 1280x720\n";
            return 2;
        }
    }
    options.fullscreen = hasFlag(argc, argv, "--fullscreen");
    options.vsync = !hasFlag(argc, argv, "--no-vsync");
    const int status = eng::sdl::runDesktop(BookApp::create(), eng::platform(), options);
    BookApp::destroy();
    return status;
}
