#pragma once

#include "engine/services/AudioPlayer.h"
#include "engine/services/MusicDucking.h"

#include <map>
#include <string>
#include <unordered_map>

namespace eng::headless {

// An audio player that plays nothing but keeps time like a real one: it knows each
// sound's length from its OGG file, so music played once stops playing when it ends
// and an effect that does not loop ends too. Every request is written to the trace as a
// `music` or `effect` event and kept no longer (the music's dip under a narration
// voice too, as `gain` events): the player holds only the music and the
// effects still playing, so a long run does not grow it. A missing or broken file still
// plays, as silence of length 0 (the error is logged once per file).
class RecordingAudioPlayer final : public AudioPlayer {
public:
    explicit RecordingAudioPlayer(std::string assetRoot);

    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;

    EffectId playEffect(const std::string& path, bool loop, float pitch, float pan,
                        float gain) override;
    void stopEffect(EffectId id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    void duckMusicUnder(EffectId id) override;

    void end() override;
    void update(double dt) override;

    bool isEffectPlaying(EffectId id) const;
    // The music's gain of this moment (1 when no voice has dipped it).
    float musicGain() const { return ducking_.gain(); }
    const std::string& musicName() const { return music_.name; }
    // Seconds of a sound file (cached); 0 for a missing or broken one.
    double lengthOf(const std::string& path);

private:
    // One request, as it is written to the trace.
    struct Request {
        std::string channel; // "music" or "effect"
        std::string op;
        std::string name;
        bool loop = false;
        EffectId id = 0;
    };

    struct Voice {
        std::string name;
        bool loop = false;
        double length = 0;
        double position = 0;
        bool playing = false;
        bool paused = false;
    };

    void record(const Request& request);
    void recordGain(float gain);
    void advance(Voice& voice, double dt);

    std::string root_;
    std::unordered_map<std::string, double> lengths_;
    Voice music_;
    std::map<EffectId, Voice> effects_;
    MusicDucking ducking_;
    EffectId nextId_ = 1;
    bool ended_ = false;
};

} // namespace eng::headless
