#pragma once

#include "engine/services/PictureDecoder.h"

#include <deque>
#include <string>

namespace eng::web {

class WebGlRenderer;

// Decodes pictures with the browser's createImageBitmap in a Web Worker (the page's own
// thread where a worker cannot), away from the frame: the bitmap, straight alpha and the
// file's own colours, comes back without a copy and is uploaded with texImage2D when the
// store takes it, one picture a takeReady, within the store's upload budget. The store
// gets it as a texture of the renderer.
//
// A picture needed now that the browser has not finished is decoded at once with stb_image
// where stb_image reads the file (PNG, JPEG), and is pending otherwise; so is every picture
// the browser cannot decode, and every picture of a browser without createImageBitmap.
class BrowserPictureDecoder final : public PictureDecoder {
public:
    explicit BrowserPictureDecoder(WebGlRenderer& renderer);
    ~BrowserPictureDecoder() override;
    BrowserPictureDecoder(const BrowserPictureDecoder&) = delete;
    BrowserPictureDecoder& operator=(const BrowserPictureDecoder&) = delete;

    void request(const std::string& name, const std::string& file) override;
    void cancel(const std::string& name) override;
    std::optional<std::pair<std::string, DecodedPicture>> takeReady() override;
    DecodedPicture takeNow(const std::string& name, const std::string& file) override;
    std::size_t heldBytes() const override;

private:
    struct Job {
        std::string name;
        std::string file;
        int id = 0; // the browser's job; 0: decoded here when taken
    };

    std::deque<Job>::iterator find(const std::string& name);
    // The job's picture now, the browser's upload or stb_image's pixels.
    DecodedPicture finish(const Job& job, int state);

    WebGlRenderer& renderer_;
    bool available_ = false;
    std::deque<Job> jobs_; // oldest first
};

} // namespace eng::web
