/*
 * Parses JSON text with nlohmann::json and copies the result into the test-side Json value, so
 * callers never touch the library's types. Readers do not fail on a missing member or a wrong
 * type: they give a fallback, an empty container or one shared null value, which lets lookups be
 * chained.
 */
#include "Json.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace testing_support {

namespace {
const Json& nullValue() {
    static const Json value;
    return value;
}
} // namespace

// Trace lines are read with the JSON library and converted into this test-side value,
// whose objects are keyed maps and whose numbers are doubles.
class JsonParser {
public:
    static Json from(const nlohmann::json& in) {
        Json out;
        if (in.is_boolean()) {
            out.value_ = in.get<bool>();
        } else if (in.is_number()) {
            // Integers become doubles too, so whole numbers beyond 2^53 may lose their last
            // digits.
            out.value_ = in.get<double>();
        } else if (in.is_string()) {
            out.value_ = in.get<std::string>();
        } else if (in.is_array()) {
            Json::Array items;
            items.reserve(in.size());
            for (const auto& item : in) {
                items.push_back(from(item));
            }
            out.value_ = std::move(items);
        } else if (in.is_object()) {
            Json::Object fields;
            for (const auto& [key, value] : in.items()) {
                fields.insert_or_assign(key, from(value));
            }
            out.value_ = std::move(fields);
        }
        // A JSON null takes none of the branches and leaves the default value, for which isNull()
        // is true.
        return out;
    }
};

Json Json::parse(std::string_view text) {
    // With exceptions off, malformed text comes back as a discarded value, which is turned into an
    // error quoting at most 80 characters.
    const auto parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr,
                                              /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        throw std::runtime_error("json: not a valid value: " + std::string(text.substr(0, 80)));
    }
    return JsonParser::from(parsed);
}

bool Json::asBool(bool fallback) const {
    return isBool() ? std::get<bool>(value_) : fallback;
}
double Json::asNumber(double fallback) const {
    return isNumber() ? std::get<double>(value_) : fallback;
}
std::string Json::asString(const std::string& fallback) const {
    return isString() ? std::get<std::string>(value_) : fallback;
}
const Json::Array& Json::asArray() const {
    static const Array empty;
    return isArray() ? std::get<Array>(value_) : empty;
}
const Json::Object& Json::asObject() const {
    static const Object empty;
    return isObject() ? std::get<Object>(value_) : empty;
}
bool Json::has(const std::string& key) const {
    return asObject().count(key) != 0;
}
const Json& Json::operator[](const std::string& key) const {
    const auto& o = asObject();
    const auto it = o.find(key);
    // The reference points into this value or to the static null, so p["pos"][0] works even
    // without "pos".
    return it == o.end() ? nullValue() : it->second;
}
const Json& Json::operator[](std::size_t index) const {
    const auto& a = asArray();
    return index < a.size() ? a[index] : nullValue();
}

} // namespace testing_support
