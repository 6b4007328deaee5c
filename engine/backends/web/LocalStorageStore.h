#pragma once

#include "engine/services/MapKeyValueStore.h"

#include <map>
#include <string>

namespace eng::web {

// The key-value store in the browser's local storage: the whole store is one value,
// under `key`, in the text format of the store file (FileKeyValueStore::serialize), and
// every write replaces it. A value that cannot be read as a store keeps the settings
// that can be read (the defaults for the rest), logs one error and is moved aside to
// "<key>.corrupt-N" so that the next write starts clean; nothing else in the storage is
// touched. When the page may not
// use local storage at all (a browser's private mode, storage switched off), the values
// live for the visit only and that is logged once.
class LocalStorageStore final : public MapKeyValueStore {
public:
    explicit LocalStorageStore(std::string key);

    const std::string& storageKey() const { return key_; }

private:
    void load();
    // Keeps the unreadable text under the first free "<key>.corrupt-N" and says why.
    void setAside(const std::string& text, const std::string& reason);
    [[nodiscard]] bool save() override;

    std::string key_;
};

} // namespace eng::web
