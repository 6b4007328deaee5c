/*
 * Checks which transition and duration findRoute gives for a move from one scene to another, and
 * that it returns null for moves the book does not offer. Each parameter row is one expected
 * hand-over, looked up by its pair of names.
 */
#include "scenes/Routes.h"

#include <gtest/gtest.h>

namespace {

using eng::TransitionKind;

struct RouteCase {
    const char* from;
    const char* to;
    TransitionKind transition;
    float duration;
};

class RouteTable : public ::testing::TestWithParam<RouteCase> {};

TEST_P(RouteTable, GivesTheHandOverOfTheBook) {
    const RouteCase& c = GetParam();
    const Route* route = findRoute(c.from, c.to);
    // The test must stop here on null, because the route is dereferenced next.
    ASSERT_NE(route, nullptr) << c.from << " -> " << c.to;
    EXPECT_EQ(route->transition, c.transition) << c.from << " -> " << c.to;
    EXPECT_FLOAT_EQ(route->duration, c.duration) << c.from << " -> " << c.to;
}

// Direction matters: reading on turns the page forward, going back turns it backward. Leaving the
// pages, from SceneRead01 to the menu or from SceneRead09 to SceneTamat, is a fade instead.
// SceneGame02 and SceneGame04 reach the same result screen with different tile effects.
INSTANTIATE_TEST_SUITE_P(
    Book, RouteTable,
    ::testing::Values(
        RouteCase{"SceneSplash", "SceneMenu", TransitionKind::Fade, 1.0f},
        RouteCase{"SceneMenu", "SceneRead05", TransitionKind::Fade, 1.0f},
        RouteCase{"SceneMenu", "SceneGame03", TransitionKind::Fade, 1.0f},
        RouteCase{"SceneMenu", "ScenePersetujuan", TransitionKind::Fade, 0.5f},
        RouteCase{"SceneMenu", "SceneMore", TransitionKind::Fade, 0.25f},
        RouteCase{"SceneMenu", "SceneBye", TransitionKind::None, 0.0f},
        RouteCase{"ScenePersetujuan", "SceneSetting", TransitionKind::Fade, 0.5f},
        RouteCase{"SceneRead03", "SceneRead04", TransitionKind::PageTurnForward, 1.0f},
        RouteCase{"SceneRead09", "SceneRead08", TransitionKind::PageTurnBackward, 1.0f},
        RouteCase{"SceneRead01", "SceneMenu", TransitionKind::Fade, 1.0f},
        RouteCase{"SceneRead09", "SceneTamat", TransitionKind::Fade, 1.0f},
        RouteCase{"SceneTamat", "SceneMenu", TransitionKind::Fade, 0.25f},
        RouteCase{"SceneGame02", "SceneResult", TransitionKind::FadeTilesUp, 1.0f},
        RouteCase{"SceneGame04", "SceneResult", TransitionKind::FadeTilesBottomLeft, 1.0f},
        RouteCase{"SceneGame02", "SceneMenu", TransitionKind::Fade, 1.0f},
        RouteCase{"SceneResult", "SceneGame02", TransitionKind::Fade, 1.0f}));

TEST(RouteTable, HasNoRouteWhereTheBookHasNone) {
    // SceneRead03 has a route to SceneRead04, but skipping a page has none.
    EXPECT_EQ(findRoute("SceneRead03", "SceneRead05"), nullptr);
    EXPECT_EQ(findRoute("SceneSplash", "SceneRead01"), nullptr);
    EXPECT_EQ(findRoute("SceneGame01", "SceneResult"), nullptr);
    // The name begins like a story page but has no page number, so matching on the beginning alone
    // would wrongly find the fade to the menu.
    EXPECT_EQ(findRoute("SceneReadX", "SceneMenu"), nullptr);
}

} // namespace
