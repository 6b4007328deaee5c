#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {

// Worker threads that decode files ahead of their use, by name, oldest request first.
// Everything but the decoding happens under one lock; results wait until taken. A
// Result says whether it is usable (ok) and how many bytes it holds (bytes). Each
// request names what to decode (`input`, a file) besides the name it goes by.
template <class Result> class DecodeQueue {
public:
    using Decode = std::function<Result(const std::string& name, const std::string& input)>;

    // `threadExit` runs on each worker before it ends (a library's per-thread state).
    DecodeQueue(int threads, Decode decode, std::function<void()> threadExit = {})
        : decode_(std::move(decode)), threadExit_(std::move(threadExit)) {
        for (int i = 0; i < std::max(1, threads); ++i) {
            workers_.emplace_back([this] {
                work();
                if (threadExit_) {
                    threadExit_();
                }
            });
        }
    }
    // Stops the workers; queued requests are dropped, running ones finish first.
    ~DecodeQueue() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
            queue_.clear();
        }
        wake_.notify_all();
        for (std::thread& t : workers_) {
            t.join();
        }
    }
    DecodeQueue(const DecodeQueue&) = delete;
    DecodeQueue& operator=(const DecodeQueue&) = delete;

    // Nothing when the file is already queued, being decoded or decoded.
    void request(const std::string& name, const std::string& input) {
        {
            std::lock_guard lock(mutex_);
            if (stop_) {
                return;
            }
            auto [it, fresh] = jobs_.try_emplace(name);
            if (!fresh) {
                it->second.cancelled = false; // wanted again while running
                return;
            }
            it->second.order = nextOrder_++;
            it->second.input = input;
            queue_.push_back(name);
        }
        wake_.notify_one();
    }

    // Forgets the file, whatever its state (a decode in progress is dropped when done).
    void cancel(const std::string& name) {
        std::lock_guard lock(mutex_);
        const auto it = jobs_.find(name);
        if (it == jobs_.end()) {
            return;
        }
        if (it->second.state == State::Running) {
            it->second.cancelled = true;
            return;
        }
        if (it->second.state == State::Queued) {
            queue_.erase(std::find(queue_.begin(), queue_.end(), name));
        }
        jobs_.erase(it);
    }

    // The file's result now: waits for a decode in progress; a queued one is taken off
    // the queue and decoded on the calling thread. Nothing when it was never requested.
    std::optional<Result> take(const std::string& name) {
        std::unique_lock lock(mutex_);
        auto it = jobs_.find(name);
        if (it == jobs_.end()) {
            return std::nullopt;
        }
        if (it->second.state == State::Queued) {
            // Needed now: decoded right here rather than after the queue before it.
            queue_.erase(std::find(queue_.begin(), queue_.end(), name));
            const std::string input = std::move(it->second.input);
            jobs_.erase(it);
            lock.unlock();
            return decode_(name, input);
        }
        it->second.cancelled = false;
        done_.wait(lock, [&] {
            it = jobs_.find(name);
            return it == jobs_.end() || it->second.state == State::Done;
        });
        if (it == jobs_.end()) {
            return std::nullopt;
        }
        Result result = std::move(it->second.result);
        jobs_.erase(it);
        return result;
    }

    // The usable result requested first, if one is ready (failures stay for take).
    std::optional<std::pair<std::string, Result>> takeReady() {
        std::lock_guard lock(mutex_);
        auto first = jobs_.end();
        for (auto it = jobs_.begin(); it != jobs_.end(); ++it) {
            if (it->second.state == State::Done && it->second.result.ok() &&
                (first == jobs_.end() || it->second.order < first->second.order)) {
                first = it;
            }
        }
        if (first == jobs_.end()) {
            return std::nullopt;
        }
        std::pair<std::string, Result> out{first->first, std::move(first->second.result)};
        jobs_.erase(first);
        return out;
    }

    // Waits until nothing is queued or being decoded (benchmarks and tests).
    void drain() {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] {
            return queue_.empty() && std::none_of(jobs_.begin(), jobs_.end(), [](const auto& j) {
                       return j.second.state == State::Running;
                   });
        });
    }

    // Bytes of the results waiting to be taken.
    std::size_t heldBytes() const {
        std::lock_guard lock(mutex_);
        std::size_t bytes = 0;
        for (const auto& [name, job] : jobs_) {
            bytes += job.result.bytes();
        }
        return bytes;
    }

private:
    enum class State { Queued, Running, Done };
    struct Job {
        State state = State::Queued;
        bool cancelled = false; // while running: drop the result
        std::uint64_t order = 0;
        std::string input;
        Result result;
    };

    void work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
            if (stop_) {
                return;
            }
            const std::string name = std::move(queue_.front());
            queue_.pop_front();
            Job& job = jobs_[name];
            job.state = State::Running;
            const std::string input = job.input;
            lock.unlock();
            Result result = decode_(name, input);
            lock.lock();
            const auto it = jobs_.find(name);
            if (it != jobs_.end()) {
                if (it->second.cancelled) {
                    jobs_.erase(it);
                } else {
                    it->second.state = State::Done;
                    it->second.result = std::move(result);
                }
            }
            done_.notify_all();
        }
    }

    Decode decode_;
    std::function<void()> threadExit_;
    mutable std::mutex mutex_;
    std::condition_variable wake_; // work to do, or stop
    std::condition_variable done_; // a decode finished
    std::deque<std::string> queue_;
    std::unordered_map<std::string, Job> jobs_;
    std::uint64_t nextOrder_ = 0;
    bool stop_ = false;
    std::vector<std::thread> workers_;
};

} // namespace eng
