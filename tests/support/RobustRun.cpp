/*
 * Judges the trace of a scripted run: whether screens followed one another as allowed, whether
 * errors appeared, and whether a screen stopped answering touches. Scripts are read as text, and
 * their waits and drags are converted to frames at 60 a second, so that inputs can be set against
 * the frame numbers of trace events. faultsOf follows each replace to its running event and asks
 * allowedHandOver about the step, while frozenScreens compares inputsOf with the events that
 * isAnswer accepts. starts and routeOf supply the script lines that lead to a screen before such a
 * run goes on.
 */
#include "RobustRun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

namespace robustness {

namespace {

bool isPage(const std::string& s) {
    // The prefix has ten characters, so a length of 11 leaves exactly one digit at index 10.
    return s.size() == 11 && s.rfind("SceneRead0", 0) == 0 && s[10] >= '1' && s[10] <= '9';
}

bool isGame(const std::string& s) {
    return s.size() == 11 && s.rfind("SceneGame0", 0) == 0 && s[10] >= '1' && s[10] <= '4';
}

std::string pageName(int n) {
    return "SceneRead0" + std::to_string(n);
}

} // namespace

// Looks in the fixed table first, and a screen found there is judged by it alone. SceneGame01 is
// in the table, so it may go only to SceneMenu and never reaches the general game rule below. The
// empty name stands for the launch, before any screen runs. An unknown screen may go nowhere.
bool allowedHandOver(const std::string& from, const std::string& to) {
    static const std::map<std::string, std::set<std::string>> fixed = {
        {"", {"SceneSplash"}},
        {"SceneSplash", {"SceneMenu"}},
        {"ScenePersetujuan", {"SceneSetting", "SceneMenu"}},
        {"SceneSetting", {"SceneMenu"}},
        {"SceneMore", {"SceneMenu"}},
        {"SceneTamat", {"SceneMenu"}},
        {"SceneGame01", {"SceneMenu"}},
    };
    if (const auto it = fixed.find(from); it != fixed.end()) {
        return it->second.contains(to);
    }
    if (from == "SceneMenu") {
        return isPage(to) || isGame(to) || to == "ScenePersetujuan" || to == "SceneMore" ||
               to == "SceneBye";
    }
    if (isPage(from)) {
        // The digit gives the neighbours: page 5 may go to 4, 6 or the menu, while page 9 has
        // SceneTamat in place of a next page.
        const int n = from[10] - '0';
        return to == "SceneMenu" || (n > 1 && to == pageName(n - 1)) ||
               (n < 9 && to == pageName(n + 1)) || (n == 9 && to == "SceneTamat");
    }
    if (isGame(from)) {
        return to == "SceneMenu" || to == "SceneResult";
    }
    if (from == "SceneResult") {
        return to == "SceneMenu" || isGame(to);
    }
    return false;
}

int framesOf(const std::string& script) {
    std::istringstream lines(script);
    std::string line;
    int frames = 0;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        double seconds = 0;
        if (command == "wait") {
            words >> seconds;
        } else if (command == "drag") {
            double ignored = 0;
            // Four coordinates come before the duration, so "drag 10 10 200 10 0.5" adds 30
            // frames.
            words >> ignored >> ignored >> ignored >> ignored >> seconds;
        }
        // Each line is rounded by itself, as inputsOf does, so both agree on the frame count.
        // Other commands take no frames.
        frames += static_cast<int>(std::lround(seconds * 60));
    }
    return frames;
}

