#pragma once

#include "engine/services/AudioPlayer.h"

#include <string>

// What the screens play: the engine's audio player behind the music and effect switches
// of the store. Names carry no extension; ".ogg" is appended. The player has other users
// too: the application pauses and resumes it around trips to the background, and the
// lookahead lets go of effects no screen uses.
class KavroAudio {
public:
    // Longest name that still fits the player's 1023 characters with ".ogg".
    static constexpr std::size_t kMaxPathLength = 1023;

    static bool isMusicEnabled();
    static void setMusicEnabled(bool enabled);
    static bool isEffectEnabled();

    // Does not look at the music switch: its callers do, where they do.
    static void playBackgroundMusic(const std::string& name, bool loop = false);
    static void stopBackgroundMusic();
    static void pauseBackgroundMusic();
    static void resumeBackgroundMusic();
    static bool isBackgroundMusicPlaying();
    // "sfx/theme" looped, unless music is off or something already plays.
    static void playMainTheme();

    // eng::kNoEffect when effects are off or the name is refused.
    static eng::EffectId playEffect(const std::string& name, bool loop = false);
    // A narration line: an effect the music dips under while it sounds (when music is on).
    static eng::EffectId playNarration(const std::string& name);
    static void preloadEffect(const std::string& name);
    static void unloadEffect(const std::string& name);
    // An effect about to play (a page's narration): decoded ahead where the player can,
    // and kept until released. Nothing when effects are off.
    static void prefetchEffect(const std::string& name);
    static void releaseEffect(const std::string& name);
    static void stop(eng::EffectId id);
    static void stopAllEffects();
    static void pauseAllEffects();
    static void resumeAllEffects();

    // Shuts the player down; harmless when repeated.
    static void end();

    static constexpr const char* kMainTheme = "sfx/theme";
    static constexpr const char* kMusicKey = "MUSIC";
    static constexpr const char* kEffectKey = "EFFECT";
};
