/*
 * Tracks which voices hold the music down and slides its gain in decibels. duckUnder lowers the
 * target at once, while advance moves the gain, drops ended voices and raises the target after the
 * hold. The gain moves only through advance and reset.
 */
#include "engine/services/MusicDucking.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// A small tolerance keeps a hold of exactly N frames from lasting N + 1.
constexpr double kEpsilon = 1e-9;

double toDb(float gain) {
    return 20.0 * std::log10(static_cast<double>(gain));
}

} // namespace

std::optional<float> MusicDucking::duckUnder(EffectId id) {
    if (id == kNoEffect) {
        return std::nullopt;
    }
    voices_.insert(id);
    // A new voice during the hold restarts the count, so the music stays down between close
    // voices.
    quiet_ = 0;
    if (ducked_) {
        return std::nullopt;
    }
    ducked_ = true;
    return target();
}

std::optional<float> MusicDucking::advance(double dt, const Sounding& sounding) {
    std::erase_if(voices_, [&](EffectId id) { return !sounding(id); });

    const double depth = -toDb(kDuckedGain);
    const double goal = toDb(target());
    // Linear in decibels: about 6.02 dB over kAttack, so a dt of 0.015 moves 0.6 dB. The clamp
    // below prevents overshoot.
    const double step = dt * depth / (gainDb_ > goal ? kAttack : kRelease);
    gainDb_ = gainDb_ > goal ? std::max(goal, gainDb_ - step) : std::min(goal, gainDb_ + step);

    if (!ducked_ || !voices_.empty()) {
        return std::nullopt;
    }
    quiet_ += dt;
    if (quiet_ < kHold - kEpsilon) {
        return std::nullopt;
    }
    ducked_ = false;
    quiet_ = 0;
    return target();
}

void MusicDucking::reset() {
    voices_.clear();
    ducked_ = false;
    quiet_ = 0;
    gainDb_ = 0;
}

float MusicDucking::gain() const {
    return static_cast<float>(std::pow(10.0, gainDb_ / 20.0));
}

} // namespace eng
