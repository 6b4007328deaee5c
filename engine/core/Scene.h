#pragma once

#include "engine/core/Node.h"

#include <string>
#include <utility>

namespace eng {

// The root of a screen's tree; the director runs one at a time.
class Scene : public Node {
public:
    static std::unique_ptr<Scene> create();
    Scene();
    const char* typeName() const override { return "Scene"; }

    // The name the director reports for this scene to its observers (replace, running),
    // given by whoever makes the scene; empty: the name of its first named child.
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

} // namespace eng
