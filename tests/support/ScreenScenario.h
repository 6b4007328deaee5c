#pragma once

#include "Json.h"
#include "Scenario.h"
#include "engine/core/Scene.h"
#include "engine/services/KeyValueStore.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Scenario tests of one screen: the headless driver runs a script against a program
// that starts at that screen (no splash before it), in this process, so that the
// story-wide globals can be read after the run.
namespace scene_tests {

using testing_support::Json;
using testing_support::Trace;
using ScreenFactory = testing_support::SceneFactory;

struct RunSettings {
    std::vector<std::pair<std::string, eng::StoreValue>> sets; // written before the launch
    std::uint32_t seed = 1;
    // Runs after the globals were reset, before the launch (to set a reading mode).
    std::function<void()> prepare;
};

struct ScreenRun {
    int status = -1;
    Trace trace;

    // The nodes of the n-th `dump` (0 the first, -1 the last); empty when there is none.
    const Json::Array& dump(int n = -1) const;
    // Times (s) of the events of a kind whose field `key` equals `value`.
    std::vector<double> times(const std::string& ev, const std::string& key = {},
                              const std::string& value = {}) const;
    // Times of the effect plays of one sound ("sfx/touch").
    std::vector<double> effectTimes(const std::string& sound) const;
    // Screens asked for, in order.
    std::vector<std::string> replacedTo() const;
};

// Resets the story-wide globals, runs the script from the screen and parses the trace.
ScreenRun runFrom(const ScreenFactory& start, const std::string& script,
                  const RunSettings& settings = {});

// The nodes of a dump that show this picture file ("gfx/ButtonClose.png"), in drawing order.
std::vector<Json> nodesShowing(const Json::Array& nodes, const std::string& texture);
// The one node that shows it; fails the test when there is not exactly one.
Json nodeShowing(const Json::Array& nodes, const std::string& texture);

// [x, y] of a node's position, and its horizontal scale.
double posX(const Json& node);
double posY(const Json& node);
double scaleOf(const Json& node);

} // namespace scene_tests
