/*
 * Holds the table of screens and the table of routes against each other, so that a screen added to
 * one and forgotten in the other fails here. Names are looked up in both directions, and patterns
 * in the routes are left out where a concrete screen is needed. The last tests cover the naming of
 * story pages and the answer to an unknown name.
 */
#include "scenes/ScreenRegistry.h"
#include "FakePlatform.h"
#include "scenes/Routes.h"

#include "engine/services/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

// These route names stand for a group of screens or for a place relative to the current one, so no
// factory can be looked up under them.
bool isPattern(std::string_view name) {
    return name.ends_with('*') || name == "start-up" || name == "next page" ||
           name == "previous page";
}

TEST(ScreenRegistry, EveryScreenTheRoutesNameHasAFactory) {
    for (const Route& route : routes()) {
        for (std::string_view name : {route.from, route.to}) {
            if (!isPattern(name)) {
                EXPECT_NE(screens::find(name), nullptr) << name;
            }
        }
    }
}

TEST(ScreenRegistry, EveryScreenIsReachedByARouteAndNamedOnce) {
    std::set<std::string> seen;
    for (const screens::Entry& entry : screens::all()) {
        EXPECT_TRUE(seen.insert(std::string(entry.name)).second) << entry.name;
        bool routed = false;
        for (const Route& route : routes()) {
            // The match is left to findRoute instead of comparing names, so a screen also counts
            // when the lookup accepts it for a route that does not spell it out.
            routed = routed || findRoute(route.from, entry.name) != nullptr;
        }
        EXPECT_TRUE(routed || entry.name == "SceneSplash") << entry.name;
    }
}

// The screen table's leads and the route table agree: every lead has its route, and
// every screen a route names from a screen (not a pattern) is one of its leads, but for
// the menu from a story page: a page keeps only the next page's pictures ahead.
TEST(ScreenRegistry, EveryLeadHasARouteAndEveryNamedRouteIsALead) {
    for (const screens::Entry& entry : screens::all()) {
        const std::vector<std::string> leads = screens::leadsTo(entry.name);
        for (const std::string& to : leads) {
            EXPECT_NE(screens::find(to), nullptr) << entry.name << " -> " << to;
            EXPECT_NE(findRoute(entry.name, to), nullptr) << entry.name << " -> " << to;
        }
        for (const Route& route : routes()) {
            // A trailing star matches by prefix: a route from "SceneRead*" would apply to
            // SceneRead04, as the star is cut off before comparing.
            const bool fromHere =
                route.from == entry.name ||
                (route.from.ends_with('*') &&
                 entry.name.starts_with(route.from.substr(0, route.from.size() - 1)));
            const bool pageToMenu = entry.name.starts_with("SceneRead") && route.to == "SceneMenu";
            if (fromHere && !isPattern(route.to) && !pageToMenu) {
                EXPECT_TRUE(std::find(leads.begin(), leads.end(), route.to) != leads.end())
                    << entry.name << " -> " << route.to;
            }
        }
    }
}

TEST(ScreenRegistry, StoryPagesGoByTheirClassNames) {
    EXPECT_EQ(screens::storyPage(1), "SceneRead01");
    EXPECT_EQ(screens::storyPage(9), "SceneRead09");
    for (int page = 1; page <= 9; ++page) {
        EXPECT_NE(screens::find(screens::storyPage(page)), nullptr) << page;
    }
}

TEST(ScreenRegistry, AnUnknownNameGivesNoSceneAndOneError) {
    testing_support::FakePlatform platform;
    std::vector<std::string> errors;
    eng::log::setSink([&](eng::log::Level level, std::string_view message) {
        // Other levels are dropped, so the final comparison counts errors alone.
        if (level == eng::log::Level::Error) {
            errors.emplace_back(message);
        }
    });
    EXPECT_EQ(screens::make("SceneNowhere"), nullptr);
    // The sink refers to the local vector and must be removed before the test ends. The check
    // above is an EXPECT, so this line is reached even when it fails.
    eng::log::setSink({});
    EXPECT_EQ(errors, std::vector<std::string>{"no screen SceneNowhere"});
}

} // namespace
