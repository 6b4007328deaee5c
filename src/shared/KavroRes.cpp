/*
 * Builds sprites and three-state buttons from picture names, adding the picture folder unless a
 * button's name is already a path. Ownership of what is created goes to the caller.
 */
#include "shared/KavroRes.h"

#include "engine/services/Log.h"

std::unique_ptr<eng::Sprite> KavroRes::createSprite(const std::string& name) {
    return eng::Sprite::create(kPictureFolder + name);
}

void KavroRes::initSprite(eng::Sprite* sprite, const std::string& name) {
    if (!sprite) {
        eng::log::error("initSprite: no sprite for " + name);
        return;
    }
    sprite->initWithFile(kPictureFolder + name);
}

std::unique_ptr<eng::MenuItem> KavroRes::createButton(const std::string& name,
                                                      eng::MenuItem::Callback callback, int code,
                                                      bool fromFile) {
    // The code has no effect on the layout; any value but 0 is just logged.
    if (code != 0) {
        eng::log::error("createButton: unknown position code " + std::to_string(code) + " for " +
                        name + "; using 0");
    }
    // Each call makes a new sprite, since the item takes ownership of three separate ones.
    auto picture = [&] { return fromFile ? eng::Sprite::create(name) : createSprite(name); };
    auto normal = picture();
    auto selected = picture();
    auto disabled = picture();
    selected->setColor(kPressedGray);
    selected->setScale(kPressedScale);
    disabled->setColor(kPressedGray);
    // Read before the move below, which leaves `selected` null. For a 200 by 100 picture the shift
    // becomes (200 - 180) / 2 = 10 and (100 - 90) / 2 = 5.
    const eng::Size size = selected->contentSize();

    auto item = eng::MenuItem::create(std::move(normal), std::move(selected), std::move(disabled),
                                      std::move(callback));
    // The item puts each picture's lower-left corner at its origin; shift the pressed
    // one so that it shrinks toward the centre.
    item->selectedImage()->setPosition((size.width - kPressedScale * size.width) / 2,
                                       (size.height - kPressedScale * size.height) / 2);
    return item;
}
