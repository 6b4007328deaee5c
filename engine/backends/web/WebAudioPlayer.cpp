/*
 * One music voice and a set of effect voices play from buffers the page holds, which sounds_
 * caches by path. Both kinds of playback get their buffer from playable, which has request start
 * the browser's decoding and falls back to stb_vorbis in decodeHere. The preloaded and prefetched
 * sets and musicPath_ decide which buffers dropIfIdle leaves alone. update has to run every frame:
 * it forgets finished effects, moves the music's ducking and rescues sounds the browser has not
 * decoded. After end nothing new is loaded or played, though calls are still traced.
 */
#include "engine/backends/web/WebAudioPlayer.h"

#include "engine/backends/web/BrowserCalls.h"
#include "engine/backends/web/Trace.h"
#include "engine/services/AssetPath.h"
#include "engine/services/Log.h"
#include "engine/services/RegularFile.h"

#define STB_VORBIS_HEADER_ONLY
#include "stb_vorbis.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace eng::web {
namespace {

// A voice waits no longer than this for the browser's samples: then they are decoded here.
constexpr double kLongestWaitMs = 2000;

// Sound files larger than this are not read into memory.
constexpr std::size_t kLargestSoundFile = 64u << 20;

void traceMusic(const char* op) {
    emit("music", TraceFields().str("op", op));
}

void traceEffect(const char* op) {
    emit("effect", TraceFields().str("op", op));
}

// The file's bytes; empty when it cannot be read (found false, `why` says why) or is empty.
std::vector<std::uint8_t> readSound(const std::string& file, bool& found, std::string& why) {
    auto read = readRegularFile(file, kLargestSoundFile, why);
    found = read.has_value();
    return read ? std::move(*read) : std::vector<std::uint8_t>{};
}

} // namespace

WebAudioPlayer::WebAudioPlayer(std::string assetRoot)
    : assetRoot_(std::move(assetRoot)), available_(pb_audio_available() != 0) {
    if (!available_) {
        log::error("no sound: this browser has no Web Audio");
    }
}

WebAudioPlayer::~WebAudioPlayer() {
    end();
}

// Returns the sound's buffer, which may still be decoding, or 0 when there is none. `use` is false
// for a prefetch, which leaves the asset report to the first real use.
int WebAudioPlayer::request(const std::string& path, bool use) {
    if (auto it = sounds_.find(path); it != sounds_.end()) {
        if (use && !it->second.reported) {
            it->second.reported = true;
            log::asset(log::AssetKind::Sound, path, true);
        }
        return it->second.buffer;
    }
    if (broken_.contains(path)) {
        return 0;
    }
    bool found = false;
    std::string why;
    const std::vector<std::uint8_t> data = readSound(assetFilePath(assetRoot_, path), found, why);
    if (data.empty()) {
        // A prefetch says nothing: the sound's first use reports it.
        // A file not there yet may still arrive with its pack: it is looked for again,
        // and reported once.
        if (use && (found || missing_.insert(path).second)) {
            log::asset(log::AssetKind::Sound, path, found);
            log::error("cannot load sound " + path + ": " + (found ? "empty file" : why));
        }
        // Only a file that is there but empty is given up for good; a missing one stays open to a
        // later try.
        if (use && found) {
            broken_.insert(path);
        }
        return 0;
    }
    if (use) {
        log::asset(log::AssetKind::Sound, path, true);
    }
    int id = pb_audio_decode(path.c_str(), data.data(), static_cast<int>(data.size()));
    // The entry must exist before decodeHere, whose failure path erases it through forget. The
    // return below then has to come before the last assignment, as the index operator would create
    // the entry again. The time stored is where update's wait starts.
    sounds_[path] = {0, use, emscripten_get_now()};
    if (id == 0) {
        id = decodeHere(path, 0);
        if (id == 0) {
            return 0;
        }
    }
    sounds_[path].buffer = id;
    return id;
}

