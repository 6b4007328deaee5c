/*
 * Holds the table of hand-overs and finds the row for a pair of screen names. findRoute() walks
 * the table from the top, testing the screen left with matches() and the one entered with
 * matchesTarget(). Both rely on numberAfter() to read the number at the end of a page or game
 * name.
 */
#include "scenes/Routes.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace {

using enum eng::TransitionKind;

// clang-format off
constexpr Route kRoutes[] = {
    // from              to                  transition           time (s)
    {"start-up",         "SceneSplash",      None,                0.0f},
    {"SceneSplash",      "SceneMenu",        Fade,                1.0f},
    {"SceneMenu",        "SceneRead*",       Fade,                1.0f},
    {"SceneMenu",        "SceneGame*",       Fade,                1.0f},
    {"SceneMenu",        "ScenePersetujuan", Fade,                0.5f},
    {"SceneMenu",        "SceneMore",        Fade,                0.25f},
    {"SceneMenu",        "SceneBye",         None,                0.0f},
    {"ScenePersetujuan", "SceneSetting",     Fade,                0.5f},
    {"ScenePersetujuan", "SceneMenu",        Fade,                0.5f},
    {"SceneSetting",     "SceneMenu",        Fade,                0.5f},
    {"SceneMore",        "SceneMenu",        Fade,                0.25f},
    {"SceneRead*",       "next page",        PageTurnForward,     1.0f},
    {"SceneRead*",       "previous page",    PageTurnBackward,    1.0f},
    {"SceneRead*",       "SceneMenu",        Fade,                1.0f},
    {"SceneRead09",      "SceneTamat",       Fade,                1.0f},
    {"SceneTamat",       "SceneMenu",        Fade,                0.25f},
    {"SceneGame01",      "SceneMenu",        Fade,                1.0f},
    {"SceneGame02",      "SceneResult",      FadeTilesUp,         1.0f},
    {"SceneGame03",      "SceneResult",      FadeTilesBottomLeft, 1.0f},
    {"SceneGame04",      "SceneResult",      FadeTilesBottomLeft, 1.0f},
    {"SceneGame*",       "SceneMenu",        Fade,                1.0f},
    {"SceneResult",      "SceneGame*",       Fade,                1.0f},
    {"SceneResult",      "SceneMenu",        Fade,                1.0f},
};
// clang-format on

// The number of "SceneRead07"-like names with the given prefix.
std::optional<int> numberAfter(std::string_view name, std::string_view prefix) {
    // The prefix alone, such as "SceneRead", carries no number and is refused.
    if (!name.starts_with(prefix) || name.size() == prefix.size()) {
        return std::nullopt;
    }
    int n = 0;
    const auto digits = name.substr(prefix.size());
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // The digits must fill the whole rest of the name: "SceneRead07" gives 7, while "SceneRead07b"
    // or a number too large for int gives none.
    if (ec != std::errc{} || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return n;
}

bool matches(std::string_view pattern, std::string_view name) {
    // A star stands for a number, not for any text: "SceneGame*" takes "SceneGame02" but not
    // "SceneGameOver".
    if (pattern.ends_with('*')) {
        return numberAfter(name, pattern.substr(0, pattern.size() - 1)).has_value();
    }
    return pattern == name;
}

bool matchesTarget(std::string_view pattern, std::string_view from, std::string_view to) {
    // Step 0 marks an ordinary target, which is compared by name alone.
    const int step = pattern == "next page" ? 1 : pattern == "previous page" ? -1 : 0;
    if (step == 0) {
        return matches(pattern, to);
    }
    const auto a = numberAfter(from, "SceneRead");
    const auto b = numberAfter(to, "SceneRead");
    // Leaving "SceneRead03", the next page is only "SceneRead04" and the previous only
    // "SceneRead02". If either name has no number, the row does not fit.
    return a && b && *b == *a + step;
}

} // namespace

std::span<const Route> routes() {
    return kRoutes;
}

const Route* findRoute(std::string_view from, std::string_view to) {
    // The first fitting row wins, so a row for one screen must stand above a starred row that also
    // covers it. "SceneGame01" to "SceneMenu" is found in its own row, before "SceneGame*". The
    // pointer stays valid, as the table is static.
    for (const Route& route : kRoutes) {
        if (matches(route.from, from) && matchesTarget(route.to, from, to)) {
            return &route;
        }
    }
    return nullptr;
}
