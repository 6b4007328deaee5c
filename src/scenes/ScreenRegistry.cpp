/*
 * Answers questions about a screen by name, searching the table from all() on each call. An
 * unknown name gives a null factory or an empty list, and make logs it and returns null.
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

std::vector<std::string> picturesOf(std::string_view name) {
    for (const Entry& entry : all()) {
        if (entry.name == name) {
            return entry.pictures();
        }
    }
    return {};
}

std::vector<std::string> leadsTo(std::string_view name) {
    std::vector<std::string> next;
    for (const Entry& entry : all()) {
        if (entry.name == name) {
            for (std::string_view to : entry.leadsTo) {
                // Empty entries are unused places in a row and are skipped.
                if (!to.empty()) {
                    next.emplace_back(to);
                }
            }
        }
    }
    return next;
}

// Null can also come from a known screen whose init failed, so callers must check.
std::unique_ptr<eng::Scene> make(std::string_view name) {
    const Factory factory = find(name);
    if (!factory) {
        eng::log::error("no screen " + std::string(name));
        return nullptr;
    }
    return factory();
}

// Pads to two digits: 3 gives "SceneRead03", 12 gives "SceneRead12".
std::string storyPage(int page) {
    char name[24];
    std::snprintf(name, sizeof name, "SceneRead%02d", page);
    return name;
}

} // namespace screens