// With a buffer given, its samples are filled in and the id stays the same, so voices already
// started on it keep their buffer; with 0 a new one is made. On 0 as the result, the path has been
// forgotten and its buffer released.
int WebAudioPlayer::decodeHere(const std::string& path, int buffer) {
    bool found = false;
    std::string why;
    const std::vector<std::uint8_t> data = readSound(assetFilePath(assetRoot_, path), found, why);
    int channels = 0, rate = 0;
    short* samples = nullptr;
    const int frames = data.empty()
                           ? 0
                           : stb_vorbis_decode_memory(data.data(), static_cast<int>(data.size()),
                                                      &channels, &rate, &samples);
    if (frames <= 0 || samples == nullptr) {
        // A decode without frames may still have allocated, and free accepts null.
        std::free(samples);
        forget(path, "not a readable OGG Vorbis file");
        return 0;
    }
    const int id = buffer != 0
                       ? (pb_audio_fill(buffer, samples, frames, channels, rate) != 0 ? buffer : 0)
                       : pb_audio_buffer(path.c_str(), samples, frames, channels, rate);
    std::free(samples);
    if (id == 0) {
        forget(path, "no sound buffer could be made");
    }
    return id;
}

// Once in broken_, the path gets 0 from request without another read or log line.
void WebAudioPlayer::forget(const std::string& path, const std::string& why) {
    log::error("cannot load sound " + path + ": " + why);
    broken_.insert(path);
    if (const auto it = sounds_.find(path); it != sounds_.end()) {
        if (it->second.buffer != 0) {
            pb_audio_release(it->second.buffer);
        }
        sounds_.erase(it);
    }
}

int WebAudioPlayer::playable(const std::string& path) {
    const int id = request(path, true);
    if (id == 0) {
        return 0;
    }
    // The state is 1 when decoded, 0 while pending and negative when the browser failed. A pending
    // sound that was not asked for ahead can start now, and its voice waits for the samples.
    const int state = pb_audio_state(id);
    const bool kept = preloaded_.contains(path) || prefetched_.contains(path);
    if (state == 1 || (state == 0 && !kept)) {
        return id;
    }
    // Kept and not decoded in time, or not decodable by this browser: decoded here, now.
    return decodeHere(path, id);
}

// Releases the buffer only when no set holds the path, it is not the current music and no voice
// sounds on it. The music's path still counts after stopMusic, so playing it again needs no new
// decoding.
void WebAudioPlayer::dropIfIdle(const std::string& path) {
    if (preloaded_.contains(path) || prefetched_.contains(path) || path == musicPath_) {
        return;
    }
    const auto it = sounds_.find(path);
    if (it != sounds_.end() && pb_audio_sounding(it->second.buffer) == 0) {
        pb_audio_release(it->second.buffer);
        sounds_.erase(it);
    }
}

void WebAudioPlayer::playMusic(const std::string& path, bool loop) {
    emit("music", TraceFields().str("op", "play").str("name", path).boolean("loop", loop));
    if (!available_ || ended_) {
        return;
    }
    // The old voice is stopped first, since dropIfIdle below keeps a buffer that is still
    // sounding.
    if (musicVoice_ != 0) {
        pb_audio_stop(musicVoice_);
        musicVoice_ = 0;
    }
    musicPaused_ = false;
    // musicPath_ has to change before dropIfIdle, which would otherwise take the old path for the
    // current music.
    const std::string before = std::exchange(musicPath_, path);
    if (before != path) {
        dropIfIdle(before);
    }
    if (const int b = playable(path)) {
        // Starting at the ducking's target means that music begun under a ducking effect is not
        // loud at first.
        musicVoice_ = pb_audio_play(b, loop ? 1 : 0, 1.0, 0.0, ducking_.target());
    }
}

