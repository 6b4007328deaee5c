/*
 * Stands in for picture decoding in tests, with no threads or real files. Requests wait in a queue
 * in the order made, and each takeReady call finishes the oldest one, so a test decides when a
 * picture arrives. A name cancelled or taken at once leaves the queue and is not delivered later.
 */
#pragma once

#include "engine/services/PictureDecoder.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// Pictures of given sizes, known by file name (the asset root left empty): every probe,
// request and cancel is recorded; a decode gives white pixels of the picture's size.
class FakePictureDecoder : public eng::PictureDecoder {
public:
    std::map<std::string, eng::Size> files;
    std::map<std::string, int> loads; // probes by name
    std::vector<std::string> requested, cancelled;

    std::optional<eng::ImageSize> probe(const std::string& file, std::string& why) override {
        // Counted before the lookup, so probes of missing files show up too.
        ++loads[file];
        const auto it = files.find(file);
        if (it == files.end()) {
            why = "no such file";
            return std::nullopt;
        }
        return eng::ImageSize{static_cast<int>(it->second.width),
                              static_cast<int>(it->second.height)};
    }
    void request(const std::string& name, const std::string& file) override {
        requested.push_back(name);
        // Repeated requests are not merged: asking twice for a name queues two jobs.
        queue.emplace_back(name, file);
    }
    void cancel(const std::string& name) override {
        cancelled.push_back(name);
        std::erase_if(queue, [&](const auto& job) { return job.first == name; });
    }
    std::optional<std::pair<std::string, eng::DecodedPicture>> takeReady() override {
        if (queue.empty()) {
            return std::nullopt;
        }
        // Copies the job, since the erase below destroys the queue's own strings.
        auto [name, file] = queue.front();
        queue.erase(queue.begin());
        return std::pair{name, decode(file)};
    }
    eng::DecodedPicture takeNow(const std::string& name, const std::string& file) override {
        std::erase_if(queue, [&](const auto& job) { return job.first == name; });
        return decode(file);
    }
    std::size_t heldBytes() const override { return 0; }

    std::vector<std::pair<std::string, std::string>> queue; // name, file

private:
    eng::DecodedPicture decode(const std::string& file) const {
        eng::DecodedPicture d;
        // Throws std::out_of_range when the file is not in `files`; probe, by contrast, reports it
        // as missing.
        const eng::Size s = files.at(file);
        d.width = static_cast<int>(s.width);
        d.height = static_cast<int>(s.height);
        // Four bytes a pixel, no padding: a 10 x 4 picture has a pitch of 40 and 160 bytes.
        d.pitch = d.width * 4;
        auto pixels = std::make_shared<std::vector<std::uint8_t>>(
            static_cast<std::size_t>(d.pitch) * static_cast<std::size_t>(d.height), 255);
        d.pixels = pixels->data();
        // Shares ownership of the buffer; without it `pixels` would dangle once this function
        // returns.
        d.keep = pixels;
        return d;
    }
};

} // namespace testing_support
