/*
 * Runs a scene under the headless driver and gives tests short ways to read the trace. runFrom()
 * produces the trace, dumpsOf() and screenChanges() pick events from it, and the node finders
 * search a single dump. The values read from a node can go back into a script, as centreOf() and
 * waitFrames() format theirs for one. The finders return null when nothing matches, and what they
 * do find is to be used only while the dump lives.
 */
#include "GameRun.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    // The length check comes first because the subtraction would wrap around for a tail longer
    // than the string.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

testing_support::Trace runFrom(const std::function<std::unique_ptr<eng::Scene>()>& first,
                               const std::string& script, unsigned seed) {
    eng::headless::DriverOptions options;
    options.seed = seed;
    options.assetDir = PB_ASSET_DIR;
    testing_support::LaunchInto app(first);
    const testing_support::DriverRun run = testing_support::runInProcess(script, app, options);
    // A failed run marks the test as failed but still returns its trace.
    EXPECT_EQ(run.status, 0);
    return run.trace();
}

std::vector<Json> screenChanges(const testing_support::Trace& trace) {
    std::vector<Json> changes = trace.all("replace");
    if (!changes.empty()) {
        // The first replacement is taken to be the launch's own; the check above matters because
        // erasing from an empty vector is undefined.
        changes.erase(changes.begin());
    }
    return changes;
}

std::vector<Json> dumpsOf(const testing_support::Trace& trace) {
    return trace.all("dump");
}

const Json* spriteOf(const Json& dump, const std::string& picture, int nth) {
    for (const Json& node : dump["nodes"].asArray()) {
        // nth goes down only on a match, because && skips it otherwise. With nth 1, the first
        // match leaves 0 and the second is returned.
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
    std::ostringstream s;
    // The box holds a corner, then width and height: 100, 200, 50, 40 gives "125 220".
    s << box[0].asNumber() + box[2].asNumber() / 2 << ' '
      << box[1].asNumber() + box[3].asNumber() / 2;
    return s.str();
}

std::string waitFrames(int frames) {
    char text[48];
    // Dividing by 60.0 avoids integer division: one frame gives "wait 0.016667" and three give
    // "wait 0.050000". The newline lets the result be joined straight into a script.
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
        // The whole name must match here, unlike the path ending that spriteOf() accepts.
        if (p.name == name) {
            out.push_back(p);
        }
    }
    return out;
}
