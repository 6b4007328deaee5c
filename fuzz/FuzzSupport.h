#pragma once
// What every fuzz target shares: a check that stops the run with the failed condition,
// the project's log caught instead of printed, an in-memory file for readers that take a
// path, and a meter of the heap a call holds at most.

#include "engine/services/Log.h"

#include <sanitizer/allocator_interface.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

// A property that must always hold; a failure is a crash that libFuzzer saves.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

namespace fuzz {

// Well-formed UTF-8 after RFC 3629's table of byte sequences.
inline bool validUtf8(std::string_view s) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const auto in = [](unsigned char b, unsigned lo, unsigned hi) { return b >= lo && b <= hi; };
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char b = at(i);
        const std::size_t left = s.size() - i;
        if (b <= 0x7F) {
            i += 1;
        } else if (in(b, 0xC2, 0xDF) && left >= 2 && in(at(i + 1), 0x80, 0xBF)) {
            i += 2;
        } else if (left >= 3 &&
                   ((b == 0xE0 && in(at(i + 1), 0xA0, 0xBF)) ||
                    ((in(b, 0xE1, 0xEC) || in(b, 0xEE, 0xEF)) && in(at(i + 1), 0x80, 0xBF)) ||
                    (b == 0xED && in(at(i + 1), 0x80, 0x9F))) &&
                   in(at(i + 2), 0x80, 0xBF)) {
            i += 3;
        } else if (left >= 4 &&
                   ((b == 0xF0 && in(at(i + 1), 0x90, 0xBF)) ||
                    (in(b, 0xF1, 0xF3) && in(at(i + 1), 0x80, 0xBF)) ||
                    (b == 0xF4 && in(at(i + 1), 0x80, 0x8F))) &&
                   in(at(i + 2), 0x80, 0xBF) && in(at(i + 3), 0x80, 0xBF)) {
            i += 4;
        } else {
            return false;
        }
    }
    return true;
}

// Catches the project's log for the life of the object: the errors are counted, never
// printed (printing would slow the run and hide libFuzzer's own lines) nor kept (the
// reader's memory is measured meanwhile).
class LogCatch {
public:
    LogCatch() {
        eng::log::setSink([this](eng::log::Level level, std::string_view) {
            errors += level == eng::log::Level::Error ? 1 : 0;
        });
    }
    ~LogCatch() { eng::log::setSink({}); }
    LogCatch(const LogCatch&) = delete;
    LogCatch& operator=(const LogCatch&) = delete;

    std::size_t errors = 0;
};

// A file that lives in memory, reachable by a path ("/proc/self/fd/N"), for readers that
// open a path themselves. Each set() replaces the whole contents.
class MemoryFile {
public:
    MemoryFile() : fd_(::memfd_create("fuzz-input", 0)) { FUZZ_CHECK(fd_ >= 0); }
    ~MemoryFile() { ::close(fd_); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    void set(const std::uint8_t* data, std::size_t size) {
        FUZZ_CHECK(::ftruncate(fd_, 0) == 0);
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = ::pwrite(fd_, data + done, size - done, static_cast<off_t>(done));
            FUZZ_CHECK(n > 0);
            done += static_cast<std::size_t>(n);
        }
    }
    std::string path() const { return "/proc/self/fd/" + std::to_string(fd_); }

private:
    int fd_;
};

// The most heap that was held at once between start() and peak(), counted from the
// sanitizer's allocator (every malloc and new of the process, the readers' libraries
// included). A target checks it against a bound that grows with the input.
class HeapMeter {
public:
    static void start() {
        installOnce();
        live() = 0;
        peakBytes() = 0;
        on() = true;
    }
    static std::size_t peak() {
        on() = false;
        return peakBytes();
    }

private:
    static bool& on() {
        static bool value = false;
        return value;
    }
    static long long& live() {
        static long long value = 0;
        return value;
    }
    static std::size_t& peakBytes() {
        static std::size_t value = 0;
        return value;
    }
    static void onMalloc(const volatile void*, std::size_t size) {
        if (on()) {
            live() += static_cast<long long>(size);
            if (live() > 0 && static_cast<std::size_t>(live()) > peakBytes()) {
                peakBytes() = static_cast<std::size_t>(live());
            }
        }
    }
    static void onFree(const volatile void* ptr) {
        if (on() && ptr != nullptr) {
            // Memory allocated before start() may be freed inside: live may go below 0.
            live() -= static_cast<long long>(__sanitizer_get_allocated_size(ptr));
        }
    }
    static void installOnce() {
        static const bool installed =
            __sanitizer_install_malloc_and_free_hooks(&onMalloc, &onFree) != 0;
        FUZZ_CHECK(installed);
    }
};

} // namespace fuzz
