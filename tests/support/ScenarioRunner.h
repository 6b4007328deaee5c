#pragma once

#include "Json.h"

#include <optional>
#include <string>
#include <vector>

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
};

struct ScenarioResult {
    int exitCode = -1;
    Trace trace;
    std::string errors; // what the program wrote to standard error
};

// Runs the built `picturebook --headless` with the script (one command per line) and
// the generated assets, and parses its trace.
ScenarioResult runScenario(const std::string& script, const ScenarioOptions& options = {});

// The frame of an event (-1 when it has none).
int frameOf(const Json& event);

} // namespace testing_support
