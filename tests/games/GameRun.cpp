/*
 * Runs one scene under the headless driver and gives tests the means to question the result.
 * runFrom writes the script to a temporary folder, launches the scene through LaunchInto, and
 * parses the trace file, one JSON value per line, into a Trace. The other functions pick events
 * out of that trace or nodes out of one dump, and build script text. Node lookups return pointers
 * into the dump they were given, or null, so the dump has to be kept alive in a variable while
 * they are used.
 */
#include "GameRun.h"

#include "engine/backends/headless/Driver.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/services/Platform.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Opens whatever scene the factory makes, in place of a fixed first screen. It holds a reference
// to the factory, so it must not outlive the runFrom call that owns it.
class LaunchInto : public eng::Application {
public:
    explicit LaunchInto(const std::function<std::unique_ptr<eng::Scene>()>& first)
        : first_(first) {}

    bool applicationDidFinishLaunching() override {
        auto& director = eng::Director::instance();
        director.setDesignResolution(1024, 768);
        director.setAnimationInterval(1.0 / 60);
        // Called after the resolution and interval are set, so the scene can rely on both while it
        // is being built.
        auto scene = first_();
        if (!scene) {
            return false;
        }
        director.runWithScene(std::move(scene));
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

private:
    const std::function<std::unique_ptr<eng::Scene>()>& first_;
};

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

testing_support::Trace runFrom(const std::function<std::unique_ptr<eng::Scene>()>& first,
                               const std::string& script, unsigned seed) {
    // mkdtemp overwrites the six X's in this very string, so each run gets a folder of its own and
    // folder then holds the real name.
    std::string folder = (fs::temp_directory_path() / "games-run-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) {
        ADD_FAILURE() << "cannot make a temporary folder";
        return {};
    }
    const fs::path scriptFile = fs::path(folder) / "script.txt";
    const fs::path traceFile = fs::path(folder) / "trace.jsonl";
    // The unnamed stream is closed at the end of this statement, so the script is fully on disk
    // before the driver opens it.
    std::ofstream(scriptFile) << script;

    eng::headless::DriverOptions options;
    options.scriptPath = scriptFile.string();
    options.tracePath = traceFile.string();
    options.seed = seed;
    options.assetDir = PB_ASSET_DIR;
    LaunchInto app(first);
    const int status = eng::headless::runDriver(options, app, eng::platform());
    // EXPECT, not ASSERT: ASSERT needs a function returning void, and the clean-up below should
    // run after a failure too.
    EXPECT_EQ(status, 0);

    testing_support::Trace trace;
    std::ifstream in(traceFile);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            trace.events.push_back(Json::parse(line));
        }
    }
    std::error_code ec;
    // With an error code passed in, a failed removal does not throw and the trace is still
    // returned.
    fs::remove_all(folder, ec);
    return trace;
}

std::vector<Json> screenChanges(const testing_support::Trace& trace) {
    std::vector<Json> changes = trace.all("replace");
    // The first replace belongs to the launch itself, not to a change made by the scene; an empty
    // list must not reach erase.
    if (!changes.empty()) {
        changes.erase(changes.begin());
    }
    return changes;
}

std::vector<Json> dumpsOf(const testing_support::Trace& trace) {
    return trace.all("dump");
}

const Json* spriteOf(const Json& dump, const std::string& picture, int nth) {
    for (const Json& node : dump["nodes"].asArray()) {
        // Matches the end of the path, so a caller may leave out leading folders. nth drops only
        // on a match: with nth = 1 the first match lowers it to 0 and the second is returned.
        if (endsWith(node["tex"].asString(), picture) && nth-- == 0) {
            return &node;
        }
    }
    return nullptr;
}

const Json* labelUnder(const Json& dump, const Json& parent) {
    for (const Json& node : dump["nodes"].asArray()) {
        if (node["type"].asString() == "Label" &&
            node["parent"].asNumber(-1) == parent["id"].asNumber(-2)) {
            return &node;
        }
    }
    return nullptr;
}

const Json* labelWithText(const Json& dump, const std::string& text) {
    for (const Json& node : dump["nodes"].asArray()) {
        if (node["type"].asString() == "Label" && node["text"].asString() == text) {
            return &node;
        }
    }
    return nullptr;
}

double xOf(const Json& node) {
    return node["pos"][0].asNumber();
}
double yOf(const Json& node) {
    return node["pos"][1].asNumber();
}
int tagOf(const Json& node) {
    return static_cast<int>(node["tag"].asNumber(-1));
}

std::string centreOf(const Json& node) {
    const Json& box = node["box"];
    // A box of 100, 200, 40, 60 gives "120 230", ready to follow "tap " in a script.
    std::ostringstream s;
    s << box[0].asNumber() + box[2].asNumber() / 2 << ' '
      << box[1].asNumber() + box[3].asNumber() / 2;
    return s.str();
}

std::string waitFrames(int frames) {
    char text[48];
    // Assumes the 60 frames a second set at launch: 30 frames become "wait 0.500000".
    std::snprintf(text, sizeof text, "wait %.6f\n", frames / 60.0);
    return text;
}

std::vector<Played> effectsPlayed(const testing_support::Trace& trace) {
    std::vector<Played> out;
    for (const Json& e : trace.all("effect", "op", "play")) {
        out.push_back({e["name"].asString(), testing_support::frameOf(e)});
    }
    return out;
}

std::vector<Played> effectsPlayed(const testing_support::Trace& trace, const std::string& name) {
    std::vector<Played> out;
    for (const Played& p : effectsPlayed(trace)) {
        if (p.name == name) {
            out.push_back(p);
        }
    }
    return out;
}
