#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace eng::headless {

// A JSON value for the trace. Objects keep their fields in the order they were given.
// Written compactly and deterministically: integers without decimals, other numbers
// rounded to 3 decimals without trailing zeros, strings as valid UTF-8.
class Json {
public:
    using Array = std::vector<Json>;
    using Object = std::vector<std::pair<std::string, Json>>;

    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool b) : value_(b) {}
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) Json(T i)
        : value_(static_cast<std::int64_t>(i)) {}
    template <class T>
    requires std::is_floating_point_v<T> Json(T d) : value_(static_cast<double>(d)) {}
    Json(const char* s) : value_(std::string(s)) {}
    Json(std::string_view s) : value_(std::string(s)) {}
    Json(std::string s) : value_(std::move(s)) {}
    Json(Array a) : value_(std::move(a)) {}
    Json(Object o) : value_(std::move(o)) {}

    static Json array(std::initializer_list<Json> items) { return Json(Array(items)); }

    bool isNull() const { return std::holds_alternative<std::nullptr_t>(value_); }
    bool isBool() const { return std::holds_alternative<bool>(value_); }
    bool isNumber() const {
        return std::holds_alternative<std::int64_t>(value_) ||
               std::holds_alternative<double>(value_);
    }
    bool isString() const { return std::holds_alternative<std::string>(value_); }
    bool isArray() const { return std::holds_alternative<Array>(value_); }
    bool isObject() const { return std::holds_alternative<Object>(value_); }

    // Readers for tests and tools; a value of another kind reads as false, 0, "" or empty.
    bool asBool() const;
    double asNumber() const;
    std::int64_t asInt() const;
    const std::string& asString() const;
    const Array& items() const;
    const Object& fields() const;
    // An object's field (null when missing) and an array's item (null when out of range).
    const Json& operator[](std::string_view key) const;
    const Json& operator[](std::size_t index) const;
    bool has(std::string_view key) const;
    std::size_t size() const;

    // Reads one JSON value (a trace line); nothing when the text is not valid JSON.
    [[nodiscard]] static std::optional<Json> parse(std::string_view text);

    void write(std::string& out) const;
    std::string dump() const;

    static void writeString(std::string& out, std::string_view s);
    static void writeNumber(std::string& out, double d);

private:
    std::variant<std::nullptr_t, bool, std::int64_t, double, std::string, Array, Object> value_;
};

} // namespace eng::headless
