#pragma once

// Small helpers the tests of pages 8 and 9 share.
#include "PageRun.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace storytest {

inline std::string tapAt(eng::Vec2 p) {
    return "tap " + std::to_string(p.x) + " " + std::to_string(p.y);
}

inline bool startsNear(const std::vector<double>& times, double at) {
    return std::any_of(times.begin(), times.end(), [at](double t) { return near(t, at); });
}

// Turned by whole turns only.
inline double turnLeft(float rotation) {
    const double r = std::fmod(static_cast<double>(rotation), 360.0);
    return std::min(std::abs(r), 360 - std::abs(r));
}

// The object sounds a page made until it stopped every sound on leaving.
inline std::vector<std::string> objectSounds(const StoryTrace& trace) {
    std::vector<std::string> out;
    for (const Event* e : trace.of("effect")) {
        const std::string op = e->json["op"].asString();
        if (op == "stopAll") {
            break;
        }
        const std::string name = e->json["name"].asString();
        if (op == "play" && name.starts_with("sfx/Shared/")) {
            out.push_back(name.substr(0, name.size() - 4));
        }
    }
    return out;
}

// Taps all over the picture, a frame apart, away from the buttons and the toggles.
inline std::string tapsAllOver(int rounds) {
    std::string script;
    for (int round = 0; round < rounds; ++round) {
        for (int y = 100; y <= 640; y += 45) {
            for (int x = 120; x <= 1000; x += 60) {
                if (y > 540 && x > 820) {
                    continue;
                }
                script += tapAt({static_cast<float>(x), static_cast<float>(y)}) + "\nwait 0.017\n";
            }
        }
    }
    return script;
}

} // namespace storytest
