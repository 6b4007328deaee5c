/*
 * Keeps the time of music and effects without making a sound. Play, stop, pause and resume
 * requests are first written to the trace by record() and then applied to music_ or effects_.
 * update() moves the voices on by dt, drops the effects that ended and lets ducking_ change the
 * music's gain. After end() requests are still traced, but no voice starts.
 */
#include "engine/backends/headless/RecordingAudioPlayer.h"

#include "engine/backends/headless/Trace.h"
#include "engine/services/AssetPath.h"
#include "engine/services/Log.h"
#include "engine/services/OggInfo.h"

#include <filesystem>

namespace eng::headless {

RecordingAudioPlayer::RecordingAudioPlayer(std::string assetRoot) : root_(std::move(assetRoot)) {}

double RecordingAudioPlayer::lengthOf(const std::string& path) {
    if (const auto it = lengths_.find(path); it != lengths_.end()) {
        return it->second;
    }
    const std::string file = assetFilePath(root_, path);
    std::error_code ec;
    const bool found = std::filesystem::is_regular_file(file, ec);
    log::asset(log::AssetKind::Sound, path, found);
    double length = 0;
    if (found) {
        length = oggDurationSeconds(file);
    } else {
        log::error("sound: missing sound " + path);
    }
    // The 0 of a missing file is stored as well; without it each play would search the disk and
    // log the error again.
    lengths_[path] = length;
    return length;
}

// Writes only the fields that matter to the operation. There is a single music voice, so its
// events carry no id, and operations without a branch here, such as "pause" or "stopAll", are
// written as the op alone.
void RecordingAudioPlayer::record(const Request& request) {
    Json::Object fields{{"op", request.op}};
    if (request.channel == "music") {
        if (request.op == "play") {
            fields.emplace_back("name", request.name);
            fields.emplace_back("loop", request.loop);
        }
    } else if (request.op == "play") {
        fields.emplace_back("name", request.name);
        fields.emplace_back("loop", request.loop);
        fields.emplace_back("id", request.id);
    } else if (request.op == "stop") {
        fields.emplace_back("id", request.id);
    } else if (request.op == "preload" || request.op == "unload") {
        fields.emplace_back("name", request.name);
    }
    emitEvent(request.channel, fields);
}

void RecordingAudioPlayer::recordGain(float gain) {
    emitEvent("music", {{"op", "gain"}, {"gain", gain}});
}

void RecordingAudioPlayer::playMusic(const std::string& path, bool loop) {
    record({"music", "play", path, loop, 0});
    // Replaces the music that was there, and the new one starts unpaused even after pauseMusic().
    music_ = Voice{path, loop, lengthOf(path), 0, !ended_, false};
}

void RecordingAudioPlayer::stopMusic() {
    record({"music", "stop", {}, false, 0});
    music_.playing = false;
    music_.paused = false;
}

void RecordingAudioPlayer::pauseMusic() {
    record({"music", "pause", {}, false, 0});
    if (music_.playing) {
        music_.paused = true;
    }
}

void RecordingAudioPlayer::resumeMusic() {
    record({"music", "resume", {}, false, 0});
    music_.paused = false;
}

bool RecordingAudioPlayer::isMusicPlaying() const {
    return music_.playing && !music_.paused;
}

EffectId RecordingAudioPlayer::playEffect(const std::string& path, bool loop, float, float, float) {
    // An id is used up even after end(), so the caller still gets a fresh one, which then belongs
    // to no playing effect.
    const EffectId id = nextId_++;
    record({"effect", "play", path, loop, id});
    const double length = lengthOf(path);
    if (!ended_) {
        effects_[id] = Voice{path, loop, length, 0, true, false};
    }
    return id;
}

void RecordingAudioPlayer::stopEffect(EffectId id) {
    record({"effect", "stop", {}, false, id});
    effects_.erase(id);
}

void RecordingAudioPlayer::stopAllEffects() {
    record({"effect", "stopAll", {}, false, 0});
    effects_.clear();
}

void RecordingAudioPlayer::pauseAllEffects() {
    record({"effect", "pauseAll", {}, false, 0});
    for (auto& [id, voice] : effects_) {
        // Touches only the effects held now; one started later plays at once.
        voice.paused = true;
    }
}

void RecordingAudioPlayer::resumeAllEffects() {
    record({"effect", "resumeAll", {}, false, 0});
    for (auto& [id, voice] : effects_) {
        voice.paused = false;
    }
}

void RecordingAudioPlayer::preloadEffect(const std::string& path) {
    record({"effect", "preload", path, false, 0});
    // Called for what it leaves behind: the cached length and the asset log entry. The length
    // returned is not needed.
    lengthOf(path);
}

void RecordingAudioPlayer::unloadEffect(const std::string& path) {
    // lengths_ keeps its entry, so playing the sound again does not read the file a second time.
    record({"effect", "unload", path, false, 0});
}

void RecordingAudioPlayer::duckMusicUnder(EffectId id) {
    // An effect that has ended is no longer in effects_, so its id cannot dip the music.
    if (ended_ || !effects_.contains(id)) {
        return;
    }
    if (const auto gain = ducking_.duckUnder(id)) {
        recordGain(*gain);
    }
}

void RecordingAudioPlayer::end() {
    // Nothing sets this back to false. The voices dropped here leave no stop events in the trace.
    ended_ = true;
    music_.playing = false;
    effects_.clear();
    ducking_.reset();
}

bool RecordingAudioPlayer::isEffectPlaying(EffectId id) const {
    const auto it = effects_.find(id);
    // update() erases effects that have ended, so one found here is still running unless it is
    // paused.
    return it != effects_.end() && !it->second.paused;
}

void RecordingAudioPlayer::advance(Voice& voice, double dt) {
    // A looping voice keeps its position and does not end by time.
    if (!voice.playing || voice.paused || voice.loop) {
        return;
    }
    voice.position += dt;
    // A small tolerance keeps a sound of exactly N frames from lasting N + 1.
    if (voice.position >= voice.length - 1e-9) {
        voice.playing = false;
    }
}

void RecordingAudioPlayer::update(double dt) {
    advance(music_, dt);
    for (auto it = effects_.begin(); it != effects_.end();) {
        advance(it->second, dt);
        // erase returns the entry after the removed one, which keeps the iterator valid.
        it = it->second.playing ? std::next(it) : effects_.erase(it);
    }
    // Comes after the effects have moved on, so a voice that ended in this step already counts as
    // gone when ducking_ asks for it.
    if (const auto gain =
            ducking_.advance(dt, [this](EffectId id) { return effects_.contains(id); })) {
        recordGain(*gain);
    }
}

} // namespace eng::headless
