#include "engine/backends/headless/HeadlessWebView.h"

#include "engine/backends/headless/NullRenderer.h"
#include "engine/backends/headless/RecordingAudioPlayer.h"
#include "engine/backends/headless/Trace.h"
#include "engine/core/Director.h"
#include "engine/services/Log.h"
#include "engine/services/Platform.h"
#include "tests/support/PictureBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <sstream>
#include <unistd.h>

namespace {

using namespace eng::headless;

const std::string kFixtures = PB_SERVICES_FIXTURES;

// A trace and log capture for one test.
class Recorded : public ::testing::Test {
protected:
    // Asset reports are reset because an asset is reported once, and an earlier test in the same
    // process may already have used the same sound. The asset sink drops the kind and turns the
    // report into a trace event, so lines() shows where it falls among the requests.
    Recorded() : trace(out) {
        trace.install();
        eng::log::resetAssets();
        // Copies the message into errors, since the view is only borrowed for the call. Levels
        // other than Error are ignored.
        eng::log::setSink([this](eng::log::Level level, std::string_view m) {
            if (level == eng::log::Level::Error) {
                errors.emplace_back(m);
            }
        });
        eng::log::setAssetSink([this](eng::log::AssetKind, std::string_view path, bool found) {
            emitEvent("asset", {{"path", path}, {"found", found}});
        });
    }
    // Both sinks captured this, so they must be cleared before the object goes away, or a later
    // log call would reach a destroyed fixture.
    ~Recorded() override {
        eng::log::setSink({});
        eng::log::setAssetSink({});
    }
    std::vector<std::string> lines() const {
        std::vector<std::string> result;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) {
            result.push_back(line);
        }
        return result;
    }

    // Has to stay declared before trace, which is constructed with it: members are built in
    // declaration order and destroyed in reverse.
    std::ostringstream out;
    Trace trace;
    std::vector<std::string> errors;
};

using AudioTest = Recorded;

TEST_F(AudioTest, MusicPlayedOnceStopsWhenItEnds) {
    RecordingAudioPlayer audio(kFixtures);
    audio.playMusic("half-second.ogg", false);
    EXPECT_TRUE(audio.isMusicPlaying());
    // The sound lasts 0.5 s, or 30 frames. After 29 updates it has played about 0.483 s and must
    // still count as playing.
    for (int frame = 1; frame <= 29; ++frame) {
        audio.update(1.0 / 60);
    }
    EXPECT_TRUE(audio.isMusicPlaying()); // 29 of 30 frames
    audio.update(1.0 / 60);
    EXPECT_FALSE(audio.isMusicPlaying());

    audio.playMusic("half-second.ogg", true);
    // 600 frames are 10 s, twenty times the length of the sound.
    for (int frame = 0; frame < 600; ++frame) {
        audio.update(1.0 / 60);
    }
    EXPECT_TRUE(audio.isMusicPlaying()); // looping music goes on
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_TRUE(errors.empty());
}

TEST_F(AudioTest, PausedEffectsKeepTheirPlace) {
    RecordingAudioPlayer audio(kFixtures);
    const auto once = audio.playEffect("half-second.ogg", false, 1, 0, 1);
    const auto looped = audio.playEffect("half-second.ogg", true, 1, 0, 1);
    // Effect ids count up from 1 in the order of the requests.
    EXPECT_EQ(once, 1u);
    EXPECT_EQ(looped, 2u);
    audio.update(0.25);
    audio.pauseAllEffects();
    // Time that passes while paused must not count. The effect has 0.25 s behind it, ignores these
    // 10 s, and ends after the next 0.25 s, at exactly 0.5 s.
    audio.update(10);
    audio.resumeAllEffects();
    EXPECT_TRUE(audio.isEffectPlaying(once));
    audio.update(0.25);
    EXPECT_FALSE(audio.isEffectPlaying(once));
    EXPECT_TRUE(audio.isEffectPlaying(looped));
    audio.stopEffect(looped);
    EXPECT_FALSE(audio.isEffectPlaying(looped));
}

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with this macro, Clang through __has_feature. The second
// test is nested because a compiler without __has_feature could not parse the call in the same
// condition.
constexpr bool kOwnAllocator = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kOwnAllocator = false;
#else
constexpr bool kOwnAllocator = true;
#endif
#else
constexpr bool kOwnAllocator = true;
#endif

