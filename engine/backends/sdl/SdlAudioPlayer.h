#pragma once

#include "engine/backends/sdl/SoundDecoder.h"
#include "engine/services/AudioPlayer.h"
#include "engine/services/DecodeQueue.h"
#include "engine/services/MusicDucking.h"

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace eng::sdl {

// The audio player on SDL2_mixer: one music stream and effects on as many channels as
// are needed. Without a usable audio device it stays silent.
//
// An effect's data is decoded when it first plays, or ahead of that on a worker thread
// when it is preloaded or prefetched (by the player's own decoder; SDL_mixer's loaders run
// one at a time, for the kinds of file only they read). It stays while it is preloaded (until
// unloadEffect) or prefetched (until releaseEffect); an effect that was only played goes at the
// next releaseIdleEffects once it has stopped sounding.
class SdlAudioPlayer final : public AudioPlayer {
public:
    // decodeThreads 0: effects are decoded when first played or preloaded.
    explicit SdlAudioPlayer(std::string assetRoot, int decodeThreads = 1);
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
    void prefetchEffect(const std::string& path) override;
    void releaseEffect(const std::string& path) override;
    void releaseIdleEffects() override;
    void duckMusicUnder(EffectId id) override;

    void end() override;
    void update(double dt) override;

    // Whether the effect with that id still sounds (tests and diagnostics).
    bool isEffectPlaying(EffectId id) const;
    // Whether the effect's data is decoded and held (tests and diagnostics).
    bool holds(const std::string& path) const { return chunks_.count(path) != 0; }
    // The music's volume as the mixer has it, 0 to 1 (tests and diagnostics).
    float musicVolume() const;
    // Bytes of decoded effect data held, and waiting to be taken from the decoder.
    std::size_t effectBytes() const;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
    };
    struct MusicDeleter {
        void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
    using MusicPtr = std::unique_ptr<Mix_Music, MusicDeleter>;
    struct DecodedSound {
        ChunkPtr chunk;
        std::string error;
        bool ok() const { return chunk != nullptr; }
        std::size_t bytes() const { return chunk ? chunk->alen : 0; }
    };

    std::string fullPath(const std::string& path) const;
    DecodedSound decode(const std::string& path) const;
    Mix_Chunk* chunk(const std::string& path);
    bool isSounding(const Mix_Chunk* c) const;
    // Frees the effect's data unless it is still sounding or somebody keeps it.
    void dropIfIdle(const std::string& path);
    int channelOf(EffectId id) const;
    int freeChannel();

    std::string assetRoot_;
    PcmFormat format_; // what the mixer plays
    bool subsystem_ = false;
    bool open_ = false;
    MusicPtr music_;
    std::string musicPath_;
    std::map<std::string, ChunkPtr> chunks_;
    std::set<std::string> preloaded_;  // kept until unloadEffect
    std::set<std::string> prefetched_; // kept until releaseEffect
    std::set<std::string> broken_;     // reported once, then silent
    std::unique_ptr<DecodeQueue<DecodedSound>> decoder_;
    std::vector<EffectId> channelEffect_; // which effect each channel last played
    EffectId nextEffect_ = 1;
    MusicDucking ducking_; // the music's volume follows its slide, frame by frame
};

} // namespace eng::sdl
