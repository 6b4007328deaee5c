/*
 * Gives each scene the director's design size as its content size on construction.
 */
#include "engine/core/Scene.h"

#include "engine/core/Director.h"

namespace eng {

std::unique_ptr<Scene> Scene::create() {
    return std::make_unique<Scene>();
}

Scene::Scene() {
    setContentSize(Director::instance().designSize());
}

} // namespace eng
