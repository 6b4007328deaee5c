/*
 * Gives each picture file a lasting id and a size read from its header, and moves the pixels
 * behind that id in and out of the renderer. An entry goes from Idle to Requested when get() or
 * plan() wants it, then through Uploading to Resident as upload() spends its share of each frame;
 * a failure there ends in Broken. deviceTexture() finishes the job on the spot when a picture is
 * needed earlier. releaseUnused() takes entries back to Idle but leaves their ids, so nodes may
 * keep those until clear().
 */
#include "engine/core/PictureStore.h"

#include "engine/core/Node.h"
#include "engine/services/AssetPath.h"
#include "engine/services/Log.h"
#include "engine/services/Platform.h"

#include <algorithm>
#include <chrono>
#include <unordered_set>

namespace eng {
namespace {

// Walks the whole tree without looking at visibility, so pictures on hidden nodes count as used
// too.
void collectTextures(const Node& node, std::unordered_set<TextureId>& used) {
    node.texturesInUse([&](TextureId id) { used.insert(id); });
    for (const auto& child : node.children()) {
        collectTextures(*child, used);
    }
}

double secondsNow() {
    // The steady clock is not moved by changes to the system time, which would upset the upload
    // deadlines.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::size_t textureBytes(const Size& s) {
    // Counts four bytes a pixel whatever the format: 1024 by 512 gives 2097152 bytes.
    return static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height) * 4;
}

} // namespace

// Finds the entry or makes it, reading the header on first sight and again only while the file is
// absent. order_ and uploading_ hold pointers to entries, so the map must not move its elements
// when it grows.
PictureStore::Entry& PictureStore::entry(const std::string& name) {
    auto [it, fresh] = entries_.try_emplace(name);
    Entry& e = it->second;
    if (!fresh && !e.absent) {
        return e;
    }
    if (fresh) {
        e.name = name;
        e.file = assetFilePath(platform().assetRoot, name);
    }
    // The header, once: its size lays the picture out, and nothing that claims too much
    // or is not a picture reaches a decoder.
    PictureDecoder* decoder = platform().pictureDecoder.get();
    std::string why;
    const auto size = decoder != nullptr ? decoder->probe(e.file, why) : probePicture(e.file, why);
    if (size) {
        order_.push_back(&e);
        // The number is the entry's position in order_ counted from 1, so the first picture gets
        // kPictureBit | 1 and byId() can index straight back. It is given out once, when the
        // header is first read well.
        e.picture.id = kPictureBit | static_cast<TextureId>(order_.size());
        e.picture.size = {static_cast<float>(size->width), static_cast<float>(size->height)};
        e.problem.clear();
        e.absent = false;
    } else {
        e.problem = "cannot load picture " + name + ": " + why;
        // A file not there yet is looked for again when next asked for: the web edition's
        // files arrive while the book plays. One that is there but broken is not.
        e.absent = !assetFileExists(e.file);
    }
    return e;
}

// Returns at once with the size known from the header; the pixels follow later. The reference
// points into the entry, so it must not be used after clear().
const Picture& PictureStore::get(const std::string& name) {
    static const Picture none;
    if (platform().renderer == nullptr) {
        return none;
    }
    if (name.empty()) {
        log::error("texture: empty file name");
        return none;
    }
    Entry& e = entry(name);
    // A name is reported once, on its first request, so a missing picture asked for every frame
    // does not flood the log.
    if (!e.asked) {
        e.asked = true;
        if (!usable(e)) {
            log::error(e.problem);
        }
        log::asset(log::AssetKind::Texture, name, usable(e));
    }
    if (usable(e)) {
        // Marks the picture as wanted by someone, so leaving the plan no longer drops it;
        // releaseUnused() clears the mark.
        e.loaded = true;
        request(e);
    }
    return e.picture;
}

void PictureStore::request(Entry& e) {
    // Anything under way, finished or broken is left alone, which makes repeated requests
    // harmless.
    if (e.stage != Stage::Idle) {
        return;
    }
    if (PictureDecoder* decoder = platform().pictureDecoder.get()) {
        e.stage = Stage::Requested;
        decoder->request(e.name, e.file);
    }
}

// Gives back the pixels and the texture but keeps the id and size, so the picture can be requested
// again under the same id.
void PictureStore::drop(Entry& e) {
    if (e.stage == Stage::Broken) {
        return; // nothing held, and nothing to try again
    }
    if (e.stage == Stage::Requested) {
        if (PictureDecoder* decoder = platform().pictureDecoder.get()) {
            decoder->cancel(e.name);
        }
    }
    // Otherwise upload() would go on writing rows into a texture that is destroyed below.
    if (uploading_ == &e) {
        uploading_ = nullptr;
    }
    if (e.texture != kNoTexture) {
        if (Renderer* renderer = platform().renderer.get()) {
            renderer->destroyTexture(e.texture);
        }
        e.texture = kNoTexture;
    }
    e.decoded = {};
    e.nextRow = 0;
    e.stage = Stage::Idle;
}

