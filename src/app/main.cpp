// Starts the program: a headless run driven by a script, the headless tour, or the
// desktop window.
#include "app/BookApp.h"
#include "app/CreativeWrapperListener.h"
#include "app/Tour.h"
#include "engine/backends/headless/Driver.h"
#include "engine/backends/headless/Script.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/core/Input.h"
#include "engine/services/CommandLine.h"
#include "engine/services/Platform.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

// The book's names on the desktop.
const eng::sdl::DesktopNames kDesktopNames{
    .title = "Adam dan Hawa",
    .appId = "com.kavroworks.picturebook",
    .dataFolder = "picturebook",
};

// Every option of the program, short; the manual page (picturebook.6) explains them.
const char* const kHelp =
    "Usage: picturebook [OPTION]...\n"
    "The story of the Prophet Adam and Hawa for young children, in Indonesian: nine\n"
    "narrated pages and four games. Without options it opens the book in a window.\n"
    "\n"
    "Window:\n"
    "      --assets DIR     the asset folder (default: assets beside the program,\n"
    "                       else the installed share/picturebook)\n"
    "      --size WxH       the window's first size in pixels (default 1024x768)\n"
    "      --fullscreen     start in full screen (F11 switches)\n"
    "      --no-vsync       do not wait for the display between frames\n"
    "      --script FILE    play a driver script into the window as real input\n"
    "      --frame-log FILE one line per frame drawn: seconds, milliseconds, screen\n"
    "      --decode-threads N  threads decoding pictures ahead (0: when first drawn)\n"
    "\n"
    "Screenshots:\n"
    "      --tour DIR       walk through the screens without a window, writing a\n"
    "                       screenshot of each, the script and the trace into DIR\n"
    "\n"
    "Headless driver (tests; see the manual page):\n"
    "      --headless       run without a window, on a virtual clock\n"
    "      --script FILE    the script to run (\"-\": standard input)\n"
    "      --trace FILE     where the trace goes (\"-\": standard output)\n"
    "      --set KEY=VALUE  a store value written before the launch (repeatable)\n"
    "      --seed N         the seed of every random source (default 1)\n"
    "      --store FILE     the store file (default: a fresh, empty one)\n"
    "      --assets DIR and --size WxH as above (the size of the simulated screen)\n"
    "\n"
    "  -h, --help           show this help and exit\n"
    "      --version        show the version and exit\n"
    "\n"
    "In the window the left mouse button is the finger; Escape or Backspace goes\n"
    "back. Settings are kept in $XDG_DATA_HOME/picturebook/store.txt.\n";

// Only the headless driver receives these entry points; runDesktop is called without them.
const eng::headless::HostEntryPoints kHost{
    .paused = &CreativeWrapperListener::onAppPaused,
    .resumed = &CreativeWrapperListener::onAppResumed,
    .fileCopied = &CreativeWrapperListener::onCopyFileToSDSuccess,
};

// Shared by --headless and the tour. The driver's status is passed back unchanged, and the caller
// decides what it means for the exit code.
int runHeadless(const eng::headless::DriverOptions& options) {
    // Screenshots draw with the same code as the window, into memory, and pictures are
    // decoded ahead on worker threads as in the window.
    auto& platform = eng::platform();
    // The renderer is in place before the app is created and the driver starts. Without an asset
    // folder in the options, the driver's default folder is used.
    eng::sdl::installOffscreenRenderer(platform,
                                       options.assetDir.value_or(eng::headless::defaultAssetDir()),
                                       options.width, options.height, true);
    const int status = eng::headless::runDriver(options, BookApp::create(), platform, kHost);
    // The app is destroyed only after the driver has returned, with the status already saved.
    BookApp::destroy();
    return status;
}

