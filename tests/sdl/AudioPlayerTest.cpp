/*
 * Plays real OGG files through SdlAudioPlayer on SDL's dummy driver and checks music, effects, the
 * music dip and how long decoded data is kept. The sounds are made once per suite with sox in a
 * temporary folder, and each fixture test gets its own player rooted there. Sounds that end by
 * themselves are polled in real time, while the dip is stepped by calling update by hand. Failure
 * checks count the errors a LogCapture collects. One test plays the generated asset pack instead,
 * and is skipped when the pack is absent.
 */
#include "FifoFeeder.h"
#include "SdlTestSupport.h"

#include "engine/backends/sdl/SdlAudioPlayer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using eng::kNoEffect;
using eng::sdl::SdlAudioPlayer;

// Waits (at most a few seconds) until the condition holds; SDL's dummy driver plays in
// real time.
bool eventually(const std::function<bool()>& condition) {
    // 500 looks 10 ms apart give up after about 5 s, well beyond the 0.3 s click the tests wait
    // for.
    for (int i = 0; i < 500; ++i) {
        if (condition()) {
            return true;
        }
        SDL_Delay(10);
    }
    // One more look, so a condition that came true during the last delay still counts.
    return condition();
}

// The folder is static and shared by the suite, the player is built anew for each test. GoogleTest
// runs SetUpTestSuite before constructing the first fixture, so the folder exists when the
// player's initializer reads its path.
class AudioPlayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The final 0 keeps a driver already chosen in the environment. It has to be set before
        // the first player opens the audio device.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        folder = std::make_unique<sdltest::TempDir>();
        std::filesystem::create_directories(folder->path() / "sfx");
        // Real OGG Vorbis files: a short click and a longer tune.
        const std::string sfx = (folder->path() / "sfx").string();
        // True only if both sox runs succeed, as && passes on the first failure. Without sox the
        // tests are skipped rather than failed.
        made = std::system(("sox -q -n -r 22050 -c 1 '" + sfx +
                            "/click.ogg' synth 0.3 sine 880 2>/dev/null && sox -q -n -r 22050 "
                            "-c 2 '" +
                            sfx + "/theme.ogg' synth 4 sine 440 2>/dev/null")
                               .c_str()) == 0;
        // Begins like an OGG file but holds no stream, so loading fails in decoding and not
        // because the file is absent.
        std::ofstream(sfx + "/broken.ogg") << "OggS but not really a vorbis stream";
    }
    static void TearDownTestSuite() { folder.reset(); }

    void SetUp() override {
        if (!made) {
            GTEST_SKIP() << "sox could not make the test sounds";
        }
        ASSERT_TRUE(player.isOpen()) << "SDL's dummy audio driver did not open";
    }

    static inline std::unique_ptr<sdltest::TempDir> folder;
    static inline bool made = false;
    SdlAudioPlayer player{folder->path().string()};
};

// Paused and stopped music both report not playing; the difference shows in resumeMusic, which
// brings back the first and not the second.
TEST_F(AudioPlayerTest, MusicPlaysPausesResumesAndStopsKeepingItsData) {
    player.playMusic("sfx/theme.ogg", true);
    EXPECT_TRUE(player.isMusicPlaying());
    player.pauseMusic();
    EXPECT_FALSE(player.isMusicPlaying());
    player.resumeMusic();
    EXPECT_TRUE(player.isMusicPlaying());
    player.stopMusic();
    EXPECT_FALSE(player.isMusicPlaying());
    player.resumeMusic(); // nothing was paused
    EXPECT_FALSE(player.isMusicPlaying());
    player.playMusic("sfx/theme.ogg", false);
    EXPECT_TRUE(player.isMusicPlaying());
}

TEST_F(AudioPlayerTest, MusicPlayedOnceEndsByItself) {
    player.playMusic("sfx/click.ogg", false);
    EXPECT_TRUE(player.isMusicPlaying());
    EXPECT_TRUE(eventually([&] { return !player.isMusicPlaying(); }));
}

