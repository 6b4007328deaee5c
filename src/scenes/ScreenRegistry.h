#pragma once

#include "engine/core/Scene.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

// Screens reach each other by name, through one table of screen factories keyed by the
// class names the route table uses ("SceneMenu", "SceneRead04", ...). The table is the
// program's (src/app/ScreenTable.cpp, the one place that knows every screen): a new screen
// is its own file and one line there.
namespace screens {

using Factory = std::unique_ptr<eng::Scene> (*)();

struct Entry {
    std::string_view name;
    Factory make;
};

// Every screen of the book.
std::span<const Entry> all();

// The factory of the screen of that name; null when there is none.
[[nodiscard]] Factory find(std::string_view name);

// A new scene of the named screen; null (and a logged error) when there is no such
// screen or its creation fails.
[[nodiscard]] std::unique_ptr<eng::Scene> make(std::string_view name);

// The class name of story page 1 to 9: "SceneRead01" ...
std::string storyPage(int page);

} // namespace screens
