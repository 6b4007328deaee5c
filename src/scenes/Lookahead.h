#pragma once

#include <string>
#include <vector>

class Screen;

// Has the pictures of what comes next decoded while the screen before it shows, and keeps
// memory bounded: after every scene change that ends a transition (or needs none), the
// picture store plans the pictures of the running screen and of the screens it may hand
// over to (Screen::expectedScreens), and lets go of every other picture no node on stage
// shows; the audio player lets go of the sounds that nobody keeps.
namespace Lookahead {

// On the director (once it is made: at the launch), with the shared pictures kept.
void install();
// Plans again for the running screen (it named one more screen that may come next).
void refresh();
// The pictures planned while `screen` runs: its own, then those of its expected screens.
std::vector<std::string> planFor(const Screen& screen);

} // namespace Lookahead
