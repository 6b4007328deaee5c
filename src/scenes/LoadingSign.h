#pragma once

#include "engine/core/Node.h"

#include <memory>

// The book's small sign that the next screen is still on its way: the splash's smiling
// star, turning and breathing in the lower right corner, over the screen that waits.
class LoadingSign {
public:
    static constexpr const char* kPicture = "LuloBintang.png";
    static constexpr int kZOrder = 10000; // above everything of the screen

    static std::unique_ptr<eng::Node> create();
};
