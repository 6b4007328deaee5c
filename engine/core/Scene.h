#pragma once

#include "engine/core/Node.h"

namespace eng {

// The root of a screen's tree; the director runs one at a time.
class Scene : public Node {
public:
    static std::unique_ptr<Scene> create();
    Scene();
    const char* typeName() const override { return "Scene"; }
};

} // namespace eng
