#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The pictures each screen's code names (asset paths such as "gfx/SceneRead01/Pohon.png"),
// gathered at build time from the sources by assets/screen_pictures.py: what to decode
// before the screen shows. Empty for a screen that names none.
std::span<const std::string_view> picturesOf(std::string_view screen);

// The buttons and panels that three screens or more show: they stay loaded throughout.
std::vector<std::string> sharedPictures();
