/*
 * Opens the log afresh, emptying an existing file, and keeps the handle until destruction closes
 * it.
 */
#include "engine/backends/sdl/FrameLog.h"

#include "engine/services/Log.h"

#include <cerrno>
#include <cstring>

namespace eng::sdl {

std::unique_ptr<FrameLog> FrameLog::open(const std::string& path, double start) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        log::error("cannot write the frame log " + path + ": " + std::strerror(errno));
        return nullptr;
    }
    return std::make_unique<FrameLog>(file, start);
}

FrameLog::~FrameLog() {
    std::fclose(file_);
}

void FrameLog::presented(double now, const std::string& scene) {
    // The first frame is measured from start: with start 10, calls at 10.5 and 10.52 write "0.500
    // 500.00", then "0.520 20.00". A dash keeps the third field when the scene is empty.
    std::fprintf(file_, "%.3f %.2f %s\n", now - start_, (now - last_) * 1000.0,
                 scene.empty() ? "-" : scene.c_str());
    last_ = now;
}

} // namespace eng::sdl
