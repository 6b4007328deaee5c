#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace eng::log {

enum class Level { Info, Error };
enum class AssetKind { Texture, Sound, Font };

// Where a message was logged: the source file (from the repository's root, as
// "engine/core/PictureStore.cpp") and the line.
struct Origin {
    std::string_view file;
    unsigned line = 0;
};
// The origin of a file name as the compiler gives it (an absolute path, as a rule).
Origin originOf(std::string_view compiledFile, unsigned line);

using Sink = std::function<void(Level level, std::string_view message)>;
// A sink that is also told where each message was logged.
using PlacedSink = std::function<void(Level level, std::string_view message, const Origin& origin)>;
using AssetSink = std::function<void(AssetKind kind, std::string_view path, bool found)>;

// Replaces where messages go (default: standard error, each message followed by where it
// was logged). An empty sink restores it; setting one kind of sink removes the other.
void setSink(Sink sink);
void setPlacedSink(PlacedSink sink);
// Where info or error was called, filled in at the call as std::source_location would be
// (which clang 14 cannot give with GCC's standard library).
struct CallSite {
    static constexpr CallSite here(const char* file = __builtin_FILE(),
                                   unsigned line = __builtin_LINE()) {
        return {file, line};
    }
    const char* file = "";
    unsigned line = 0;
};
void info(std::string_view message, CallSite where = CallSite::here());
void error(std::string_view message, CallSite where = CallSite::here());

// `text` in single quotes for a message: at most its first 80 bytes (cut at a
// character's start, with the whole length after it), control characters as '?'.
std::string quoted(std::string_view text);

// Reports a file request; only the first request of each kind and path reaches the sink.
void setAssetSink(AssetSink sink);
void asset(AssetKind kind, std::string_view path, bool found);
// Forgets which files were reported (a new run in the same process).
void resetAssets();

} // namespace eng::log
