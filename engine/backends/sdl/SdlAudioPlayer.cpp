/*
 * Plays music and sound effects through SDL_mixer, and is silent when no audio device opens. An
 * effect goes through a cache of loaded chunks, which is filled either by worker threads that
 * decode ahead or, failing that, by decoding on the spot, and then onto a free mixer channel. A
 * table indexed by channel number holds the id last started there, and stop, query and ducking
 * calls find their channel through it. Files that fail to load are remembered, for music and
 * effects alike, and not tried again. Sets of preloaded and prefetched paths decide which idle
 * chunks stay in memory. The owner must call update regularly for ducking to reach the music
 * volume.
 */
#include "engine/backends/sdl/SdlAudioPlayer.h"

#include "engine/services/Log.h"
#include "engine/services/RegularFile.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <optional>

namespace eng::sdl {
namespace {

constexpr int kInitialChannels = 16;
constexpr int kMaxChannels = 256;

std::string mixError() {
    return Mix_GetError();
}

// SDL_mixer's loaders share state: a file decoding on the worker while the main thread
// loads another can leave either told "Unrecognized audio format". One loads at a time.
std::mutex& loaderLock() {
    static std::mutex lock;
    return lock;
}

// Sound files larger than this are not read into memory.
constexpr std::uintmax_t kLargestSoundFile = 64u << 20;

std::optional<std::vector<std::uint8_t>> readSoundFile(const std::string& file) {
    std::string why; // SDL_mixer says what is wrong with a file too large to read here
    return readRegularFile(file, kLargestSoundFile, why);
}

// Why a sound did not load: SDL_mixer says little about a file that is not there.
std::string whyNotLoaded(const std::string& file) {
    // With the error code exists() does not throw; a path that cannot be examined also ends up as
    // "no such file".
    std::error_code ec;
    return std::filesystem::exists(file, ec) ? mixError() : "no such file";
}

} // namespace

SdlAudioPlayer::SdlAudioPlayer(std::string assetRoot, int decodeThreads)
    : assetRoot_(std::move(assetRoot)) {
    // Kept apart from open_: when the subsystem starts but the device does not open, end() still
    // has a subsystem to shut down.
    subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!subsystem_) {
        log::error("no audio: " + std::string(SDL_GetError()));
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log::error("cannot open the audio device: " + mixError());
        return;
    }
    open_ = true;
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device may run at another rate or channel count than was asked for, and decoded samples
    // are played as they are, so they must be made for the real format.
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0) {
        format_ = {frequency, format, channels};
    }
    // Sized by what SDL_mixer actually allocated, so that an index in the table is also a valid
    // channel number.
    channelEffect_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)),
                          kNoEffect);
    prepareSoundDecoding(format_);
    // Workers start last, since decode() reads format_ and assetRoot_ without a lock; neither may
    // change while they run.
    if (decodeThreads > 0) {
        decoder_ = std::make_unique<DecodeQueue<DecodedSound>>(
            decodeThreads,
            [this](const std::string& path, const std::string&) { return decode(path); },
            [] { SDL_TLSCleanup(); }); // SDL keeps its error text per thread
    }
}

SdlAudioPlayer::~SdlAudioPlayer() {
    end();
}

// May be called more than once: each flag is cleared with what it stands for, so the destructor's
// call after an explicit one does nothing.
void SdlAudioPlayer::end() {
    decoder_.reset(); // before the mixer it decodes for
    if (open_) {
        // Channels and music stop before their samples are freed, and the samples go before the
        // mixer closes.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        chunks_.clear();
        music_.reset();
        musicPath_.clear();
        Mix_CloseAudio();
        Mix_Quit();
        open_ = false;
        ducking_.reset();
    }
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }
}

void SdlAudioPlayer::update(double dt) {
    if (!open_) {
        return;
    }
    // Mix_Playing counts a paused channel as playing: a paused voice keeps the dip.
    ducking_.advance(dt, [this](EffectId id) {
        // Once another sound has taken over the channel the id is no longer in the table, so the
        // effect counts as finished.
        const int ch = channelOf(id);
        return ch >= 0 && Mix_Playing(ch) != 0;
    });
    // MIX_MAX_VOLUME is 128, so a gain of 0.5 sets the music volume to 64.
    Mix_VolumeMusic(static_cast<int>(std::lround(ducking_.gain() * MIX_MAX_VOLUME)));
}

