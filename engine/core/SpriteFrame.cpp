/*
 * Turns a picture name into a frame by copying the store's id and size.
 */
#include "engine/core/SpriteFrame.h"

#include "engine/core/Director.h"

namespace eng {

SpriteFrame SpriteFrame::create(const std::string& path, Rect rect) {
    const Picture& t = Director::instance().pictures().get(path);
    SpriteFrame f;
    f.texturePath = path;
    f.texture = t.id;
    f.textureSize = t.size;
    // One non-positive side is enough: {5, 5, 0, 40} also selects the whole picture.
    if (rect.width <= 0 || rect.height <= 0) {
        f.rect = {0, 0, t.size.width, t.size.height};
    } else {
        f.rect = rect;
    }
    return f;
}

} // namespace eng
