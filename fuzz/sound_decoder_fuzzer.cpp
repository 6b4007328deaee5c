// The desktop's Ogg Vorbis decoder (engine/backends/sdl/SoundDecoder, on libvorbisfile
// and SDL's converter): any bytes as a sound file. What must hold: a file it takes gives
// either samples (whole frames of the mixer's format, no longer than the longest sound
// allowed) or a reason; nothing leaks; the memory it takes is the samples' and a bounded
// amount beside them.
#include "FuzzSupport.h"

#include "engine/backends/sdl/SoundDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const eng::sdl::PcmFormat mixer{44100, AUDIO_S16SYS, 2};
    constexpr std::size_t kFrame = 4;
    constexpr auto kLongest =
        static_cast<std::size_t>(eng::sdl::kLongestSoundSeconds * 44100) * kFrame;

    fuzz::HeapMeter::start();
    const auto pcm = eng::sdl::decodePcm({data, size}, mixer);
    const std::size_t heap = fuzz::HeapMeter::peak();
    if (!pcm) {
        return 0;
    }
    if (pcm->ok()) {
        FUZZ_CHECK(pcm->bytes > 0 && pcm->bytes % kFrame == 0 && pcm->bytes <= kLongest);
        FUZZ_CHECK(pcm->error.empty());
        // The samples, room for them to grow into, and the decoder's tables.
        FUZZ_CHECK(heap <= 2 * std::size_t{pcm->bytes} + 64 * size + 8 * 1024 * 1024);
    } else {
        FUZZ_CHECK(!pcm->error.empty() && pcm->bytes == 0);
        FUZZ_CHECK(heap <= 2 * kLongest + 64 * size + 8 * 1024 * 1024);
    }
    return 0;
}
