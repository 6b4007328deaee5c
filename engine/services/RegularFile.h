#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// Every asset (picture, font, sound) must be a regular file: a reader would wait for
// ever on a FIFO, or read without end from a device. Links are followed (an installed
// asset pack links to the system's fonts).

// What stands at `path` when it is not a regular file ("no such file", "a FIFO, not a
// regular file", ...); nothing for a regular file. Asked before a library opens a file.
[[nodiscard]] std::optional<std::string> whyNotARegularFile(const std::string& path);

struct RegularFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using RegularFilePtr = std::unique_ptr<std::FILE, RegularFileCloser>;

// Opens a regular file for reading without ever waiting on what is not one: null, and
// `why` says what is wrong, for anything else.
[[nodiscard]] RegularFilePtr openRegularFile(const std::string& path, std::string& why);

// The whole of a regular file of at most `maxBytes` bytes; nothing, with `why`, otherwise.
[[nodiscard]] std::optional<std::vector<std::uint8_t>>
readRegularFile(const std::string& path, std::size_t maxBytes, std::string& why);

} // namespace eng
