/*
 * Runs a script from a chosen screen and answers questions about the trace it leaves. runFrom
 * resets the globals, drives the app in this process and drops the launch's own replace event, so
 * that what remains is the screens' doing. The ScreenRun methods filter that trace by event, and
 * the free functions look up nodes in the array a dump gives, which belongs to the ScreenRun and
 * must not outlive it.
 */
#include "ScreenScenario.h"

#include "engine/core/Director.h"
#include "shared/CustomVar.h"
#include "shared/GlobalVar.h"

#include <gtest/gtest.h>

#include <cmath>

namespace scene_tests {

namespace {

// Globals outlive a run in this process: without this, a language or score left by one test would
// reach the next.
void resetGlobals() {
    CustomVar::numScene = 9;
    CustomVar::showNaration = true;
    CustomVar::playVoice = false;
    CustomVar::autoPlay = false;
    GlobalVar::language = 0;
    GlobalVar::resultsGame = 0;
    GlobalVar::resultsType = 0;
    GlobalVar::resultsScore = 0;
    GlobalVar::resultsStar = 0;
}

// dump() returns a reference, so its empty answer needs an object that lives on after the call.
const Json::Array kNoNodes;

} // namespace

ScreenRun runFrom(const ScreenFactory& start, const std::string& script,
                  const RunSettings& settings) {
    resetGlobals();
    // The hook follows the reset, which would otherwise overwrite a mode it sets.
    if (settings.prepare) {
        settings.prepare();
    }
    eng::headless::DriverOptions options;
    options.sets = settings.sets;
    options.seed = settings.seed;
    options.assetDir = PB_ASSET_DIR;

    testing_support::LaunchInto app(start);
    const testing_support::DriverRun driven =
        testing_support::runInProcess(script + '\n', app, options);
    eng::Director::reset();
    ScreenRun run;
    run.status = driven.status;
    run.trace = driven.trace();
    // The launch's own replace (the starting screen) is not one the screens asked for.
    auto& events = run.trace.events;
    for (auto it = events.begin(); it != events.end(); ++it) {
        // The loop ends at the first replace, erased or not. One at a later frame, or with a
        // transition, is kept. Leaving at once also avoids using the iterator that erase has
        // invalidated.
        if ((*it)["ev"].asString() == "replace") {
            if ((*it)["f"].asNumber() == 0 && (*it)["transition"].asString() == "none") {
                events.erase(it);
            }
            break;
        }
    }
    return run;
}

const Json::Array& ScreenRun::dump(int n) const {
    const auto dumps = trace.all("dump");
    if (dumps.empty()) {
        return kNoNodes;
    }
    // With three dumps, -1 becomes 2 and -3 becomes 0, while -4 becomes -1 and gets the empty
    // answer.
    const int index = n < 0 ? static_cast<int>(dumps.size()) + n : n;
    if (index < 0 || index >= static_cast<int>(dumps.size())) {
        return kNoNodes;
    }
    // Find the same event in the trace itself, which outlives this call.
    int seen = 0;
    for (const Json& e : trace.events) {
        // The count rises on dump events alone, since && stops before the increment on others.
        if (e["ev"].asString() == "dump" && seen++ == index) {
            return e["nodes"].asArray();
        }
    }
    return kNoNodes;
}

std::vector<double> ScreenRun::times(const std::string& ev, const std::string& key,
                                     const std::string& value) const {
    std::vector<double> out;
    for (const Json& e : trace.all(ev, key, value)) {
        out.push_back(e["t"].asNumber());
    }
    return out;
}

std::vector<double> ScreenRun::effectTimes(const std::string& sound) const {
    std::vector<double> out;
    for (const Json& e : trace.all("effect", "op", "play")) {
        if (e["name"].asString() == sound + ".ogg") {
            out.push_back(e["t"].asNumber());
        }
    }
    return out;
}

std::vector<std::string> ScreenRun::replacedTo() const {
    std::vector<std::string> out;
    for (const Json& e : trace.all("replace")) {
        out.push_back(e["to"].asString());
    }
    return out;
}

std::vector<Json> nodesShowing(const Json::Array& nodes, const std::string& texture) {
    std::vector<Json> out;
    for (const Json& node : nodes) {
        if (node["tex"].asString() == texture) {
            out.push_back(node);
        }
    }
    return out;
}

Json nodeShowing(const Json::Array& nodes, const std::string& texture) {
    const auto found = nodesShowing(nodes, texture);
    // A wrong count fails the test but does not stop it, so a value is still returned: a default
    // Json for none, the first node for several.
    EXPECT_EQ(found.size(), 1u) << texture;
    return found.empty() ? Json() : found.front();
}

// NAN equals nothing, not even itself, so a missing position cannot pass an equality check.
double posX(const Json& node) {
    return node["pos"][0].asNumber(NAN);
}
double posY(const Json& node) {
    return node["pos"][1].asNumber(NAN);
}
double scaleOf(const Json& node) {
    return node["scale"][0].asNumber(NAN);
}

} // namespace scene_tests
