#pragma once

#include <string>
#include <string_view>

namespace eng {

// Appends s as a JSON string: quoted, escaped, and every byte that is not part of valid
// UTF-8 replaced by U+FFFD, so that the line stays JSON whatever the text holds.
void appendJsonString(std::string& out, std::string_view s);

} // namespace eng
