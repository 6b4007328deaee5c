/*
 * Turns an Ogg Vorbis file held in memory into one block of samples in the mixer's format.
 * decodePcm looks at the first bytes, decodeVorbis pulls 16-bit chunks from libvorbisfile, and a
 * Converter passes each through an SDL audio stream and gathers the output. The first error stops
 * the decoding and comes back in the result's error field, whereas nullopt means the data is not
 * Vorbis and nothing was decoded.
 */
#include "engine/backends/sdl/SoundDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace eng::sdl {
namespace {

// The size test comes first, so memcmp never reads past the end of a file shorter than the magic.
bool startsWith(std::span<const std::uint8_t> file, std::size_t at, std::string_view magic) {
    return file.size() >= at + magic.size() &&
           std::memcmp(file.data() + at, magic.data(), magic.size()) == 0;
}

// Samples of one format in, the mixer's out, gathered into one SDL_malloc block.
class Converter {
public:
    // The limit is in output bytes: at 48000 Hz, stereo, 16-bit, each second allowed adds 48000 *
    // 2 * 2 = 192000.
    Converter(SDL_AudioFormat format, int channels, int frequency, const PcmFormat& to)
        : limit_(static_cast<std::size_t>(kLongestSoundSeconds * to.frequency * to.channels *
                                          (SDL_AUDIO_BITSIZE(to.format) / 8))) {
        // Checked before the cast to Uint8 below, which would turn 258 channels into 2.
        if (channels < 1 || channels > 8 || frequency <= 0) {
            fail("unplayable: " + std::to_string(channels) + " channels at " +
                 std::to_string(frequency) + " Hz");
            return;
        }
        stream_ = SDL_NewAudioStream(format, static_cast<Uint8>(channels), frequency, to.format,
                                     static_cast<Uint8>(to.channels), to.frequency);
    }
    ~Converter() {
        if (stream_ != nullptr) {
            SDL_FreeAudioStream(stream_);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // False once something went wrong; finish() says what.
    bool put(const void* data, int bytes) {
        if (!error_.empty()) {
            return false;
        }
        if (stream_ == nullptr) {
            return fail("cannot convert its samples: " + std::string(SDL_GetError()));
        }
        // Draining after each put keeps little queued in the stream and stops an overlong sound
        // early, before the rest is decoded.
        return SDL_AudioStreamPut(stream_, data, bytes) == 0 ? drain()
                                                             : fail(std::string(SDL_GetError()));
    }

    // Call once, after the last put: the flush releases samples the resampler still holds back,
    // without which the end of the sound would be lost. Success moves the block out; after an
    // error, what was gathered is freed with the converter.
    DecodedPcm finish() {
        if (error_.empty() && stream_ != nullptr) {
            SDL_AudioStreamFlush(stream_);
            drain();
        }
        DecodedPcm pcm;
        if (!error_.empty()) {
            pcm.error = error_;
        } else if (size_ == 0) {
            pcm.error = "no samples in it";
        } else {
            pcm.samples = std::move(out_);
            pcm.bytes = static_cast<std::uint32_t>(size_);
        }
        return pcm;
    }

    // Keeps the first reason, since later failures usually follow from it. Returns false so that
    // callers can fail and return in one statement.
    bool fail(std::string why) {
        if (error_.empty()) {
            error_ = std::move(why);
        }
        return false;
    }

private:
    bool drain() {
        for (int available = SDL_AudioStreamAvailable(stream_); available > 0;
             available = SDL_AudioStreamAvailable(stream_)) {
            if (!take(available)) {
                return false;
            }
        }
        return true;
    }

    // Keeps size_ <= capacity_ <= limit_.
    bool take(int available) {
        const auto more = static_cast<std::size_t>(available);
        if (size_ + more > limit_) {
            return fail("longer than " + std::to_string(static_cast<int>(kLongestSoundSeconds)) +
                        " seconds");
        }
        if (size_ + more > capacity_) {
            // Doubling keeps reallocations few: with 40000 bytes held and 50000 needed, it grows
            // to 80000, or to the limit if that is less.
            const std::size_t grown = std::min(limit_, std::max(size_ + more, 2 * capacity_));
            auto* block = static_cast<Uint8*>(SDL_realloc(out_.get(), grown));
            if (block == nullptr) {
                return fail("out of memory");
            }
            // SDL_realloc has already taken over the old block, so out_ must let go of it without
            // freeing it. Had it failed, out_ would still own the old block.
            static_cast<void>(out_.release());
            out_.reset(block);
            capacity_ = grown;
        }
        const int got = SDL_AudioStreamGet(stream_, out_.get() + size_, available);
        if (got < 0) {
            return fail(std::string(SDL_GetError()));
        }
        // Without this, drain() would loop forever on bytes that are reported but never delivered.
        if (got == 0) {
            return fail("its samples do not convert");
        }
        size_ += static_cast<std::size_t>(got);
        return true;
    }

    SDL_AudioStream* stream_ = nullptr;
    std::size_t limit_;
    std::unique_ptr<Uint8, SdlFree> out_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    std::string error_;
};

// libvorbisfile reads the file from memory through this, front to back: opened without
// seeking, a file cut short still gives what it holds.
struct Cursor {
    std::span<const std::uint8_t> file;
    std::size_t at = 0;
};

// Follows fread: only whole items are copied and counted. With 10 bytes left, size 4 and count 5,
// it copies 8 bytes and returns 2.
std::size_t readBytes(void* into, std::size_t size, std::size_t count, void* source) {
    auto& c = *static_cast<Cursor*>(source);
    if (size == 0) {
        return 0;
    }
    const std::size_t n = std::min(count, (c.file.size() - c.at) / size);
    std::memcpy(into, c.file.data() + c.at, n * size);
    c.at += n * size;
    return n;
}

std::optional<DecodedPcm> decodeVorbis(std::span<const std::uint8_t> file, const PcmFormat& to) {
    Cursor cursor{file};
    const ov_callbacks callbacks{readBytes, nullptr, nullptr, nullptr};
    OggVorbis_File vf;
    // A failed open leaves nothing to clear, so the two early returns skip ov_clear.
    const int opened = ov_open_callbacks(&cursor, &vf, nullptr, 0, callbacks);
    if (opened == OV_ENOTVORBIS) {
        return std::nullopt; // another codec in an Ogg file (Opus, FLAC)
    }
    if (opened != 0) {
        return DecodedPcm{{}, 0, "not a readable Ogg Vorbis stream"};
    }
    const vorbis_info* first = ov_info(&vf, -1);
    // Copied out, because a chained stream can change what ov_info reports later.
    const int channels = first->channels;
    const long rate = first->rate;
    Converter convert(AUDIO_S16SYS, channels, static_cast<int>(rate), to);
    constexpr bool bigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN;
    char buffer[16384];
    for (;;) {
        int section = 0;
        // Two-byte signed samples in the machine's byte order, to match AUDIO_S16SYS. The result
        // counts bytes and is often less than the buffer holds.
        const long got = ov_read(&vf, buffer, sizeof buffer, bigEndian ? 1 : 0, 2, 1, &section);
        if (got == 0) {
            break;
        }
        if (got == OV_HOLE) {
            continue; // a gap in the data: what follows still plays
        }
        if (got < 0) {
            convert.fail("damaged Ogg Vorbis data");
            break;
        }
        const vorbis_info* now = ov_info(&vf, section);
        // The converter is set up for one input format; 44100 Hz samples fed to it as 48000 Hz
        // would play too fast.
        if (now == nullptr || now->channels != channels || now->rate != rate) {
            convert.fail("its channels or rate change midway");
            break;
        }
        // The converter has kept the reason; leaving by break still reaches ov_clear.
        if (!convert.put(buffer, static_cast<int>(got))) {
            break;
        }
    }
    ov_clear(&vf);
    return convert.finish();
}

} // namespace

// Runs 64 silent samples through a converter and drops the result. For a 48000 Hz mixer the input
// rate is 24001 Hz, so resampling does take place.
void prepareSoundDecoding(const PcmFormat& to) {
    // A conversion that resamples and changes the channels and sample type.
    Converter warmUp(AUDIO_S16SYS, 1, to.frequency / 2 + 1, to);
    const Sint16 silence[64] = {};
    warmUp.put(silence, sizeof silence);
}

std::optional<DecodedPcm> decodePcm(std::span<const std::uint8_t> file, const PcmFormat& to) {
    if (startsWith(file, 0, "OggS")) {
        return decodeVorbis(file, to);
    }
    return std::nullopt;
}

} // namespace eng::sdl
