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
    {"01-splash-maker", "wait 1.0"},                  // t = 1.0: the maker's picture
    {"02-splash-brand", "wait 4.0"},                  // t = 5.0: the brand scene, title grown
    {"03-splash-blink", "wait 2.6"},                  // t = 7.6: the glow turns, the eye blinks
    {"04-fade-to-menu", "wait 2.15"},                 // t = 9.75: the fade to the menu
    {"05-menu", "wait 1.75"},                         // t = 11.5: the main menu
    {"06-menu-story-pages", "tap 400 310\nwait 1.5"}, // "Cerita": the page chooser
    {"07-story-page-1", "tap 292 80\nwait 3.0"},      // automatic reading from page 1
    {"08-story-page-1-later", "wait 8.0"},
    {"09-story-page-turn", "wait 14.5"}, // page 1 ends and curls away
    {"10-story-page-2", "wait 6.5"},
    {"11-story-page-2-later", "wait 12.0"},
    {"12-menu-again", "key back\nwait 2.5"},    // home: back to the menu
    {"13-menu-games", "tap 628 310\nwait 1.5"}, // "Bermain": the game chooser
    {"14-game-2", "tap 384 384\nwait 3.0"},     // the tap-tap game
    {"15-game-2-later", "tap 300 300\ntap 700 400\nwait 6.0"},
    {"16-menu-from-game", "key back\nwait 2.5"},
    {"17-menu-exit-dialog", "key back\nwait 1.0"}, // the back key asks to quit
    {"18-menu-dialog-closed", "key back\nwait 1.0"},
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
