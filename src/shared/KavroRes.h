#pragma once

#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"

#include <memory>
#include <string>

// Picture names to sprites and buttons. Bare names are looked up under "gfx/".
class KavroRes {
public:
    static constexpr const char* kPictureFolder = "gfx/";
    // The pressed and disabled look of a button.
    static constexpr eng::Color3B kPressedGray{166, 166, 166};
    static constexpr float kPressedScale = 0.9f;

    // "gfx/" + name. A missing picture gives a sprite without texture (never null); the
    // failed load is logged.
    static std::unique_ptr<eng::Sprite> createSprite(const std::string& name);
    // Shows "gfx/" + name on an existing sprite, in place.
    static void initSprite(eng::Sprite* sprite, const std::string& name);
    // A button: the picture at rest, a gray 0.9-size copy centred while pressed, a gray
    // full-size copy when disabled. Position code 0 is the only one the program uses.
    // With fromFile the name is a path of its own, without the "gfx/" prefix.
    static std::unique_ptr<eng::MenuItem> createButton(const std::string& name,
                                                       eng::MenuItem::Callback callback,
                                                       int code = 0, bool fromFile = false);
};
