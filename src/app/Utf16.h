#pragma once

#include <string>
#include <string_view>

// Conversions between the program's UTF-8 and the host's UTF-16. Malformed input
// (stray bytes, unpaired surrogates) becomes U+FFFD; nothing is dropped silently.
std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);
