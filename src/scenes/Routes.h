#pragma once

#include "engine/core/Director.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

// How one screen hands over to another.
struct Route {
    // Screen class names. "SceneRead*" and "SceneGame*" stand for any page or game;
    // "next page" / "previous page" for the page after / before the one left.
    std::string_view from;
    std::string_view to;
    eng::TransitionKind transition;
    float duration;
};

// Every hand-over of the book.
std::span<const Route> routes();

// The route for leaving `from` for `to`, or null when the book has none.
const Route* findRoute(std::string_view from, std::string_view to);
