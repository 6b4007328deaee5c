#include "SdlTestSupport.h"

#include "engine/backends/sdl/SoundDecoder.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

using eng::sdl::decodePcm;
using eng::sdl::PcmFormat;

std::vector<std::uint8_t> bytesOf(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SoundDecoderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = std::make_unique<sdltest::TempDir>();
        // A second of a tone at 22050 Hz mono, as Ogg Vorbis and as WAV; twenty as Ogg.
        const auto tone = [](const std::string& file, int seconds) {
            return "sox -q -n -r 22050 -c 1 -b 16 '" + file + "' synth " + std::to_string(seconds) +
                   " sine 440 2>/dev/null";
        };
        made = std::system((tone(folder->file("tone.ogg"), 1) + " && " +
                            tone(folder->file("tone.wav"), 1) + " && " +
                            tone(folder->file("long.ogg"), 20))
                               .c_str()) == 0;
    }
    static void TearDownTestSuite() { folder.reset(); }
    void SetUp() override {
        if (!made) {
            GTEST_SKIP() << "sox could not make the test sounds";
        }
    }

    static inline std::unique_ptr<sdltest::TempDir> folder;
    static inline bool made = false;
    const PcmFormat mixer{44100, AUDIO_S16SYS, 2};
};

// A second at 22050 Hz mono comes out as a second at 44100 Hz stereo, 16-bit: 176,400
// bytes, give or take the resampler's edges, and not silent.
TEST_F(SoundDecoderTest, OggVorbisComesOutInTheMixersFormat) {
    const auto pcm = decodePcm(bytesOf(folder->file("tone.ogg")), mixer);
    ASSERT_TRUE(pcm.has_value());
    ASSERT_TRUE(pcm->ok()) << pcm->error;
    EXPECT_NEAR(pcm->bytes, 176400, 176400 * 0.01);
    EXPECT_EQ(pcm->bytes % 4, 0u) << "whole stereo frames";
    const auto* samples = reinterpret_cast<const Sint16*>(pcm->samples.get());
    const auto loudest = *std::max_element(samples, samples + pcm->bytes / 2);
    EXPECT_GT(loudest, 8000);
}

// The same file through SDL_mixer's own loader gives as many samples.
TEST_F(SoundDecoderTest, DecodesAsLongASoundAsSdlMixer) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0);
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    Mix_Chunk* theirs = Mix_LoadWAV(folder->file("tone.ogg").c_str());
    ASSERT_NE(theirs, nullptr) << Mix_GetError();
    const auto ours = decodePcm(bytesOf(folder->file("tone.ogg")), mixer);
    ASSERT_TRUE(ours && ours->ok());
    EXPECT_NEAR(ours->bytes, theirs->alen, 0.002 * theirs->alen);
    Mix_FreeChunk(theirs);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Damaged files give a reason or what they still hold, never more; other kinds (WAV
// among them), and Ogg files whose headers do not read as Vorbis, are left to SDL_mixer.
TEST_F(SoundDecoderTest, DamagedFilesAreRefusedAndOtherKindsLeftAlone) {
    const auto ogg = bytesOf(folder->file("tone.ogg"));
    const auto wav = bytesOf(folder->file("tone.wav"));
    auto corrupted = bytesOf(folder->file("long.ogg"));
    for (std::size_t i = corrupted.size() / 2; i < corrupted.size(); i += 7) {
        corrupted[i] ^= 0x5A;
    }
    const std::string junk = "OggS but not really a vorbis stream";
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool mayBeLeft;
    };
    const Case cases[] = {
        {"empty", {}, true},
        {"another kind", {'f', 'L', 'a', 'C', 0, 0, 0, 34}, true},
        {"Ogg junk", {junk.begin(), junk.end()}, true},
        {"Ogg headers cut off", {ogg.begin(), ogg.begin() + 120}, true},
        {"Ogg with damaged pages", corrupted, false},
        {"WAV", wav, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto pcm = decodePcm(c.bytes, mixer);
        if (!pcm) {
            EXPECT_TRUE(c.mayBeLeft);
        } else if (!pcm->ok()) {
            EXPECT_FALSE(pcm->error.empty());
        } else {
            EXPECT_LT(pcm->bytes, 20 * 176400u) << "no more than the undamaged part";
        }
    }
    for (const char* other : {"", "ID3\x04 an mp3", "OggS"}) {
        EXPECT_FALSE(decodePcm(
            std::span(reinterpret_cast<const std::uint8_t*>(other), std::strlen(other)), mixer))
            << other;
    }
}

// A file cut short plays as far as it goes.
TEST_F(SoundDecoderTest, ACutOffFileGivesWhatItHas) {
    const auto ogg = bytesOf(folder->file("long.ogg"));
    const auto pcm = decodePcm(std::span(ogg).first(ogg.size() / 2), mixer);
    ASSERT_TRUE(pcm.has_value());
    ASSERT_TRUE(pcm->ok()) << pcm->error;
    EXPECT_GT(pcm->bytes, 5 * 176400u);
    EXPECT_LT(pcm->bytes, 15 * 176400u);
}

} // namespace