namespace {

constexpr const char* kToMenu = "wait 11\n";
// Each route counts from the launch, so the longer ones repeat the wait for the menu before their
// first tap.
constexpr const char* kToPages = "wait 11\nwait 1\ntap 400 310\nwait 1.5\n";
constexpr const char* kToGames = "wait 11\nwait 1\ntap 628 310\nwait 1.5\n";

// A script command and the frame it is given at.
struct Input {
    int frame;
    std::string command;
    std::string argument;
};

// Walks the script with a running frame count and notes the frame each command is given at. "wait
// 1", "tap 5 5", "drag 1 1 2 2 0.5", "key back" puts the tap and the drag at frame 60 and the key
// at 90. Blank lines and lines starting with # are skipped. A wait needs a number, since std::stod
// throws without one.
std::vector<Input> inputsOf(const std::string& script) {
    std::vector<Input> inputs;
    std::istringstream lines(script);
    std::string line;
    int frame = 0;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string command;
        std::string argument;
        words >> command >> argument;
        if (command.empty() || command[0] == '#') {
            continue;
        }
        if (command == "wait") {
            frame += static_cast<int>(std::lround(std::stod(argument) * 60));
            continue;
        }
        // The drag is noted at its start; its duration moves only what follows.
        inputs.push_back({frame, command, argument});
        if (command == "drag") {
            double seconds = 0;
            double ignored = 0;
            // The argument holds just the first coordinate, so the line is read again to reach the
            // duration.
            std::istringstream(line) >> command >> ignored >> ignored >> ignored >> ignored >>
                seconds;
            frame += static_cast<int>(std::lround(seconds * 60));
        }
    }
    return inputs;
}

bool isTouching(const Input& input) {
    return input.command == "tap" || input.command == "down" || input.command == "up" ||
           input.command == "drag" || (input.command == "key" && input.argument == "back");
}

// Whether an event shows the program answering: what a screen does, not what the host's
// pause and resume do to the render loop and the audio by themselves.
bool isAnswer(const Json& event) {
    static const std::set<std::string> answers = {"replace", "running",   "store",
                                                  "host",    "analytics", "webview"};
    const std::string ev = event["ev"].asString();
    const std::string op = event["op"].asString();
    if (ev == "music") {
        return op == "play" || op == "stop";
    }
    if (ev == "effect") {
        return op != "pauseAll" && op != "resumeAll";
    }
    // Render, dump and error events are not in the set and so do not count as answers.
    return answers.contains(ev);
}

} // namespace

const std::vector<Start>& starts() {
    // Gate and ParentsPage share the same route; the flag on the second makes routeOf append the
    // answer.
    static const std::vector<Start> all = {
        {1, "Splash", ""},
        {2, "Menu", kToMenu},
        {3, "Page1Automatic", std::string(kToPages) + "tap 292 80\nwait 1.5\n"},
        {4, "Page1ByOneself", std::string(kToPages) + "tap 732 80\nwait 1.5\n"},
        {5, "Page5", std::string(kToPages) + "tap 512 385\nwait 0.2\ntap 732 80\nwait 1.5\n"},
        {6, "Page9", std::string(kToPages) + "tap 792 225\nwait 0.2\ntap 732 80\nwait 1.5\n"},
        {7, "Game1", std::string(kToGames) + "tap 128 384\nwait 1.5\n"},
        {8, "Game2", std::string(kToGames) + "tap 384 384\nwait 1.5\n"},
        {9, "Game3", std::string(kToGames) + "tap 640 384\nwait 1.5\n"},
        {10, "Game4", std::string(kToGames) + "tap 896 384\nwait 1.5\n"},
        {11, "ExitScreen", std::string(kToMenu) + "wait 1\nkey back\nwait 0.5\nkey back\n"},
        {12, "MoreApps", std::string(kToGames) + "tap 100 110\nwait 1\n"},
        // Game 2 runs out of time: the result screen.
        {13, "Result", std::string(kToGames) + "tap 384 384\nwait 2\ntap 10 10\nwait 95\n"},
        {14, "Gate", std::string(kToMenu) + "wait 1\ntap 915 715\nwait 3\n"},
        {15, "ParentsPage", std::string(kToMenu) + "wait 1\ntap 915 715\nwait 3\n", true},
    };
    return all;
}

