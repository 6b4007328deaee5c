/*
 * Keeps values in a map and converts between bool, int and text on reading. The setters go through
 * set(), which has put() store and save the value and then calls onWrite. A getter returns its
 * fallback for a missing key or text it cannot convert.
 */
#include "engine/services/MapKeyValueStore.h"

#include <charconv>

namespace eng {

bool parseStoredInt(std::string_view s, int& out) {
    if (s.empty()) {
        return false;
    }
    // "12x" fails because parsing stops before the end, yet out already holds 12, so use out only
    // on true. A number too large for int fails through ec.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool MapKeyValueStore::getBool(const std::string& key, bool fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return fallback;
    }
    if (const bool* b = std::get_if<bool>(&it->second)) {
        return *b;
    }
    if (const int* i = std::get_if<int>(&it->second)) {
        return *i != 0;
    }
    const std::string& s = std::get<std::string>(it->second);
    // Only these exact spellings count: the text "1" gives the fallback, though a stored int 1
    // reads as true.
    return s == "true" ? true : s == "false" ? false : fallback;
}

int MapKeyValueStore::getInt(const std::string& key, int fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return fallback;
    }
    if (const int* i = std::get_if<int>(&it->second)) {
        return *i;
    }
    if (const bool* b = std::get_if<bool>(&it->second)) {
        return *b ? 1 : 0;
    }
    int i = 0;
    return parseStoredInt(std::get<std::string>(it->second), i) ? i : fallback;
}

std::string MapKeyValueStore::getString(const std::string& key, const std::string& fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return fallback;
    }
    if (const std::string* s = std::get_if<std::string>(&it->second)) {
        return *s;
    }
    if (const int* i = std::get_if<int>(&it->second)) {
        return std::to_string(*i);
    }
    return std::get<bool>(it->second) ? "true" : "false";
}

void MapKeyValueStore::setBool(const std::string& key, bool value) {
    set(key, value);
}
void MapKeyValueStore::setInt(const std::string& key, int value) {
    set(key, value);
}
void MapKeyValueStore::setString(const std::string& key, const std::string& value) {
    set(key, value);
}

void MapKeyValueStore::set(const std::string& key, StoreValue value) {
    // Stored first, so a callback that reads the store sees the new value; onWrite runs even when
    // the save failed.
    put(key, value);
    if (onWrite) {
        onWrite(key, value);
    }
}

void MapKeyValueStore::put(const std::string& key, const StoreValue& value) {
    values_[key] = value;
    // During save() lastSaveFailed_ still holds the previous outcome, which lets an implementation
    // log only the first failure of a run.
    const bool ok = save();
    lastSaveFailed_ = !ok;
}

} // namespace eng
