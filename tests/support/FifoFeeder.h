#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

// A FIFO made at `path` that hands `bytes` to every reader that opens it, then closes
// (so that a reader blocked in open or read goes on); removed when it goes.
class FifoFeeder {
public:
    FifoFeeder(std::filesystem::path path, std::string bytes);
    ~FifoFeeder();
    FifoFeeder(const FifoFeeder&) = delete;
    FifoFeeder& operator=(const FifoFeeder&) = delete;

    bool made() const { return made_; }

private:
    void feed();

    std::filesystem::path path_;
    std::string bytes_;
    bool made_ = false;
    std::atomic<bool> stop_{false};
    std::thread feeder_;
};
