#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace eng {

// One option of a program's command line: its flag, and whether a value follows it.
struct CommandOption {
    std::string_view flag;
    bool takesValue = false;
};

// Takes one option as it is read: its flag and value ("" for a switch). Returns why the
// value is refused, or "" when it is taken.
using OptionTaker = std::function<std::string(std::string_view flag, const std::string& value)>;

// Reads argv[1..] in order against the table, handing each option to `take`. Returns the
// first fault ("unknown argument '--x'", "--seed needs a value", or what `take` said),
// or "" when the whole line was taken.
[[nodiscard]] std::string readCommandLine(int argc, const char* const* argv,
                                          std::span<const CommandOption> table,
                                          const OptionTaker& take);

// A whole decimal number from 0 to 4294967295.
[[nodiscard]] bool parseUnsigned(std::string_view text, std::uint32_t& out);
// "WxH" in pixels, each from 1 to 16384.
[[nodiscard]] bool parseSize(std::string_view text, int& width, int& height);

} // namespace eng
