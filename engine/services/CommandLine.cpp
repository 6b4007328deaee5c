/*
 * Matches a program's arguments against a table of flags, hands each flag and its value to a
 * callback until something is refused, and turns number and size texts into integers.
 */
#include "engine/services/CommandLine.h"

#include "engine/services/Log.h"

#include <charconv>

namespace eng {

std::string readCommandLine(int argc, const char* const* argv, std::span<const CommandOption> table,
                            const OptionTaker& take) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const CommandOption* known = nullptr;
        for (const CommandOption& option : table) {
            if (option.flag == arg) {
                known = &option;
                break;
            }
        }
        if (known == nullptr) {
            return "unknown argument " + log::quoted(arg);
        }
        std::string value;
        if (known->takesValue) {
            if (i + 1 >= argc) {
                return std::string(arg) + " needs a value";
            }
            // The next argument is the value whatever it looks like: "--seed --fast" gives --seed
            // the value "--fast", and ++i keeps it from being read as a flag.
            value = argv[++i];
        }
        if (std::string refused = take(known->flag, value); !refused.empty()) {
            return refused;
        }
    }
    return {};
}

bool parseUnsigned(std::string_view text, std::uint32_t& out) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stops at the first non-digit: for "12x" it stores 12 in out and the end check
    // refuses the text, so out means nothing after false.
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

bool parseSize(std::string_view text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) {
        return false;
    }
    std::uint32_t w = 0;
    std::uint32_t h = 0;
    if (!parseUnsigned(text.substr(0, x), w) || !parseUnsigned(text.substr(x + 1), h) || w == 0 ||
        h == 0 || w > 16384 || h > 16384) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

} // namespace eng
