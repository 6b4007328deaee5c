/*
 * Forwards sound requests to the platform's audio player through static calls that keep no state
 * here: the player and the store are fetched anew on each call. Calls that take a name build their
 * path with soundPath first, and a refused name ends the call before the player is reached. The
 * stop, pause, resume and release calls ignore the stored switches, so a sound can still be ended
 * after its switch went off. With no player on the platform, requests do nothing and no effect id
 * is given out.
 */
#include "shared/KavroAudio.h"

#include "engine/services/Log.h"
#include "engine/services/Platform.h"

#include <optional>

namespace {

eng::AudioPlayer* player() {
    return eng::platform().audio.get();
}

// The file the player is asked for, or nothing when the name is too long to fit.
std::optional<std::string> soundPath(const std::string& name) {
    static constexpr std::string_view extension = ".ogg";
    // The bare name may have 1023 - 4 = 1019 characters: 1019 pass, 1020 are refused. An empty
    // name passes too and becomes the bare extension.
    if (name.size() > KavroAudio::kMaxPathLength - extension.size()) {
        eng::log::error("sound name too long (" + std::to_string(name.size()) +
                        " characters): " + name.substr(0, 40) + "...");
        return std::nullopt;
    }
    return name + std::string(extension);
}

bool storedSwitch(const char* key) {
    const auto& store = eng::platform().store;
    // A switch counts as on when it was never stored, and also when there is no store at all.
    return store ? store->getBool(key, true) : true;
}

} // namespace

bool KavroAudio::isMusicEnabled() {
    return storedSwitch(kMusicKey);
}

void KavroAudio::setMusicEnabled(bool enabled) {
    // Only the stored value changes; music that is playing goes on until a stop or pause call.
    if (auto& store = eng::platform().store) {
        store->setBool(kMusicKey, enabled);
    }
}

bool KavroAudio::isEffectEnabled() {
    return storedSwitch(kEffectKey);
}

void KavroAudio::playBackgroundMusic(const std::string& name, bool loop) {
    const auto path = soundPath(name);
    if (path && player()) {
        player()->playMusic(*path, loop);
    }
}

void KavroAudio::stopBackgroundMusic() {
    if (player()) {
        player()->stopMusic();
    }
}

void KavroAudio::pauseBackgroundMusic() {
    if (player()) {
        player()->pauseMusic();
    }
}

void KavroAudio::resumeBackgroundMusic() {
    if (player()) {
        player()->resumeMusic();
    }
}

bool KavroAudio::isBackgroundMusicPlaying() {
    return player() && player()->isMusicPlaying();
}

void KavroAudio::playMainTheme() {
    if (!isBackgroundMusicPlaying() && isMusicEnabled()) {
        playBackgroundMusic(kMainTheme, true);
    }
}

eng::EffectId KavroAudio::playEffect(const std::string& name, bool loop) {
    if (!isEffectEnabled()) {
        return eng::kNoEffect;
    }
    const auto path = soundPath(name);
    if (!path || !player()) {
        return eng::kNoEffect;
    }
    return player()->playEffect(*path, loop, 1.0f, 0.0f, 1.0f);
}

eng::EffectId KavroAudio::playNarration(const std::string& name) {
    const eng::EffectId id = playEffect(name);
    // An id other than kNoEffect means playEffect got past its own player check, so the player is
    // used here without another one.
    if (id != eng::kNoEffect && isMusicEnabled()) {
        player()->duckMusicUnder(id);
    }
    return id;
}

void KavroAudio::preloadEffect(const std::string& name) {
    const auto path = soundPath(name);
    if (path && player()) {
        player()->preloadEffect(*path);
    }
}

void KavroAudio::unloadEffect(const std::string& name) {
    const auto path = soundPath(name);
    if (path && player()) {
        player()->unloadEffect(*path);
    }
}

void KavroAudio::prefetchEffect(const std::string& name) {
    const auto path = soundPath(name);
    if (path && player() && isEffectEnabled()) {
        player()->prefetchEffect(*path);
    }
}

void KavroAudio::releaseEffect(const std::string& name) {
    const auto path = soundPath(name);
    // Unlike prefetchEffect, this skips the effect switch: an effect fetched before the switch
    // went off must still be let go.
    if (path && player()) {
        player()->releaseEffect(*path);
    }
}

void KavroAudio::stop(eng::EffectId id) {
    if (id != eng::kNoEffect && player()) {
        player()->stopEffect(id);
    }
}

void KavroAudio::stopAllEffects() {
    if (player()) {
        player()->stopAllEffects();
    }
}

void KavroAudio::pauseAllEffects() {
    if (player()) {
        player()->pauseAllEffects();
    }
}

void KavroAudio::resumeAllEffects() {
    if (player()) {
        player()->resumeAllEffects();
    }
}

void KavroAudio::end() {
    if (player()) {
        player()->end();
    }
}
