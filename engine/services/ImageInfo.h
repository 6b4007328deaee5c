#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace eng {

struct ImageSize {
    int width = 0;
    int height = 0;
    bool operator==(const ImageSize&) const = default;
};

// The pixel size of a PNG or JPEG picture, read from its header without decoding.
// Nothing for a file that is missing, truncated or neither format.
[[nodiscard]] std::optional<ImageSize> imageSizeOfFile(const std::string& path);
[[nodiscard]] std::optional<ImageSize> imageSizeOfBytes(std::span<const std::uint8_t> bytes);

} // namespace eng
