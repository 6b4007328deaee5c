#pragma once

#include "engine/services/AudioPlayer.h"

#include <functional>
#include <optional>
#include <set>

namespace eng {

// The music's dip under a voice, kept by each audio player: while a voice it was given
// sounds (or is paused), the music plays at kDuckedGain; once none has sounded for
// kHold seconds it comes back to full. The gain slides down in kAttack seconds and back
// up in kRelease seconds. The calls that change the target return it, so that a player
// can write its `gain` event and start its own ramp.
class MusicDucking {
public:
    static constexpr float kDuckedGain = 0.5f; // 6 dB down
    static constexpr double kAttack = 0.15;
    static constexpr double kRelease = 0.5;
    static constexpr double kHold = 0.5;

    using Sounding = std::function<bool(EffectId)>;

    // The music dips while the effect sounds. The new target, if it was not dipped yet.
    std::optional<float> duckUnder(EffectId id);
    // Advances the time by dt seconds; `sounding` says whether an effect still sounds.
    // The new target, if the music comes back now.
    std::optional<float> advance(double dt, const Sounding& sounding);
    // Forgets the voices and stands at full gain at once (the player ends).
    void reset();

    float target() const { return ducked_ ? kDuckedGain : 1.0f; }
    // The gain of this moment, on its way to the target.
    float gain() const;
    // Seconds the slide to the present target takes from the other end.
    double rampSeconds() const { return ducked_ ? kAttack : kRelease; }

private:
    std::set<EffectId> voices_;
    bool ducked_ = false;
    double quiet_ = 0;  // seconds without a voice while dipped
    double gainDb_ = 0; // where the slide is
};

} // namespace eng
