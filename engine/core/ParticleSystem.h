#pragma once

#include "engine/core/Node.h"
#include "engine/services/Renderer.h"

#include <random>
#include <string>
#include <vector>

namespace eng {

// A point emitter. Particles live in the emitter's own space and are drawn as
// textured squares (plain squares without texture). Random draws come from a
// generator seeded from the engine's shared generator, so runs repeat exactly.
class ParticleSystem : public Node {
public:
    static constexpr float kDurationInfinity = -1;

    // Flowers drifting outwards in every direction, forever, with additive blending.
    static std::unique_ptr<ParticleSystem> createFlower();
    // One short burst of particles in every direction.
    static std::unique_ptr<ParticleSystem> createExplosion();
    static std::unique_ptr<ParticleSystem> create(int totalParticles);

    explicit ParticleSystem(int totalParticles);
    const char* typeName() const override { return "Particles"; }

    // Changing the total keeps the preset's emission rule (rate = total / period) unless
    // a rate was set explicitly.
    void setTotalParticles(int n);
    int totalParticles() const { return total_; }
    // Seconds of emission; kDurationInfinity emits forever.
    void setDuration(float d) { duration_ = d; }
    float duration() const { return duration_; }
    void setLife(float v) { life_ = v; }
    float life() const { return life_; }
    void setLifeVar(float v) { lifeVar_ = v; }
    void setSpeed(float v) { speed_ = v; }
    float speed() const { return speed_; }
    void setSpeedVar(float v) { speedVar_ = v; }
    void setStartSpin(float v) { startSpin_ = v; }
    void setStartSpinVar(float v) { startSpinVar_ = v; }
    void setEndSpin(float v) { endSpin_ = v; }
    void setEndSpinVar(float v) { endSpinVar_ = v; }
    float startSpin() const { return startSpin_; }
    float startSpinVar() const { return startSpinVar_; }
    float endSpin() const { return endSpin_; }
    float endSpinVar() const { return endSpinVar_; }
    void setTangentialAccel(float v) { tangentialAccel_ = v; }
    void setTangentialAccelVar(float v) { tangentialAccelVar_ = v; }
    float tangentialAccel() const { return tangentialAccel_; }
    void setRadialAccel(float v) { radialAccel_ = v; }
    void setRadialAccelVar(float v) { radialAccelVar_ = v; }
    void setGravity(Vec2 g) { gravity_ = g; }
    // Degrees, counter-clockwise from the x axis.
    void setAngle(float v) { angle_ = v; }
    void setAngleVar(float v) { angleVar_ = v; }
    void setPosVar(Vec2 v) { posVar_ = v; }
    Vec2 posVar() const { return posVar_; }
    void setStartColor(Color4F c) { startColor_ = c; }
    void setStartColorVar(Color4F c) { startColorVar_ = c; }
    void setEndColor(Color4F c) { endColor_ = c; }
    void setEndColorVar(Color4F c) { endColorVar_ = c; }
    Color4F startColor() const { return startColor_; }
    Color4F endColor() const { return endColor_; }
    void setStartSize(float v) { startSize_ = v; }
    void setStartSizeVar(float v) { startSizeVar_ = v; }
    // kStartSizeEqualToEndSize keeps the start size.
    static constexpr float kStartSizeEqualToEndSize = -1;
    void setEndSize(float v) { endSize_ = v; }
    void setEndSizeVar(float v) { endSizeVar_ = v; }
    void setEmissionRate(float perSecond);
    float emissionRate() const { return emissionRate_; }
    void setBlendAdditive(bool on) { additive_ = on; }
    bool isBlendAdditive() const { return additive_; }
    // Loads the picture through the picture store.
    void setTexture(const std::string& path);
    const std::string& texturePath() const { return texturePath_; }
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    // Stops emitting; live particles run out.
    void stopSystem();
    void resetSystem();
    bool isActive() const { return active_; }
    int particleCount() const { return static_cast<int>(live_); }

    // Advances the emitter by dt (the engine calls it every frame while on stage).
    void update(float dt);

    void onEnter() override;
    void draw(DrawContext& ctx, const DrawState& self) override;
    void texturesInUse(const std::function<void(TextureId)>& use) const override;

private:
    struct Particle {
        Vec2 pos;
        Vec2 dir;
        float radialAccel = 0;
        float tangentialAccel = 0;
        Color4F color;
        Color4F deltaColor;
        float size = 0;
        float deltaSize = 0;
        float rotation = 0;
        float deltaRotation = 0;
        float timeToLive = 0;
    };

    float random11(); // uniform in [-1, 1]
    void emitOne();

    int total_ = 0;
    float duration_ = kDurationInfinity;
    float life_ = 1, lifeVar_ = 0;
    float speed_ = 0, speedVar_ = 0;
    float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
    float tangentialAccel_ = 0, tangentialAccelVar_ = 0;
    float radialAccel_ = 0, radialAccelVar_ = 0;
    Vec2 gravity_;
    float angle_ = 90, angleVar_ = 0;
    Vec2 posVar_;
    Color4F startColor_, startColorVar_{0, 0, 0, 0}, endColor_, endColorVar_{0, 0, 0, 0};
    float startSize_ = 16, startSizeVar_ = 0;
    float endSize_ = kStartSizeEqualToEndSize, endSizeVar_ = 0;
    float emissionRate_ = 0;
    float ratePeriod_ = 0; // > 0: rate = total / period (until a rate is set explicitly)
    bool additive_ = false;
    std::string texturePath_;
    TextureId texture_ = kNoTexture;
    Size textureSize_;
    bool autoRemove_ = false;

    bool active_ = true;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    std::vector<Particle> particles_;
    std::size_t live_ = 0;
    std::mt19937 rng_;
};

} // namespace eng