// For a gated start, runs the route once with the given seed, dumps the screen and reads from the
// picture names which choices to tap. The returned route has to be run with the same seed, or the
// question may differ from the one answered here.
std::string routeOf(const Start& start, unsigned seed) {
    if (!start.answersTheGate) {
        return start.route;
    }
    testing_support::ScenarioOptions options;
    options.seed = seed;
    const auto run = testing_support::runScenario(start.route + "dump\n", options);
    const Json* dump = run.trace.first("dump");
    std::string route = start.route;
    // With no dump in the trace, the route goes back without an answer.
    if (dump == nullptr) {
        return route;
    }
    // The three text pictures name the choices to tap, left to right.
    const std::string prefix = "gfx/PersetujuanTeks";
    const int kChoiceX[] = {232, 372, 512, 652, 792};
    for (const Json& node : (*dump)["nodes"].asArray()) {
        const std::string tex = node["tex"].asString();
        if (tex.rfind(prefix, 0) == 0) {
            // The number after the prefix picks the position: "gfx/PersetujuanTeks3" gives n = 3
            // and a tap at x = 512. atoi gives 0 when no digits follow, which the range check
            // drops.
            const int n = std::atoi(tex.c_str() + prefix.size());
            if (n >= 1 && n <= 5) {
                route += "tap " + std::to_string(kChoiceX[n - 1]) + " 260\nwait 0.5\n";
            }
        }
    }
    return route + "tap 512 250\nwait 2\n"; // the open button
}

int eventsOf(const std::string& script) {
    return static_cast<int>(inputsOf(script).size());
}

// Cuts the run into stretches between neighbouring answers, with the launch and the end as outer
// borders, then checks each stretch for running time and touches. With the default 30 s the limit
// is 1800 frames. Answers at frames 600 and 3000 with the loop stopped from 1000 to 1300 leave
// 2100 running frames, so ten touches in between are reported as 35 s running.
std::vector<std::string> frozenScreens(const ScenarioResult& run, const std::string& script,
                                       double seconds) {
    const std::vector<Input> inputs = inputsOf(script);
    int end = framesOf(script);
    std::vector<int> answers{0}; // the launch
    // Kept in step with answers: screens[i] is the screen at the start of stretch i. The end frame
    // is added to answers alone, as it starts no stretch.
    std::vector<std::string> screens{""};
    std::vector<std::pair<int, int>> stopped; // render loop stopped [from, to)
    std::string screen;
    // -1 means the loop is running, so a second stop without a start between them keeps the first
    // frame.
    int stoppedAt = -1;
    for (const Json& event : run.trace.events) {
        const int f = testing_support::frameOf(event);
        const std::string ev = event["ev"].asString();
        if (ev == "running") {
            // Set before the answer is recorded below, because a running event is itself an answer
            // and the stretch after it belongs to the new screen.
            screen = event["scene"].asString();
        }
        if (ev == "render") {
            if (event["op"].asString() == "stop" && stoppedAt < 0) {
                stoppedAt = f;
            } else if (event["op"].asString() == "start" && stoppedAt >= 0) {
                stopped.emplace_back(stoppedAt, f);
                stoppedAt = -1;
            }
        }
        if (ev == "host" && event["op"].asString() == "exit") {
            end = std::min(end, f); // the program ends itself
        }
        if (isAnswer(event)) {
            answers.push_back(f);
            screens.push_back(screen);
        }
    }
    // A loop still stopped at the end counts as stopped up to the end frame.
    if (stoppedAt >= 0) {
        stopped.emplace_back(stoppedAt, end);
    }
    answers.push_back(end);

    std::vector<std::string> frozen;
    const int limit = static_cast<int>(std::lround(seconds * 60));
    for (std::size_t i = 0; i + 1 < answers.size(); ++i) {
        const int from = answers[i];
        const int to = answers[i + 1];
        int running = to - from;
        for (const auto& [a, b] : stopped) {
            // Takes off the overlap of the two ranges; the outer max keeps ranges that do not meet
            // from adding time.
            running -= std::max(0, std::min(b, to) - std::max(a, from));
        }
        int touches = 0;
        for (const Input& input : inputs) {
            // Both borders are excluded, so a touch on the very frame of an answer is not held
            // against the screen.
            touches += input.frame > from && input.frame < to && isTouching(input) ? 1 : 0;
        }
        if (running >= limit && touches >= 10) {
            frozen.push_back((screens[i].empty() ? std::string("the program") : screens[i]) +
                             " answered none of " + std::to_string(touches) +
                             " touches from frame " + std::to_string(from) + " to " +
                             std::to_string(to) + " (" + std::to_string(running / 60) +
                             " s running)");
        }
    }
    return frozen;
}

