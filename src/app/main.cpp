// Starts the program: a headless run driven by a script, or the desktop window.
#include "app/BookApp.h"
#include "app/CreativeWrapperListener.h"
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
        const eng::headless::HostEntryPoints host{
            .paused = &CreativeWrapperListener::onAppPaused,
            .resumed = &CreativeWrapperListener::onAppResumed,
            .fileCopied = &CreativeWrapperListener::onCopyFileToSDSuccess,
        };
        const int status =
            eng::headless::runDriver(*args.options, BookApp::create(), eng::platform(), host);
        BookApp::destroy();
        return status;
    }
    std::cerr << "picturebook: no desktop window in this build yet; run with --headless\n"
              << eng::headless::driverUsage() << '\n';
    return 1;
}