void WebAudioPlayer::stopMusic() {
    traceMusic("stop");
    if (musicVoice_ != 0) {
        pb_audio_stop(musicVoice_);
        musicVoice_ = 0;
    }
    musicPaused_ = false;
}

void WebAudioPlayer::pauseMusic() {
    traceMusic("pause");
    if (musicVoice_ != 0 && !musicPaused_) {
        pb_audio_pause(musicVoice_);
        musicPaused_ = true;
    }
}

void WebAudioPlayer::resumeMusic() {
    traceMusic("resume");
    if (musicVoice_ != 0 && musicPaused_) {
        pb_audio_resume(musicVoice_);
        musicPaused_ = false;
    }
}

bool WebAudioPlayer::isMusicPlaying() const {
    return musicVoice_ != 0 && !musicPaused_ && pb_audio_alive(musicVoice_) != 0;
}

EffectId WebAudioPlayer::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                    float gain) {
    // An id is given out even when nothing can sound. It then has no entry in effects_, so
    // stopping it does nothing and isEffectPlaying says false.
    const EffectId id = nextEffect_++;
    emit("effect",
         TraceFields().str("op", "play").str("name", path).boolean("loop", loop).integer("id", id));
    if (!available_ || ended_) {
        return id;
    }
    if (const int b = playable(path)) {
        // A pitch of zero or less plays at normal speed.
        const double rate = pitch > 0 ? pitch : 1.0;
        const int voice = pb_audio_play(b, loop ? 1 : 0, rate, std::clamp(pan, -1.0f, 1.0f),
                                        std::clamp(gain, 0.0f, 1.0f));
        if (voice != 0) {
            effects_[id] = voice;
        }
    }
    return id;
}

void WebAudioPlayer::stopEffect(EffectId id) {
    emit("effect", TraceFields().str("op", "stop").integer("id", id));
    if (const auto it = effects_.find(id); it != effects_.end()) {
        pb_audio_stop(it->second);
        effects_.erase(it);
    }
    pausedEffects_.erase(id);
}

void WebAudioPlayer::stopAllEffects() {
    traceEffect("stopAll");
    for (const auto& [id, voice] : effects_) {
        pb_audio_stop(voice);
    }
    effects_.clear();
    pausedEffects_.clear();
}

// Only the effects known now are paused, and one started later plays on. Recording their ids keeps
// a second call from pausing a voice twice.
void WebAudioPlayer::pauseAllEffects() {
    traceEffect("pauseAll");
    for (const auto& [id, voice] : effects_) {
        if (!pausedEffects_.contains(id)) {
            pb_audio_pause(voice);
            pausedEffects_.insert(id);
        }
    }
}

void WebAudioPlayer::resumeAllEffects() {
    traceEffect("resumeAll");
    for (const EffectId id : pausedEffects_) {
        // A paused effect may be gone by now, as unloadEffect drops voices without touching
        // pausedEffects_.
        if (const auto it = effects_.find(id); it != effects_.end()) {
            pb_audio_resume(it->second);
        }
    }
    pausedEffects_.clear();
}

void WebAudioPlayer::preloadEffect(const std::string& path) {
    emit("effect", TraceFields().str("op", "preload").str("name", path));
    if (available_ && !ended_) {
        preloaded_.insert(path);
        request(path, true);
    }
}

void WebAudioPlayer::prefetchEffect(const std::string& path) {
    if (available_ && !ended_) {
        prefetched_.insert(path);
        request(path, false);
    }
}

// Undoes a prefetch only. The path must leave the set before dropIfIdle, which passes over
// prefetched sounds, and a preloaded one stays.
void WebAudioPlayer::releaseEffect(const std::string& path) {
    if (prefetched_.erase(path) != 0) {
        dropIfIdle(path);
    }
}

void WebAudioPlayer::releaseIdleEffects() {
    // The paths are copied first because dropIfIdle erases from sounds_, which would invalidate an
    // iterator in use.
    std::vector<std::string> held;
    for (const auto& [path, sound] : sounds_) {
        held.push_back(path);
    }
    for (const std::string& path : held) {
        dropIfIdle(path);
    }
}

