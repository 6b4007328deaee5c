#pragma once

// The drawing benchmarks' composed 1024 x 768 scene, the same on every backend: a
// full-screen JPEG, 60 turning tinted sprites, 4 labels and two emitters of 200 particles.
#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// A picture the run makes for itself: ARGB pixels, rows from the top.
struct Picture {
    std::string name; // "background.jpg" (saved as a JPEG) or "*.png"
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

std::vector<Picture> drawingScenePictures();

// Runs the scene with the director; the pictures lie in the platform's asset root and the
// font in its "fonts/Bold.ttf".
void buildDrawingScene();

inline constexpr const char* kDrawingSceneDescription =
    "1024 x 768, background JPEG, 60 sprites turning and tinted, 4 labels, 2 emitters of 200 "
    "particles";

} // namespace bench
