#pragma once

#include "engine/services/KeyValueStore.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace eng::headless {

// The command line of a headless run:
//   --headless --script FILE --trace FILE [--set KEY=VALUE]... [--seed N]
//   [--store FILE] [--assets DIR] [--size WxH]
// "-" as the script reads standard input; "-" as the trace writes standard output.
struct DriverOptions {
    std::string scriptPath;
    std::string tracePath;
    std::vector<std::pair<std::string, StoreValue>> sets; // written before the launch
    std::uint32_t seed = 1;
    std::optional<std::string> storePath; // default: a fresh, empty temporary store
    std::optional<std::string> assetDir;  // default: defaultAssetDir()
    int width = 1024;                     // simulated screen, pixels
    int height = 768;
    // A screenshot that cannot be written ends the run with status 1 (the tour's runs);
    // otherwise it is an error event and the run goes on.
    bool stopAtFailedScreenshot = false;
};

struct DriverArgs {
    std::optional<DriverOptions> options; // set when the command line is valid
    std::string error;
};

// Whether the command line asks for a headless run (it holds --headless).
bool isHeadlessCommandLine(int argc, const char* const* argv);
[[nodiscard]] DriverArgs parseDriverArgs(int argc, const char* const* argv);
std::string driverUsage();

// The default asset folder: "assets" beside the running executable (a build folder),
// else the installed one, share/picturebook of the prefix the executable is in.
std::string defaultAssetDir();

} // namespace eng::headless
