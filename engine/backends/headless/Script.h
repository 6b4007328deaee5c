#pragma once

#include "engine/base/Geometry.h"
#include "engine/services/KeyValueStore.h"

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace eng::headless {

// One line of a driver script, parsed.
struct ScriptCommand {
    enum class Kind {
        Wait,
        Tap,
        Down,
        Move,
        Up,
        Drag,
        Key,
        Background,
        Foreground,
        HostPause,
        HostResume,
        HostCopied,
        Store,
        WebFinish,
        WebFail,
        WebNavigate,
        Dump,
        Screenshot,
        Quit,
    };

    Kind kind = Kind::Dump;
    int line = 0;
    std::int64_t frames = 0; // wait, drag: round(S x 60)
    Vec2 from;               // tap, down, move, up: the point; drag: the start
    Vec2 to;                 // drag: the end
    int key = 0;             // key: the code (back is 6)
    std::string text;        // host-copied path, store key, URL, screenshot file
    StoreValue value;        // store
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    int errorLine = 0; // 0 when the whole script parsed
    std::string error;
};

// The longest wait or drag a script may ask for: one day of virtual time.
inline constexpr double kMaxScriptSeconds = 24 * 60 * 60;

[[nodiscard]] ScriptParseResult parseScript(std::istream& in);
// One line; nothing (and `error` set) when it cannot be parsed. Blank and comment
// lines give a command-less success: check `error`.
[[nodiscard]] std::optional<ScriptCommand> parseScriptLine(const std::string& line,
                                                           std::string& error);

// "true"/"false" as booleans, a decimal number (that fits) as an integer, else a string.
[[nodiscard]] StoreValue typedStoreValue(const std::string& text);

} // namespace eng::headless
