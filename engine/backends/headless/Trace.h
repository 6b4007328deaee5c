#pragma once

#include "engine/backends/headless/Json.h"

#include <cstdint>
#include <ostream>
#include <string_view>

namespace eng::headless {

// The trace of a headless run: one JSON object per line, in the order things happen,
// each with the frame number `f`, the virtual time `t` (f / 60) and the event `ev`.
//
// The driver installs one trace for the length of a run; the headless services and the
// program's own layers (analytics, host operations) report through `Trace::current()`
// or the `emitEvent` shorthand, which does nothing outside a headless run.
class Trace {
public:
    explicit Trace(std::ostream& out);
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // Makes this the trace that `current()` returns, until it is destroyed.
    void install();
    static Trace* current();

    void setFrame(std::int64_t frame) { frame_ = frame; }
    std::int64_t frame() const { return frame_; }

    // Writes {"f":..,"t":..,"ev":ev, fields...} as one line.
    void emit(std::string_view ev, const Json::Object& fields = {});
    void flush() { out_.flush(); }

private:
    std::ostream& out_;
    std::int64_t frame_ = 0;
    std::string line_;
};

// Emits to the installed trace, if any.
void emitEvent(std::string_view ev, const Json::Object& fields = {});

} // namespace eng::headless
