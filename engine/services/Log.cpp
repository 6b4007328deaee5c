/*
 * Routes log messages and asset requests to replaceable sinks held in function-local statics,
 * which are built on first use. Messages go through write, which picks one destination; asset
 * requests pass a set of kind and path pairs first. Nothing here locks that shared state.
 */
#include "engine/services/Log.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>

namespace eng::log {
namespace {

Sink& sink() {
    static Sink s;
    return s;
}

PlacedSink& placedSink() {
    static PlacedSink s;
    return s;
}

AssetSink& assetSink() {
    static AssetSink s;
    return s;
}

std::set<std::pair<int, std::string>>& reported() {
    static std::set<std::pair<int, std::string>> r;
    return r;
}

// The setters leave at most one of the two sinks filled, so a message has one destination.
// Standard error serves when both are empty.
void write(Level level, std::string_view message, const CallSite& where) {
    if (placedSink()) {
        placedSink()(level, message, originOf(where.file, where.line));
        return;
    }
    if (sink()) {
        sink()(level, message);
        return;
    }
    const Origin origin = originOf(where.file, where.line);
    std::fprintf(stderr, "%s %.*s [%.*s:%u]\n",
                 level == Level::Error ? "error:" : "info:", static_cast<int>(message.size()),
                 message.data(), static_cast<int>(origin.file.size()), origin.file.data(),
                 origin.line);
}

} // namespace

Origin originOf(std::string_view compiledFile, unsigned line) {
    // The part from the repository's top folders on is the part that tells.
    const std::string_view path = compiledFile;
    // The rightmost match wins: "/src/app/engine/core/A.cpp" gives "engine/core/A.cpp". Without a
    // match the whole path stays. The result views the caller's characters.
    std::size_t from = 0;
    for (std::string_view top : {"/engine/", "/src/", "/tests/", "/bench/", "/fuzz/"}) {
        const std::size_t at = path.rfind(top);
        if (at != std::string_view::npos && at + 1 > from) {
            from = at + 1;
        }
    }
    return {path.substr(from), line};
}

void setSink(Sink s) {
    placedSink() = {};
    sink() = std::move(s);
}
void setPlacedSink(PlacedSink s) {
    sink() = {};
    placedSink() = std::move(s);
}
void info(std::string_view message, CallSite where) {
    write(Level::Info, message, where);
}
void error(std::string_view message, CallSite where) {
    write(Level::Error, message, where);
}

void setAssetSink(AssetSink s) {
    assetSink() = std::move(s);
}

void asset(AssetKind kind, std::string_view path, bool found) {
    // The pair is recorded even with no sink set, and `found` is not part of it, so a later
    // request with another outcome stays unreported until resetAssets.
    if (!reported().emplace(static_cast<int>(kind), std::string(path)).second) {
        return;
    }
    if (assetSink()) {
        assetSink()(kind, path, found);
    }
}

void resetAssets() {
    reported().clear();
}

std::string quoted(std::string_view text) {
    constexpr std::size_t kShown = 80;
    std::size_t cut = std::min(text.size(), kShown);
    // Steps back over UTF-8 continuation bytes: a two-byte character at bytes 79 and 80 moves the
    // cut from 80 to 79.
    while (cut < text.size() && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    std::string out = "'";
    for (const char c : text.substr(0, cut)) {
        out += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
    }
    if (cut < text.size()) {
        return out + "...' (" + std::to_string(text.size()) + " bytes)";
    }
    return out + "'";
}

} // namespace eng::log
