/*
 * Builds a node whose content size is the Director's design size when constructed.
 */
#include "engine/core/Layer.h"

#include "engine/core/Director.h"

namespace eng {

std::unique_ptr<Layer> Layer::create() {
    return std::make_unique<Layer>();
}

Layer::Layer() {
    setContentSize(Director::instance().designSize());
}

} // namespace eng