// The current music keeps its buffer even when unloaded as an effect. For other sounds, the voices
// stopped along with the buffer are then cleared from effects_.
void WebAudioPlayer::unloadEffect(const std::string& path) {
    emit("effect", TraceFields().str("op", "unload").str("name", path));
    preloaded_.erase(path);
    const auto it = sounds_.find(path);
    if (it == sounds_.end() || path == musicPath_) {
        return;
    }
    // The page stops the buffer's voices with it.
    pb_audio_release(it->second.buffer);
    sounds_.erase(it);
    for (auto e = effects_.begin(); e != effects_.end();) {
        e = pb_audio_alive(e->second) != 0 ? std::next(e) : effects_.erase(e);
    }
}

void WebAudioPlayer::duckMusicUnder(EffectId id) {
    // An effect without a voice is ignored, as it has no sound for the music to give way to.
    if (!effects_.contains(id)) {
        return;
    }
    if (const auto gain = ducking_.duckUnder(id)) {
        slideMusic(*gain);
    }
}

// The gain is traced even when no music plays; playMusic then starts from the ducking's target.
void WebAudioPlayer::slideMusic(float gain) {
    emit("music", TraceFields().str("op", "gain").num("gain", gain));
    if (musicVoice_ != 0) {
        pb_audio_ramp(musicVoice_, gain, ducking_.rampSeconds());
    }
}

// Does its work once, so the destructor may call it again. Voices are stopped before their buffers
// are released.
void WebAudioPlayer::end() {
    if (ended_) {
        return;
    }
    ended_ = true;
    if (musicVoice_ != 0) {
        pb_audio_stop(musicVoice_);
        musicVoice_ = 0;
    }
    for (const auto& [id, voice] : effects_) {
        pb_audio_stop(voice);
    }
    effects_.clear();
    pausedEffects_.clear();
    ducking_.reset();
    for (const auto& [path, sound] : sounds_) {
        pb_audio_release(sound.buffer);
    }
    sounds_.clear();
    preloaded_.clear();
    prefetched_.clear();
    musicPath_.clear();
}

bool WebAudioPlayer::isEffectPlaying(EffectId id) const {
    const auto it = effects_.find(id);
    return it != effects_.end() && !pausedEffects_.contains(id) && pb_audio_alive(it->second) != 0;
}

// Finished effects have to go before the ducking advances, because it asks effects_ which ones are
// still there.
void WebAudioPlayer::update(double dt) {
    // Effects that ended by themselves are forgotten.
    for (auto it = effects_.begin(); it != effects_.end();) {
        it = pb_audio_alive(it->second) != 0 ? std::next(it) : effects_.erase(it);
    }
    if (const auto gain =
            ducking_.advance(dt, [this](EffectId id) { return effects_.contains(id); })) {
        slideMusic(*gain);
    }
    // A file the browser could not decode is decoded here, one a frame; so is one that a
    // voice has waited too long for.
    const double now = emscripten_get_now();
    // Takes the first sound that has failed, or that has been pending too long with a voice on it:
    // asked for at 5000 ms, it qualifies from just after 7000. A pending sound that no voice waits
    // for is left to the browser.
    const auto failed = std::find_if(sounds_.begin(), sounds_.end(), [now](const auto& sound) {
        const int state = pb_audio_state(sound.second.buffer);
        return state < 0 || (state == 0 && now - sound.second.askedAt > kLongestWaitMs &&
                             pb_audio_sounding(sound.second.buffer) != 0);
    });
    if (failed != sounds_.end()) {
        // A copy, since decodeHere may erase the entry and its key while the path is still needed.
        const std::string path = failed->first;
        decodeHere(path, failed->second.buffer);
    }
}

} // namespace eng::web
