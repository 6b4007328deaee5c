/*
 * Creates pictures and panel readings for the game screens and hands them to a parent node, which
 * owns them; the returned pointers are for further adjustment and must not be deleted by the
 * caller.
 */
#include "games/GameLayout.h"

#include "engine/core/Label.h"
#include "engine/core/Sprite.h"
#include "shared/KavroRes.h"

eng::Sprite* addPicture(eng::Node& parent, const std::string& name, eng::Vec2 place) {
    eng::Sprite* picture = parent.addChild(KavroRes::createSprite(name));
    picture->setPosition(place);
    return picture;
}

eng::Label* addPanelLabel(eng::Node& panel, const std::string& text, eng::HAlign align) {
    auto label =
        eng::Label::create(text, "fonts/comic.ttf", 40, {120, 96}, align, eng::VAlign::Center);
    label->setColor({0, 0, 0});
    label->setPosition(164, 48);
    return panel.addChild(std::move(label));
}
