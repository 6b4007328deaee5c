// Starts the program: a headless run driven by a script, or the desktop window.
#include "engine/backends/headless/DemoApplication.h"
#include "engine/backends/headless/Driver.h"
#include "engine/services/Platform.h"

#include <iostream>

int main(int argc, char** argv) {
    if (eng::headless::isHeadlessCommandLine(argc, argv)) {
        const auto args = eng::headless::parseDriverArgs(argc, argv);
        if (!args.options) {
            std::cerr << "picturebook: " << args.error << '\n'
                      << eng::headless::driverUsage() << '\n';
            return 2;
        }
        eng::headless::DemoApplication app;
        return eng::headless::runDriver(*args.options, app, eng::platform());
    }
    std::cerr << "picturebook: no desktop window in this build yet; run with --headless\n"
              << eng::headless::driverUsage() << '\n';
    return 1;
}
