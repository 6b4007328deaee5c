/*
 * Decodes pictures in the browser's background where it can, and with stb_image on the calling
 * thread where it cannot. Requests wait in a queue keyed by name; takeReady hands out whichever is
 * done, while takeNow serves one that is needed at once. Both take the job out of the queue and
 * pass it to finish, which uploads the browser's picture or falls back to stb_image.
 */
#include "engine/backends/web/BrowserPictureDecoder.h"

#include "engine/backends/web/BrowserCalls.h"
#include "engine/backends/web/StbPictureDecoder.h"
#include "engine/backends/web/WebGlRenderer.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace eng::web {
namespace {

constexpr int kDecoding = 0;
constexpr int kDecoded = 1;

// Whether stb_image reads the file: PNG and JPEG.
bool stbReads(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    // Stays zero when the file cannot be opened, so the answer is then false.
    unsigned char start[4] = {};
    in.read(reinterpret_cast<char*>(start), sizeof start);
    const bool png = start[0] == 0x89 && start[1] == 'P' && start[2] == 'N' && start[3] == 'G';
    const bool jpeg = start[0] == 0xFF && start[1] == 0xD8;
    return png || jpeg;
}

} // namespace

BrowserPictureDecoder::BrowserPictureDecoder(WebGlRenderer& renderer)
    : renderer_(renderer), available_(pb_picture_available() != 0) {}

BrowserPictureDecoder::~BrowserPictureDecoder() {
    for (const Job& job : jobs_) {
        if (job.id != 0) {
            pb_picture_cancel(job.id);
        }
    }
}

std::deque<BrowserPictureDecoder::Job>::iterator
BrowserPictureDecoder::find(const std::string& name) {
    return std::find_if(jobs_.begin(), jobs_.end(),
                        [&](const Job& job) { return job.name == name; });
}

// A name already queued is left as it is, even if the file differs. An id of 0 marks a job the
// browser does not have: it makes no bitmaps, the file was empty or unreadable, or the decode was
// refused.
void BrowserPictureDecoder::request(const std::string& name, const std::string& file) {
    if (find(name) != jobs_.end()) {
        return;
    }
    Job job{name, file, 0};
    if (available_) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                              std::istreambuf_iterator<char>()};
        if (!bytes.empty()) {
            job.id = pb_picture_decode(bytes.data(), static_cast<int>(bytes.size()));
        }
    }
    // Queued even with id 0, so that the picture is still delivered, through stb_image, when it is
    // taken.
    jobs_.push_back(std::move(job));
}

void BrowserPictureDecoder::cancel(const std::string& name) {
    const auto it = find(name);
    if (it == jobs_.end()) {
        return;
    }
    if (it->id != 0) {
        pb_picture_cancel(it->id);
    }
    jobs_.erase(it);
}

// Ends the browser's job on each path: the upload uses it up whether or not a texture results, and
// a job that failed or is still decoding is cancelled. The caller has already removed it from the
// queue.
DecodedPicture BrowserPictureDecoder::finish(const Job& job, int state) {
    if (state == kDecoded) {
        int width = 0, height = 0;
        const unsigned int texture = pb_picture_upload(job.id, &width, &height);
        DecodedPicture out;
        if (texture != 0) {
            out.width = width;
            out.height = height;
            out.texture = renderer_.adoptTexture(texture, width, height);
        }
        if (out.texture != kNoTexture) {
            return out;
        }
        // No texture could be made of it: stb_image's pixels go through the renderer,
        // which says why.
    } else if (job.id != 0) {
        pb_picture_cancel(job.id);
    }
    return StbPictureDecoder::decode(job.file, job.name);
}

std::optional<std::pair<std::string, DecodedPicture>> BrowserPictureDecoder::takeReady() {
    for (auto it = jobs_.begin(); it != jobs_.end(); ++it) {
        // A job without an id counts as failed, so it is taken at once and decoded here, during
        // this call.
        const int state = it->id != 0 ? pb_picture_state(it->id) : -1;
        // A picture still decoding does not hold up those behind it, so the order of delivery can
        // differ from the order of requests.
        if (state == kDecoding) {
            continue;
        }
        // Decoded by the browser, or to be decoded here: the browser could not.
        const Job job = std::move(*it);
        jobs_.erase(it);
        return std::pair{job.name, finish(job, state)};
    }
    return std::nullopt;
}

DecodedPicture BrowserPictureDecoder::takeNow(const std::string& name, const std::string& file) {
    auto it = find(name);
    if (it == jobs_.end()) {
        // A PNG or JPEG that was not requested is decoded directly, without starting a browser
        // job.
        if (stbReads(file)) {
            return StbPictureDecoder::decode(file, name);
        }
        request(name, file);
        // Always found now, since request queues the job even when the browser did not take it.
        it = find(name);
    }
    const int state = it->id != 0 ? pb_picture_state(it->id) : -1;
    // Only the browser may be able to read this format, so the job stays queued and the caller
    // gets a pending result to ask again. A PNG or JPEG goes on instead, and finish drops the
    // unfinished browser job.
    if (state == kDecoding && !stbReads(file)) {
        DecodedPicture later;
        later.pending = true;
        return later;
    }
    // Needed now: the browser's picture if it is there, decoded here if not.
    const Job job = std::move(*it);
    jobs_.erase(it);
    return finish(job, state);
}

std::size_t BrowserPictureDecoder::heldBytes() const {
    return static_cast<std::size_t>(pb_picture_held());
}

} // namespace eng::web
