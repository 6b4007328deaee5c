/*
 * Opens files for reading once they prove to be regular ones, and reports failures as text.
 * readRegularFile gets its handle from openRegularFile, which checks the open descriptor;
 * whyNotARegularFile checks a path without opening it. `why` is written only on failure.
 */
#include "engine/services/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {
namespace {

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    return "something else";
}

std::string errorText(int error) {
    return error == ENOENT ? std::string("the file is missing") : std::string(std::strerror(error));
}

} // namespace

std::optional<std::string> whyNotARegularFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return errorText(errno);
    }
    if (!S_ISREG(st.st_mode)) {
        return kindOf(st.st_mode) + ", not a regular file";
    }
    return std::nullopt;
}

RegularFilePtr openRegularFile(const std::string& path, std::string& why) {
    // Non-blocking, so that opening a FIFO returns at once; the mode is checked on what
    // was opened, so nothing can be swapped in between.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        why = errorText(errno);
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // Read before close, which may change errno.
        why = errorText(errno);
        ::close(fd);
        return nullptr;
    }
    if (!S_ISREG(st.st_mode)) {
        why = kindOf(st.st_mode) + ", not a regular file";
        ::close(fd);
        return nullptr;
    }
    // Only the open had to be non-blocking; the other flags are kept.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) {
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    // On success the FILE owns the descriptor and fclose closes it; on failure it is still ours to
    // close.
    RegularFilePtr file(::fdopen(fd, "rb"));
    if (!file) {
        why = errorText(errno);
        ::close(fd);
    }
    return file;
}

std::optional<std::vector<std::uint8_t>> readRegularFile(const std::string& path,
                                                         std::size_t maxBytes, std::string& why) {
    const RegularFilePtr file = openRegularFile(path, why);
    if (!file) {
        return std::nullopt;
    }
    constexpr std::size_t kChunk = 64 * 1024;
    std::vector<std::uint8_t> bytes;
    while (true) {
        const std::size_t old = bytes.size();
        // A 100000-byte file gives 65536 bytes, then 34464, and that short count ends the loop; a
        // file of exactly 65536 needs a second read, which gives 0.
        bytes.resize(old + kChunk);
        const std::size_t n = std::fread(bytes.data() + old, 1, kChunk, file.get());
        bytes.resize(old + n);
        // Tested after each chunk, so a huge file is given up at most one chunk past the limit;
        // exactly maxBytes passes.
        if (bytes.size() > maxBytes) {
            why = "larger than " + std::to_string(maxBytes) + " bytes";
            return std::nullopt;
        }
        if (n < kChunk) {
            break;
        }
    }
    // A short count means end of file or an error; ferror tells which, and a partial read is
    // dropped.
    if (std::ferror(file.get()) != 0) {
        why = "cannot be read";
        return std::nullopt;
    }
    return bytes;
}

} // namespace eng