void SdlAudioPlayer::duckMusicUnder(EffectId id) {
    if (open_ && channelOf(id) >= 0) {
        ducking_.duckUnder(id);
    }
}

float SdlAudioPlayer::musicVolume() const {
    // Passing -1 reads the volume without changing it.
    return open_ ? static_cast<float>(Mix_VolumeMusic(-1)) / MIX_MAX_VOLUME : 0.0f;
}

std::string SdlAudioPlayer::fullPath(const std::string& path) const {
    if (assetRoot_.empty() || (!path.empty() && path.front() == '/')) {
        return path;
    }
    return assetRoot_ + "/" + path;
}

void SdlAudioPlayer::playMusic(const std::string& path, bool loop) {
    if (!open_) {
        return;
    }
    // The same path reuses the loaded music and starts it again. Another path stops and frees the
    // old music first, so a request for a broken file still silences what was playing.
    if (!music_ || musicPath_ != path) {
        Mix_HaltMusic();
        music_.reset();
        musicPath_.clear();
        if (broken_.contains(path)) {
            return;
        }
        // Checked before SDL_mixer opens the file, for the same reason as in decode().
        std::string why = whyNotARegularFile(fullPath(path)).value_or("");
        if (why.empty()) {
            const std::lock_guard loading(loaderLock());
            music_.reset(Mix_LoadMUS(fullPath(path).c_str()));
            if (!music_) {
                why = whyNotLoaded(fullPath(path));
            }
        }
        log::asset(log::AssetKind::Sound, path, music_ != nullptr);
        if (!music_) {
            log::error("cannot load music " + path + ": " + why);
            broken_.insert(path);
            return;
        }
        musicPath_ = path;
    }
    if (Mix_PlayMusic(music_.get(), loop ? -1 : 0) != 0) {
        log::error("cannot play music " + path + ": " + mixError());
    }
}

void SdlAudioPlayer::stopMusic() {
    if (open_) {
        Mix_HaltMusic();
    }
}

void SdlAudioPlayer::pauseMusic() {
    if (open_) {
        Mix_PauseMusic();
    }
}

void SdlAudioPlayer::resumeMusic() {
    if (open_) {
        Mix_ResumeMusic();
    }
}

