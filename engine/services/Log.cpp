#include "engine/services/Log.h"

#include <cstdio>
#include <set>
#include <utility>

namespace eng::log {
namespace {

Sink& sink() {
    static Sink s;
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

void write(Level level, std::string_view message) {
    if (sink()) {
        sink()(level, message);
        return;
    }
    std::fprintf(stderr, "%s %.*s\n",
                 level == Level::Error ? "error:" : "info:", static_cast<int>(message.size()),
                 message.data());
}

} // namespace

void setSink(Sink s) {
    sink() = std::move(s);
}
void info(std::string_view message) {
    write(Level::Info, message);
}
void error(std::string_view message) {
    write(Level::Error, message);
}

void setAssetSink(AssetSink s) {
    assetSink() = std::move(s);
}

void asset(AssetKind kind, std::string_view path, bool found) {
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

} // namespace eng::log
