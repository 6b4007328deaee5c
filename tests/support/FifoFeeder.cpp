/*
 * Serves the same bytes through a named pipe from a background thread, one reader after another.
 * The constructor makes the pipe and starts the thread only if that worked; the destructor raises
 * the stop flag, joins the thread and then removes the pipe.
 */
#include "FifoFeeder.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FifoFeeder::FifoFeeder(std::filesystem::path path, std::string bytes)
    : path_(std::move(path)), bytes_(std::move(bytes)) {
    // Applies to the whole process and is not undone by the destructor.
    std::signal(SIGPIPE, SIG_IGN); // a reader that closes early ends a write, not the test
    made_ = ::mkfifo(path_.c_str(), 0600) == 0;
    if (made_) {
        feeder_ = std::thread([this] { feed(); });
    }
}

FifoFeeder::~FifoFeeder() {
    stop_ = true;
    if (feeder_.joinable()) {
        feeder_.join();
    }
    std::error_code ec;
    std::filesystem::remove(path_, ec);
}

void FifoFeeder::feed() {
    while (!stop_) {
        // Opens only while somebody has the FIFO open for reading.
        const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        // With no reader the non-blocking open fails at once, which lets the loop notice `stop_`.
        if (fd < 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        std::size_t done = 0;
        while (done < bytes_.size()) {
            // One write may take only part of the bytes, so the next goes on from `done`.
            const ssize_t n = ::write(fd, bytes_.data() + done, bytes_.size() - done);
            if (n <= 0) {
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        ::close(fd);
        // Gives the reader time to see the end and close before the pipe is opened again.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