// The first two effects share a file, so stopping one while the other goes on shows that stopping
// goes by id and not by path. The click loops because its 0.3 s could run out between checks.
TEST_F(AudioPlayerTest, EffectsGetTheirOwnIdsAndStopOneByOne) {
    const auto a = player.playEffect("sfx/theme.ogg", true, 1, 0, 1);
    const auto b = player.playEffect("sfx/theme.ogg", false, 1, -1, 0.5f);
    const auto c = player.playEffect("sfx/click.ogg", true, 1, 1, 1);
    ASSERT_NE(a, kNoEffect);
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    EXPECT_TRUE(player.isEffectPlaying(a));
    EXPECT_TRUE(player.isEffectPlaying(b));
    player.stopEffect(b);
    EXPECT_FALSE(player.isEffectPlaying(b));
    EXPECT_TRUE(player.isEffectPlaying(a));
    EXPECT_TRUE(player.isEffectPlaying(c));
    player.stopEffect(kNoEffect); // stops nothing
    player.stopEffect(b);         // already stopped
    EXPECT_TRUE(player.isEffectPlaying(a));

    // A paused effect reports not playing but keeps its id, so the same ids play again after the
    // resume.
    player.pauseAllEffects();
    EXPECT_FALSE(player.isEffectPlaying(a));
    EXPECT_FALSE(player.isEffectPlaying(c));
    player.resumeAllEffects();
    EXPECT_TRUE(player.isEffectPlaying(a));
    EXPECT_TRUE(player.isEffectPlaying(c));
    player.stopAllEffects();
    EXPECT_FALSE(player.isEffectPlaying(a));
    EXPECT_FALSE(player.isEffectPlaying(c));
}

TEST_F(AudioPlayerTest, AnEndedEffectsChannelIsReusedWithoutStoppingByTheOldId) {
    const auto once = player.playEffect("sfx/click.ogg", false, 1, 0, 1);
    // The click must end by itself here, leaving an old id whose channel one of the loops below
    // can take over.
    ASSERT_TRUE(eventually([&] { return !player.isEffectPlaying(once); }));
    std::vector<eng::EffectId> looping;
    for (int i = 0; i < 40; ++i) { // more than the channels made at first
        looping.push_back(player.playEffect("sfx/click.ogg", true, 1, 0, 1));
    }
    player.stopEffect(once);
    for (auto id : looping) {
        ASSERT_NE(id, kNoEffect);
        EXPECT_TRUE(player.isEffectPlaying(id)) << id;
    }
}

TEST_F(AudioPlayerTest, UnloadingAPlayingEffectStopsItAndALaterPlayReloads) {
    player.preloadEffect("sfx/click.ogg");
    const auto id = player.playEffect("sfx/click.ogg", true, 1, 0, 1);
    EXPECT_TRUE(player.isEffectPlaying(id));
    player.unloadEffect("sfx/click.ogg");
    EXPECT_FALSE(player.isEffectPlaying(id));
    player.unloadEffect("sfx/never-loaded.ogg");
    EXPECT_TRUE(player.isEffectPlaying(player.playEffect("sfx/click.ogg", true, 1, 0, 1)));
}

// Each round makes four failing calls on three paths, so twelve failures leave three errors: the
// missing effect is reported once for playing and preloading together.
TEST_F(AudioPlayerTest, MissingAndBrokenFilesAreSilentWithOneErrorEach) {
    sdltest::LogCapture log;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(player.playEffect("sfx/missing.ogg", false, 1, 0, 1), kNoEffect);
        EXPECT_EQ(player.playEffect("sfx/broken.ogg", false, 1, 0, 1), kNoEffect);
        player.preloadEffect("sfx/missing.ogg");
        player.playMusic("sfx/missing-music.ogg", true);
        EXPECT_FALSE(player.isMusicPlaying());
    }
    EXPECT_EQ(log.errors.size(), 3u);
    EXPECT_TRUE(player.isEffectPlaying(player.playEffect("sfx/click.ogg", true, 1, 0, 1)));
}

