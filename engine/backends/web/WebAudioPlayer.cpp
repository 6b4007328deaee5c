#include "engine/backends/web/WebAudioPlayer.h"

#include "engine/backends/web/BrowserCalls.h"
#include "engine/backends/web/Trace.h"
#include "engine/services/AssetPath.h"
#include "engine/services/Log.h"
#include "engine/services/RegularFile.h"

#define STB_VORBIS_HEADER_ONLY
#include "stb_vorbis.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace eng::web {
namespace {

// Sound files larger than this are not read into memory.
constexpr std::size_t kLargestSoundFile = 64u << 20;

void traceMusic(const char* op) {
    emit("music", TraceFields().str("op", op));
}

void traceEffect(const char* op) {
    emit("effect", TraceFields().str("op", op));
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

int WebAudioPlayer::buffer(const std::string& path) {
    if (auto it = buffers_.find(path); it != buffers_.end()) {
        return it->second;
    }
    if (broken_.contains(path)) {
        return 0;
    }
    const std::string file = assetFilePath(assetRoot_, path);
    std::string why;
    const auto read = readRegularFile(file, kLargestSoundFile, why);
    const bool found = read.has_value();
    const std::vector<std::uint8_t> data = read.value_or(std::vector<std::uint8_t>{});
    log::asset(log::AssetKind::Sound, path, found);
    if (data.empty()) {
        log::error("cannot load sound " + path + ": " + (found ? "empty file" : why));
        broken_.insert(path);
        return 0;
    }
    int channels = 0, rate = 0;
    short* samples = nullptr;
    const int frames = stb_vorbis_decode_memory(data.data(), static_cast<int>(data.size()),
                                                &channels, &rate, &samples);
    if (frames <= 0 || samples == nullptr) {
        std::free(samples);
        log::error("cannot load sound " + path + ": not a readable OGG Vorbis file");
        broken_.insert(path);
        return 0;
    }
    const int id = pb_audio_buffer(path.c_str(), samples, frames, channels, rate);
    std::free(samples);
    if (id == 0) {
        log::error("cannot make a sound buffer of " + path);
        broken_.insert(path);
        return 0;
    }
    buffers_[path] = id;
    return id;
}

void WebAudioPlayer::playMusic(const std::string& path, bool loop) {
    emit("music", TraceFields().str("op", "play").str("name", path).boolean("loop", loop));
    if (!available_ || ended_) {
        return;
    }
    if (musicVoice_ != 0) {
        pb_audio_stop(musicVoice_);
        musicVoice_ = 0;
    }
    musicPaused_ = false;
    if (const int b = buffer(path)) {
        musicVoice_ = pb_audio_play(b, loop ? 1 : 0, 1.0, 0.0, 1.0);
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
    const EffectId id = nextEffect_++;
    emit("effect",
         TraceFields().str("op", "play").str("name", path).boolean("loop", loop).integer("id", id));
    if (!available_ || ended_) {
        return id;
    }
    if (const int b = buffer(path)) {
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
        if (const auto it = effects_.find(id); it != effects_.end()) {
            pb_audio_resume(it->second);
        }
    }
    pausedEffects_.clear();
}

void WebAudioPlayer::preloadEffect(const std::string& path) {
    emit("effect", TraceFields().str("op", "preload").str("name", path));
    if (available_ && !ended_) {
        buffer(path);
    }
}

void WebAudioPlayer::unloadEffect(const std::string& path) {
    emit("effect", TraceFields().str("op", "unload").str("name", path));
    const auto it = buffers_.find(path);
    if (it == buffers_.end()) {
        return;
    }
    // The page stops the buffer's voices with it.
    pb_audio_release(it->second);
    buffers_.erase(it);
    for (auto e = effects_.begin(); e != effects_.end();) {
        e = pb_audio_alive(e->second) != 0 ? std::next(e) : effects_.erase(e);
    }
}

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
    for (const auto& [path, b] : buffers_) {
        pb_audio_release(b);
    }
    buffers_.clear();
}

bool WebAudioPlayer::isEffectPlaying(EffectId id) const {
    const auto it = effects_.find(id);
    return it != effects_.end() && !pausedEffects_.contains(id) && pb_audio_alive(it->second) != 0;
}

void WebAudioPlayer::update(double) {
    // Effects that ended by themselves are forgotten.
    for (auto it = effects_.begin(); it != effects_.end();) {
        it = pb_audio_alive(it->second) != 0 ? std::next(it) : effects_.erase(it);
    }
}

} // namespace eng::web
