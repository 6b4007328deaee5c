/*
 * Plays a script against an application on a virtual clock and writes what happens as trace
 * events. runDriver parses the script, opens the trace, resets the director and the random
 * sources, and installs log sinks, trace and services before it launches the application, so that
 * events from the launch on are traced. It then hands the commands one by one to a Run, which
 * turns them into calls on the director, application, host, store or web views. Time passes only
 * in waits and spread-out drags, a sixtieth of a second per step. Director, random sources, log
 * sinks and trace are process-wide, so runs must follow one another and not overlap.
 */
#include "engine/backends/headless/Driver.h"

#include "engine/backends/headless/HeadlessWebView.h"
#include "engine/backends/headless/NullRenderer.h"
#include "engine/backends/headless/RecordingAudioPlayer.h"
#include "engine/backends/headless/RecordingServices.h"
#include "engine/backends/headless/SceneDump.h"
#include "engine/backends/headless/Script.h"
#include "engine/backends/headless/Trace.h"
#include "engine/core/Director.h"
#include "engine/services/AssetPath.h"
#include "engine/services/FileKeyValueStore.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

namespace eng::headless {
namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60.0;

// The folder of the temporary store of the last run; removed when the next run starts
// and when the process ends.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (fs::temp_directory_path() / "picturebook-store-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X's, which is why it needs a writable
        // string. On failure `path_` stays empty, which the caller has to check.
        if (::mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~TemporaryFolder() {
        if (!path_.empty()) {
            // The error code keeps a failed removal from throwing out of the destructor, which may
            // run while the process is exiting.
            std::error_code ec;
            fs::remove_all(path_, ec);
        }
    }
    // A copy would own the same path, and the first of the two to go would delete the folder under
    // the other.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The static is created on first use and destroyed at normal process exit, which removes the last
// run's folder. The reference lets the caller replace the folder for the next run.
std::unique_ptr<TemporaryFolder>& temporaryStoreFolder() {
    static std::unique_ptr<TemporaryFolder> folder;
    return folder;
}

// Tests the type held without converting it, so a stored true is written as a JSON boolean and not
// as 1. What is neither bool nor int is taken to be a string.
Json storeJson(const StoreValue& value) {
    if (const bool* b = std::get_if<bool>(&value)) {
        return *b;
    }
    if (const int* i = std::get_if<int>(&value)) {
        return *i;
    }
    return std::get<std::string>(value);
}

// Restores the log's sinks when a run ends, however it ends.
struct LogSinks {
    LogSinks() {
        log::resetAssets();
        // The sink holds `this`, so the object has to stay at one address for as long as the sink
        // is set; hence no copying, and the destructor takes the sink off.
        log::setPlacedSink(
            [this](log::Level level, std::string_view message, const log::Origin& origin) {
                // Messages of other levels are dropped. An error becomes a trace event while a
                // trace is current and goes to standard error otherwise; in both cases it is kept
                // in `lastError` for runDriver's message.
                if (level == log::Level::Error) {
                    lastError = message;
                    if (Trace::current() != nullptr) {
                        emitEvent("error", {{"message", message}});
                    } else {
                        std::cerr << "error: " << message << " [" << origin.file << ':'
                                  << origin.line << "]\n";
                    }
                }
            });
        log::setAssetSink([](log::AssetKind kind, std::string_view path, bool found) {
            const char* name = kind == log::AssetKind::Texture ? "texture"
                               : kind == log::AssetKind::Sound ? "sound"
                                                               : "font";
            emitEvent("asset", {{"kind", name}, {"path", path}, {"found", found}});
        });
    }
    ~LogSinks() {
        log::setPlacedSink({});
        log::setAssetSink({});
    }
    LogSinks(const LogSinks&) = delete;
    LogSinks& operator=(const LogSinks&) = delete;

    std::string lastError; // the run's latest logged error
};

// Carries out the commands of one script. It owns none of what it refers to, so application,
// platform, host and trace must outlive it.
class Run {
public:
    Run(Application& app, Platform& platform, const HostEntryPoints& host, Trace& trace)
        : app_(app), platform_(platform), host_(host), trace_(trace) {}

    // False when the run is over: the program ended itself or the script said quit.
    bool execute(const ScriptCommand& cmd);
    bool ended() const { return Director::instance().hasEnded(); }
    // Whether a screenshot of this run could not be written.
    bool screenshotFailed() const { return screenshotFailed_; }

private:
    bool frames(std::int64_t count);
    void step();
    // Null when the platform has no web views or those of another kind; the script's web commands
    // then do nothing.
    HeadlessWebViewFactory* webViews() const {
        return dynamic_cast<HeadlessWebViewFactory*>(platform_.webViews.get());
    }

    Application& app_;
    Platform& platform_;
    const HostEntryPoints& host_;
    Trace& trace_;
    // Once set it stays set for the whole run, so a later good screenshot does not hide an earlier
    // failure.
    bool screenshotFailed_ = false;
};

void Run::step() {
    // The number goes up before the tick, so events raised during the tick carry the new frame's
    // number.
    trace_.setFrame(trace_.frame() + 1);
    Director::instance().tick(kFrame);
    if (platform_.audio) {
        platform_.audio->update(kFrame);
    }
}

// Looks for the program's end before each step, so a wait of 600 frames stops early if the program
// ends itself at frame 50. A count of 0 runs no step and only reports whether the program is still
// going.
bool Run::frames(std::int64_t count) {
    for (std::int64_t i = 0; i < count && !ended(); ++i) {
        step();
    }
    return !ended();
}

// Apart from Wait and Drag no command advances the clock, so what the others cause directly is
// traced under the number of the last frame stepped. Several commands in a row act within that
// same frame.
bool Run::execute(const ScriptCommand& cmd) {
    using Kind = ScriptCommand::Kind;
    Director& director = Director::instance();
    switch (cmd.kind) {
    case Kind::Wait:
        return frames(cmd.frames);
    case Kind::Tap:
        // Touch and release come with no frame between them; a script that needs the finger held
        // down uses Down, Wait and Up.
        director.dispatchTouchBegan(cmd.from);
        director.dispatchTouchEnded(cmd.from);
        break;
    case Kind::Down:
        director.dispatchTouchBegan(cmd.from);
        break;
    case Kind::Move:
        director.dispatchTouchMoved(cmd.from);
        break;
    case Kind::Up:
        director.dispatchTouchEnded(cmd.from);
        break;
    case Kind::Drag: {
        director.dispatchTouchBegan(cmd.from);
        if (cmd.frames == 0) {
            director.dispatchTouchMoved(cmd.to); // no time to spread the move over
        }
        // Starts at 1 because the starting point was already sent as the touch. From x = 100 to
        // 200 over 4 frames the moves go to 125, 150, 175 and 200, each followed by one step. With
        // 0 frames the loop is skipped, so the division by `frames` is never reached.
        for (std::int64_t i = 1; i <= cmd.frames && !ended(); ++i) {
            const float k = static_cast<float>(i) / static_cast<float>(cmd.frames);
            director.dispatchTouchMoved(cmd.from + (cmd.to - cmd.from) * k);
            step();
        }
        // A program that ended during the drag gets no release.
        if (!ended()) {
            director.dispatchTouchEnded(cmd.to);
        }
        break;
    }
    case Kind::Key:
        director.dispatchKey(cmd.key, true);
        director.dispatchKey(cmd.key, false);
        break;
    case Kind::Background:
        app_.applicationDidEnterBackground();
        break;
    case Kind::Foreground:
        app_.applicationWillEnterForeground();
        break;
    case Kind::HostPause:
        if (host_.paused) {
            host_.paused();
        } else {
            // A missing entry point is only logged: the script goes on and the exit status is
            // unchanged.
            log::error("host-pause: the program has no host pause entry point");
        }
        break;
    case Kind::HostResume:
        if (host_.resumed) {
            host_.resumed();
        } else {
            log::error("host-resume: the program has no host resume entry point");
        }
        break;
    case Kind::HostCopied:
        if (host_.fileCopied) {
            host_.fileCopied(cmd.text);
        } else {
            log::error("host-copied: the program has no file-copied entry point");
        }
        break;
    case Kind::Store:
        // The store that installHeadlessServices puts in takes the variant as it is; any other
        // needs the setter that matches the type held.
        if (auto* store = dynamic_cast<FileKeyValueStore*>(platform_.store.get())) {
            store->put(cmd.text, cmd.value);
        } else if (platform_.store) {
            // Another store: write through its interface, without the program's hook.
            auto hook = std::move(platform_.store->onWrite);
            if (const bool* b = std::get_if<bool>(&cmd.value)) {
                platform_.store->setBool(cmd.text, *b);
            } else if (const int* i = std::get_if<int>(&cmd.value)) {
                platform_.store->setInt(cmd.text, *i);
            } else {
                platform_.store->setString(cmd.text, std::get<std::string>(cmd.value));
            }
            platform_.store->onWrite = std::move(hook);
        }
        break;
    case Kind::WebFinish:
        if (auto* views = webViews()) {
            views->deliverFinish(cmd.text);
        }
        break;
    case Kind::WebFail:
        if (auto* views = webViews()) {
            views->deliverFail(cmd.text);
        }
        break;
    case Kind::WebNavigate:
        if (auto* views = webViews()) {
            views->deliverNavigate(cmd.text);
        }
        break;
    case Kind::Dump: {
        // With no scene running the event still carries a node list, an empty one.
        const Scene* scene = director.runningScene();
        trace_.emit("dump", {{"nodes", scene ? Json(dumpNodes(*scene)) : Json(Json::Array{})}});
        break;
    }
    case Kind::Screenshot:
        // A missing renderer counts as a failed screenshot, so stopAtFailedScreenshot applies to
        // it too.
        if (!platform_.renderer) {
            log::error("screenshot: no renderer");
            screenshotFailed_ = true;
            break;
        }
        // step() only ticks and asks for no drawing, so the scene is drawn here, right before its
        // picture is saved.
        director.draw(true);
        if (!platform_.renderer->saveScreenshot(cmd.text)) {
            screenshotFailed_ = true;
        }
        break;
    case Kind::Quit:
        return false;
    }
    // A tap, key or host call can end the program without a step, so the check follows every
    // command that gets here.
    return !ended();
}

} // namespace

void installHeadlessServices(Platform& platform, const DriverOptions& options) {
    // Set first, because the null renderer and the audio player below are built with this folder.
    platform.assetRoot = options.assetDir ? *options.assetDir : defaultAssetDir();
    // A renderer the caller installed (one that can take screenshots) stays; the null
    // renderer of an earlier run is replaced, as it may know another asset folder.
    if (!platform.renderer || dynamic_cast<NullRenderer*>(platform.renderer.get()) != nullptr) {
        // Pictures are known by their headers only: nothing is decoded.
        platform.pictureDecoder.reset();
        platform.renderer = std::make_unique<NullRenderer>(
            platform.assetRoot,
            Size{static_cast<float>(options.width), static_cast<float>(options.height)});
    }
    platform.audio = std::make_unique<RecordingAudioPlayer>(platform.assetRoot);
    platform.webViews = std::make_unique<HeadlessWebViewFactory>();
    platform.messageBox = std::make_unique<RecordingMessageBox>();
    platform.urlOpener = std::make_unique<RecordingUrlOpener>();
    platform.host = std::make_unique<TraceHostChannel>();

    fs::path storeFile;
    // A store path from the options is used as it is, so its contents can carry over from run to
    // run. Without one, each run gets a new temporary folder, or a file in the working directory
    // if that folder could not be made.
    if (options.storePath) {
        storeFile = *options.storePath;
    } else {
        auto& folder = temporaryStoreFolder();
        folder.reset();
        folder = std::make_unique<TemporaryFolder>();
        storeFile = folder->path().empty() ? fs::path("picturebook-store.txt")
                                           : folder->path() / "store.txt";
    }
    auto store = std::make_unique<FileKeyValueStore>(storeFile);
    // The preset values go in before `onWrite` is attached, so they are there when the program
    // starts and leave no "store" events in the trace.
    for (const auto& [key, value] : options.sets) {
        store->put(key, value);
    }
    store->onWrite = [](const std::string& key, const StoreValue& value) {
        emitEvent("store", {{"op", "set"}, {"key", key}, {"value", storeJson(value)}});
    };
    platform.store = std::move(store);
}

int runDriver(const DriverOptions& options, Application& app, Platform& platform,
              const HostEntryPoints& host) {
    // The whole script is checked before anything runs.
    ScriptParseResult script;
    if (options.scriptPath == "-") {
        script = parseScript(std::cin);
    } else {
        std::error_code ec;
        // On Linux a folder can be opened for reading and fails only at the first read, so it is
        // told apart beforehand, with a status of its own.
        if (fs::is_directory(options.scriptPath, ec)) {
            std::cerr << "picturebook: the script " << options.scriptPath
                      << " is a folder, not a file\n";
            return 2;
        }
        std::ifstream in(options.scriptPath);
        if (!in) {
            std::cerr << "picturebook: cannot read the script " << options.scriptPath << '\n';
            return 1;
        }
        script = parseScript(in);
        // A read error in mid-file looks to the parser like the end of a shorter script; without
        // this check the part already read would run as if it were whole.
        if (in.bad()) {
            std::cerr << "picturebook: cannot read the script " << options.scriptPath << '\n';
            return 1;
        }
    }
    if (script.errorLine != 0) {
        std::cerr << "picturebook: script line " << script.errorLine << ": " << script.error
                  << '\n';
        return 2;
    }

    std::ofstream file;
    if (options.tracePath != "-") {
        // Opening empties an existing trace, so it comes after the script has been accepted: a
        // script with a mistake leaves the old trace as it was.
        file.open(options.tracePath, std::ios::binary | std::ios::trunc);
        if (!file) {
            std::cerr << "picturebook: cannot write the trace " << options.tracePath << '\n';
            return 1;
        }
    }
    // With "-" the file stays closed and unused. It is declared outside the branch because the
    // trace writes through this reference until the function returns.
    std::ostream& out = options.tracePath == "-" ? std::cout : file;

    // An earlier run in the same process may have left a director and used up random numbers;
    // resetting and seeding here makes the run start from its own seed.
    Director::reset();
    SharedRandom::seed(options.seed);
    Rand48::seed(options.seed);

    LogSinks sinks;
    // Declared after the stream and the sinks, so it is destroyed before them. It is installed
    // ahead of the services, so events raised while those are set up already have a trace to go
    // to.
    Trace trace(out);
    trace.install();
    installHeadlessServices(platform, options);
    checkAssetFolder(platform.assetRoot);

    Director& director = Director::instance();
    // The three observers are set before the launch, so the first scene the program starts is
    // traced like the later ones.
    director.onReplace([](const std::string& to, TransitionKind kind, float duration) {
        emitEvent("replace",
                  {{"to", to}, {"transition", transitionName(kind)}, {"duration", duration}});
    });
    director.onRunning([](const std::string& screen) {
        emitEvent("running", {{"scene", screen}});
    });
    director.onAnimationChange([](bool running) {
        emitEvent("render", {{"op", running ? "start" : "stop"}});
    });

    int status = 0;
    try {
        if (!app.applicationDidFinishLaunching()) {
            log::error("the program did not finish launching");
            status = 1;
        } else {
            Run run(app, platform, host, trace);
            for (const ScriptCommand& cmd : script.commands) {
                const bool goOn = run.execute(cmd);
                // Flushed per command, so what one command emitted is handed on before the next
                // begins.
                trace.flush();
                // Without this option a failed screenshot neither stops the script nor changes the
                // status.
                if (options.stopAtFailedScreenshot && run.screenshotFailed()) {
                    std::cerr << "picturebook: script line " << cmd.line << ": "
                              << sinks.lastError << "; the run stops\n";
                    status = 1;
                    break;
                }
                // Reached by a quit command or by the program ending itself; both leave the status
                // at 0.
                if (!goOn) {
                    break;
                }
            }
        }
    } catch (const std::exception& e) {
        // Logged while the sinks and the trace are still in place, so the exception's text goes
        // the same way as any other logged error.
        log::error(std::string("the run stopped: ") + e.what());
        status = 1;
    }
    trace.flush();
    // A stream keeps its failed state, so one test after the last flush covers the writes of the
    // whole run. A disk that filled up half-way turns a status of 0 into 1.
    if (!out) {
        std::cerr << "picturebook: writing the trace failed\n";
        status = 1;
    }
    // The rest of the run's end (scenes going away) is not part of the trace.
    director.onReplace({});
    director.onRunning({});
    director.onAnimationChange({});
    return status;
}

} // namespace eng::headless
