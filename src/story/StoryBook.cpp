/*
 * Looks up a page's fixed data and makes its scene. Both functions read row page - 1 of one table,
 * so the rows must stay in page order. The scene is made from the row's class name through the
 * screen registry.
 */
#include "story/StoryBook.h"

#include "engine/services/Log.h"
#include "scenes/ScreenRegistry.h"
#include "story/NarrationScript.h"

#include <array>
#include <string>

namespace story {

namespace {

// clang-format off
constexpr std::array<PageInfo, kStoryPages> kPages{{
    {1, "SceneRead01", "sfx/Shared/BS1", {}},
    {2, "SceneRead02", "sfx/Shared/BS2", {}},
    {3, "SceneRead03", "sfx/Shared/BS3", {532, 620}},
    {4, "SceneRead04", "sfx/Shared/BS4", {85, 282}},
    {5, "SceneRead05", "sfx/Shared/BS5", {626, 187}},
    {6, "SceneRead06", "sfx/Shared/BS6", {51, 601}},
    {7, "SceneRead07", "sfx/Shared/BS2", {569, 627}},
    {8, "SceneRead08", "sfx/Shared/BS6", {}},
    {9, "SceneRead09", "sfx/Shared/BS1", {}},
}};
// clang-format on

bool isPage(int page) {
    return page >= 1 && page <= kStoryPages;
}

} // namespace

const PageInfo& pageInfo(int page) {
    if (!isPage(page)) {
        eng::log::error("no story page " + std::to_string(page));
        // A reference must refer to something, so a bad number gets the first row.
        return kPages[0];
    }
    return kPages[static_cast<std::size_t>(page - 1)];
}

std::unique_ptr<eng::Scene> pageScene(int page) {
    if (!isPage(page)) {
        eng::log::error("no story page " + std::to_string(page));
        // Unlike pageInfo, there is no fallback page here.
        return nullptr;
    }
    return screens::make(kPages[static_cast<std::size_t>(page - 1)].className);
}

} // namespace story
