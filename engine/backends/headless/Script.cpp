/*
 * Reads a driver script, one command per line, into a list of ScriptCommand values. parseScript
 * passes each line to parseScriptLine, which looks up the first word in commandTable; the argument
 * form found there decides how the rest is checked and which fields are filled. A line without a
 * command and a bad line both give no command, and only the error text tells them apart. Times
 * become whole frames here, at 60 per second.
 */
#include "engine/backends/headless/Script.h"

#include "engine/core/Input.h"
#include "engine/services/Log.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <sstream>

namespace eng::headless {
namespace {

using Kind = ScriptCommand::Kind;

// Joins a command's kind to the shape of its arguments. The shape alone picks the branch in
// parseScriptLine, so commands that share one, such as tap and down, are read by the same code.
struct CommandForm {
    Kind kind;
    enum class Args { None, Seconds, Point, Drag, Key, RestOptional, RestRequired, KeyValue } args;
};

const std::map<std::string, CommandForm, std::less<>>& commandTable() {
    using A = CommandForm::Args;
    // Built on the first call and kept. std::less<> lets find() take a string_view without making
    // a string of it.
    static const std::map<std::string, CommandForm, std::less<>> table = {
        {"wait", {Kind::Wait, A::Seconds}},
        {"tap", {Kind::Tap, A::Point}},
        {"down", {Kind::Down, A::Point}},
        {"move", {Kind::Move, A::Point}},
        {"up", {Kind::Up, A::Point}},
        {"drag", {Kind::Drag, A::Drag}},
        {"key", {Kind::Key, A::Key}},
        {"background", {Kind::Background, A::None}},
        {"foreground", {Kind::Foreground, A::None}},
        {"host-pause", {Kind::HostPause, A::None}},
        {"host-resume", {Kind::HostResume, A::None}},
        {"host-copied", {Kind::HostCopied, A::RestOptional}},
        {"store", {Kind::Store, A::KeyValue}},
        {"web-finish", {Kind::WebFinish, A::RestRequired}},
        {"web-fail", {Kind::WebFail, A::RestRequired}},
        {"web-navigate", {Kind::WebNavigate, A::RestRequired}},
        {"dump", {Kind::Dump, A::None}},
        {"screenshot", {Kind::Screenshot, A::RestRequired}},
        {"quit", {Kind::Quit, A::None}},
    };
    return table;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t';
}

// A run of blanks separates only once, so empty words do not occur and a blank text gives an empty
// list.
std::vector<std::string> splitWords(std::string_view s) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && isSpace(s[i])) {
            ++i;
        }
        const std::size_t start = i;
        while (i < s.size() && !isSpace(s[i])) {
            ++i;
        }
        if (i > start) {
            words.emplace_back(s.substr(start, i - start));
        }
    }
    return words;
}

bool parseNumber(const std::string& word, double& out) {
    const char* begin = word.data();
    const char* end = begin + word.size();
    // from_chars does not accept a leading '+', so it is skipped here.
    if (begin != end && *begin == '+') {
        ++begin;
    }
    const auto [ptr, ec] = std::from_chars(begin, end, out);
    // ptr == end refuses text after the number, as in "1.5s", and isfinite refuses "inf" and
    // "nan", which from_chars reads as numbers.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool parseSeconds(const std::string& word, std::int64_t& frames, std::string& error) {
    double seconds = 0;
    if (!parseNumber(word, seconds) || seconds < 0) {
        error = "bad number of seconds " + log::quoted(word);
        return false;
    }
    if (seconds > kMaxScriptSeconds) {
        error = log::quoted(word) + " seconds is more than one day of virtual time (" +
                std::to_string(static_cast<int>(kMaxScriptSeconds)) + " s)";
        return false;
    }
    // Rounds to the nearest frame: 0.5 s is 30 frames, 0.01 s is 0.6 and becomes 1, 0.005 s is 0.3
    // and becomes 0. The limit checked above keeps the product far inside the integer range.
    frames = static_cast<std::int64_t>(std::llround(seconds * 60.0));
    return true;
}

bool parsePoint(const std::string& x, const std::string& y, Vec2& out, std::string& error) {
    double px = 0;
    double py = 0;
    // A point is kept in floats: a number past their range would become infinite.
    const auto fits = [](double v) { return std::fabs(v) <= std::numeric_limits<float>::max(); };
    if (!parseNumber(x, px) || !parseNumber(y, py) || !fits(px) || !fits(py)) {
        error = "bad coordinates " + log::quoted(x + " " + y);
        return false;
    }
    out = {static_cast<float>(px), static_cast<float>(py)};
    return true;
}

} // namespace

// Chooses the stored type by the look of the text, for script lines and for --set alike. "007"
// becomes the number 7, while "1.5", "+5" and "99999999999" stay text, because from_chars stops
// early, finds no number or reports one too large for an int.
StoreValue typedStoreValue(const std::string& text) {
    if (text == "true") {
        return true;
    }
    if (text == "false") {
        return false;
    }
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (!text.empty() && ec == std::errc() && ptr == end) {
        return value;
    }
    return text;
}

