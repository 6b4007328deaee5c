#pragma once

#include "engine/services/MapKeyValueStore.h"

#include <map>
#include <string>

namespace eng::web {

// The key-value store in the browser's local storage: the whole store is one value,
// under `key`, in the text format of the store file (FileKeyValueStore::serialize), and
// every write replaces it. A value that cannot be read as a store keeps the settings
// that can be read (the defaults for the rest), logs one error, is copied aside to
// "<key>.corrupt-N" and replaced at once by what could be read; when the storage is too
// full for the copy, the kept settings still take its place, and the error says so.
// Nothing else in the storage is touched. When the page may not use local storage at
// all (a browser's private mode, storage switched off), the values live for the visit
// only and that is logged once.
class LocalStorageStore final : public MapKeyValueStore {
public:
    explicit LocalStorageStore(std::string key);

    const std::string& storageKey() const { return key_; }

private:
    void load();
    // Copies the unreadable text aside and writes back the settings read from it, with
    // one error that says what was kept and what could not be.
    void keepWhatCanBeKept(const std::string& text, const std::string& reason);
    // Copies it to the first free "<key>.corrupt-N"; says where, or why not, in `message`.
    bool copyAside(const std::string& text, std::string& message);
    [[nodiscard]] bool save() override;

    std::string key_;
};

} // namespace eng::web