void PictureStore::clear() {
    for (auto& [name, e] : entries_) {
        drop(e);
    }
    entries_.clear();
    // Numbering starts again from 1, so an id kept from before may come to name a different
    // picture.
    order_.clear();
    uploading_ = nullptr;
}

void PictureStore::keepAlways(std::span<const std::string> names) {
    for (const std::string& name : names) {
        // Only sets the mark and reads the header; decoding still waits for get(), plan() or a
        // draw.
        entry(name).kept = true;
    }
}

bool PictureStore::isPlanned(const std::string& name) const {
    const auto it = entries_.find(name);
    return it != entries_.end() && it->second.planned;
}

// Replaces the whole plan. Going from a, b to b, c drops a if nobody asked for it, leaves b as it
// stands and requests c. The set serves the lookups, while the list keeps the order of requests.
void PictureStore::plan(const std::vector<std::string>& names) {
    const std::unordered_set<std::string> next(names.begin(), names.end());
    // Pictures that left the plan before anyone asked for them are not wanted.
    for (auto& [name, e] : entries_) {
        if (e.planned && next.count(name) == 0) {
            e.planned = false;
            // A picture someone has asked for may be on a node, so it is left to releaseUnused(),
            // which checks the trees.
            if (!e.loaded && !e.kept) {
                drop(e);
            }
        }
    }
    if (platform().renderer == nullptr) {
        return;
    }
    for (const std::string& name : names) { // in the plan's order: the first are first
        if (name.empty()) {
            continue;
        }
        Entry& e = entry(name);
        if (!usable(e)) {
            continue; // a file not there yet is looked for again when asked for
        }
        e.planned = true;
        request(e);
    }
}

// An entry survives if it is always kept, planned, or shown by some node under the roots. The rest
// are dropped, including those still being decoded, whose requests are cancelled.
void PictureStore::releaseUnused(std::span<Node* const> roots) {
    std::unordered_set<TextureId> used;
    for (const Node* root : roots) {
        if (root != nullptr) {
            collectTextures(*root, used);
        }
    }
    for (auto& [name, e] : entries_) {
        if (!usable(e) || e.kept || e.planned || used.count(e.picture.id) != 0) {
            continue;
        }
        e.loaded = false;
        drop(e);
    }
}

void PictureStore::fail(Entry& e, const std::string& why) {
    if (uploading_ == &e) {
        uploading_ = nullptr;
    }
    log::error(why);
    e.decoded = {};
    // Final until clear(): request() and drop() pass a broken entry by, so the error is not
    // repeated on every draw.
    e.stage = Stage::Broken;
}

// True means the entry now has a texture, but callers must still look at the stage: Resident is
// finished, Uploading has its rows still to send. False leaves nothing to upload.
bool PictureStore::startUpload(Entry& e, DecodedPicture result) {
    Renderer* renderer = platform().renderer.get();
    if (!result.ok()) {
        fail(e, result.error.empty() ? "cannot load picture " + e.name : result.error);
        return false;
    }
    if (result.texture != kNoTexture) { // the platform made it already
        // The entry owns this texture from here on, and drop() destroys it like one made below.
        e.texture = result.texture;
        e.stage = Stage::Resident;
        return true;
    }
    if (renderer == nullptr) {
        return false;
    }
    e.texture =
        renderer->createTexture({result.width, result.height, result.format, result.opaque});
    if (e.texture == kNoTexture) {
        fail(e, "cannot make a texture of " + e.name);
        return false;
    }
    e.decoded = std::move(result);
    e.nextRow = 0;
    e.stage = Stage::Uploading;
    return true;
}

// Sends rows from nextRow on and returns true once the last is sent. With toTheEnd the deadline is
// ignored and the rest goes in one call.
bool PictureStore::uploadRows(Entry& e, double deadline, bool toTheEnd) {
    Renderer* renderer = platform().renderer.get();
    const DecodedPicture& d = e.decoded;
    constexpr int kLeastRows = 16;
    while (renderer != nullptr && e.nextRow < d.height) {
        int rows = d.height - e.nextRow;
        if (!toTheEnd) {
            const double left = deadline - secondsNow();
            const double rowSeconds = secondsPerByte_ * d.pitch;
            // At 1 ns a byte and a pitch of 4096 a row takes about 4.1 microseconds, so 1 ms left
            // fits 244 rows. A deadline already past gives zero or less and stops below.
            const int fit = rowSeconds > 0 ? static_cast<int>(left / rowSeconds) : rows;
            // Avoids slices under 16 rows, yet lets a shorter tail through: if 5 rows remain, room
            // for 5 is enough.
            if (fit < std::min(kLeastRows, rows)) {
                return false; // the rest waits for the next frame
            }
            rows = std::min(rows, fit);
        }
        const double start = secondsNow();
        renderer->updateTexture(e.texture, e.nextRow, rows,
                                d.pixels + static_cast<std::ptrdiff_t>(e.nextRow) * d.pitch,
                                d.pitch);
        const double spent = secondsNow() - start;
        const double bytes = static_cast<double>(rows) * d.pitch;
        if (bytes >= 65536) { // a fair sample: the speed follows it, a quarter at a time
            // An old estimate of 1 ns a byte and a measured 2 ns give 1.25 ns, so one slow call
            // does not upset the pace.
            secondsPerByte_ = 0.75 * secondsPerByte_ + 0.25 * (spent / bytes);
        }
        e.nextRow += rows;
    }
    // d refers to this same object, so its pixels and height are gone after this line.
    e.decoded = {};
    e.stage = Stage::Resident;
    if (uploading_ == &e) {
        uploading_ = nullptr;
    }
    return true;
}

