#pragma once

#include "engine/services/KeyValueStore.h"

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
class LocalStorageStore final : public KeyValueStore {
public:
    explicit LocalStorageStore(std::string key);

    bool getBool(const std::string& key, bool fallback) const override;
    int getInt(const std::string& key, int fallback) const override;
    std::string getString(const std::string& key, const std::string& fallback) const override;

    void setBool(const std::string& key, bool value) override;
    void setInt(const std::string& key, int value) override;
    void setString(const std::string& key, const std::string& value) override;

    // Writes a value without calling onWrite (values set from outside the program).
    void put(const std::string& key, const StoreValue& value);

    const std::string& storageKey() const { return key_; }
    const std::map<std::string, StoreValue>& values() const { return values_; }

private:
    void load();
    // Keeps the unreadable text under the first free "<key>.corrupt-N" and says why.
    void setAside(const std::string& text, const std::string& reason);
    void set(const std::string& key, StoreValue value);
    bool save();

    std::string key_;
    std::map<std::string, StoreValue> values_;
    bool lastSaveFailed_ = false;
};

} // namespace eng::web
