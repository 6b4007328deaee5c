/*
 * Writes Json values as compact text and reads such text back. Writing visits the variant and
 * recurses through arrays and objects into one shared string, with numbers rounded to three
 * decimals. Reading leaves the syntax to the nlohmann library and converts its tree into this
 * type. The accessors answer a value of the wrong type with false, 0, something empty or a shared
 * null, so lookups can be chained without a check at each level.
 */
#include "engine/backends/headless/Json.h"

#include "engine/services/JsonString.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include <nlohmann/json.hpp>

namespace eng::headless {

void Json::writeString(std::string& out, std::string_view s) {
    appendJsonString(out, s);
}

void Json::writeNumber(std::string& out, double d) {
    // JSON has no notation for infinity or NaN.
    if (!std::isfinite(d)) {
        out += "null";
        return;
    }
    // From 2^53 / 1000 on, doubles lie further apart than 0.001: rounding has nothing to
    // take off (and d * 1000 may not fit a double), so the number is written as it is.
    constexpr double kRoundingLimit = 9007199254740992.0 / 1000.0;
    // For example 0.12345 becomes 123.45, then 123, then 0.123.
    const double rounded = std::fabs(d) < kRoundingLimit ? std::round(d * 1000.0) / 1000.0 : d;
    char buf[400]; // the largest double has 309 digits before the point
    std::snprintf(buf, sizeof buf, "%.3f", rounded);
    std::string text(buf);
    // The decimal point stops the loop, so zeros before it stay: 100 is printed as "100.000", cut
    // to "100." and then to "100", while 2.5 goes from "2.500" to "2.5".
    while (text.back() == '0') {
        text.pop_back();
    }
    if (text.back() == '.') {
        text.pop_back();
    }
    // A small negative such as -0.0004 rounds to minus zero and arrives here as "-0"; it is
    // written like any other zero.
    if (text == "-0") {
        text = "0";
    }
    out += text;
}

void Json::write(std::string& out) const {
    // The overloads append to the same string, and nested values come back through write with it,
    // so no text is built in between.
    struct Writer {
        std::string& out;
        void operator()(std::nullptr_t) const { out += "null"; }
        void operator()(bool b) const { out += b ? "true" : "false"; }
        void operator()(std::int64_t i) const { out += std::to_string(i); }
        void operator()(double d) const { writeNumber(out, d); }
        void operator()(const std::string& s) const { writeString(out, s); }
        void operator()(const Array& a) const {
            out += '[';
            for (std::size_t i = 0; i < a.size(); ++i) {
                if (i > 0) {
                    out += ',';
                }
                a[i].write(out);
            }
            out += ']';
        }
        void operator()(const Object& o) const {
            out += '{';
            // Fields go out in the order they are stored, without sorting.
            for (std::size_t i = 0; i < o.size(); ++i) {
                if (i > 0) {
                    out += ',';
                }
                writeString(out, o[i].first);
                out += ':';
                o[i].second.write(out);
            }
            out += '}';
        }
    };
    std::visit(Writer{out}, value_);
}

namespace {

const Json& nullJson() {
    // Static, so that operator[] can return a reference to it for a missing key or index.
    static const Json null;
    return null;
}

// Deeper documents are refused (no trace line comes near).
constexpr int kMaxDepth = 200;

// The library's value as ours; nothing when it nests deeper than kMaxDepth.
std::optional<Json> fromLibrary(const nlohmann::ordered_json& in, int depth) {
    // The outermost value has depth 0, so 200 levels below it are accepted and the next is
    // refused. The limit also bounds the recursion here.
    if (depth > kMaxDepth) {
        return std::nullopt;
    }
    using Kind = nlohmann::ordered_json::value_t;
    switch (in.type()) {
    case Kind::boolean:
        return Json(in.get<bool>());
    case Kind::number_integer:
        return Json(in.get<std::int64_t>());
    case Kind::number_unsigned: {
        const auto u = in.get<std::uint64_t>();
        // The library reports integers without a minus sign as unsigned, so a plain 5 comes this
        // way too. Up to 9223372036854775807 the value stays an integer; above that it becomes a
        // double and may lose its last digits.
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return Json(static_cast<std::int64_t>(u));
        }
        return Json(static_cast<double>(u));
    }
    case Kind::number_float:
        return Json(in.get<double>());
    case Kind::string:
        return Json(in.get_ref<const std::string&>());
    case Kind::array: {
        Json::Array items;
        items.reserve(in.size());
        for (const auto& item : in) {
            auto value = fromLibrary(item, depth + 1);
            // One item nested too deep makes the whole document count as unreadable, not just that
            // item.
            if (!value) {
                return std::nullopt;
            }
            items.push_back(std::move(*value));
        }
        return Json(std::move(items));
    }
    case Kind::object: {
        Json::Object fields;
        fields.reserve(in.size());
        for (const auto& [key, item] : in.items()) {
            auto value = fromLibrary(item, depth + 1);
            if (!value) {
                return std::nullopt;
            }
            fields.emplace_back(key, std::move(*value));
        }
        return Json(std::move(fields));
    }
    // A JSON null ends up here.
    default:
        return Json();
    }
}

} // namespace

