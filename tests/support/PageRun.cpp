/*
 * Runs a scene inside the test process under a driver script and turns the resulting trace into
 * events that tests can query. runPage wraps a story page for runScene, which launches it,
 * collects the trace and copies frame, time and kind out of each event. The query methods all
 * filter through StoryTrace::of, and dumps() gives node views for picture and text lookups. Event
 * pointers and dump nodes refer into the trace's events, so the StoryTrace must outlive them.
 */
#include "PageRun.h"

#include "Scenario.h"
#include "engine/core/Director.h"
#include "shared/CustomVar.h"
#include "story/StoryBook.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>

namespace storytest {

namespace {} // namespace

eng::Vec2 DumpNode::pos() const {
    // A node without "pos" reads as (0, 0), because the null value can be indexed again and its
    // numbers fall back to 0.
    const testing_support::Json& p = (*json)["pos"];
    return {static_cast<float>(p[0].asNumber()), static_cast<float>(p[1].asNumber())};
}

eng::Rect DumpNode::rect() const {
    const testing_support::Json& r = (*json)["rect"];
    return {static_cast<float>(r[0].asNumber()), static_cast<float>(r[1].asNumber()),
            static_cast<float>(r[2].asNumber()), static_cast<float>(r[3].asNumber())};
}

eng::Color3B DumpNode::color() const {
    const testing_support::Json& c = (*json)["color"];
    return {static_cast<std::uint8_t>(c[0].asNumber()), static_cast<std::uint8_t>(c[1].asNumber()),
            static_cast<std::uint8_t>(c[2].asNumber())};
}

std::vector<DumpNode> Dump::ofType(std::string_view type) const {
    std::vector<DumpNode> out;
    for (const DumpNode& n : nodes) {
        if (n.type() == type) {
            out.push_back(n);
        }
    }
    return out;
}

std::optional<DumpNode> Dump::sprite(std::string_view tex, std::optional<eng::Vec2> nearTo) const {
    std::optional<DumpNode> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (const DumpNode& n : nodes) {
        if (n.type() != "Sprite" || n.tex() != tex) {
            continue;
        }
        // Without nearTo each distance is 0, so the first match in dump order wins; equal
        // distances also keep the earlier node.
        const eng::Vec2 d = nearTo ? n.pos() - *nearTo : eng::Vec2{};
        const float distance = std::hypot(d.x, d.y);
        if (!best || distance < bestDistance) {
            best = n;
            bestDistance = distance;
        }
    }
    return best;
}

std::optional<DumpNode> Dump::label(std::string_view text) const {
    for (const DumpNode& n : nodes) {
        if (n.type() == "Label" && n.text() == text) {
            return n;
        }
    }
    return std::nullopt;
}

std::vector<DumpNode> Dump::lines() const {
    return ofType("Label");
}

std::vector<DumpNode> Dump::toggles() const {
    return ofType("MenuItemToggle");
}

std::vector<const Event*> StoryTrace::of(std::string_view ev) const {
    std::vector<const Event*> out;
    for (const Event& e : events) {
        if (e.ev == ev) {
            // The pointers stay valid only while the events vector is neither changed nor
            // destroyed.
            out.push_back(&e);
        }
    }
    return out;
}

std::vector<const Event*> StoryTrace::replaces() const {
    std::vector<const Event*> out = of("replace");
    // Only a first replace at frame 0 with transition "none" counts as the launch's own; a first
    // replace on a later frame is kept.
    if (!out.empty() && out.front()->f == 0 &&
        out.front()->json["transition"].asString() == "none") {
        out.erase(out.begin());
    }
    return out;
}

std::vector<double> StoryTrace::effectTimes(std::string_view sound) const {
    // The trace names the file with its extension, so "sfx/vid01a" is compared as
    // "sfx/vid01a.ogg".
    const std::string name = std::string(sound) + ".ogg";
    std::vector<double> out;
    for (const Event* e : of("effect")) {
        if (e->json["op"].asString() == "play" && e->json["name"].asString() == name) {
            out.push_back(e->t);
        }
    }
    return out;
}

std::vector<std::string> StoryTrace::effects() const {
    std::vector<std::string> out;
    for (const Event* e : of("effect")) {
        if (e->json["op"].asString() == "play") {
            std::string name = e->json["name"].asString();
            if (name.ends_with(".ogg")) {
                name.resize(name.size() - 4);
            }
            out.push_back(name);
        }
    }
    return out;
}

std::vector<Dump> StoryTrace::dumps() const {
    std::vector<Dump> out;
    for (const Event* e : of("dump")) {
        Dump d;
        d.t = e->t;
        for (const testing_support::Json& n : e->json["nodes"].asArray()) {
            // The node keeps only the address of the JSON inside the event, so nothing is copied
            // and the trace must stay alive while the dump is used.
            d.nodes.push_back({&n});
        }
        out.push_back(std::move(d));
    }
    return out;
}

std::vector<std::string> StoryTrace::errors() const {
    std::vector<std::string> out;
    for (const Event* e : of("error")) {
        out.push_back(e->json["message"].asString());
    }
    return out;
}

StoryTrace runPage(int page, Reading reading, const std::string& script, StoreSets sets) {
    return runScene([page] { return story::pageScene(page); }, reading, script, std::move(sets));
}

StoryTrace runScene(std::function<std::unique_ptr<eng::Scene>()> make, Reading reading,
                    const std::string& script, StoreSets sets) {
    eng::headless::DriverOptions options;
    options.assetDir = PB_ASSET_DIR;
    options.sets = std::move(sets);

    // The reading switches are set as the menu sets them, in the launch.
    testing_support::LaunchInto launcher(std::move(make), [reading] {
        CustomVar::autoPlay = reading.autoPlay;
        CustomVar::showNaration = reading.showNaration;
        CustomVar::playVoice = reading.playVoice;
    });
    const testing_support::DriverRun run =
        testing_support::runInProcess(script + "\n", launcher, options);
    // The director is a single instance for the whole process, so it is reset before another run
    // in the same process uses it.
    eng::Director::reset();

    // The raw text is written before the events are taken from it, so it can be kept for a look
    // even if reading them fails.
    if (const char* keep = std::getenv("STORY_KEEP_TRACE")) {
        std::ofstream(keep, std::ios::binary) << run.text;
    }
    StoryTrace trace;
    trace.status = run.status;
    for (testing_support::Json& json : run.trace().events) {
        Event e;
        e.json = std::move(json);
        // The fields are read from e.json because json has just been moved from.
        e.f = static_cast<int>(e.json["f"].asNumber());
        e.t = e.json["t"].asNumber();
        e.ev = e.json["ev"].asString();
        trace.events.push_back(std::move(e));
    }
    return trace;
}

std::string timeline(const std::vector<std::pair<double, std::string>>& steps, double until) {
    std::string script;
    long frame = 0;
    auto waitUntil = [&](double t) {
        // Times are rounded to absolute frames, so rounding errors do not add up. Steps at 0.11
        // and 0.22 s fall on frames 7 and 13, giving waits of 7 and 6 frames; rounding each gap of
        // 0.11 s by itself would end on frame 14.
        const long target = std::lround(t * 60);
        // A step on the current frame or before it gets no wait and follows the previous command
        // directly.
        if (target > frame) {
            script += "wait " + std::to_string(static_cast<double>(target - frame) / 60) + "\n";
            frame = target;
        }
    };
    double last = 0;
    for (const auto& [t, command] : steps) {
        waitUntil(t);
        script += command + "\n";
        last = t;
    }
    // What the last command started gets half a second to show.
    waitUntil(std::max(until, last + 0.5));
    return script;
}

bool near(double t, double expected) {
    // The tolerance is 0.025 s: 1.02 is near 1.0, 1.03 is not.
    return std::abs(t - expected) <= 1.5 / 60;
}

} // namespace storytest
