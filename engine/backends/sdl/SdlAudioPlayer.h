#pragma once

#include "engine/services/AudioPlayer.h"

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace eng::sdl {

// The audio player on SDL2_mixer: one music stream and effects on as many channels as
// are needed. Without a usable audio device it stays silent.
class SdlAudioPlayer final : public AudioPlayer {
public:
    explicit SdlAudioPlayer(std::string assetRoot);
    ~SdlAudioPlayer() override;
    SdlAudioPlayer(const SdlAudioPlayer&) = delete;
    SdlAudioPlayer& operator=(const SdlAudioPlayer&) = delete;

    // Whether an audio device is open (false after end()).
    bool isOpen() const { return open_; }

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

    // Whether the effect with that id still sounds (tests and diagnostics).
    bool isEffectPlaying(EffectId id) const;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
    };
    struct MusicDeleter {
        void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
    using MusicPtr = std::unique_ptr<Mix_Music, MusicDeleter>;

    std::string fullPath(const std::string& path) const;
    Mix_Chunk* chunk(const std::string& path);
    int channelOf(EffectId id) const;
    int freeChannel();

    std::string assetRoot_;
    bool subsystem_ = false;
    bool open_ = false;
    MusicPtr music_;
    std::string musicPath_;
    std::map<std::string, ChunkPtr> chunks_;
    std::set<std::string> broken_;        // reported once, then silent
    std::vector<EffectId> channelEffect_; // which effect each channel last played
    EffectId nextEffect_ = 1;
};

} // namespace eng::sdl