std::optional<Json> Json::parse(std::string_view text) {
    // The library reads (ordered objects keep the fields' order); a broken text is no value.
    const auto doc = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr,
                                                   /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        return std::nullopt;
    }
    return fromLibrary(doc, 0);
}

bool Json::asBool() const {
    // Nothing is converted: the number 1 and the string "true" both give false.
    const bool* b = std::get_if<bool>(&value_);
    return b != nullptr && *b;
}

double Json::asNumber() const {
    if (const auto* i = std::get_if<std::int64_t>(&value_)) {
        // Beyond 2^53 a double cannot hold every integer, so the last digits may change; asInt
        // returns a stored integer exactly.
        return static_cast<double>(*i);
    }
    if (const auto* d = std::get_if<double>(&value_)) {
        return *d;
    }
    return 0;
}

std::int64_t Json::asInt() const {
    if (const auto* i = std::get_if<std::int64_t>(&value_)) {
        return *i;
    }
    // The cast drops the fraction, so 2.9 gives 2 and -2.9 gives -2. A stored double has to lie
    // within the range of int64.
    return static_cast<std::int64_t>(asNumber());
}

const std::string& Json::asString() const {
    static const std::string empty;
    const auto* s = std::get_if<std::string>(&value_);
    // The reference points into this value or to the static empty string, so it must not be kept
    // beyond the life of the value.
    return s != nullptr ? *s : empty;
}

const Json::Array& Json::items() const {
    static const Array empty;
    const auto* a = std::get_if<Array>(&value_);
    return a != nullptr ? *a : empty;
}

const Json::Object& Json::fields() const {
    static const Object empty;
    const auto* o = std::get_if<Object>(&value_);
    return o != nullptr ? *o : empty;
}

const Json& Json::operator[](std::string_view key) const {
    // Searches from the front, so the first of two equal keys wins. A value that is no object has
    // no fields and gives null.
    for (const auto& [k, v] : fields()) {
        if (k == key) {
            return v;
        }
    }
    // A missing key and a stored null look the same to the caller; has() tells them apart.
    return nullJson();
}

const Json& Json::operator[](std::size_t index) const {
    const Array& a = items();
    // An index past the end gives null, as does any index into a value that is not an array.
    return index < a.size() ? a[index] : nullJson();
}

bool Json::has(std::string_view key) const {
    for (const auto& [k, v] : fields()) {
        if (k == key) {
            return true;
        }
    }
    return false;
}

std::size_t Json::size() const {
    // Counts items or fields; other values, strings among them, give 0.
    return isArray() ? items().size() : fields().size();
}

std::string Json::dump() const {
    std::string out;
    write(out);
    return out;
}

} // namespace eng::headless
