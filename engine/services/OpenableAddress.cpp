#include "engine/services/OpenableAddress.h"

#include <algorithm>
#include <cctype>

namespace eng {
namespace {

constexpr std::size_t kMaxUrlLength = 2048;

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Printable ASCII only: no controls, no spaces, nothing a terminal or parser could trip on.
bool printable(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c > 0x20 && c < 0x7F;
    });
}

} // namespace

bool isOpenableAddress(const std::string& url) {
    if (url.empty() || url.size() > kMaxUrlLength || !printable(url)) {
        return false;
    }
    const auto colon = url.find(':');
    if (colon == std::string::npos) {
        return false;
    }
    const std::string scheme = lower(url.substr(0, colon));
    const std::string rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        // An authority with a host: "//" and at least one character that starts a host.
        if (rest.size() < 3 || rest.compare(0, 2, "//") != 0) {
            return false;
        }
        const char first = rest[2];
        return first != '/' && first != '?' && first != '#' && first != '@' && first != ':';
    }
    if (scheme == "mailto") {
        return !rest.empty();
    }
    return false;
}

std::string addressForLog(const std::string& url) {
    std::string s = url.substr(0, 200);
    std::replace_if(
        s.begin(), s.end(),
        [](char ch) { return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F; }, '?');
    return s;
}

} // namespace eng
