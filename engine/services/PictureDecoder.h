#pragma once

#include "engine/services/ImageInfo.h"
#include "engine/services/Renderer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace eng {

// A picture decoded from its file: either pixels in memory or a texture that the platform
// already made on the renderer (a browser that decodes and uploads in one go).
struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::uint32_t format = kPixelsRgba8;
    bool opaque = false; // no alpha channel
    // Rows top first, `pitch` bytes apart; `keep` owns them.
    const std::uint8_t* pixels = nullptr;
    int pitch = 0;
    std::shared_ptr<const void> keep;
    // Made on the renderer by the decoder; the store destroys it when it lets go.
    TextureId texture = kNoTexture;
    // Not finished, and the decoder cannot wait for it: it comes through takeReady.
    bool pending = false;
    std::string error; // why it could not be decoded; empty otherwise

    bool ok() const { return (pixels != nullptr && pitch > 0) || texture != kNoTexture; }
    std::size_t bytes() const {
        return pixels != nullptr
                   ? static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height)
                   : 0;
    }
};

// How a platform decodes pictures for the picture store, away from the frame where it
// can. Every call comes from the frame thread. `name` is the store's key of the picture,
// `file` its resolved path, whose header the store has checked.
class PictureDecoder {
public:
    virtual ~PictureDecoder() = default;

    // Starts decoding ahead of use; nothing when the name is already requested.
    virtual void request(const std::string& name, const std::string& file) = 0;
    // Forgets the request whatever its state (a decode under way is dropped when done).
    virtual void cancel(const std::string& name) = 0;
    // A finished result, the oldest request first; nothing when none is ready.
    virtual std::optional<std::pair<std::string, DecodedPicture>> takeReady() = 0;
    // The picture now (it is being drawn): waits for its decode or decodes it here. A
    // decoder that cannot wait answers `pending` and delivers it through takeReady.
    virtual DecodedPicture takeNow(const std::string& name, const std::string& file) = 0;
    // Bytes of the results not taken yet.
    virtual std::size_t heldBytes() const = 0;
    // Waits until nothing is queued or being decoded (tests and benchmarks).
    virtual void drain() {}

    // The picture's size from its header, if it may be decoded (probePicture).
    virtual std::optional<ImageSize> probe(const std::string& file, std::string& why);
};

// The size of a picture file that may be decoded, from its header: a PNG or JPEG of at
// most kMaxPictureSide a side whose JPEG Huffman tables fit the format. Otherwise
// nothing, and `why` says what is wrong.
std::optional<ImageSize> probePicture(const std::string& file, std::string& why);

} // namespace eng
