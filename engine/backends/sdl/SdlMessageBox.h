#pragma once

#include "engine/services/MessageBox.h"

struct SDL_Window;

namespace eng::sdl {

// The system message box: SDL's simple information box over the program's window.
class SdlMessageBox final : public MessageBox {
public:
    explicit SdlMessageBox(SDL_Window* parent = nullptr) : parent_(parent) {}
    void show(const std::string& title, const std::string& text) override;

private:
    SDL_Window* parent_;
};

} // namespace eng::sdl
