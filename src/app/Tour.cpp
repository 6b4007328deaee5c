#include "app/Tour.h"

namespace Tour {
namespace {

// Where the tour stops: the picture's name and the script lines that lead there from the
// previous stop (times in seconds from the launch, points on the design canvas).
struct Stop {
    const char* picture;
    const char* steps;
};

const Stop kStops[] = {
    {"01-splash-maker", "wait 1.0"},              // t = 1.0: the maker's picture
    {"02-splash-brand", "wait 4.0"},              // t = 5.0: the brand scene, title grown
    {"03-splash-blink", "wait 2.6"},              // t = 7.6: the glow turns, the eye blinks
    {"04-fade-to-menu", "wait 2.3"},              // t = 9.9: halfway through the fade
    {"05-menu", "wait 1.6"},                      // t = 11.5: the main menu
    {"06-menu-later", "wait 3.0"},                // its idle animations
    {"07-menu-back-key", "key back\nwait 1.0"},   // the back key asks to quit
    {"08-menu-back-again", "key back\nwait 1.0"}, // and closes what it opened
};

} // namespace

std::string script(const std::string& folder) {
    std::string s = "# The book's tour: a screenshot of every screen that exists.\n";
    for (const Stop& stop : kStops) {
        s += std::string(stop.steps) + "\n";
        s += "screenshot " + folder + "/" + stop.picture + ".png\n";
    }
    s += "dump\nquit\n";
    return s;
}

} // namespace Tour
