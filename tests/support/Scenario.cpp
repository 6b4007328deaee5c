/*
 * Runs the program under a driver script and hands back what its trace reported, either as a child
 * process (runScenario) or inside the test process (runInProcess). Both write the script into a
 * temporary folder, let the run write its trace there and read the files back before the folder is
 * removed. The child form also captures the error output, exit status and signal, and can stop a
 * run that takes too long. LaunchInto is the application for in-process runs that open a given
 * scene first.
 */
#include "Scenario.h"

#include "engine/core/Director.h"
#include "engine/services/Platform.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace testing_support {

namespace {

namespace fs = std::filesystem;

bool matches(const Json& e, const std::string& ev, const std::string& key,
             const std::string& value) {
    // An empty key matches on the event kind alone and ignores the value.
    return e["ev"].asString() == ev && (key.empty() || e[key].asString() == value);
}

// A private folder for one run, removed afterwards.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "scenario-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so pattern holds the real folder name
        // afterwards.
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code form reports a failed removal without throwing, which a destructor must
        // not do.
        fs::remove_all(path_, ec);
    }
    // A copy would remove the folder while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

std::vector<Json> Trace::all(const std::string& ev, const std::string& key,
                             const std::string& value) const {
    std::vector<Json> out;
    for (const Json& e : events) {
        if (matches(e, ev, key, value)) {
            out.push_back(e);
        }
    }
    return out;
}

const Json* Trace::first(const std::string& ev, const std::string& key,
                         const std::string& value) const {
    for (const Json& e : events) {
        if (matches(e, ev, key, value)) {
            // Points into this trace's events, so it must not be used after they change or go
            // away.
            return &e;
        }
    }
    return nullptr;
}

int frameOf(const Json& event) {
    // An event without a frame gives -1, which cannot be mistaken for frame 0.
    return static_cast<int>(event["f"].asNumber(-1));
}

// Throws if the child cannot be started; a crash, a timeout or a broken trace is recorded in the
// result instead.
ScenarioResult runScenario(const std::string& script, const ScenarioOptions& options) {
    TempDir dir;
    const fs::path scriptPath = dir.path() / "script.txt";
    const fs::path tracePath = dir.path() / "trace.jsonl";
    const fs::path errorPath = dir.path() / "stderr.txt";
    std::ofstream(scriptPath) << script << "\n";

    std::vector<std::string> args = {PB_PICTUREBOOK_EXE,  "--headless", "--script",
                                     scriptPath.string(), "--trace",    tracePath.string(),
                                     "--assets",          PB_ASSET_DIR};
    for (const std::string& set : options.sets) {
        args.insert(args.end(), {"--set", set});
    }
    if (options.seed) {
        args.insert(args.end(), {"--seed", std::to_string(*options.seed)});
    }
    if (!options.store.empty()) {
        args.insert(args.end(), {"--store", options.store});
    }
    if (!options.size.empty()) {
        args.insert(args.end(), {"--size", options.size});
    }
    args.insert(args.end(), options.extraArgs.begin(), options.extraArgs.end());

    std::vector<char*> argv;
    for (std::string& a : args) {
        // The pointers refer to the strings in args, so args must stay unchanged until the child
        // has been spawned.
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns an error number, with 0 for success, and does not use -1 as fork does.
    if (spawned != 0) {
        throw std::runtime_error(std::string("cannot start ") + argv[0]);
    }
    int status = 0;
    ScenarioResult result;
    if (options.timeoutSeconds > 0) {
        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::duration<double>(options.timeoutSeconds);
        // With WNOHANG, waitpid returns 0 while the child still runs, so the loop looks again
        // every 5 ms until it ends or the deadline passes.
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                // Collects the killed child, so no zombie remains, and fills status for the
                // decoding below.
                waitpid(pid, &status, 0);
                result.timedOut = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    } else {
        waitpid(pid, &status, 0);
    }

    // A child ended by a signal gets exit code -1 and its signal number; one that exited has
    // signal 0.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    result.errors = readFile(errorPath);
    std::istringstream lines(readFile(tracePath));
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (line.empty()) {
            continue;
        }
        try {
            result.trace.events.push_back(Json::parse(line));
        } catch (const std::exception& e) {
            // A run cut short (a crash, a kill) may end in the middle of a line.
            result.traceError = "trace line " + std::to_string(number) + ": " + e.what();
            // The events before the broken line are kept, and the rest of the trace is not read.
            break;
        }
    }
    return result;
}

Trace parseTrace(const std::string& text) {
    Trace trace;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) {
            // A malformed line throws out of this function, unlike in runScenario, which stores
            // the message.
            trace.events.push_back(Json::parse(line));
        }
    }
    return trace;
}

DriverRun runInProcess(const std::string& script, eng::Application& app,
                       eng::headless::DriverOptions options,
                       const eng::headless::HostEntryPoints& host) {
    TempDir dir;
    // options is a copy, so the caller's own paths are left alone.
    options.scriptPath = (dir.path() / "script.txt").string();
    options.tracePath = (dir.path() / "trace.jsonl").string();
    std::ofstream(options.scriptPath) << script;
    DriverRun run;
    run.status = eng::headless::runDriver(options, app, eng::platform(), host);
    run.text = readFile(options.tracePath);
    return run;
}

bool LaunchInto::applicationDidFinishLaunching() {
    auto& director = eng::Director::instance();
    director.setDesignResolution(1024, 768);
    director.setAnimationInterval(1.0 / 60);
    // Runs before first_ builds the scene, so what it sets is already in place during
    // construction.
    if (beforeStart_) {
        beforeStart_();
    }
    auto scene = first_();
    // Without a scene the launch reports failure and the director is not started.
    if (!scene) {
        return false;
    }
    director.runWithScene(std::move(scene));
    return true;
}

} // namespace testing_support