// SDL_mixer would wait on a FIFO for a writer, freezing the frame thread; it is refused.
TEST_F(AudioPlayerTest, AFifoInPlaceOfASoundIsRefusedWithOneError) {
    // The feeders get the bytes of a good sound, so a refusal comes from the kind of file and not
    // from its contents.
    std::ifstream in(folder->path() / "sfx/click.ogg", std::ios::binary);
    const std::string ogg{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    FifoFeeder music(folder->path() / "sfx/fifo-music.ogg", ogg);
    FifoFeeder effect(folder->path() / "sfx/fifo-effect.ogg", ogg);
    ASSERT_TRUE(music.made() && effect.made());
    sdltest::LogCapture log;
    for (int i = 0; i < 2; ++i) {
        player.playMusic("sfx/fifo-music.ogg", true);
        EXPECT_FALSE(player.isMusicPlaying());
        EXPECT_EQ(player.playEffect("sfx/fifo-effect.ogg", false, 1, 0, 1), kNoEffect);
    }
    // Four attempts on two paths: one error for each path, not for each attempt.
    ASSERT_EQ(log.errors.size(), 2u);
    for (const std::string& error : log.errors) {
        EXPECT_NE(error.find("a FIFO, not a regular file"), std::string::npos) << error;
    }
}

TEST_F(AudioPlayerTest, EndIsSafeTwiceAndSilencesEverything) {
    player.playMusic("sfx/theme.ogg", true);
    const auto id = player.playEffect("sfx/theme.ogg", true, 1, 0, 1);
    player.end();
    player.end();
    EXPECT_FALSE(player.isMusicPlaying());
    EXPECT_FALSE(player.isEffectPlaying(id));
    EXPECT_EQ(player.playEffect("sfx/click.ogg", false, 1, 0, 1), kNoEffect);
    player.playMusic("sfx/theme.ogg", true);
    EXPECT_FALSE(player.isMusicPlaying());
    // These calls have no expectation of their own; they only have to return after end() without
    // crashing.
    player.pauseAllEffects();
    player.resumeMusic();
    player.unloadEffect("sfx/click.ogg");
}

TEST_F(AudioPlayerTest, MusicDipsUnderAVoiceAndComesBackHalfASecondAfterIt) {
    // Steps the player by n frames of 1/60 s without sleeping, so the 4 s voice doesn't run out in
    // real time while the frames are counted.
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            player.update(1.0 / 60);
        }
    };
    player.playMusic("sfx/theme.ogg", true);
    const auto voice = player.playEffect("sfx/theme.ogg", false, 1, 0, 1);
    player.duckMusicUnder(voice);
    frames(4);
    EXPECT_GT(player.musicVolume(), 0.5f) << "slides down, not a step";
    EXPECT_LT(player.musicVolume(), 1.0f);
    // Twelve frames in all, 0.2 s, by which time the slide has reached half volume.
    frames(8);
    EXPECT_FLOAT_EQ(player.musicVolume(), 0.5f);
    // Sixty frames outlast the half-second hold, so a paused voice must not be taken for an ended
    // one, although isEffectPlaying is false for both.
    player.pauseAllEffects();
    frames(60);
    EXPECT_FLOAT_EQ(player.musicVolume(), 0.5f) << "a paused voice keeps the dip";
    player.resumeAllEffects();
    player.stopEffect(voice);
    // 28 frames are 0.47 s, just short of the half second.
    frames(28);
    EXPECT_FLOAT_EQ(player.musicVolume(), 0.5f) << "held for half a second";
    // 73 frames after the stop, about 1.22 s: the hold is over and some 0.7 s were left for the
    // climb back to full volume.
    frames(45);
    EXPECT_FLOAT_EQ(player.musicVolume(), 1.0f);
    EXPECT_TRUE(player.isMusicPlaying());
}

