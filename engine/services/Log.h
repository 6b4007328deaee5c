#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace eng::log {

enum class Level { Info, Error };
enum class AssetKind { Texture, Sound, Font };

using Sink = std::function<void(Level level, std::string_view message)>;
using AssetSink = std::function<void(AssetKind kind, std::string_view path, bool found)>;

// Replaces where messages go (default: standard error). An empty sink restores it.
void setSink(Sink sink);
void info(std::string_view message);
void error(std::string_view message);

// Reports a file request; only the first request of each kind and path reaches the sink.
void setAssetSink(AssetSink sink);
void asset(AssetKind kind, std::string_view path, bool found);
// Forgets which files were reported (a new run in the same process).
void resetAssets();

} // namespace eng::log
