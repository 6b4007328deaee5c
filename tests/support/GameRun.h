#pragma once

#include "Json.h"
#include "Scenario.h"

#include "engine/core/Scene.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Runs the headless driver in this process: the launch runs the scene of the test's
// choosing (after the driver has seeded the generators), then the script runs.
testing_support::Trace runFrom(const std::function<std::unique_ptr<eng::Scene>()>& first,
                               const std::string& script, unsigned seed = 1);

// ---- reading dumps ----
using testing_support::Json;

// The screen changes a run asked for after the launch's own.
std::vector<Json> screenChanges(const testing_support::Trace& trace);

// The `dump` events of a trace, in order.
std::vector<Json> dumpsOf(const testing_support::Trace& trace);

// The first node of a dump that shows the picture (a path ending in `picture`); the
// n-th such node with `nth`.
const Json* spriteOf(const Json& dump, const std::string& picture, int nth = 0);
// The first label among the children of `parent`.
const Json* labelUnder(const Json& dump, const Json& parent);
// The first label of the dump whose text equals `text`.
const Json* labelWithText(const Json& dump, const std::string& text);

double xOf(const Json& node);
double yOf(const Json& node);
int tagOf(const Json& node);
// The centre of the node's box, as "X Y" for a script.
std::string centreOf(const Json& node);

// "wait S" that lasts exactly `frames` frames.
std::string waitFrames(int frames);

// The effects the player was asked to play, with their frames.
struct Played {
    std::string name;
    int frame;
};
std::vector<Played> effectsPlayed(const testing_support::Trace& trace);
std::vector<Played> effectsPlayed(const testing_support::Trace& trace, const std::string& name);
