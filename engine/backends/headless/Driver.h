#pragma once

#include "engine/backends/headless/DriverOptions.h"
#include "engine/core/Application.h"
#include "engine/services/Platform.h"

#include <functional>
#include <string>

namespace eng::headless {

// The host's native entry points (pause, resume, file copied), which the script's
// host-* commands call. Unset ones log an error when the script uses them.
struct HostEntryPoints {
    std::function<void()> paused;
    std::function<void()> resumed;
    std::function<void(const std::string& path)> fileCopied;
};

// Fills `platform` with fresh headless services for one run: recording audio, web
// views, message box, URL opener and host channel, the store of the options, and a
// NullRenderer of the simulated size unless another renderer is already installed
// (a renderer that can take screenshots, made by the caller for this asset folder).
void installHeadlessServices(Platform& platform, const DriverOptions& options);

// Runs the script against the application on the virtual clock and writes the trace.
// `platform` is the process-wide one (eng::platform()), which the engine reads.
// Returns the exit status: 0 when the script ran to its end or the program ended
// itself, 2 for a script line that cannot be parsed (its number on standard error),
// 1 for any other failure.
int runDriver(const DriverOptions& options, Application& app, Platform& platform,
              const HostEntryPoints& host = {});

} // namespace eng::headless
