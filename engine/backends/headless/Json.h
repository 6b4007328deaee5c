#pragma once

#include <cstdint>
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

    void write(std::string& out) const;
    std::string dump() const;

    static void writeString(std::string& out, std::string_view s);
    static void writeNumber(std::string& out, double d);

private:
    std::variant<std::nullptr_t, bool, std::int64_t, double, std::string, Array, Object> value_;
};

} // namespace eng::headless
