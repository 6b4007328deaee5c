#include "app/Tour.h"

namespace Tour {
namespace {

// Where the tour stops: the picture's name and the script lines that lead there from the
// previous stop (times in seconds from the launch, points on the design canvas); a stop
// without a picture only walks on.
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
    {"19-page-1-self",
     "tap 400 310\nwait 1.5\ntap 732 80\nwait 6.0"}, // reading by oneself: the text panel
    {"20-menu-from-page-1", "tap 50 718\nwait 2.5"},
    {"21-page-2-self", "tap 400 310\nwait 1.5\ntap 512 545\nwait 0.3\ntap 732 80\nwait 6.0"},
    {nullptr, "tap 50 718\nwait 2.5"},
    {"22-page-3-self", "tap 400 310\nwait 1.5\ntap 792 545\nwait 0.3\ntap 732 80\nwait 6.0"},
    {nullptr, "tap 50 718\nwait 2.5"},
    {"23-page-4-self", "tap 400 310\nwait 1.5\ntap 232 385\nwait 0.3\ntap 732 80\nwait 6.0"},
    {nullptr, "tap 50 718\nwait 2.5"},
    {"24-page-5-self", "tap 400 310\nwait 1.5\ntap 512 385\nwait 0.3\ntap 732 80\nwait 6.0"},
    {nullptr, "tap 50 718\nwait 2.5"},
    {"25-page-6-self", "tap 400 310\nwait 1.5\ntap 792 385\nwait 0.3\ntap 732 80\nwait 6.0"},
    {nullptr, "tap 50 718\nwait 2.5"},
    {"26-page-7-self", "tap 400 310\nwait 1.5\ntap 232 225\nwait 0.3\ntap 732 80\nwait 6.0"},
    {nullptr, "tap 50 718\nwait 2.5"},
    {"27-page-8-self", "tap 400 310\nwait 1.5\ntap 512 225\nwait 0.3\ntap 732 80\nwait 6.0"},
    {nullptr, "tap 50 718\nwait 2.5"},
    {"28-page-9-self", "tap 400 310\nwait 1.5\ntap 792 225\nwait 0.3\ntap 732 80\nwait 6.0"},
    {"29-story-end", "tap 964 50\nwait 3.0"}, // the next button on the last page
    {"30-menu-after-story", "key back\nwait 2.5"},
    {"31-page-4-automatic",
     "tap 400 310\nwait 1.5\ntap 232 385\nwait 0.3\ntap 292 80\nwait 12.0"}, // automatic reading
    {nullptr, "tap 50 718\nwait 2.5"},
    {"32-page-7-automatic",
     "tap 400 310\nwait 1.5\ntap 232 225\nwait 0.3\ntap 292 80\nwait 12.0"}, // automatic reading
    {nullptr, "tap 50 718\nwait 2.5"},
    {"33-game-1", "tap 628 310\nwait 1.5\ntap 128 384\nwait 3.0"},
    {"34-game-1-play", "tap 10 10\nwait 4.0"},
    {nullptr, "key back\nwait 2.5"},
    {"35-game-3", "tap 628 310\nwait 1.5\ntap 640 384\nwait 3.0"},
    {"36-game-3-play", "tap 10 10\nwait 4.0"},
    {nullptr, "key back\nwait 2.5"},
    {"37-game-4", "tap 628 310\nwait 1.5\ntap 896 384\nwait 3.0"},
    {"38-game-4-play", "tap 10 10\nwait 4.0"},
    {nullptr, "key back\nwait 2.5"},
    {"39-game-2-result",
     "tap 628 310\nwait 1.5\ntap 384 384\nwait 2.0\ntap 10 10\nwait 95.0"}, // the time runs out
    {"40-menu-from-result", "tap 960 80\nwait 2.5"},
    {"41-more-apps", "tap 100 110\nwait 2.0"}, // the more-stories button
    {nullptr, "key back\nwait 2.5"},
    {"42-gate", "tap 915 715\nwait 3.0"}, // the parents' button
    // The launch seed is fixed, so the gate asks for the same three numbers every tour.
    {"43-gate-answered", "tap 652 260\nwait 0.5\ntap 792 260\nwait 0.5\ntap 512 260\nwait 0.5"},
    {"44-parents-page", "tap 512 250\nwait 2.0"},
    {"45-menu-from-parents", "tap 960 710\nwait 2.0"},
    {"46-exit", "key back\nwait 1.6\ntap 125 715\nwait 1.5"}, // the exit screen
};

} // namespace

std::string script(const std::string& folder) {
    std::string s = "# The book's tour: a screenshot of every screen that exists.\n";
    for (const Stop& stop : kStops) {
        s += std::string(stop.steps) + "\n";
        if (stop.picture != nullptr) {
            s += "screenshot " + folder + "/" + stop.picture + ".png\n";
        }
    }
    s += "dump\nquit\n";
    return s;
}

} // namespace Tour
