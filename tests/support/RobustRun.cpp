#include "RobustRun.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

namespace robustness {

namespace {

bool isPage(const std::string& s) {
    return s.size() == 11 && s.rfind("SceneRead0", 0) == 0 && s[10] >= '1' && s[10] <= '9';
}

bool isGame(const std::string& s) {
    return s.size() == 11 && s.rfind("SceneGame0", 0) == 0 && s[10] >= '1' && s[10] <= '4';
}

std::string pageName(int n) {
    return "SceneRead0" + std::to_string(n);
}

} // namespace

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
            words >> ignored >> ignored >> ignored >> ignored >> seconds;
        }
        frames += static_cast<int>(std::lround(seconds * 60));
    }
    return frames;
}

std::vector<std::string> faultsOf(const ScenarioResult& run, int lastFrame,
                                  const std::vector<std::string>& expectedErrors,
                                  const std::string& startScreen) {
    std::vector<std::string> faults;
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
            const bool started = f == 0 && scene == startScreen && !pending;
            if (!started && (!pending || (*pending)["to"].asString() != scene)) {
                faults.push_back("running " + scene + at + " without its replace");
            }
            running = scene;
            pending = nullptr;
        }
    }
    if (pending && run.exitCode == 0 && !run.trace.events.empty()) {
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