// Passes once over the events, holding the running screen and at most one pending replace. A
// replace becomes pending, and a running event must name its target and clears it. Each broken
// rule adds a description and the pass goes on, so one run can report several faults.
std::vector<std::string> faultsOf(const ScenarioResult& run, int lastFrame,
                                  const std::vector<std::string>& expectedErrors,
                                  const std::string& startScreen) {
    std::vector<std::string> faults;
    if (!run.traceError.empty()) {
        faults.push_back(run.traceError);
    }
    if (run.exitCode != 0) {
        faults.push_back("exit status " + std::to_string(run.exitCode) + ": " +
                         run.errors.substr(0, 2000));
    }
    std::string running;           // the screen now running
    const Json* pending = nullptr; // a replace whose transition has not ended
    for (const Json& event : run.trace.events) {
        const std::string ev = event["ev"].asString();
        const int f = testing_support::frameOf(event);
        const std::string at = " at frame " + std::to_string(f);
        if (ev == "error") {
            const std::string message = event["message"].asString();
            bool expected = false;
            for (const auto& e : expectedErrors) {
                expected = expected || message.find(e) != std::string::npos;
            }
            if (!expected) {
                faults.push_back("error event" + at + ": " + message);
            }
        } else if (ev == "replace") {
            const std::string to = event["to"].asString();
            // A replace that comes too early is reported for that alone, without the map check,
            // and then becomes the pending one.
            if (pending) {
                faults.push_back("replace to " + to + at + " while the one to " +
                                 (*pending)["to"].asString() + " from frame " +
                                 std::to_string(testing_support::frameOf(*pending)) +
                                 " has not ended");
            } else if (!allowedHandOver(running, to)) {
                faults.push_back("hand-over " + running + " -> " + to + at + " is not on the map");
            }
            pending = &event;
        } else if (ev == "running") {
            const std::string scene = event["scene"].asString();
            // A run that starts directly at startScreen has no replace before its first running
            // event, so that is accepted at frame 0 only.
            const bool started = f == 0 && scene == startScreen && !pending;
            if (!started && (!pending || (*pending)["to"].asString() != scene)) {
                faults.push_back("running " + scene + at + " without its replace");
            }
            // Taken over even after a fault, so the next hand-over is judged from the screen the
            // trace says is running.
            running = scene;
            pending = nullptr;
        }
    }
    if (pending && run.exitCode == 0 && !run.trace.events.empty()) {
        // The transition's end is the replace frame plus its duration: frame 100 with 0.5 s ends
        // at 130. With the margin of five frames it is reported only if the script runs past frame
        // 135. A program that exited by itself is excused.
        const int ends = testing_support::frameOf(*pending) +
                         static_cast<int>(std::lround((*pending)["duration"].asNumber() * 60));
        const bool exited = run.trace.first("host", "op", "exit") != nullptr;
        if (!exited && ends + 5 < lastFrame) {
            faults.push_back("replace to " + (*pending)["to"].asString() + " at frame " +
                             std::to_string(testing_support::frameOf(*pending)) +
                             " never ran (script ends at frame " + std::to_string(lastFrame) + ")");
        }
    }
    return faults;
}

} // namespace robustness