// Runs in a fixed order: make the paths absolute, enter the folder, write the script, then run it
// headless. Returns 0 or 1, whatever status the driver gave; a null `assets` selects the default
// asset folder.
int runTour(const std::filesystem::path& folder, const char* assets) {
    std::error_code ec;
    // Made absolute while the starting folder is still current, so the messages below name the
    // right place after the move. Normalizing is done on the text alone: a path ending in
    // "out/../shots" ends in "shots".
    const auto dir = std::filesystem::absolute(folder, ec).lexically_normal();
    eng::headless::DriverOptions options;
    // Found before the tour moves into its folder.
    options.assetDir =
        std::filesystem::absolute(
            assets != nullptr ? std::string(assets) : eng::headless::defaultAssetDir(), ec)
            .string();
    // On success this changes the current folder of the whole process, so relative names from here
    // on mean files in the tour's folder. It has to come before writeScript, which writes to the
    // current folder.
    if (auto refused = Tour::enterFolder(dir)) {
        std::cerr << "picturebook: " << *refused << '\n';
        return 1;
    }
    if (auto failed = Tour::writeScript()) {
        std::cerr << "picturebook: " << *failed << " in " << dir.string() << '\n';
        return 1;
    }
    // Every file the tour writes is named in its folder, the current one.
    options.scriptPath = Tour::kScriptFile;
    // A bare name like the script's, so it depends on the folder change above.
    options.tracePath = Tour::kTraceFile;
    options.stopAtFailedScreenshot = true;
    const int status = runHeadless(options);
    // A failed run leaves its files where they are, and the message says where to find them.
    if (status != 0) {
        std::cerr << "picturebook: the tour failed (see above); what it wrote is in "
                  << dir.string() << '\n';
        return 1;
    }
    std::cout << "tour: screenshots, script and trace in " << dir.string() << '\n';
    return 0;
}

// A driver script as steps of a person's input in the window; nothing (and the reason,
// with the line, in `error`) when it cannot be read or parsed.
std::optional<std::vector<eng::sdl::ScriptStep>> windowScript(const std::string& path,
                                                              std::string& error) {
    using Kind = eng::headless::ScriptCommand::Kind;
    using Step = eng::sdl::ScriptStep;
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the script " + path;
        return std::nullopt;
    }
    const auto script = eng::headless::parseScript(in);
    // The parser reports failure through a line number other than 0; its commands are used only
    // when that number is 0.
    if (script.errorLine != 0) {
        error = "script line " + std::to_string(script.errorLine) + ": " + script.error;
        return std::nullopt;
    }
    std::vector<Step> steps;
    // Each command becomes one step, except a tap, which becomes two. The fields common to all
    // kinds are copied before the switch, so a case sets only the kind and, for keys and skipped
    // commands, the text.
    for (const auto& cmd : script.commands) {
        Step step;
        step.line = cmd.line;
        // Script durations are counted in frames at 60 a second, so 90 frames become 1.5 seconds.
        step.seconds = static_cast<double>(cmd.frames) / 60.0;
        step.at = cmd.from;
        step.to = cmd.to;
        step.file = cmd.text;
        switch (cmd.kind) {
        case Kind::Wait:
            step.kind = Step::Kind::Wait;
            break;
        case Kind::Tap:
            // The press is pushed here and the release by the push_back after the switch. Both
            // copies carry the same line, place and duration.
            step.kind = Step::Kind::Down;
            steps.push_back(step);
            step.kind = Step::Kind::Up;
            break;
        case Kind::Down:
            step.kind = Step::Kind::Down;
            break;
        case Kind::Move:
            step.kind = Step::Kind::Move;
            break;
        case Kind::Up:
            step.kind = Step::Kind::Up;
            break;
        case Kind::Drag:
            step.kind = Step::Kind::Drag;
            break;
        case Kind::Key:
            // Only the back key has a step in the window. Another key is kept as a skipped step,
            // with its number in `file` to tell which one it was.
            step.kind = cmd.key == eng::kKeyBack ? Step::Kind::BackKey : Step::Kind::Skipped;
            step.file = "key " + std::to_string(cmd.key);
            break;
        case Kind::Background:
            step.kind = Step::Kind::Background;
            break;
        case Kind::Foreground:
            step.kind = Step::Kind::Foreground;
            break;
        case Kind::Screenshot:
            step.kind = Step::Kind::Screenshot;
            break;
        case Kind::Quit:
            step.kind = Step::Kind::Quit;
            break;
        // Catches each kind without a case above. It stays in the list as a skipped step with its
        // line number instead of vanishing, and a kind added to the parser later also lands here
        // until it gets its own case.
        default:
            step.kind = Step::Kind::Skipped;
            step.file = "its command";
            break;
        }
        steps.push_back(step);
    }
    return steps;
}

constexpr const char* kUsage =
    "usage: picturebook [--assets DIR] [--size WxH] [--fullscreen] [--no-vsync]\n"
    "                   [--script FILE] [--frame-log FILE] [--decode-threads N]\n"
    "       picturebook --tour DIR [--assets DIR]\n"
    "       picturebook --help | --version";

