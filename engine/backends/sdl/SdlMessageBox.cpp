/*
 * Logs the text before asking SDL for the blocking box, so the message is on record even when no
 * box can be shown.
 */
#include "engine/backends/sdl/SdlMessageBox.h"

#include "engine/services/Log.h"

#include <SDL.h>

namespace eng::sdl {

void SdlMessageBox::show(const std::string& title, const std::string& text) {
    log::info(title + ": " + text);
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(),
                                 parent_) != 0) {
        log::error("cannot show a message box: " + std::string(SDL_GetError()));
    }
}

} // namespace eng::sdl
