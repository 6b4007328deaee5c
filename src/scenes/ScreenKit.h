#pragma once

#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "shared/KavroRes.h"

#include <cstdio>
#include <memory>
#include <string>

// Small helpers of the screens around the story: pictures placed in one line, numbered
// picture names, and the hit test on a node's bounding box.

// A picture loaded from exactly that path ("native_data/MoreApps/AdColor.png").
inline std::unique_ptr<eng::Sprite> pictureFromFile(const std::string& path) {
    return eng::Sprite::create(path);
}

inline eng::Sprite* addPicture(eng::Node* parent, std::unique_ptr<eng::Sprite> sprite,
                               eng::Vec2 pos, int z = 0) {
    eng::Sprite* added = parent->addChild(std::move(sprite), z);
    added->setPosition(pos);
    return added;
}

// A picture through the resource service ("gfx/" + name).
inline eng::Sprite* addPicture(eng::Node* parent, const std::string& name, eng::Vec2 pos,
                               int z = 0) {
    return addPicture(parent, KavroRes::createSprite(name), pos, z);
}

// A fixed picture of a screen and where it stands, as the screens' tables list them.
struct PlacedPicture {
    const char* name;
    eng::Vec2 place;
};
constexpr const char* nameOf(const PlacedPicture& picture) {
    return picture.name;
}

inline eng::Sprite* addPicture(eng::Node* parent, const PlacedPicture& picture, int z = 0) {
    return addPicture(parent, picture.name, picture.place, z);
}

// A name format with one number, such as "PersetujuanObject%d.png".
inline std::string numbered(const char* format, int n) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, n);
    return buffer;
}

// Whether a touch at `world` (design points) falls on the node's bounding box, compared
// in its parent's space. A hidden node, or one shrunk to nothing, is never hit.
inline bool hits(const eng::Node* node, eng::Vec2 world) {
    if (!node || !node->isVisible() || !node->parent()) {
        return false;
    }
    const eng::Rect box = node->boundingBox();
    if (box.width <= 0 || box.height <= 0) {
        return false;
    }
    return box.contains(node->parent()->convertToNodeSpace(world));
}
