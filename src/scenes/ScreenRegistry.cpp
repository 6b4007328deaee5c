/*
 * Turns a screen's name into a new scene by a linear search through the table from all(), and
 * builds the names of the numbered story pages.
 */
#include "scenes/ScreenRegistry.h"

#include "engine/services/Log.h"

#include <cstdio>

namespace screens {

Factory find(std::string_view name) {
    for (const Entry& entry : all()) {
        if (entry.name == name) {
            return entry.make;
        }
    }
    return nullptr;
}

std::unique_ptr<eng::Scene> make(std::string_view name) {
    const Factory factory = find(name);
    if (!factory) {
        eng::log::error("no screen " + std::string(name));
        return nullptr;
    }
    return factory();
}

std::string storyPage(int page) {
    char name[24];
    // Pads to two digits to match the table's names: 4 gives "SceneRead04".
    std::snprintf(name, sizeof name, "SceneRead%02d", page);
    return name;
}

} // namespace screens
