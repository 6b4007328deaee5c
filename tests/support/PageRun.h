#pragma once

#include "Json.h"
#include "engine/base/Geometry.h"
#include "engine/core/Scene.h"
#include "engine/services/KeyValueStore.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace storytest {

// The reading switches the menu leaves behind when it opens a page.
struct Reading {
    bool autoPlay = false;
    bool showNaration = true;
    bool playVoice = true;
};
inline constexpr Reading kBySelf{false, true, true};
inline constexpr Reading kAutomatic{true, false, true};

// One node of a dump.
struct DumpNode {
    const testing_support::Json* json = nullptr;

    std::string type() const { return (*json)["type"].asString(); }
    std::string tex() const { return (*json)["tex"].asString(); }
    std::string text() const { return (*json)["text"].asString(); }
    eng::Vec2 pos() const;
    eng::Color3B color() const;
    int opacity() const { return static_cast<int>((*json)["opacity"].asNumber(-1)); }
    int actions() const { return static_cast<int>((*json)["actions"].asNumber(-1)); }
    int state() const { return static_cast<int>((*json)["state"].asNumber(-1)); }
    int z() const { return static_cast<int>((*json)["z"].asNumber(0)); }
    bool visible() const { return (*json)["visible"].asBool(); }
    float scale() const { return static_cast<float>((*json)["scale"][0].asNumber(0)); }
    float rotation() const { return static_cast<float>((*json)["rot"].asNumber(0)); }
    // The sheet rectangle shown: x, y, width, height in pixels.
    eng::Rect rect() const;
};

struct Dump {
    double t = 0;
    std::vector<DumpNode> nodes;

    std::vector<DumpNode> ofType(std::string_view type) const;
    // The node showing that picture, nearest to `near` when several do.
    std::optional<DumpNode> sprite(std::string_view tex, std::optional<eng::Vec2> near = {}) const;
    std::optional<DumpNode> label(std::string_view text) const;
    // The page's four lines, top to bottom.
    std::vector<DumpNode> lines() const;
    // The toggles: [voice, text].
    std::vector<DumpNode> toggles() const;
};

struct Event {
    int f = 0;
    double t = 0;
    std::string ev;
    testing_support::Json json;
};

// What a run of the driver reported.
struct StoryTrace {
    int status = -1;
    std::vector<Event> events;

    std::vector<const Event*> of(std::string_view ev) const;
    // The screen changes the page asked for (the launch's own is left out).
    std::vector<const Event*> replaces() const;
    // Times at which the effect was started ("sfx/vid01a" without the extension).
    std::vector<double> effectTimes(std::string_view sound) const;
    // Every effect started, as names without the extension, in order.
    std::vector<std::string> effects() const;
    std::vector<Dump> dumps() const;
    std::vector<std::string> errors() const;
};

using StoreSets = std::vector<std::pair<std::string, eng::StoreValue>>;

// Runs the driver with a program that opens story page `page` at once, as the menu
// would with `reading`, then plays `script` (driver commands, one a line).
StoryTrace runPage(int page, Reading reading, const std::string& script, StoreSets sets = {});
// The same with a scene of the caller's making.
StoryTrace runScene(std::function<std::unique_ptr<eng::Scene>()> make, Reading reading,
                    const std::string& script, StoreSets sets = {});

// A script of commands at absolute times (seconds after the launch), in time order;
// waits fill the gaps, and a last wait runs on to `until` (at least half a second).
std::string timeline(const std::vector<std::pair<double, std::string>>& steps, double until = 0);

// Within a frame and a half of `expected` (an action ends on a frame boundary).
bool near(double t, double expected);

} // namespace storytest
