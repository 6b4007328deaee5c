#pragma once

#include "engine/base/Geometry.h"
#include "engine/core/Scene.h"

#include <memory>
#include <string_view>

namespace story {

// What tells the nine pages apart besides their pictures, objects and lines.
struct PageInfo {
    int page;
    std::string_view className;
    std::string_view music;
    eng::Vec2 starBurst; // where the page's `particle` bursts (pages 3 to 7)
};

// Page 1 to 9; page 1 for any other number (logged).
const PageInfo& pageInfo(int page);

// A new scene with page 1 to 9; null (logged) for any other number.
std::unique_ptr<eng::Scene> pageScene(int page);

} // namespace story
