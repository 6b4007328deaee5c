#pragma once

#include "engine/services/AudioPlayer.h"

#include <map>
#include <set>
#include <string>

namespace eng::web {

// The audio player on Web Audio: each OGG file is decoded once with stb_vorbis into a
// buffer of the page's audio context; music is one voice, effects are voices with the
// ids the engine keeps. Every request is also written to the page's trace as the
// headless player writes it (`music` and `effect` events).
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

    void end() override;
    void update(double dt) override;

    bool isEffectPlaying(EffectId id) const;

private:
    // The page's buffer of a file, decoded on first use; 0 for a missing or broken file
    // (logged once).
    int buffer(const std::string& path);

    std::string assetRoot_;
    bool available_ = false;
    bool ended_ = false;
    std::map<std::string, int> buffers_;
    std::set<std::string> broken_;

    int musicVoice_ = 0;
    bool musicPaused_ = false;
    std::map<EffectId, int> effects_; // effect id -> the page's voice
    std::set<EffectId> pausedEffects_;
    EffectId nextEffect_ = 1;
};

} // namespace eng::web
