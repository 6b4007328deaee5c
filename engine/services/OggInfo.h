#pragma once

#include <string>

namespace eng {

// The playing time in seconds of an OGG Vorbis file (of its first Vorbis stream); 0 with
// a logged error when the file is missing or is not a readable Vorbis stream.
[[nodiscard]] double oggDurationSeconds(const std::string& path);

} // namespace eng
