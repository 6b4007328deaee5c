#pragma once

#include "engine/services/KeyValueStore.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng::web {

// The fields of one trace event, written as a JSON object in the order they are added.
// The page keeps the events in window.picturebook.trace, with the same names and fields
// as the headless driver's trace (docs/driver.md) and `t` in seconds since the cover
// was touched.
class TraceFields {
public:
    TraceFields& str(std::string_view key, std::string_view value);
    TraceFields& num(std::string_view key, double value);
    TraceFields& integer(std::string_view key, long long value);
    TraceFields& boolean(std::string_view key, bool value);
    TraceFields& strings(std::string_view key, const std::vector<std::string>& values);
    TraceFields& value(std::string_view key, const StoreValue& value);
    std::string json() const { return "{" + body_ + "}"; }

private:
    void keyOf(std::string_view key);
    std::string body_;
};

// A JSON string literal of UTF-8 text (invalid bytes become U+FFFD).
std::string jsonString(std::string_view text);

// Sends the event to the page (nothing before the page's trace exists).
void emit(std::string_view ev, const TraceFields& fields = {});

} // namespace eng::web
