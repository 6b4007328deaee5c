/*
 * Passes picture requests to a decode queue whose workers call decode_, and hands the results back
 * through takeReady or takeNow. Without a queue, request, cancel and drain do nothing, and takeNow
 * decodes on the calling thread.
 */
#include "engine/services/WorkerPictureDecoder.h"

#include <algorithm>
#include <thread>

namespace eng {

WorkerPictureDecoder::WorkerPictureDecoder(int threads, Decode decode,
                                           std::function<void()> threadExit)
    : decode_(std::move(decode)) {
    if (threads > 0) {
        // The callback holds `this`, and queue_ is declared after decode_ so that it is destroyed
        // first.
        queue_ = std::make_unique<DecodeQueue<DecodedPicture>>(
            threads,
            [this](const std::string& name, const std::string& file) {
                return decode_(file, name);
            },
            std::move(threadExit));
    }
}

int WorkerPictureDecoder::defaultThreads() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency may return 0 when unknown: -1 becomes 1; 3 cores give 2, 8 give 3.
    return std::clamp(cores - 1, 1, 3);
}

void WorkerPictureDecoder::request(const std::string& name, const std::string& file) {
    if (queue_) {
        queue_->request(name, file);
    }
}

void WorkerPictureDecoder::cancel(const std::string& name) {
    if (queue_) {
        queue_->cancel(name);
    }
}

std::optional<std::pair<std::string, DecodedPicture>> WorkerPictureDecoder::takeReady() {
    return queue_ ? queue_->takeReady() : std::nullopt;
}

DecodedPicture WorkerPictureDecoder::takeNow(const std::string& name, const std::string& file) {
    if (queue_) {
        // An empty answer from the queue falls through to decoding here.
        if (auto ready = queue_->take(name)) {
            return std::move(*ready);
        }
    }
    return decode_(file, name);
}

std::size_t WorkerPictureDecoder::heldBytes() const {
    return queue_ ? queue_->heldBytes() : 0;
}

void WorkerPictureDecoder::drain() {
    if (queue_) {
        queue_->drain();
    }
}

} // namespace eng
