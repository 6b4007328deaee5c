#pragma once

#include <functional>
#include <string>
#include <variant>

namespace eng {

using StoreValue = std::variant<bool, int, std::string>;

// The persistent key-value store: booleans, integers and strings.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual bool getBool(const std::string& key, bool fallback) const = 0;
    virtual int getInt(const std::string& key, int fallback) const = 0;
    virtual std::string getString(const std::string& key, const std::string& fallback) const = 0;

    virtual void setBool(const std::string& key, bool value) = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;

    // Called after every write by the program (the trace listens here).
    std::function<void(const std::string& key, const StoreValue& value)> onWrite;
};

} // namespace eng
