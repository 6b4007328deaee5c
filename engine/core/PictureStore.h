#pragma once

#include "engine/base/Geometry.h"
#include "engine/services/PictureDecoder.h"
#include "engine/services/Renderer.h"

#include <cstddef>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class Node;

// A picture as nodes hold it: the store's id (drawn through the store) and its size in
// pixels. kNoTexture for a picture that is missing or cannot be decoded.
struct Picture {
    TextureId id = kNoTexture;
    Size size;
};

// The one owner of pictures, on every backend. A name ("gfx/LuloMata.png") is resolved
// through the asset root and its header checked once; its first request is reported with
// log::asset (and a failure with one error). Pixels are decoded by the platform's decoder,
// away from the frame where it can, and go to the renderer within the frame's upload
// budget, or at the latest when the picture is drawn.
//
// Memory stays bounded: after each screen change the director calls releaseUnused, and
// the pixels and texture of every picture that no node on stage shows go (its id stays
// valid: drawn again, it is decoded again). Pictures kept always are never released; the
// pictures of the screens that may come next (the plan) are kept and decoded ahead.
class PictureStore {
public:
    PictureStore() = default;
    PictureStore(const PictureStore&) = delete;
    PictureStore& operator=(const PictureStore&) = delete;

    // Picture ids have the top bit set; the renderer's own ids stay below it.
    static bool isPictureId(TextureId id) { return (id & kPictureBit) != 0; }

    [[nodiscard]] const Picture& get(const std::string& name);
    // Releases every picture, forgets every name and the plan (the renderer is left as is
    // when it has gone).
    void clear();

    // Pictures that stay loaded whatever the screen (buttons, panels).
    void keepAlways(std::span<const std::string> names);
    // The pictures of the screens that may come next, replacing the previous plan, first
    // ones first: kept through releases and decoded ahead. Quiet: nothing is reported
    // until a picture is asked for.
    void plan(const std::vector<std::string>& names);
    bool isPlanned(const std::string& name) const;
    // Releases every picture that no node in the trees of `roots` shows and that is
    // neither kept always nor planned.
    void releaseUnused(std::span<Node* const> roots);

    // Copies decoded pictures to the renderer for about `seconds` (the frame's spare
    // time), the oldest request first; a large one may take several frames.
    void upload(double seconds);
    // The renderer's texture of a picture being drawn, made now if it is not resident
    // (its decode waited for or done here); kNoTexture when there is nothing to draw.
    TextureId deviceTexture(TextureId picture);
    // Waits until the decoder has nothing queued (tests and benchmarks).
    void finishDecoding();

    // Bytes of picture pixels held: decoded and not yet on the renderer, and on the
    // renderer (4 bytes a pixel).
    std::size_t pictureBytes() const;
    // Textures on the renderer made for pictures.
    std::size_t textures() const;
    // Asked for and not released since.
    bool isLoaded(const std::string& name) const;
    // On the renderer now.
    bool isResident(const std::string& name) const;

private:
    static constexpr TextureId kPictureBit = 0x80000000u;

    enum class Stage {
        Idle,      // nothing held
        Requested, // with the decoder
        Uploading, // a texture being filled row by row
        Resident,  // on the renderer
        Broken,    // could not be decoded: drawn as nothing
    };
    struct Entry {
        std::string name;
        std::string file;
        Picture picture;
        std::string problem; // why the header cannot be used; empty when it can
        bool probed = false;
        bool absent = false; // the file was not there when last looked for
        bool asked = false;  // reported
        bool loaded = false; // asked for and not released since
        bool kept = false;
        bool planned = false;
        Stage stage = Stage::Idle;
        DecodedPicture decoded;
        TextureId texture = kNoTexture;
        int nextRow = 0;
    };

    Entry& entry(const std::string& name);
    bool usable(const Entry& e) const { return e.picture.id != kNoTexture; }
    void request(Entry& e);
    void drop(Entry& e);
    // Fills the entry's texture until `deadline` (or to its end); true when complete.
    bool uploadRows(Entry& e, double deadline, bool toTheEnd);
    bool startUpload(Entry& e, DecodedPicture result);
    void fail(Entry& e, const std::string& why);
    Entry* byId(TextureId id);

    // One entry per name; ids index `order_`.
    std::unordered_map<std::string, Entry> entries_;
    std::vector<Entry*> order_;
    Entry* uploading_ = nullptr;
    double secondsPerByte_ = 1e-9; // upload speed, learnt as it goes
};

} // namespace eng
