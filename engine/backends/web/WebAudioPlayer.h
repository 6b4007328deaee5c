#pragma once

#include "engine/services/AudioPlayer.h"
#include "engine/services/MusicDucking.h"

#include <map>
#include <set>
#include <string>

namespace eng::web {

// The audio player on Web Audio: music is one voice, effects are voices with the ids the
// engine keeps. Every request is also written to the page's trace as the headless player
// writes it (`music` and `effect` events).
//
// A sound's file is decoded by the browser (decodeAudioData, on a thread of its own) when it
// is first asked for: played, preloaded or prefetched. A preloaded or prefetched effect (a
// page's narration) played before the browser has finished is decoded at once with
// stb_vorbis, so it is never late; any other sound waits for its samples and starts when
// they come, rather than stall the frame. A browser that cannot decode the file gets it
// decoded with stb_vorbis as well. The data stays while the effect is preloaded (until
// unloadEffect) or prefetched (until releaseEffect), and while its file is the music's; any
// other goes at the next releaseIdleEffects once it has stopped sounding.
class WebAudioPlayer final : public AudioPlayer {
public:
    explicit WebAudioPlayer(std::string assetRoot);
    ~WebAudioPlayer() override;
    WebAudioPlayer(const WebAudioPlayer&) = delete;
    WebAudioPlayer& operator=(const WebAudioPlayer&) = delete;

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
    void prefetchEffect(const std::string& path) override;
    void releaseEffect(const std::string& path) override;
    void releaseIdleEffects() override;
    void duckMusicUnder(EffectId id) override;

    void end() override;
    void update(double dt) override;

    bool isEffectPlaying(EffectId id) const;
    // Whether the sound's data is held (decoded or decoding).
    bool holds(const std::string& path) const { return sounds_.contains(path); }

private:
    struct Sound {
        int buffer = 0;        // the page's buffer
        bool reported = false; // its asset line is written (at its first use)
        double askedAt = 0;    // when the browser was asked to decode it (ms)
    };

    // The sound's buffer, its decoding asked of the browser if it is new. `use`: it is
    // played or preloaded now (reported once; a missing file is an error then, and broken).
    int request(const std::string& path, bool use);
    // The buffer to play (0: none). A preloaded or prefetched effect that the browser has
    // not decoded yet is decoded here now; any other sound waits for the browser's samples.
    int playable(const std::string& path);
    // Decodes the file with stb_vorbis into `buffer` (0: a new one); the buffer, 0 when not.
    int decodeHere(const std::string& path, int buffer);
    // Frees the sound's data unless it still sounds or somebody keeps it.
    void dropIfIdle(const std::string& path);
    void forget(const std::string& path, const std::string& why);
    // Writes the music's new gain to the trace and slides the music voice to it.
    void slideMusic(float gain);

    std::string assetRoot_;
    bool available_ = false;
    bool ended_ = false;
    std::map<std::string, Sound> sounds_;
    std::set<std::string> preloaded_;  // kept until unloadEffect
    std::set<std::string> prefetched_; // kept until releaseEffect
    std::set<std::string> broken_;     // reported once, then silent
    std::set<std::string> missing_;    // not there when used, reported once, looked for again

    int musicVoice_ = 0;
    std::string musicPath_; // its data stays until other music plays
    bool musicPaused_ = false;
    std::map<EffectId, int> effects_; // effect id -> the page's voice
    std::set<EffectId> pausedEffects_;
    EffectId nextEffect_ = 1;
    MusicDucking ducking_;
};

} // namespace eng::web
