/*
 * Sets up a flower particle emitter and hands it over to the parent node.
 */
#include "games/SparkleBurst.h"

#include "engine/core/ParticleSystem.h"

namespace {

constexpr float kEmission = 1.0f;
constexpr float kLife = 1.0f;
constexpr float kSpeed = 150.0f;

} // namespace

eng::ParticleSystem* addSparkleBurst(eng::Node* parent, const std::string& texture, eng::Vec2 at,
                                     int z) {
    auto burst = eng::ParticleSystem::createFlower();
    burst->setTexture(texture);
    burst->setDuration(kEmission);
    burst->setLife(kLife);
    burst->setSpeed(kSpeed);
    // The burst removes itself when finished, so callers must not use the returned pointer after
    // that.
    burst->setAutoRemoveOnFinish(true);
    burst->setPosition(at);
    return parent->addChild(std::move(burst), z);
}
