// The driver's script parser (engine/backends/headless/Script): any bytes as a script.
// What must hold: a script either parses whole or names one line and a message with no
// command; every command comes from its own line, in order, and agrees with parsing that
// line alone; numbers are finite and in range; the work is bounded by the script's size.
#include "FuzzSupport.h"

#include "engine/backends/headless/Script.h"

#include <cmath>
#include <sstream>

using eng::headless::ScriptCommand;

namespace {

bool finite(eng::Vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

bool sameCommand(const ScriptCommand& a, const ScriptCommand& b) {
    return a.kind == b.kind && a.frames == b.frames && a.from == b.from && a.to == b.to &&
           a.key == b.key && a.text == b.text && a.value == b.value;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    fuzz::HeapMeter::start();
    std::istringstream in(text);
    const auto result = eng::headless::parseScript(in);
    const std::size_t heap = fuzz::HeapMeter::peak();
    FUZZ_CHECK(heap <= 64 * size + 64 * 1024);

    // The reader skips a byte-order mark at the script's start; a line read alone does not.
    const std::string_view bom = "\xEF\xBB\xBF";
    const std::vector<std::string> lines =
        linesOf(text.rfind(bom, 0) == 0 ? text.substr(bom.size()) : text);
    if (result.errorLine != 0) {
        FUZZ_CHECK(!result.error.empty());
        FUZZ_CHECK(result.commands.empty());
        FUZZ_CHECK(result.errorLine >= 1 &&
                   static_cast<std::size_t>(result.errorLine) <= lines.size());
        std::string error;
        FUZZ_CHECK(!eng::headless::parseScriptLine(lines[result.errorLine - 1], error));
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    FUZZ_CHECK(result.error.empty());
    FUZZ_CHECK(result.commands.size() <= lines.size());

    int previous = 0;
    for (const ScriptCommand& cmd : result.commands) {
        FUZZ_CHECK(cmd.line > previous && static_cast<std::size_t>(cmd.line) <= lines.size());
        previous = cmd.line;
        std::string error;
        const auto alone = eng::headless::parseScriptLine(lines[cmd.line - 1], error);
        FUZZ_CHECK(alone && error.empty() && sameCommand(*alone, cmd));

        FUZZ_CHECK(finite(cmd.from) && finite(cmd.to));
        FUZZ_CHECK(cmd.frames >= 0 &&
                   cmd.frames <= std::llround(eng::headless::kMaxScriptSeconds * 60.0));
        FUZZ_CHECK(cmd.key >= 0);
        FUZZ_CHECK(cmd.text.size() <= lines[cmd.line - 1].size());
        FUZZ_CHECK(cmd.text.find('\n') == std::string::npos);
        if (cmd.kind == ScriptCommand::Kind::Store) {
            FUZZ_CHECK(!cmd.text.empty());
            // The value is typed as --set types it: reading its text again gives it back.
            if (const auto* s = std::get_if<std::string>(&cmd.value)) {
                FUZZ_CHECK(eng::headless::typedStoreValue(*s) == cmd.value);
            }
        }
    }
    // Lines without a command are blank or comments: each parses alone to nothing.
    std::size_t next = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (next < result.commands.size() &&
            static_cast<std::size_t>(result.commands[next].line) == i + 1) {
            ++next;
            continue;
        }
        std::string error;
        FUZZ_CHECK(!eng::headless::parseScriptLine(lines[i], error) && error.empty());
    }
    return 0;
}