void PictureStore::upload(double seconds) {
    PictureDecoder* decoder = platform().pictureDecoder.get();
    if (decoder == nullptr || seconds <= 0) {
        return;
    }
    const double deadline = secondsNow() + seconds;
    for (;;) {
        // A picture left half sent by the last frame goes on before a new one is taken, so one
        // pointer is enough to remember it.
        if (uploading_ == nullptr) {
            if (secondsNow() >= deadline) {
                return;
            }
            auto ready = decoder->takeReady();
            if (!ready) {
                return;
            }
            auto& [name, result] = *ready;
            const auto it = entries_.find(name);
            // The entry may have been dropped, cleared or already served by deviceTexture() while
            // its result was on the way.
            if (it == entries_.end() || it->second.stage != Stage::Requested) {
                // Not wanted any more: what the platform made for it goes.
                if (result.texture != kNoTexture && platform().renderer) {
                    platform().renderer->destroyTexture(result.texture);
                }
                continue;
            }
            // Either it failed or the platform had made the texture; in both cases there are no
            // rows to send.
            if (!startUpload(it->second, std::move(result)) ||
                it->second.stage == Stage::Resident) {
                continue;
            }
            uploading_ = &it->second;
        }
        if (!uploadRows(*uploading_, deadline, false)) {
            return;
        }
    }
}

PictureStore::Entry* PictureStore::byId(TextureId id) {
    const std::size_t index = id & ~kPictureBit;
    // Position 0 is never given out, and numbers past the end of order_ belong to no entry.
    if (!isPictureId(id) || index == 0 || index > order_.size()) {
        return nullptr;
    }
    return order_[index - 1];
}

// Turns a picture id into the renderer's texture, doing any remaining work now and regardless of
// the frame's time budget. kNoTexture means there is nothing to draw yet, or at all.
TextureId PictureStore::deviceTexture(TextureId picture) {
    Entry* found = byId(picture);
    PictureDecoder* decoder = platform().pictureDecoder.get();
    if (found == nullptr || decoder == nullptr) {
        return kNoTexture;
    }
    Entry& e = *found;
    switch (e.stage) {
    case Stage::Resident:
        return e.texture;
    case Stage::Broken:
        return kNoTexture;
    case Stage::Uploading:
        uploadRows(e, 0, true); // half way to the renderer: the rest of its rows now
        return e.texture;
    case Stage::Idle:
    case Stage::Requested: {
        // An Idle entry gets here when a node still shows a picture that was released, which
        // brings it back.
        DecodedPicture now = decoder->takeNow(e.name, e.file);
        if (now.pending) {
            // This stage is what makes upload() accept the result when it comes; in any other it
            // would be thrown away.
            e.stage = Stage::Requested; // drawn when it arrives
            return kNoTexture;
        }
        if (!startUpload(e, std::move(now))) {
            return kNoTexture;
        }
        if (e.stage == Stage::Uploading) {
            uploadRows(e, 0, true);
        }
        return e.texture;
    }
    }
    return kNoTexture;
}

void PictureStore::finishDecoding() {
    if (PictureDecoder* decoder = platform().pictureDecoder.get()) {
        decoder->drain();
    }
}

std::size_t PictureStore::pictureBytes() const {
    const PictureDecoder* decoder = platform().pictureDecoder.get();
    std::size_t bytes = decoder != nullptr ? decoder->heldBytes() : 0;
    for (const auto& [name, e] : entries_) {
        // A picture half way to the renderer counts twice, as decoded pixels and as a full
        // texture, since both are held at that moment.
        bytes += e.decoded.bytes();
        if (e.texture != kNoTexture) {
            bytes += textureBytes(e.picture.size);
        }
    }
    return bytes;
}

std::size_t PictureStore::textures() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(),
                      [](const auto& kv) { return kv.second.texture != kNoTexture; }));
}

// Tells whether get() has asked for the picture since it was last released, not whether its pixels
// have arrived; isResident() tells that.
bool PictureStore::isLoaded(const std::string& name) const {
    const auto it = entries_.find(name);
    return it != entries_.end() && it->second.loaded;
}

bool PictureStore::isResident(const std::string& name) const {
    const auto it = entries_.find(name);
    return it != entries_.end() && it->second.stage == Stage::Resident;
}

} // namespace eng
