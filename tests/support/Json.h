#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace testing_support {

// A parsed JSON value: enough for the driver's trace.
class Json {
public:
    using Array = std::vector<Json>;
    using Object = std::map<std::string, Json>;

    Json() = default;
    // Throws std::runtime_error on malformed input.
    static Json parse(std::string_view text);

    bool isNull() const { return std::holds_alternative<std::monostate>(value_); }
    bool isBool() const { return std::holds_alternative<bool>(value_); }
    bool isNumber() const { return std::holds_alternative<double>(value_); }
    bool isString() const { return std::holds_alternative<std::string>(value_); }
    bool isArray() const { return std::holds_alternative<Array>(value_); }
    bool isObject() const { return std::holds_alternative<Object>(value_); }

    // Typed access; a value of another type gives the fallback.
    bool asBool(bool fallback = false) const;
    double asNumber(double fallback = 0) const;
    std::string asString(const std::string& fallback = {}) const;
    const Array& asArray() const;
    const Object& asObject() const;

    bool has(const std::string& key) const;
    // Member of an object; a null value when absent.
    const Json& operator[](const std::string& key) const;
    // Element of an array; a null value when out of range.
    const Json& operator[](std::size_t index) const;

private:
    friend class JsonParser;
    std::variant<std::monostate, bool, double, std::string, Array, Object> value_;
};

} // namespace testing_support
