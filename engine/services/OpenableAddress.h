#pragma once

#include <string>

namespace eng {

// Whether an address may leave the program for the system browser or mail client:
// http(s)://host... or mailto:..., printable ASCII without spaces, at most 2048 bytes.
[[nodiscard]] bool isOpenableAddress(const std::string& url);

// The address as it can be shown in a log line: cut to 200 bytes, controls as '?'.
std::string addressForLog(const std::string& url);

} // namespace eng
