#pragma once

#include "engine/core/Node.h"

namespace eng {

// A full-canvas node that screens derive from.
class Layer : public Node {
public:
    static std::unique_ptr<Layer> create();
    Layer();
    const char* typeName() const override { return "Layer"; }
};

} // namespace eng
