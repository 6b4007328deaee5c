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

// A screen the runs start from and the script lines that lead there from the launch.
struct Start {
    unsigned number; // the base of its seeds
    const char* name;
    std::string route;
    // The route ends at the parental gate, whose question is answered to reach the
    // parents' page.
    bool answersTheGate = false;
};
const std::vector<Start>& starts();

// The lines that lead to the start in a run of this seed: the route, and for a start
// behind the gate the answer to the question it asks in that run (found by a first run
// of the route).
std::string routeOf(const Start& start, unsigned seed);

// A tail of `seconds` in which the monkey keeps touching whatever screen is running:
// a tap on a button's place every half second, now and then the back key.
std::string touchingScript(unsigned seed, double seconds);

// The commands of a script other than waits (the events it drives).
int eventsOf(const std::string& script);

// Frozen screens: a stretch of at least `seconds` of virtual time with the render loop
// running, in which the script kept touching (taps, touches, drags, the back key; at
// least ten) and the program answered nothing: no sound started or stopped, no screen
// asked for or running, no store write, host call, analytics report or web view act.
// The events the host's own pause and resume cause (render, music and effect pause and
// resume) are no answer. One description per stretch, naming the screen.
std::vector<std::string> frozenScreens(const ScenarioResult& run, const std::string& script,
                                       double seconds = 30);

} // namespace robustness
