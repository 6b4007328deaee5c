#pragma once

#include "engine/services/MapKeyValueStore.h"

namespace eng {

// Settings kept in memory only: for a run that has no private place to keep them.
class MemoryKeyValueStore final : public MapKeyValueStore {
private:
    [[nodiscard]] bool save() override;
};

} // namespace eng