// The options of the window and of the tour; a headless run has the driver's own.
constexpr eng::CommandOption kOptions[] = {
    {"--assets", true},      {"--tour", true},           {"--size", true},
    {"--fullscreen", false}, {"--no-vsync", false},      {"--help", false},
    {"-h", false},           {"--version", false},       {"--script", true},
    {"--frame-log", true},   {"--decode-threads", true},
};

} // namespace

// The modes are tried in a fixed order: headless, help, version, tour, window. A bad command line
// or script exits with 2, a missing display or failed tour with 1; headless and window runs return
// the status of their own loop.
int main(int argc, char** argv) {
    eng::sdl::returnLargeBlocksToTheSystem();
    // Decided before the options are read, because a headless run has its own parser and takes
    // options, such as --trace, that kOptions does not list.
    if (eng::headless::isHeadlessCommandLine(argc, argv)) {
        const auto args = eng::headless::parseDriverArgs(argc, argv);
        // No options means the arguments were refused, and `error` holds the reason.
        if (!args.options) {
            std::cerr << "picturebook: " << args.error << '\n'
                      << eng::headless::driverUsage() << '\n';
            return 2;
        }
        return runHeadless(*args.options);
    }
    eng::sdl::DesktopOptions options;
    options.names = kDesktopNames;
    // Optional, so that an option left out differs from one given an empty value.
    std::optional<std::string> assets;
    std::optional<std::string> tour;
    std::optional<std::string> script;
    bool help = false;
    bool version = false;
    // The callback stores the value of one option at a time; a non-empty string from it is the
    // error to show. A flag handled twice keeps its later value.
    const std::string error = eng::readCommandLine(
        argc, argv, kOptions, [&](std::string_view flag, const std::string& value) -> std::string {
            if (flag == "--assets") {
                assets = value;
            } else if (flag == "--tour") {
                tour = value;
            } else if (flag == "--size") {
                // Writes straight into the window options, which keep their own defaults when
                // --size is absent.
                if (!eng::parseSize(value, options.width, options.height)) {
                    return "--size wants WIDTHxHEIGHT, e.g. 1280x720";
                }
            } else if (flag == "--fullscreen") {
                options.fullscreen = true;
            } else if (flag == "--no-vsync") {
                options.vsync = false;
            } else if (flag == "--script") {
                script = value;
            } else if (flag == "--frame-log") {
                options.frameLogPath = value;
            } else if (flag == "--decode-threads") {
                try {
                    options.decodeThreads = std::stoi(value);
                } catch (const std::exception&) {
                    // std::stoi throws both for text that is no number and for one too large for
                    // an int. Mapping both to -1 lets the check below refuse them together with
                    // negative numbers, while 0 passes.
                    options.decodeThreads = -1;
                }
                if (options.decodeThreads < 0) {
                    return "--decode-threads wants a number, 0 or more";
                }
            } else if (flag == "--help" || flag == "-h") {
                help = true;
            } else if (flag == "--version") {
                version = true;
            }
            return {};
        });
    if (!error.empty()) {
        std::cerr << "picturebook: " << error << '\n'
                  << kUsage << '\n'
                  << eng::headless::driverUsage() << '\n';
        return 2;
    }
    // Acted on only after the whole command line has been read, so a mistake anywhere in it wins
    // over --help. With both flags given, help wins over the version.
    if (help) {
        std::cout << kHelp;
        return 0;
    }
    if (version) {
        std::cout << "picturebook " << PB_VERSION << '\n';
        return 0;
    }
    // Only the folder and the assets are handed on, so the window's options, --script and --size
    // among them, have no effect on a tour.
    if (tour) {
        return runTour(*tour, assets ? assets->c_str() : nullptr);
    }
    if (script) {
        std::string why;
        // Parsed before the display is looked for, so a bad script exits with 2 even on a machine
        // without one.
        auto steps = windowScript(*script, why);
        if (!steps) {
            std::cerr << "picturebook: " << why << '\n';
            return 2;
        }
        // Set apart from the steps, so a script without any commands still counts as a scripted
        // run.
        options.scripted = true;
        options.script = std::move(*steps);
    }
    // Tested this late because help, version, tour and headless runs have to work without a
    // display.
    if (!eng::sdl::hasDisplay()) {
        std::cerr << "picturebook: no display; try --tour DIR for screenshots, or --headless\n"
                  << eng::headless::driverUsage() << '\n';
        return 1;
    }
    options.assetRoot = assets ? *assets : eng::headless::defaultAssetDir();
    const int status = eng::sdl::runDesktop(BookApp::create(), eng::platform(), options);
    // As in runHeadless, the app goes only after the loop that used it has ended.
    BookApp::destroy();
    return status;
}
