/*
 * Calls BookApp, CreativeWrapperListener and the JNI functions directly against fakes and checks
 * which player calls each one causes and whether the director still animates. Pausing can come
 * from the engine, through BookApp, or from the host, through the listener, and both act on the
 * same director and the same player. The fake player's call list is shared by the whole test, so
 * it is cleared wherever a check should see only the calls that follow.
 */
#include "FakePlatform.h"
#include "app/BookApp.h"
#include "app/CreativeWrapperListener.h"
#include "scenes/Screen.h"
#include "shared/KavroAudio.h"

#include "engine/core/Director.h"

#include <gtest/gtest.h>

#include <jni.h>

extern "C" {
// The JVM finds native methods by names built from the Java package, class and method, so these
// must change together with the Java side. C linkage keeps the names unmangled.
JNIEXPORT void JNICALL Java_com_kavroworks_wrapper_CreativeWrapper_onAppPaused(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_kavroworks_wrapper_CreativeWrapper_onAppResumed(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_kavroworks_wrapper_CreativeWrapper_onCopyFileToSDSuccess(JNIEnv*,
                                                                                         jclass,
                                                                                         jstring);
}

namespace {

using testing_support::FakePlatform;
using Calls = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
protected:
    LifecycleTest() { eng::Director::reset(); }
    ~LifecycleTest() override {
        // The app goes before the director is reset, and the platform member outlives this body,
        // so the fakes still exist while both are torn down.
        BookApp::destroy();
        eng::Director::reset();
    }
    eng::Director& director() { return eng::Director::instance(); }
    Calls& calls() { return platform.audio->calls; }
    void startMusic() {
        KavroAudio::playBackgroundMusic("sfx/theme", true);
        // Drops the calls made by starting the track, so later lists hold only the pause and
        // resume calls.
        calls().clear();
    }

    FakePlatform platform;
};

TEST_F(LifecycleTest, LaunchFixesTheCanvasAndRunsTheSplash) {
    BookApp& app = BookApp::create();
    const eng::SurfaceAttributes a = app.surfaceAttributes();
    EXPECT_EQ((std::array{a.red, a.green, a.blue, a.alpha, a.depth, a.stencil}),
              (std::array{8, 8, 8, 8, 24, 8}));
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_DOUBLE_EQ(director().animationInterval(), 1.0 / 60);
    EXPECT_EQ(director().designSize(), (eng::Size{1024, 768}));
    EXPECT_EQ(eng::Director::screenNameOf(director().runningScene()), "SceneSplash");
    EXPECT_TRUE(platform.store->values.empty()); // nothing read or written at start-up
}

TEST_F(LifecycleTest, BackgroundAndForegroundTalkToThePlayerDirectly) {
    BookApp& app = BookApp::create();
    // Both rounds expect the same four calls: this path does not ask whether music is playing.
    for (bool music : {false, true}) {
        if (music) {
            startMusic();
        }
        calls().clear();
        app.applicationDidEnterBackground();
        EXPECT_FALSE(director().isAnimating());
        app.applicationWillEnterForeground();
        EXPECT_TRUE(director().isAnimating());
        EXPECT_EQ(calls(),
                  (Calls{"pauseMusic", "pauseAllEffects", "resumeMusic", "resumeAllEffects"}))
            << "music " << music;
    }
}

TEST_F(LifecycleTest, HostPausePausesMusicOnlyWhenItPlays) {
    // Null environment and class are enough here, so these two functions must work without using
    // either.
    Java_com_kavroworks_wrapper_CreativeWrapper_onAppPaused(nullptr, nullptr);
    EXPECT_FALSE(director().isAnimating());
    Java_com_kavroworks_wrapper_CreativeWrapper_onAppResumed(nullptr, nullptr);
    EXPECT_TRUE(director().isAnimating());
    // Nothing was playing, so pauseMusic is missing, while resumeMusic is still sent. The next
    // check shows that this resume does not start any music.
    EXPECT_EQ(calls(), (Calls{"pauseAllEffects", "resumeAllEffects", "resumeMusic"}));
    EXPECT_FALSE(KavroAudio::isBackgroundMusicPlaying());

    startMusic();
    CreativeWrapperListener::onAppPaused();
    EXPECT_FALSE(KavroAudio::isBackgroundMusicPlaying());
    CreativeWrapperListener::onAppResumed();
    EXPECT_TRUE(KavroAudio::isBackgroundMusicPlaying());
    EXPECT_EQ(calls(), (Calls{"pauseAllEffects", "pauseMusic", "resumeAllEffects", "resumeMusic"}));
}

// The host's pause and resume are nested inside the engine's. The music is already paused when the
// host pauses, and it must still be playing after both resumes.
TEST_F(LifecycleTest, BothPausePathsTogetherAreHarmless) {
    BookApp& app = BookApp::create();
    startMusic();
    app.applicationDidEnterBackground();
    CreativeWrapperListener::onAppPaused();
    CreativeWrapperListener::onAppResumed();
    app.applicationWillEnterForeground();
    EXPECT_TRUE(director().isAnimating());
    EXPECT_TRUE(KavroAudio::isBackgroundMusicPlaying());
}

TEST_F(LifecycleTest, CopiedFileIsShownUnchanged) {
    for (const std::string path : {"/sdcard/Pictures/AdamHawa_01.png", "", "a\xF0\x9F\x98\x80 b"}) {
        CreativeWrapperListener::onCopyFileToSDSuccess(path);
    }
    // A null Java string is shown as empty text, the fourth entry below, and the message box still
    // appears.
    Java_com_kavroworks_wrapper_CreativeWrapper_onCopyFileToSDSuccess(nullptr, nullptr, nullptr);
    using Shown = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(platform.messageBox->shown,
              (Shown{{"Screenshot Captured", "/sdcard/Pictures/AdamHawa_01.png"},
                     {"Screenshot Captured", ""},
                     {"Screenshot Captured", "a\xF0\x9F\x98\x80 b"},
                     {"Screenshot Captured", ""}}));
}

// Creating again replaces the instance without ending the audio, since the new app goes on using
// the same player.
TEST_F(LifecycleTest, ASecondCreationKeepsTheSoundAndShutdownIsHarmlessTwice) {
    BookApp* first = &BookApp::create();
    BookApp* second = &BookApp::create();
    EXPECT_EQ(BookApp::instance(), second);
    EXPECT_NE(first, nullptr);
    // The replaced one leaves the sound to its successor.
    EXPECT_EQ(platform.audio->ends, 0);
    KavroAudio::playBackgroundMusic("sfx/theme", true);
    EXPECT_TRUE(KavroAudio::isBackgroundMusicPlaying());

    KavroAudio::end(); // as the exit screen does
    BookApp::destroy();
    EXPECT_EQ(BookApp::instance(), nullptr);
    // One end comes from the explicit call, the other from destroying the app. The fixture's
    // destructor then calls destroy once more with no instance left.
    EXPECT_EQ(platform.audio->ends, 2);
}

} // namespace