// The book's own sounds, as the asset generator made them, decode and play.
TEST(AudioPlayerAssets, PlaysTheBooksGeneratedSounds) {
    const std::filesystem::path root = PB_ASSET_DIR;
    if (!std::filesystem::exists(root / "sfx/theme.ogg")) {
        GTEST_SKIP() << "no generated assets in " << root;
    }
    // Set again because this test doesn't use the fixture and may run without its suite setup.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    sdltest::LogCapture log;
    SdlAudioPlayer player(root.string());
    ASSERT_TRUE(player.isOpen());
    player.playMusic("sfx/theme.ogg", true);
    EXPECT_TRUE(player.isMusicPlaying());
    for (const char* name : {"sfx/touch.ogg", "sfx/kavroworks.ogg", "sfx/lulo.ogg"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(player.isEffectPlaying(player.playEffect(name, false, 1, 0, 1)));
    }
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

} // namespace

namespace {

// Which effects keep their decoded data: preloaded ones until unloaded, prefetched ones
// until released (once they stop sounding), played-only ones until the next screen change
// finds them silent.
TEST_F(AudioPlayerTest, DecodedEffectsStayOnlyWhileSomebodyKeepsThem) {
    player.preloadEffect("sfx/click.ogg");
    player.prefetchEffect("sfx/theme.ogg");
    player.releaseIdleEffects();
    const auto tune = player.playEffect("sfx/theme.ogg", false, 1, 0, 1);
    ASSERT_NE(tune, kNoEffect);
    EXPECT_TRUE(player.holds("sfx/theme.ogg"));
    EXPECT_TRUE(player.holds("sfx/click.ogg") || player.effectBytes() > 0);

    // Gives up the prefetch while the tune sounds. The data stays until the tune is stopped and
    // releaseIdleEffects next runs.
    player.releaseEffect("sfx/theme.ogg");
    EXPECT_TRUE(player.holds("sfx/theme.ogg")) << "still sounding";
    player.stopEffect(tune);
    player.releaseIdleEffects();
    EXPECT_FALSE(player.holds("sfx/theme.ogg"));

    // Playing and stopping a preloaded effect must not cancel the preload: the data outlasts the
    // idle pass and goes only with unloadEffect.
    const auto click = player.playEffect("sfx/click.ogg", false, 1, 0, 1);
    EXPECT_NE(click, kNoEffect);
    player.stopEffect(click);
    player.releaseIdleEffects();
    EXPECT_TRUE(player.holds("sfx/click.ogg")) << "preloaded";
    player.unloadEffect("sfx/click.ogg");
    EXPECT_FALSE(player.holds("sfx/click.ogg"));

    // Played without either: gone at the next change once silent, and back when played.
    const auto again = player.playEffect("sfx/click.ogg", false, 1, 0, 1);
    EXPECT_NE(again, kNoEffect);
    player.stopEffect(again);
    player.releaseIdleEffects();
    EXPECT_FALSE(player.holds("sfx/click.ogg"));
    // The theme was dropped earlier and the click just now, so no decoded bytes remain counted.
    EXPECT_EQ(player.effectBytes(), 0u);
    EXPECT_NE(player.playEffect("sfx/click.ogg", false, 1, 0, 1), kNoEffect);
}

} // namespace

namespace {

// Sounds decoding on the worker while the main thread loads others all load.
TEST_F(AudioPlayerTest, DecodingAheadWhileTheMainThreadLoadsLosesNoSound) {
    const auto sfx = folder->path() / "sfx";
    std::vector<std::string> ahead;
    for (int i = 0; i < 6; ++i) {
        const std::string name = "ahead" + std::to_string(i) + ".ogg";
        // Six paths with the same content make six separate sounds to decode, rather than one
        // shared by all the prefetches.
        std::filesystem::copy_file(sfx / "theme.ogg", sfx / name,
                                   std::filesystem::copy_options::overwrite_existing);
        ahead.push_back("sfx/" + name);
    }
    sdltest::LogCapture log;
    // Each round ends with everything stopped and released, so the next one has to decode the six
    // sounds again.
    for (int round = 0; round < 4; ++round) {
        for (const auto& name : ahead) {
            player.prefetchEffect(name);
        }
        player.playMusic("sfx/theme.ogg", false);
        // Loads and drops the click on this thread right after the prefetches are asked for,
        // without waiting for them, so the two kinds of loading can overlap.
        for (int i = 0; i < 6; ++i) {
            player.preloadEffect("sfx/click.ogg");
            player.unloadEffect("sfx/click.ogg");
        }
        for (const auto& name : ahead) {
            // The prefetch may or may not have finished by now; the play must give a valid id
            // either way.
            EXPECT_NE(player.playEffect(name, false, 0, 0, 1), kNoEffect) << name;
            player.releaseEffect(name);
        }
        // Stopping comes before the idle pass, because a sounding effect would keep its data.
        player.stopAllEffects();
        player.stopMusic();
        player.releaseIdleEffects();
    }
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

} // namespace
