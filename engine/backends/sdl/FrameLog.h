#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace eng::sdl {

// `--frame-log FILE`: one line per presented frame, "SECONDS MS SCENE": the time since
// the program started, the frame's duration (since the frame before it was presented)
// and the running screen's name.
class FrameLog {
public:
    // Null (and a logged error) when the file cannot be written.
    static std::unique_ptr<FrameLog> open(const std::string& path, double start);
    // Takes the file over.
    FrameLog(std::FILE* file, double start) : file_(file), start_(start), last_(start) {}
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    void presented(double now, const std::string& scene);

private:
    std::FILE* file_;
    double start_;
    double last_;
};

} // namespace eng::sdl
