#pragma once

#include "engine/services/DecodeQueue.h"
#include "engine/services/PictureDecoder.h"

#include <functional>
#include <memory>

namespace eng {

// Decodes pictures on worker threads, oldest request first, with the platform's decode
// function (safe on any thread). With no threads nothing is decoded ahead: takeNow
// decodes.
class WorkerPictureDecoder final : public PictureDecoder {
public:
    using Decode = std::function<DecodedPicture(const std::string& file, const std::string& name)>;
    // `threadExit` runs on each worker before it ends (a library's per-thread state).
    WorkerPictureDecoder(int threads, Decode decode, std::function<void()> threadExit = {});

    void request(const std::string& name, const std::string& file) override;
    void cancel(const std::string& name) override;
    std::optional<std::pair<std::string, DecodedPicture>> takeReady() override;
    DecodedPicture takeNow(const std::string& name, const std::string& file) override;
    std::size_t heldBytes() const override;
    void drain() override;

    // One thread fewer than the processor has, at least one and at most three.
    static int defaultThreads();

private:
    Decode decode_;
    std::unique_ptr<DecodeQueue<DecodedPicture>> queue_; // null: no threads
};

} // namespace eng
