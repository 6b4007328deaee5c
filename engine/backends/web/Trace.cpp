/*
 * Builds a JSON object as text, field by field, and hands it to the page together with the event's
 * name and the current frame number. Each adder writes its key through keyOf(), then its value,
 * and returns the object so that calls chain; the braces are added when json() is called.
 */
#include "engine/backends/web/Trace.h"

#include "engine/backends/web/BrowserCalls.h"
#include "engine/core/Director.h"
#include "engine/services/JsonString.h"

#include <cmath>
#include <cstdio>

namespace eng::web {

std::string jsonString(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    appendJsonString(out, text);
    return out;
}

// A comma goes in front of each key but the first: op "load" and then id 3 give
// "op":"load","id":3. A key added twice is written twice.
void TraceFields::keyOf(std::string_view key) {
    if (!body_.empty()) {
        body_ += ',';
    }
    body_ += jsonString(key);
    body_ += ':';
}

TraceFields& TraceFields::str(std::string_view key, std::string_view value) {
    keyOf(key);
    body_ += jsonString(value);
    return *this;
}

TraceFields& TraceFields::num(std::string_view key, double value) {
    keyOf(key);
    // JSON has no way to write infinity or NaN.
    if (!std::isfinite(value)) {
        body_ += "null";
        return *this;
    }
    char buf[32];
    // Six significant digits: 0.1f comes out as 0.1, but 1234567 as 1.23457e+06; integer() keeps
    // all digits.
    std::snprintf(buf, sizeof buf, "%.6g", value);
    body_ += buf;
    return *this;
}

TraceFields& TraceFields::integer(std::string_view key, long long value) {
    keyOf(key);
    body_ += std::to_string(value);
    return *this;
}

TraceFields& TraceFields::boolean(std::string_view key, bool value) {
    keyOf(key);
    body_ += value ? "true" : "false";
    return *this;
}

TraceFields& TraceFields::strings(std::string_view key, const std::vector<std::string>& values) {
    keyOf(key);
    body_ += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            body_ += ',';
        }
        body_ += jsonString(values[i]);
    }
    body_ += ']';
    return *this;
}

TraceFields& TraceFields::value(std::string_view key, const StoreValue& value) {
    if (const bool* b = std::get_if<bool>(&value)) {
        return boolean(key, *b);
    }
    if (const int* i = std::get_if<int>(&value)) {
        return integer(key, *i);
    }
    return str(key, std::get<std::string>(value));
}

void emit(std::string_view ev, const TraceFields& fields) {
    // A string_view need not end in a zero byte, so the name is copied to get one.
    const std::string name(ev);
    const auto frame = static_cast<int>(Director::instance().frames());
    pb_js_trace(name.c_str(), frame, fields.json().c_str());
}

} // namespace eng::web
