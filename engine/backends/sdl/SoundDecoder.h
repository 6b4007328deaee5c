#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace eng::sdl {

// The sample format the mixer plays, which decoded sounds are converted to.
struct PcmFormat {
    int frequency = 44100;
    SDL_AudioFormat format = AUDIO_S16SYS;
    int channels = 2;
};

struct SdlFree {
    void operator()(void* p) const { SDL_free(p); }
};

// A whole sound as samples of the mixer's format, in memory from SDL_malloc (a Mix_Chunk
// can own it). Without samples, error says why.
struct DecodedPcm {
    std::unique_ptr<Uint8, SdlFree> samples;
    std::uint32_t bytes = 0;
    std::string error;
    bool ok() const { return samples != nullptr; }
};

// Sounds longer than this are refused rather than decoded into memory.
inline constexpr double kLongestSoundSeconds = 600;

// SDL picks its sample converters and makes its resampling table on first use, without a
// lock: call this once on one thread before decodePcm runs on several.
void prepareSoundDecoding(const PcmFormat& to);

// Decodes an Ogg Vorbis file (through libvorbisfile) without SDL_mixer's loaders, which
// must not run on two threads at once: this may run on any thread. nullopt when the file
// is of another kind (WAV, Opus, FLAC), for SDL_mixer to read.
std::optional<DecodedPcm> decodePcm(std::span<const std::uint8_t> file, const PcmFormat& to);

} // namespace eng::sdl
