#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The headless tour of the book: a built-in driver script that walks the screens that
// exist, writing a screenshot of each, the script and the trace into one folder.
namespace Tour {

inline constexpr const char* kScriptFile = "tour.txt";
inline constexpr const char* kTraceFile = "trace.jsonl";

// The driver script of the tour; its screenshots are named in the folder it runs in, so
// no path is ever written into script text.
std::string script();

// Makes the tour's folder if need be and makes it the current folder: nothing, or why
// it may not be used. A folder that is a link, that holds a link, that is another user's
// or that others may write in is refused, as is anything but a regular file under one
// of the names the tour writes; so nothing the tour writes can lead out of the folder.
std::optional<std::string> enterFolder(const std::filesystem::path& folder);

// Writes the script into the current folder as kScriptFile (never through a link):
// nothing, or why it could not be written.
std::optional<std::string> writeScript();

} // namespace Tour
