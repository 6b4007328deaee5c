#pragma once

#include "Json.h"
#include "engine/backends/headless/Driver.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The scenario harness of the tests: a script is written, the headless driver runs it
// (in this process, or the built program in a process of its own) and the trace is read
// back. Every scenario test runs through here; the views beside it (ScreenScenario.h,
// GameRun.h, PageRun.h, RobustRun.h, DriverFixture.h) only choose where a run starts and
// read what the trace shows.
namespace testing_support {

// The trace of one headless run: one JSON object per event, in order.
struct Trace {
    std::vector<Json> events;

    // Events of one kind ("replace", "effect", ...), optionally only those whose string
    // field `key` equals `value` (e.g. ("effect", "op", "play")).
    std::vector<Json> all(const std::string& ev, const std::string& key = {},
                          const std::string& value = {}) const;
    // The first such event, or null.
    const Json* first(const std::string& ev, const std::string& key = {},
                      const std::string& value = {}) const;
};

struct ScenarioOptions {
    std::vector<std::string> sets; // "KEY=VALUE" for --set
    std::optional<unsigned> seed;
    std::string store; // --store FILE; empty: a fresh store
    std::string size;  // --size WxH; empty: the default
    std::vector<std::string> extraArgs;
    double timeoutSeconds = 0; // wall-clock seconds before the run is killed; 0: none
};

struct ScenarioResult {
    int exitCode = -1; // -1 when the program did not exit by itself
    int signal = 0;    // the signal that ended it, if one did
    bool timedOut = false;
    Trace trace;
    std::string errors;     // what the program wrote to standard error
    std::string traceError; // a trace line that cannot be read (the trace ends before it)
};

// Runs the built `picturebook --headless` with the script (one command per line) and
// the generated assets, and parses its trace up to a line that cannot be read.
ScenarioResult runScenario(const std::string& script, const ScenarioOptions& options = {});

// The frame of an event (-1 when it has none).
int frameOf(const Json& event);

// A trace's text, one JSON object a line (blank lines skipped); a line that is not JSON
// throws.
Trace parseTrace(const std::string& text);

// ---- runs in this process ----

struct DriverRun {
    int status = -1;
    std::string text; // the trace as written
    Trace trace() const { return parseTrace(text); }
};

// Writes the script, exactly as given, into a private folder and runs the driver on `app`
// with `options` (their script and trace paths point into that folder), then reads the
// trace's text back. The folder is removed afterwards.
DriverRun runInProcess(const std::string& script, eng::Application& app,
                       eng::headless::DriverOptions options,
                       const eng::headless::HostEntryPoints& host = {});

using SceneFactory = std::function<std::unique_ptr<eng::Scene>()>;

// The program launched straight into one scene (no splash before it). `beforeStart` runs
// in the launch, after the driver has seeded the generators, before the scene is made.
class LaunchInto : public eng::Application {
public:
    explicit LaunchInto(SceneFactory first, std::function<void()> beforeStart = {})
        : first_(std::move(first)), beforeStart_(std::move(beforeStart)) {}
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

private:
    SceneFactory first_;
    std::function<void()> beforeStart_;
};

} // namespace testing_support
