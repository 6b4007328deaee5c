/*
 * Checks the audio functions by the calls that reach a fake player, which records each one as
 * text, so an expected list fixes both arguments and order. The music and effect switches live in
 * the fake store and are read again at every use. Effects obey their switch and the main theme
 * obeys the music switch, while playBackgroundMusic plays whatever the switches say.
 */
#include "shared/KavroAudio.h"
#include "FakePlatform.h"

#include "engine/services/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::FakePlatform;

class KavroAudioTest : public ::testing::Test {
protected:
    void SetSwitches(bool music, bool effects) {
        platform.store->setBool("MUSIC", music);
        platform.store->setBool("EFFECT", effects);
    }
    std::vector<std::string>& calls() { return platform.audio->calls; }

    FakePlatform platform;
};

TEST_F(KavroAudioTest, SwitchesDefaultToOnAndAreReadAtEveryUse) {
    EXPECT_TRUE(KavroAudio::isMusicEnabled());
    EXPECT_TRUE(KavroAudio::isEffectEnabled());
    // Writing straight to the store goes past KavroAudio, so a remembered switch value would show
    // up as stale.
    platform.store->setBool("EFFECT", false);
    EXPECT_FALSE(KavroAudio::isEffectEnabled());
    KavroAudio::setMusicEnabled(false);
    // The fallback is true, so a false here can only come from a value that was really stored.
    EXPECT_FALSE(platform.store->getBool("MUSIC", true));
    EXPECT_FALSE(KavroAudio::isMusicEnabled());
}

struct SwitchCase {
    bool music;
    bool effects;
    std::vector<std::string> expected;
};

// KavroAudioTest is already a gtest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class KavroAudioSwitches : public KavroAudioTest,
                           public ::testing::WithParamInterface<SwitchCase> {};

// The same calls under each setting of the two switches.
TEST_P(KavroAudioSwitches, EffectsFollowTheirSwitchAndMusicIgnoresIt) {
    SetSwitches(GetParam().music, GetParam().effects);
    // This id must equal kNoEffect exactly when effects are off, so a caller can tell that nothing
    // was started.
    const eng::EffectId id = KavroAudio::playEffect("sfx/touch");
    KavroAudio::playEffect("sfx/Shared/Scene1Katak", true);
    KavroAudio::playBackgroundMusic("sfx/Scene1", true);
    EXPECT_EQ(calls(), GetParam().expected);
    EXPECT_EQ(id == eng::kNoEffect, !GetParam().effects);
}

INSTANTIATE_TEST_SUITE_P(
    AllSettings, KavroAudioSwitches,
    ::testing::Values(
        SwitchCase{true,
                   true,
                   {"playEffect sfx/touch.ogg", "playEffect sfx/Shared/Scene1Katak.ogg loop",
                    "playMusic sfx/Scene1.ogg loop"}},
        SwitchCase{false,
                   true,
                   {"playEffect sfx/touch.ogg", "playEffect sfx/Shared/Scene1Katak.ogg loop",
                    "playMusic sfx/Scene1.ogg loop"}},
        SwitchCase{true, false, {"playMusic sfx/Scene1.ogg loop"}},
        SwitchCase{false, false, {"playMusic sfx/Scene1.ogg loop"}}));

TEST_F(KavroAudioTest, MainThemeNeedsTheMusicSwitchAndSilence) {
    platform.store->setBool("MUSIC", false);
    KavroAudio::playMainTheme();
    EXPECT_TRUE(calls().empty());

    platform.store->setBool("MUSIC", true);
    KavroAudio::playMainTheme();
    KavroAudio::playMainTheme(); // already playing: no restart
    // Three calls leave one entry: the switch stopped the first, and the third found the theme
    // already playing.
    EXPECT_EQ(calls(), std::vector<std::string>{"playMusic sfx/theme.ogg loop"});
}

TEST_F(KavroAudioTest, EveryNamedOperationAppendsOgg) {
    KavroAudio::preloadEffect("sfx/lulo");
    KavroAudio::unloadEffect("sfx/lulo");
    const eng::EffectId id = KavroAudio::playEffect("sfx/kavroworks");
    KavroAudio::stop(id);
    // Stopping kNoEffect must not reach the player, which is why the list below has a single
    // stopEffect.
    KavroAudio::stop(eng::kNoEffect);
    EXPECT_EQ(calls(), (std::vector<std::string>{"preload sfx/lulo.ogg", "unload sfx/lulo.ogg",
                                                 "playEffect sfx/kavroworks.ogg",
                                                 "stopEffect " + std::to_string(id)}));
}

TEST_F(KavroAudioTest, NamesThatWouldNotFitWithTheExtensionAreRefused) {
    std::vector<std::string> errors;
    eng::log::setSink([&](eng::log::Level level, std::string_view message) {
        if (level == eng::log::Level::Error) {
            errors.emplace_back(message);
        }
    });
    // A full name of 1023 characters is the longest accepted. One more letter makes 1024 with the
    // extension, and the call is refused.
    const std::string longest(1019, 'a'); // 1019 + ".ogg" = 1023
    const std::string tooLong(1020, 'a');
    EXPECT_NE(KavroAudio::playEffect(longest), eng::kNoEffect);
    EXPECT_TRUE(errors.empty());

    EXPECT_EQ(KavroAudio::playEffect(tooLong), eng::kNoEffect);
    KavroAudio::playBackgroundMusic(tooLong, true);
    KavroAudio::preloadEffect(tooLong);
    KavroAudio::unloadEffect(std::string(5000, 'b'));
    eng::log::setSink({});

    EXPECT_EQ(calls(), std::vector<std::string>{"playEffect " + longest + ".ogg"});
    // Each of the four refused calls logs one error: an effect, background music, a preload and an
    // unload.
    EXPECT_EQ(errors.size(), 4u);
}

TEST_F(KavroAudioTest, EndIsHarmlessTwiceAndWithoutAPlayer) {
    KavroAudio::end();
    KavroAudio::end();
    EXPECT_EQ(platform.audio->ends, 2);
    // The count of ends is read before the player is dropped. From here on the calls must manage
    // without one: playEffect answers kNoEffect and nothing counts as playing.
    eng::platform().audio.reset();
    KavroAudio::end();
    EXPECT_EQ(KavroAudio::playEffect("sfx/touch"), eng::kNoEffect);
    EXPECT_FALSE(KavroAudio::isBackgroundMusicPlaying());
}

} // namespace
