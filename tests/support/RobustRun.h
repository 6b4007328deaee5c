#pragma once

#include "Scenario.h"

#include <string>
#include <vector>

// Checks shared by the robustness runs: what a run of any script must never show.
namespace robustness {

using testing_support::Json;
using testing_support::ScenarioResult;
using testing_support::Trace;

// Fault descriptions, empty when the run was sound: a non-zero exit, an error event
// not in `expectedErrors` (matched as substrings), a replace not followed by its
// running before the next replace, a hand-over the map of screens does not allow.
// `lastFrame` is the frame the script ends at: a replace too close to it need not end.
// `startScreen`: the screen a run started at directly (no launch replace before it).
std::vector<std::string> faultsOf(const ScenarioResult& run, int lastFrame,
                                  const std::vector<std::string>& expectedErrors = {},
                                  const std::string& startScreen = {});

// A script of `commands` random inputs and waits (taps, touches, drags, back keys,
// background and host pauses, odd host strings), the same for the same seed.
std::string randomScript(unsigned seed, int commands);

// Whether the book hands over from screen `from` to screen `to`.
bool allowedHandOver(const std::string& from, const std::string& to);

// Frames a script runs (its waits and drags).
int framesOf(const std::string& script);

} // namespace robustness
