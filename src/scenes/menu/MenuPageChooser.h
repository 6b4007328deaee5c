#pragma once

#include "scenes/menu/MenuPanel.h"

#include <string>
#include <vector>

#include <array>

namespace eng {
class Sprite;
}

// The page chooser: the nine page previews, the glow on the chosen one, automatic reading
// and reading by oneself, and its close button.
class MenuPageChooser : public MenuPanelPiece {
public:
    using MenuPanelPiece::MenuPanelPiece;

    // The pictures it puts on its panel (ScreenPictures).
    static std::vector<std::string> pictures();
    void build(eng::Sprite* panel);
    void open() override;
    // Back key: the panel goes; the reading buttons stay as they are.
    void close();
    // The close button: the reading buttons fade out as the panel goes.
    void closeAndFade();
    // The glows turn about the chosen preview.
    void startGlows(int selected);
    // Pulses the preview of page index + 1 and moves the glows to it; false when there is
    // no such preview.
    bool select(int index);

    void touchBegan(eng::Vec2 p) override;
    void touchEnded(const std::function<bool(eng::Node*)>& acts) override;
    void backKey() override { close(); }

private:
    eng::Sprite* pageChooser = nullptr;
    eng::Sprite* pageHeading = nullptr;
    eng::Sprite* pageClose = nullptr;
    std::array<eng::Sprite*, 2> glows{};
    eng::Sprite* autoReadButton = nullptr;
    eng::Sprite* selfReadButton = nullptr;
    static constexpr int kPreviews = 9;
    std::array<eng::Sprite*, kPreviews> previews{};
};
