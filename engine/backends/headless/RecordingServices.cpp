/*
 * Notes requests instead of acting on them. Message boxes are kept in memory and written to the
 * trace, addresses are only kept, and analytics and host calls are only written, with their
 * arguments as a JSON array of strings.
 */
#include "engine/backends/headless/RecordingServices.h"

#include "engine/backends/headless/Trace.h"

namespace eng::headless {
namespace {

Json strings(const std::vector<std::string>& items) {
    Json::Array array;
    array.reserve(items.size());
    for (const auto& s : items) {
        array.emplace_back(s);
    }
    return Json(std::move(array));
}

} // namespace

void RecordingMessageBox::show(const std::string& title, const std::string& text) {
    shown_.emplace_back(title, text);
    emitEvent("messagebox", {{"title", title}, {"text", text}});
}

bool RecordingUrlOpener::open(const std::string& url) {
    opened_.push_back(url);
    // Success is reported every time, so the result does not show that nothing was opened.
    return true;
}

void TraceHostChannel::analytics(const std::string& op, const std::vector<std::string>& args) {
    emitEvent("analytics", {{"op", op}, {"args", strings(args)}});
}

void TraceHostChannel::host(const std::string& op, const std::vector<std::string>& args) {
    emitEvent("host", {{"op", op}, {"args", strings(args)}});
}

} // namespace eng::headless
