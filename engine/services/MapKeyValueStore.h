#pragma once

#include "engine/services/KeyValueStore.h"

#include <map>
#include <string>
#include <string_view>

namespace eng {

// A store whose values live in memory and are written whole, by save(), after every
// write. The getters read a value of another type as the store's text would: "true" and
// "false" as booleans, a decimal string as an integer, a boolean as 0 or 1.
class MapKeyValueStore : public KeyValueStore {
public:
    bool getBool(const std::string& key, bool fallback) const final;
    int getInt(const std::string& key, int fallback) const final;
    std::string getString(const std::string& key, const std::string& fallback) const final;

    void setBool(const std::string& key, bool value) final;
    void setInt(const std::string& key, int value) final;
    void setString(const std::string& key, const std::string& value) final;

    // Writes a value without calling onWrite (for values set from outside the program).
    void put(const std::string& key, const StoreValue& value);

    const std::map<std::string, StoreValue>& values() const { return values_; }

protected:
    // Keeps every value; false when they could not be kept. One error for a run of
    // failed writes is the implementation's to log, with lastSaveFailed_ telling it.
    [[nodiscard]] virtual bool save() = 0;

    std::map<std::string, StoreValue> values_;
    bool lastSaveFailed_ = false;

private:
    void set(const std::string& key, StoreValue value);
};

// A whole decimal int, nothing before or after it.
[[nodiscard]] bool parseStoredInt(std::string_view text, int& out);

} // namespace eng