std::optional<ScriptCommand> parseScriptLine(const std::string& rawLine, std::string& error) {
    // A message left over from an earlier line would make a blank line look like a bad one.
    error.clear();
    std::string_view line(rawLine);
    // getline leaves the '\r' of a Windows line end in place, and it would stick to the last
    // argument.
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    std::size_t start = 0;
    while (start < line.size() && isSpace(line[start])) {
        ++start;
    }
    // '#' starts a comment only as the first character after the blanks. Further on it belongs to
    // the arguments, so a URL may hold one.
    if (start == line.size() || line[start] == '#') {
        return std::nullopt;
    }
    std::size_t wordEnd = start;
    while (wordEnd < line.size() && !isSpace(line[wordEnd])) {
        ++wordEnd;
    }
    const std::string_view name = line.substr(start, wordEnd - start);
    std::size_t restStart = wordEnd;
    while (restStart < line.size() && isSpace(line[restStart])) {
        ++restStart;
    }
    // rest keeps the blanks as written, also those at the end, for commands that take free text;
    // args holds the same text cut into words.
    const std::string rest(line.substr(restStart));
    const std::vector<std::string> args = splitWords(rest);

    const auto it = commandTable().find(name);
    if (it == commandTable().end()) {
        error = "unknown command " + log::quoted(name);
        return std::nullopt;
    }
    ScriptCommand cmd;
    cmd.kind = it->second.kind;
    // Must stand first in each condition below: when the count is wrong, || stops there and no
    // missing element of args is read.
    auto expect = [&](std::size_t n, const char* usage) {
        if (args.size() != n) {
            error = std::string(args.size() < n ? "missing arguments" : "too many arguments") +
                    ": " + usage;
            return false;
        }
        return true;
    };

    using A = CommandForm::Args;
    switch (it->second.args) {
    case A::None:
        if (!expect(0, std::string(name).c_str())) {
            return std::nullopt;
        }
        break;
    case A::Seconds:
        if (!expect(1, "wait S") || !parseSeconds(args[0], cmd.frames, error)) {
            return std::nullopt;
        }
        break;
    case A::Point:
        // The temporary string lives until the whole condition has been evaluated, so the pointer
        // is valid while expect uses it.
        if (!expect(2, (std::string(name) + " X Y").c_str()) ||
            !parsePoint(args[0], args[1], cmd.from, error)) {
            return std::nullopt;
        }
        break;
    case A::Drag:
        // The words are the start point, the end point and the duration, which is kept in frames
        // like that of wait.
        if (!expect(5, "drag X1 Y1 X2 Y2 S") || !parsePoint(args[0], args[1], cmd.from, error) ||
            !parsePoint(args[2], args[3], cmd.to, error) ||
            !parseSeconds(args[4], cmd.frames, error)) {
            return std::nullopt;
        }
        break;
    case A::Key: {
        if (!expect(1, "key back | key CODE")) {
            return std::nullopt;
        }
        if (args[0] == "back") {
            cmd.key = kKeyBack;
            // Leaves the switch, so the word "back" is not read as a number below.
            break;
        }
        const char* end = args[0].data() + args[0].size();
        const auto [ptr, ec] = std::from_chars(args[0].data(), end, cmd.key);
        // The code must be a whole decimal number from 0 up: "12x" and "-1" are both refused.
        if (ec != std::errc() || ptr != end || cmd.key < 0) {
            error = "bad key code " + log::quoted(args[0]);
            return std::nullopt;
        }
        break;
    }
    case A::RestOptional:
        // With nothing after the command the text is empty, which is no error for this form.
        cmd.text = rest;
        break;
    case A::RestRequired:
        if (rest.empty()) {
            error = "missing argument: " + std::string(name) +
                    (cmd.kind == Kind::Screenshot ? " FILE" : " URL");
            return std::nullopt;
        }
        cmd.text = rest;
        break;
    case A::KeyValue: {
        if (args.size() < 2) {
            error = "missing arguments: store KEY VALUE";
            return std::nullopt;
        }
        cmd.text = args[0];
        // The value is the rest of the line after the key (it may hold spaces).
        std::size_t valueStart = rest.find_first_of(" \t");
        // Two words are certain here and rest begins with the key, so a blank was found and the
        // loop meets the value before the end of the string. For "title  Two words" the key is
        // "title" and the value "Two words".
        while (isSpace(rest[valueStart])) {
            ++valueStart;
        }
        // Blanks at the end belong to the value, so "5" is stored as a number but "5 " as text.
        cmd.value = typedStoreValue(rest.substr(valueStart));
        break;
    }
    }
    return cmd;
}

ScriptParseResult parseScript(std::istream& in) {
    ScriptParseResult result;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // A byte-order mark that an editor put at the start is no command.
        if (number == 1 && line.starts_with("\xEF\xBB\xBF")) {
            // Left in, the three bytes would join the first word and make it an unknown command,
            // or hide the '#' of a comment.
            line.erase(0, 3);
        }
        std::string error;
        auto cmd = parseScriptLine(line, error);
        // The first bad line ends the reading, and the commands read so far are dropped, so a
        // caller cannot run half a script. Line numbers start at 1 and count blank and comment
        // lines too.
        if (!error.empty()) {
            result.errorLine = number;
            result.error = error;
            result.commands.clear();
            return result;
        }
        if (cmd) {
            // parseScriptLine sees a single line and cannot know its place, so the number is added
            // here.
            cmd->line = number;
            result.commands.push_back(std::move(*cmd));
        }
    }
    return result;
}

} // namespace eng::headless
