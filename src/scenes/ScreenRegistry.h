#pragma once

#include "engine/core/Scene.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Screens reach each other by name, through one table of screen factories keyed by the
// class names the route table uses ("SceneMenu", "SceneRead04", ...), with the pictures
// each declares and the screens it may lead to. The table is the program's
// (src/app/ScreenTable.cpp, the one place that knows every screen): a new screen is its own file
// and one line there.
namespace screens {

using Factory = std::unique_ptr<eng::Scene> (*)();
// The pictures a screen declares from its own tables (ScreenPictures).
using Pictures = std::vector<std::string> (*)();

struct Entry {
    std::string_view name;
    Factory make;
    Pictures pictures;
    // The screens it may hand over to, most likely first (their pictures are decoded
    // while it shows). A choice the child makes (a page, a game) is added as it is made.
    std::array<std::string_view, 3> leadsTo;
};

// Every screen of the book.
std::span<const Entry> all();

// The factory of the screen of that name; null when there is none.
[[nodiscard]] Factory find(std::string_view name);

// The pictures the named screen declares; none for a screen there is not.
std::vector<std::string> picturesOf(std::string_view name);

// The screens the named screen may hand over to (its row's `leadsTo`).
std::vector<std::string> leadsTo(std::string_view name);

// A new scene of the named screen; null (and a logged error) when there is no such
// screen or its creation fails.
[[nodiscard]] std::unique_ptr<eng::Scene> make(std::string_view name);

// The class name of story page 1 to 9: "SceneRead01" ...
std::string storyPage(int page);

} // namespace screens
