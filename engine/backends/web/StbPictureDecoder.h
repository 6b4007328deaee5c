#pragma once

#include "engine/services/PictureDecoder.h"

#include <deque>
#include <string>
#include <utility>

namespace eng::web {

// Decodes pictures with stb_image on the page's thread, one a call to takeReady (the
// picture store asks within its upload budget), the oldest request first. Pixels are
// kPixelsRgba8.
class StbPictureDecoder final : public PictureDecoder {
public:
    void request(const std::string& name, const std::string& file) override;
    void cancel(const std::string& name) override;
    std::optional<std::pair<std::string, DecodedPicture>> takeReady() override;
    DecodedPicture takeNow(const std::string& name, const std::string& file) override;
    std::size_t heldBytes() const override { return 0; }

    static DecodedPicture decode(const std::string& file, const std::string& name);

private:
    std::deque<std::pair<std::string, std::string>> queue_; // name, file
};

} // namespace eng::web
