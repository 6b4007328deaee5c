#include "engine/services/MemoryKeyValueStore.h"

namespace eng {

bool MemoryKeyValueStore::save() {
    return true; // the values are all there is
}

} // namespace eng
