/*
 * Flattens a node tree into a list of JSON objects, one per node. dumpNode adds its own node and
 * then calls itself for the children, so a parent stands before its descendants. The nesting is
 * lost in the list, so each object names its parent by id. All the calls share one id counter and
 * one output list.
 */
#include "engine/backends/headless/SceneDump.h"

#include "engine/core/Label.h"
#include "engine/core/MenuItemToggle.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"

namespace eng::headless {
namespace {

Json pair(float a, float b) {
    return Json::array({a, b});
}

Json rect(Rect r) {
    return Json::array({r.x, r.y, r.width, r.height});
}

// Ids follow the visiting order. For a root with children A and B, where A has a child C, the ids
// are root 1, A 2, C 3, B 4 and the parents are null, 1, 2, 1.
void dumpNode(const Node& node, Json parent, int& nextId, Json::Array& out) {
    const int id = nextId++;
    Json::Object o;
    o.emplace_back("id", id);
    o.emplace_back("parent", parent);
    o.emplace_back("type", node.typeName());
    // Fields such as screen, tex, text and state are written only for nodes they apply to, so a
    // reader must expect them to be absent.
    if (!node.screenName.empty()) {
        o.emplace_back("screen", node.screenName);
    }
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) {
        o.emplace_back("tex", sprite->texturePath().empty() ? Json() : Json(sprite->texturePath()));
        o.emplace_back("rect", rect(sprite->textureRect()));
    }
    if (const auto* label = dynamic_cast<const Label*>(&node)) {
        o.emplace_back("text", label->string());
    }
    o.emplace_back("pos", pair(node.position().x, node.position().y));
    o.emplace_back("anchor", pair(node.anchorPoint().x, node.anchorPoint().y));
    o.emplace_back("scale", pair(node.scaleX(), node.scaleY()));
    o.emplace_back("rot", node.rotation());
    o.emplace_back("flipX", node.flipX());
    o.emplace_back("z", node.localZOrder());
    o.emplace_back("tag", node.tag());
    o.emplace_back("opacity", static_cast<int>(node.opacity()));
    const Color3B c = node.color();
    o.emplace_back("color", Json::array({static_cast<int>(c.r), static_cast<int>(c.g),
                                         static_cast<int>(c.b)}));
    o.emplace_back("visible", node.isVisible());
    o.emplace_back("drawn", node.isDrawn());
    o.emplace_back("box", rect(node.worldBoundingBox()));
    o.emplace_back("actions", node.numberOfRunningActions());
    if (const auto* toggle = dynamic_cast<const MenuItemToggle*>(&node)) {
        o.emplace_back("state", toggle->selectedIndex());
    }
    // The object is moved away here; the children need only the id.
    out.emplace_back(std::move(o));
    for (const auto& child : node.children()) {
        dumpNode(*child, Json(id), nextId, out);
    }
}

} // namespace

Json::Array dumpNodes(const Node& root) {
    Json::Array out;
    int nextId = 1;
    // The starting node gets a null parent, even if it has one in the scene.
    dumpNode(root, Json(), nextId, out);
    return out;
}

} // namespace eng::headless