// Bytes this process holds from the allocator, large blocks included.
std::size_t bytesInUse() {
    const auto info = ::mallinfo2();
    // glibc counts blocks it maps separately in hblkhd, outside uordblks, so both are needed for
    // the total.
    return info.uordblks + info.hblkhd;
}

// The trace is the record: requests looped for hours leave the player holding only what
// still plays (here, nothing). No trace is installed, so that only the player can grow.
TEST(AudioPlayerMemory, ARequestIsKeptNoLongerThanItsSoundPlays) {
    if (!kOwnAllocator) {
        GTEST_SKIP() << "the sanitizer's allocator does not report the bytes in use";
    }
    RecordingAudioPlayer audio(kFixtures);
    // One pass covers each kind of request that could leave a record behind, and starting the
    // looping music again replaces the track before it.
    auto loop = [&audio] {
        for (int i = 0; i < 20000; ++i) {
            audio.playMusic("half-second.ogg", true);
            const auto id = audio.playEffect("half-second.ogg", false, 1, 0, 1);
            audio.stopEffect(id);
            audio.preloadEffect("half-second.ogg");
            audio.stopAllEffects();
            audio.update(1.0 / 60);
        }
    };
    loop(); // fills every cache once
    const std::size_t before = bytesInUse();
    loop();
    const std::size_t after = bytesInUse();
    // The margin of 65536 bytes is about 3.3 bytes for each of the 20000 rounds. Keeping even four
    // bytes per round would add 80000 and fail, while small changes elsewhere in the process are
    // tolerated.
    EXPECT_LT(after, before + 64 * 1024) << "bytes in use grew from " << before << " to " << after;
}

TEST_F(AudioTest, EveryRequestIsTracedInTheContractsForm) {
    RecordingAudioPlayer audio(kFixtures);
    audio.playMusic("half-second.ogg", true);
    audio.pauseMusic();
    const auto id = audio.playEffect("missing.ogg", false, 1, 0, 1);
    audio.playEffect("missing.ogg", false, 1, 0, 1);
    audio.stopEffect(id);
    audio.preloadEffect("half-second.ogg");
    audio.stopAllEffects();
    audio.end();
    audio.end(); // twice is harmless
    EXPECT_FALSE(audio.isMusicPlaying());
    // The asset line follows the first request that needs the file. The second play of the missing
    // sound still gets its own id, 2, but no second asset line. The calls to end() leave no line.
    const std::vector<std::string> expected = {
        R"({"f":0,"t":0,"ev":"music","op":"play","name":"half-second.ogg","loop":true})",
        R"({"f":0,"t":0,"ev":"asset","path":"half-second.ogg","found":true})",
        R"({"f":0,"t":0,"ev":"music","op":"pause"})",
        R"({"f":0,"t":0,"ev":"effect","op":"play","name":"missing.ogg","loop":false,"id":1})",
        R"({"f":0,"t":0,"ev":"asset","path":"missing.ogg","found":false})",
        R"({"f":0,"t":0,"ev":"effect","op":"play","name":"missing.ogg","loop":false,"id":2})",
        R"({"f":0,"t":0,"ev":"effect","op":"stop","id":1})",
        R"({"f":0,"t":0,"ev":"effect","op":"preload","name":"half-second.ogg"})",
        R"({"f":0,"t":0,"ev":"effect","op":"stopAll"})",
    };
    EXPECT_EQ(lines(), expected);
    EXPECT_EQ(errors.size(), 1u) << "a missing sound is logged once";
}

using testpics::pngHeader;

