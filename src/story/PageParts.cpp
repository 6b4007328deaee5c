/*
 * Cuts single frames out of a sheet and declares pictures, sheets by full path and others by bare
 * name.
 */
#include "story/PageParts.h"

#include "engine/services/Log.h"

#include <string>

namespace story {

eng::SpriteFrame Sheet::frame(int n) const {
    // A number outside 1 to frameCount is logged and gives frame 1, so the array is never read
    // past its end.
    if (n < 1 || static_cast<std::size_t>(n) > frameCount) {
        eng::log::error("sheet " + std::string(path) + " has no frame " + std::to_string(n));
        n = 1;
    }
    return eng::SpriteFrame::create(std::string(path), frames[static_cast<std::size_t>(n - 1)]);
}

} // namespace story

void story::declare(const Picture& picture, ScreenPictures& pictures) {
    if (picture.sheet != nullptr) {
        pictures.file(picture.name);
    } else {
        pictures.picture(picture.name);
    }
}