bool SdlAudioPlayer::isMusicPlaying() const {
    // Mix_PlayingMusic also counts paused music, hence the second test.
    return open_ && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

// Runs on the workers and, through chunk(), on the caller's thread. It changes no member and
// returns its error as text; chunk() does the logging and marks the path as broken.
SdlAudioPlayer::DecodedSound SdlAudioPlayer::decode(const std::string& path) const {
    DecodedSound s;
    const std::string file = fullPath(path);
    // SDL_mixer would wait for ever on a FIFO.
    if (const auto why = whyNotARegularFile(file)) {
        s.error = "cannot load sound " + path + ": " + *why;
        return s;
    }
    // This route takes no loader lock, so several workers can decode at once. An empty result from
    // decodePcm falls through to SDL_mixer, while a result with an error ends here.
    if (const auto bytes = readSoundFile(file)) {
        if (auto pcm = decodePcm(*bytes, format_)) {
            if (!pcm->ok()) {
                s.error = "cannot load sound " + path + ": " + pcm->error;
                return s;
            }
            auto* c = static_cast<Mix_Chunk*>(SDL_calloc(1, sizeof(Mix_Chunk)));
            if (c == nullptr) {
                s.error = "cannot load sound " + path + ": out of memory";
                return s;
            }
            // As SDL_mixer's own chunks: Mix_FreeChunk frees the samples with SDL_free.
            c->allocated = 1;
            // The chunk owns the samples from here on; on the failure above they were still freed
            // with pcm.
            c->abuf = pcm->samples.release();
            c->alen = pcm->bytes;
            c->volume = MIX_MAX_VOLUME;
            s.chunk.reset(c);
            return s;
        }
    }
    // The kinds only SDL_mixer reads, and files that could not be read whole.
    const std::lock_guard loading(loaderLock());
    s.chunk.reset(Mix_LoadWAV(file.c_str()));
    if (!s.chunk) {
        s.error = "cannot load sound " + path + ": " + whyNotLoaded(file);
    }
    return s;
}

// Gives a pointer that chunks_ keeps owning, or null for a sound that cannot be loaded. It stays
// valid until the entry is dropped, unloaded or cleared by end().
Mix_Chunk* SdlAudioPlayer::chunk(const std::string& path) {
    if (auto it = chunks_.find(path); it != chunks_.end()) {
        return it->second.get();
    }
    if (broken_.contains(path)) {
        return nullptr;
    }
    std::optional<DecodedSound> ahead;
    if (decoder_) {
        ahead = decoder_->take(path);
    }
    // Nothing decoded ahead means the file is decoded now, and the caller waits for it.
    DecodedSound s = ahead ? std::move(*ahead) : decode(path);
    log::asset(log::AssetKind::Sound, path, s.ok());
    if (!s.ok()) {
        log::error(s.error);
        broken_.insert(path);
        return nullptr;
    }
    return chunks_.emplace(path, std::move(s.chunk)).first->second.get();
}

bool SdlAudioPlayer::isSounding(const Mix_Chunk* c) const {
    for (int ch = 0; ch < static_cast<int>(channelEffect_.size()); ++ch) {
        // Mix_GetChunk still names the last chunk after a channel has finished, so the channel
        // must be playing too. A paused channel counts as playing, which keeps its samples alive.
        if (Mix_Playing(ch) != 0 && Mix_GetChunk(ch) == c) {
            return true;
        }
    }
    return false;
}

void SdlAudioPlayer::dropIfIdle(const std::string& path) {
    // Either hold is enough to keep the sound. A chunk that is still sounding also stays, until a
    // later call finds it idle.
    if (preloaded_.contains(path) || prefetched_.contains(path)) {
        return;
    }
    if (decoder_) {
        decoder_->cancel(path);
    }
    const auto it = chunks_.find(path);
    if (it != chunks_.end() && !isSounding(it->second.get())) {
        chunks_.erase(it);
    }
}

std::size_t SdlAudioPlayer::effectBytes() const {
    std::size_t bytes = decoder_ ? decoder_->heldBytes() : 0;
    for (const auto& [path, c] : chunks_) {
        bytes += c->alen;
    }
    return bytes;
}

int SdlAudioPlayer::freeChannel() {
    const int count = static_cast<int>(channelEffect_.size());
    for (int ch = 0; ch < count; ++ch) {
        if (Mix_Playing(ch) == 0) {
            return ch;
        }
    }
    if (count >= kMaxChannels) {
        return -1;
    }
    // Doubling goes 16, 32, 64, 128, 256 and then stops. The first new channel has the old count
    // as its number: growing from 16 to 32 returns 16.
    channelEffect_.resize(static_cast<std::size_t>(Mix_AllocateChannels(count * 2)), kNoEffect);
    return count;
}

EffectId SdlAudioPlayer::playEffect(const std::string& path, bool loop, float /*pitch*/, float pan,
                                    float gain) {
    if (!open_) {
        return kNoEffect;
    }
    Mix_Chunk* c = chunk(path);
    if (!c) {
        return kNoEffect;
    }
    const int ch = freeChannel();
    if (ch < 0 || Mix_PlayChannel(ch, c, loop ? -1 : 0) < 0) {
        log::error("no free channel for " + path);
        return kNoEffect;
    }
    const float g = std::clamp(gain, 0.0f, 1.0f);
    // A channel keeps its volume and panning from one sound to the next, so both are set for each
    // effect.
    Mix_Volume(ch, static_cast<int>(std::lround(g * MIX_MAX_VOLUME)));
    const float p = std::clamp(pan, -1.0f, 1.0f);
    // The side panned away from is lowered and the other stays full: pan 0.5 gives left 128 and
    // right 255, pan -1 gives left 255 and right 0.
    const auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - p)));
    const auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + p)));
    Mix_SetPanning(ch, left, right); // 255, 255 removes the panning
    const EffectId id = nextEffect_++;
    // Replaces the id of the channel's previous sound, so a stale id can no longer stop or query
    // the new one.
    channelEffect_[static_cast<std::size_t>(ch)] = id;
    return id;
}