// The headless pictures: the picture store with the null renderer and no decoder knows
// each picture by its header.
class RendererTest : public Recorded {
protected:
    // Call this before picture(), as it installs the renderer the lookup depends on. Resetting the
    // director first drops pictures found under an earlier asset root, and clearing the decoder
    // leaves only the file header to give the size.
    void use(const std::string& assetRoot, eng::Size output) {
        eng::Director::reset();
        eng::platform().assetRoot = assetRoot;
        eng::platform().pictureDecoder.reset();
        eng::platform().renderer = std::make_unique<NullRenderer>(assetRoot, output);
    }
    // Resets the director while the renderer still exists. The base destructor runs after this
    // one, so the log sinks are still in place during the teardown.
    ~RendererTest() override {
        eng::Director::reset();
        eng::platform().renderer.reset();
        eng::platform().assetRoot.clear();
    }
    static const eng::Picture& picture(const std::string& name) {
        return eng::Director::instance().pictures().get(name);
    }
};

TEST_F(RendererTest, SizesComeFromTheFiles) {
    use(kFixtures, {1920, 1080});
    const auto png = picture("tiny-3x2.png");
    const auto jpg = picture("tiny-5x7.jpg");
    EXPECT_EQ(png.size, (eng::Size{3, 2}));
    EXPECT_EQ(jpg.size, (eng::Size{5, 7}));
    // Asking for the same name again gives the same texture.
    EXPECT_EQ(picture("tiny-3x2.png").id, png.id);
    EXPECT_EQ(eng::platform().renderer->outputSize(), (eng::Size{1920, 1080}));
    EXPECT_TRUE(errors.empty());
}

// A picture whose header claims more than 4096 pixels a side is refused from the header,
// like a broken one, so that a headless run reports what a window would.
TEST_F(RendererTest, PicturesOver4096PixelsASideGiveNoTextureAndOneError) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const std::string dir = ::testing::TempDir() + "pb-null-renderer-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    // Only a header is written, with no picture data behind it, which is enough because the size
    // is read from there.
    std::ofstream(dir + "/wide.png", std::ios::binary) << pngHeader(4097, 1);
    std::ofstream(dir + "/huge.png", std::ios::binary) << pngHeader(30000, 30000);
    std::ofstream(dir + "/largest.png", std::ios::binary) << pngHeader(4096, 4096);
    use(dir, {1024, 768});
    // The second round shows that a refusal is remembered: four lookups give two errors, one per
    // picture.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(picture("wide.png").id, eng::kNoTexture);
        EXPECT_EQ(picture("huge.png").id, eng::kNoTexture);
    }
    // The limit is inclusive, so 4096 by 4096 is still accepted.
    EXPECT_EQ(picture("largest.png").size, (eng::Size{4096, 4096}));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find("30000 x 30000"), std::string::npos) << errors[1];
    std::filesystem::remove_all(dir);
}

TEST_F(RendererTest, MissingOrBrokenPicturesGiveNoTextureAndOneError) {
    use(kFixtures, {1024, 768});
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(picture("gfx/missing.png").id, eng::kNoTexture);
        // This file exists but is not a picture, so it covers the broken case beside the missing
        // one. Three rounds over two names must still log two errors.
        EXPECT_EQ(picture("half-second.ogg").id, eng::kNoTexture);
    }
    EXPECT_EQ(eng::platform().renderer->textureSize(eng::kNoTexture), (eng::Size{}));
    EXPECT_EQ(errors.size(), 2u);
    // A refused screenshot is logged as well, which brings the errors from two to three.
    EXPECT_FALSE(eng::platform().renderer->saveScreenshot("/tmp/never.png"));
    EXPECT_EQ(errors.size(), 3u);
}

