/*
 * Each event is assembled as JSON text in a reused line buffer, then written to the stream in one
 * go. A static pointer links emitEvent to the installed trace.
 */
#include "engine/backends/headless/Trace.h"

namespace eng::headless {
namespace {

Trace*& installed() {
    static Trace* trace = nullptr;
    return trace;
}

} // namespace

Trace::Trace(std::ostream& out) : out_(out) {}

Trace::~Trace() {
    // A later install may have replaced this trace; the newer one must then stay reachable.
    if (installed() == this) {
        installed() = nullptr;
    }
}

void Trace::install() {
    installed() = this;
}

Trace* Trace::current() {
    return installed();
}

void Trace::emit(std::string_view ev, const Json::Object& fields) {
    line_.clear();
    line_ += "{\"f\":";
    line_ += std::to_string(frame_);
    line_ += ",\"t\":";
    // Dividing by 60.0 keeps the fraction: frame 90 gives 1.5.
    Json::writeNumber(line_, static_cast<double>(frame_) / 60.0);
    line_ += ",\"ev\":";
    Json::writeString(line_, ev);
    for (const auto& [key, value] : fields) {
        line_ += ',';
        Json::writeString(line_, key);
        line_ += ':';
        value.write(line_);
    }
    line_ += "}\n";
    out_ << line_;
}

void emitEvent(std::string_view ev, const Json::Object& fields) {
    if (Trace* trace = Trace::current()) {
        trace->emit(ev, fields);
    }
}

} // namespace eng::headless
