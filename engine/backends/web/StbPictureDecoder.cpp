/*
 * Requests only join a queue; reading and decoding happen inside takeReady, one picture a call, or
 * inside takeNow. Both go through decode, which reports failure in the picture's error field.
 */
#include "engine/backends/web/StbPictureDecoder.h"

#include "stb_image.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace eng::web {

DecodedPicture StbPictureDecoder::decode(const std::string& file, const std::string& name) {
    DecodedPicture out;
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (pixels == nullptr) {
        out.error = "cannot load picture " + name + ": " + stbi_failure_reason();
        return out;
    }
    out.width = w;
    out.height = h;
    out.format = kPixelsRgba8;
    out.opaque = channels == 3 || channels == 1;
    out.pixels = pixels;
    out.pitch = w * 4;
    // The pixels live as long as a copy of `keep` does.
    out.keep = std::shared_ptr<const void>(
        pixels, [](const void* p) { stbi_image_free(const_cast<void*>(p)); });
    return out;
}

void StbPictureDecoder::request(const std::string& name, const std::string& file) {
    // A name already waiting keeps its place and its first file.
    const bool queued = std::any_of(queue_.begin(), queue_.end(),
                                    [&](const auto& job) { return job.first == name; });
    if (!queued) {
        queue_.emplace_back(name, file);
    }
}

void StbPictureDecoder::cancel(const std::string& name) {
    std::erase_if(queue_, [&](const auto& job) { return job.first == name; });
}

std::optional<std::pair<std::string, DecodedPicture>> StbPictureDecoder::takeReady() {
    if (queue_.empty()) {
        return std::nullopt;
    }
    auto [name, file] = std::move(queue_.front());
    queue_.pop_front();
    DecodedPicture picture = decode(file, name);
    return std::pair{std::move(name), std::move(picture)};
}

DecodedPicture StbPictureDecoder::takeNow(const std::string& name, const std::string& file) {
    // Otherwise takeReady would decode the picture a second time.
    cancel(name);
    return decode(file, name);
}

} // namespace eng::web