TEST(NullRendererText, EstimatesFollowFontSizeAndCharacters) {
    eng::TextStyle style;
    style.fontSize = 20;
    // A character is taken as half the font size wide and a line as 1.25 times the font size high:
    // 4 * 10 = 40 and 20 * 1.25 = 25.
    EXPECT_EQ(NullRenderer::estimateTextSize("abcd", style), (eng::Size{40, 25}));
    // Counts characters, not bytes: the last letter takes two bytes in UTF-8, so counting bytes
    // would give 70.
    EXPECT_EQ(NullRenderer::estimateTextSize("Hawa ü", style), (eng::Size{60, 25}));
    // The widest line sets the width, 6 * 10 = 60, and two lines give a height of 50.
    EXPECT_EQ(NullRenderer::estimateTextSize("ab\nabcdef", style), (eng::Size{60, 50}));
    style.box = {30, 0}; // three characters a line
    // Seven characters wrap into lines of 3, 3 and 1, so the height is 3 * 25 = 75. A box height
    // of 0 leaves the height to the text, while the 100 below is used as it stands.
    EXPECT_EQ(NullRenderer::estimateTextSize("abcdefg", style), (eng::Size{30, 75}));
    style.box = {30, 100};
    EXPECT_EQ(NullRenderer::estimateTextSize("abcdefg", style), (eng::Size{30, 100}));
}

using WebViewTest = Recorded;

TEST_F(WebViewTest, TheLiveViewGetsThePagesSide) {
    HeadlessWebViewFactory factory;
    std::vector<std::string> calls;
    eng::WebViewCallbacks callbacks;
    callbacks.shouldStartLoading = [&](const std::string& url) {
        calls.push_back("should " + url);
        return url.find("exit") == std::string::npos;
    };
    callbacks.didFinishLoading = [&](const std::string& url) { calls.push_back("done " + url); };
    callbacks.didFailLoading = [&](const std::string& url) { calls.push_back("fail " + url); };
    auto view = factory.create(callbacks);
    view->loadUrl("http://a/");
    EXPECT_TRUE(factory.deliverNavigate("http://a/next"));
    // The result tells whether a live view took the delivery, not what the callback decided. This
    // address is refused and the call still returns true.
    EXPECT_TRUE(factory.deliverNavigate("app://exit"));
    EXPECT_TRUE(factory.deliverFinish("http://a/"));
    EXPECT_TRUE(factory.deliverFail("http://b/"));
    view.reset();
    EXPECT_FALSE(factory.deliverFinish("http://a/"));
    EXPECT_EQ(calls, (std::vector<std::string>{"should http://a/next", "should app://exit",
                                               "done http://a/", "fail http://b/"}));
    // Finish and failure reach the callbacks without a trace line. The remove event names the
    // address that was loaded, not the one navigated to afterwards.
    const std::vector<std::string> expected = {
        R"({"f":0,"t":0,"ev":"webview","op":"create"})",
        R"({"f":0,"t":0,"ev":"webview","op":"load","url":"http://a/"})",
        R"({"f":0,"t":0,"ev":"webview","op":"decide","url":"http://a/next","allow":true})",
        R"({"f":0,"t":0,"ev":"webview","op":"decide","url":"app://exit","allow":false})",
        R"({"f":0,"t":0,"ev":"webview","op":"remove","url":"http://a/"})",
    };
    EXPECT_EQ(lines(), expected);
    EXPECT_EQ(errors.size(), 1u); // the finish without a view
}

TEST_F(WebViewTest, ACallbackMayDestroyItsOwnView) {
    // Declared first so that it is destroyed last, after the view it created.
    HeadlessWebViewFactory factory;
    std::unique_ptr<eng::PlatformWebView> view;
    eng::WebViewCallbacks callbacks;
    // Captures view by reference, since the view is only created afterwards. The reset therefore
    // destroys the very view whose navigation is being delivered, and deliverNavigate has to
    // finish without using it again.
    callbacks.shouldStartLoading = [&](const std::string&) {
        view.reset(); // the screen leaves and removes its web view
        return false;
    };
    view = factory.create(callbacks);
    EXPECT_TRUE(factory.deliverNavigate("app://exit"));
    // Destroying the view also unregisters it from the factory, so no dangling pointer is left
    // behind.
    EXPECT_EQ(factory.liveView(), nullptr);
}

} // namespace