int SdlAudioPlayer::channelOf(EffectId id) const {
    // Channels not used yet hold kNoEffect, so without this test the search would return one of
    // them.
    if (id == kNoEffect) {
        return -1;
    }
    // A finished effect is still found until its channel is reused; callers that need it sounding
    // ask Mix_Playing as well.
    const auto it = std::find(channelEffect_.begin(), channelEffect_.end(), id);
    return it == channelEffect_.end() ? -1 : static_cast<int>(it - channelEffect_.begin());
}

bool SdlAudioPlayer::isEffectPlaying(EffectId id) const {
    const int ch = channelOf(id);
    return open_ && ch >= 0 && Mix_Playing(ch) != 0 && Mix_Paused(ch) == 0;
}

void SdlAudioPlayer::stopEffect(EffectId id) {
    const int ch = channelOf(id);
    if (open_ && ch >= 0) {
        Mix_HaltChannel(ch);
    }
}

void SdlAudioPlayer::stopAllEffects() {
    if (open_) {
        Mix_HaltChannel(-1);
    }
}

void SdlAudioPlayer::pauseAllEffects() {
    if (open_) {
        Mix_Pause(-1);
    }
}

void SdlAudioPlayer::resumeAllEffects() {
    if (open_) {
        Mix_Resume(-1);
    }
}

void SdlAudioPlayer::preloadEffect(const std::string& path) {
    if (!open_) {
        return;
    }
    // Recorded before the early return, so a chunk that is already loaded is protected from
    // dropIfIdle too.
    preloaded_.insert(path);
    if (chunks_.count(path) != 0 || broken_.contains(path)) {
        return;
    }
    if (decoder_) {
        decoder_->request(path, path); // taken when it first plays
    } else {
        chunk(path);
    }
}

void SdlAudioPlayer::prefetchEffect(const std::string& path) {
    if (!open_) {
        return;
    }
    // The hold counts even without a decoder: nothing is loaded ahead then, but once the sound has
    // played it stays until releaseEffect.
    prefetched_.insert(path);
    if (decoder_ && chunks_.count(path) == 0 && !broken_.contains(path)) {
        decoder_->request(path, path);
    }
}

void SdlAudioPlayer::releaseEffect(const std::string& path) {
    // Releasing a path that was not prefetched, or releasing it twice, does nothing. A preloaded
    // sound stays loaded.
    if (prefetched_.erase(path) != 0) {
        dropIfIdle(path);
    }
}

void SdlAudioPlayer::releaseIdleEffects() {
    // The paths are copied first because dropIfIdle erases from chunks_, which would invalidate
    // the iterator of a loop over it.
    std::vector<std::string> idle;
    for (const auto& [path, c] : chunks_) {
        idle.push_back(path);
    }
    for (const std::string& path : idle) {
        dropIfIdle(path);
    }
}

void SdlAudioPlayer::unloadEffect(const std::string& path) {
    preloaded_.erase(path);
    // A prefetch still wants the pending decode, so its request stays queued. A chunk already
    // loaded is freed below regardless of that hold.
    if (decoder_ && !prefetched_.contains(path)) {
        decoder_->cancel(path);
    }
    const auto it = chunks_.find(path);
    if (!open_ || it == chunks_.end()) {
        return;
    }
    for (int ch = 0; ch < static_cast<int>(channelEffect_.size()); ++ch) {
        if (Mix_GetChunk(ch) == it->second.get()) {
            Mix_HaltChannel(ch); // a chunk must not be freed while it sounds
        }
    }
    chunks_.erase(it);
}

} // namespace eng::sdl
