#pragma once

#include <string>

namespace eng {

using EffectId = unsigned int;
inline constexpr EffectId kNoEffect = static_cast<EffectId>(-1);

// The simple audio player: one music channel and many effects. Paths are relative to
// the asset root and carry their extension ("sfx/touch.ogg").
class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;

    virtual void playMusic(const std::string& path, bool loop) = 0;
    // Stops the music channel; the loaded data stays.
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;

    virtual EffectId playEffect(const std::string& path, bool loop, float pitch, float pan,
                                float gain) = 0;
    virtual void stopEffect(EffectId id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void preloadEffect(const std::string& path) = 0;
    virtual void unloadEffect(const std::string& path) = 0;

    // ---- decoding ahead and letting go (optional: the defaults do nothing) ----
    // The effect is likely to play soon (a page's narration): a player that can decodes
    // it away from the frame thread, and keeps it until releaseEffect. Quiet: nothing is
    // reported; playEffect reports as always.
    virtual void prefetchEffect(const std::string& path) { (void)path; }
    // A prefetched effect is not needed any more (its page closed): its data goes once
    // it has stopped sounding. A preloaded effect stays until unloadEffect.
    virtual void releaseEffect(const std::string& path) { (void)path; }
    // After a screen change: the data of the effects that were played without being
    // preloaded or prefetched goes, unless they are still sounding.
    virtual void releaseIdleEffects() {}

    // ---- making room for a voice (optional: the default does nothing) ----
    // The effect is a voice the music makes room for: while it sounds the music dips
    // 6 dB, and it comes back half a second after the voice ends (MusicDucking).
    // A player that writes a trace writes the dip and the return as music `gain` events.
    virtual void duckMusicUnder(EffectId id) { (void)id; }

    // Shuts the player down; safe to call twice. Nothing sounds afterwards.
    virtual void end() = 0;

    // Advances the player's own time (sounds that end stop playing).
    virtual void update(double dt) = 0;
};

} // namespace eng
