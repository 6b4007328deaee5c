#pragma once

#include "engine/backends/headless/Json.h"

namespace eng {
class Node;
}

namespace eng::headless {

// Every node under `root` (itself first), depth first in drawing order, as the objects
// of a `dump` event's `nodes` list.
Json::Array dumpNodes(const Node& root);

} // namespace eng::headless
