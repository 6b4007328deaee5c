/*
 * Simulates a fixed pool of short-lived particles and draws each live one as a square. The first
 * live_ entries of particles_ are alive and the rest are spare slots, a split that emission,
 * ageing and drawing all rely on. Entering the stage schedules update(), which first emits what is
 * due, then ages and moves the live particles; draw() only reads the result. Most settings are
 * rolled into a particle when it is emitted, so changing them affects later particles, while
 * gravity is read on every step.
 */
#include "engine/core/ParticleSystem.h"

#include "engine/core/Director.h"
#include "engine/core/DrawContext.h"
#include "engine/services/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
const char* const kUpdateKey = "particles.update";

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
} // namespace

std::unique_ptr<ParticleSystem> ParticleSystem::create(int totalParticles) {
    return std::make_unique<ParticleSystem>(totalParticles);
}

std::unique_ptr<ParticleSystem> ParticleSystem::createFlower() {
    auto p = create(250);
    p->setDuration(kDurationInfinity);
    p->setGravity({0, 0});
    p->setSpeed(80);
    p->setSpeedVar(10);
    p->setRadialAccel(-60);
    p->setTangentialAccel(15);
    p->setAngle(90);
    p->setAngleVar(360);
    p->setLife(4);
    p->setLifeVar(1);
    p->setStartSize(30);
    p->setStartSizeVar(10);
    p->setEndSize(kStartSizeEqualToEndSize);
    p->setStartColor({0.5f, 0.5f, 0.5f, 1});
    p->setStartColorVar({0.5f, 0.5f, 0.5f, 0.5f});
    p->setEndColor({0, 0, 0, 1});
    p->setEndColorVar({0, 0, 0, 0});
    p->setBlendAdditive(true);
    p->ratePeriod_ = 4; // a steady stream: total / life
    // create() set the total while ratePeriod_ was still 0, which left the rate at 0. Setting it
    // again after the period gives 250 / 4 = 62.5 particles a second.
    p->setTotalParticles(250);
    p->setPosition(Director::instance().designSize().width / 2,
                   Director::instance().designSize().height / 2);
    return p;
}

std::unique_ptr<ParticleSystem> ParticleSystem::createExplosion() {
    auto p = create(700);
    p->setDuration(0.1f);
    p->setGravity({0, 0});
    p->setSpeed(70);
    p->setSpeedVar(40);
    p->setAngle(90);
    p->setAngleVar(360);
    p->setLife(5);
    p->setLifeVar(2);
    p->setStartSize(15);
    p->setStartSizeVar(10);
    p->setEndSize(kStartSizeEqualToEndSize);
    p->setStartColor({0.7f, 0.1f, 0.2f, 1});
    p->setStartColorVar({0.5f, 0.5f, 0.5f, 0});
    p->setEndColor({0.5f, 0.5f, 0.5f, 0});
    p->setEndColorVar({0.5f, 0.5f, 0.5f, 0});
    p->setBlendAdditive(false);
    p->ratePeriod_ = 0.1f; // one burst: everything within the first tenth of a second
    // Repeated after the period is known, as in createFlower(): 700 / 0.1 = 7000 particles a
    // second.
    p->setTotalParticles(700);
    p->setPosition(Director::instance().designSize().width / 2,
                   Director::instance().designSize().height / 2);
    return p;
}

ParticleSystem::ParticleSystem(int totalParticles) {
    setAnchorPoint({0.5f, 0.5f});
    // One draw from the shared generator seeds a private one, so however many particles this
    // emitter rolls, the shared sequence moves on by a single number.
    rng_.seed(SharedRandom::generator()());
    setTotalParticles(totalParticles);
}

// A negative total counts as 0. Shrinking cuts particles off the end of the pool, and live_ is cut
// with it so that it never exceeds the pool's size.
void ParticleSystem::setTotalParticles(int n) {
    total_ = std::max(n, 0);
    particles_.resize(static_cast<std::size_t>(total_));
    live_ = std::min(live_, particles_.size());
    if (ratePeriod_ > 0) {
        emissionRate_ = static_cast<float>(total_) / ratePeriod_;
    }
}

void ParticleSystem::setEmissionRate(float perSecond) {
    emissionRate_ = perSecond;
    ratePeriod_ = 0;
}

void ParticleSystem::setTexture(const std::string& path) {
    texturePath_ = path;
    const Picture& t = Director::instance().pictures().get(path);
    texture_ = t.id;
    textureSize_ = t.size;
}

void ParticleSystem::texturesInUse(const std::function<void(TextureId)>& use) const {
    if (texture_ != kNoTexture) {
        use(texture_);
    }
}

// Particles already alive stay in the pool, and update() goes on ageing them until the last has
// run out.
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

// Drops the live particles at once by forgetting their count. The generator is not seeded again,
// so a second run differs from the first.
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    live_ = 0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    if (!isScheduled(kUpdateKey)) {
        // Interval 0 means every frame. The schedule belongs to this node and goes with it, so the
        // captured pointer does not outlive the emitter.
        schedule([this](float dt) { update(dt); }, 0, kUpdateKey);
    }
}

float ParticleSystem::random11() {
    // The generator yields 0 to 4294967295, so both -1 and 1 can come out. The sum is done in
    // double because a float cannot hold all 32 bits.
    return static_cast<float>(static_cast<double>(rng_()) / 4294967295.0 * 2.0 - 1.0);
}

// Needs a spare slot, live_ < particles_.size(), which update() checks. Every field is written,
// since the slot may hold a dead particle's values. The order of the random draws is part of the
// result: moving one changes every repeated run.
void ParticleSystem::emitOne() {
    Particle& p = particles_[live_++];
    // The lifetime divides the changes of colour, size and spin below, so it is kept above zero.
    p.timeToLive = std::max(0.0001f, life_ + lifeVar_ * random11());
    p.pos = {posVar_.x * random11(), posVar_.y * random11()};

    // Clamping shifts the spread: a start alpha of 1 with variance 0.5 rolls 0.5 to 1.5, so about
    // half of the particles start fully opaque.
    const Color4F start{clamp01(startColor_.r + startColorVar_.r * random11()),
                        clamp01(startColor_.g + startColorVar_.g * random11()),
                        clamp01(startColor_.b + startColorVar_.b * random11()),
                        clamp01(startColor_.a + startColorVar_.a * random11())};
    const Color4F end{clamp01(endColor_.r + endColorVar_.r * random11()),
                      clamp01(endColor_.g + endColorVar_.g * random11()),
                      clamp01(endColor_.b + endColorVar_.b * random11()),
                      clamp01(endColor_.a + endColorVar_.a * random11())};
    const float ttl = p.timeToLive;
    p.color = start;
    p.deltaColor = {(end.r - start.r) / ttl, (end.g - start.g) / ttl, (end.b - start.b) / ttl,
                    (end.a - start.a) / ttl};

    const float startSize = std::max(0.0f, startSize_ + startSizeVar_ * random11());
    // The marker is compared exactly, before any variance is added. With it the size stays
    // constant and no random number is drawn for the end size.
    const float endSize = endSize_ == kStartSizeEqualToEndSize
                              ? startSize
                              : std::max(0.0f, endSize_ + endSizeVar_ * random11());
    p.size = startSize;
    p.deltaSize = (endSize - startSize) / ttl;

    const float spinStart = startSpin_ + startSpinVar_ * random11();
    const float spinEnd = endSpin_ + endSpinVar_ * random11();
    p.rotation = spinStart;
    p.deltaRotation = (spinEnd - spinStart) / ttl;

    const float a = (angle_ + angleVar_ * random11()) * kPi / 180;
    const float s = speed_ + speedVar_ * random11();
    // A velocity in points per second, not a unit direction. A variance larger than the speed can
    // make s negative, which sends the particle the opposite way.
    p.dir = {std::cos(a) * s, std::sin(a) * s};
    p.radialAccel = radialAccel_ + radialAccelVar_ * random11();
    p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * random11();
}

void ParticleSystem::update(float dt) {
    if (active_ && emissionRate_ > 0) {
        const float period = 1.0f / emissionRate_;
        emitCounter_ += dt;
        // Emits one particle for each whole period that has passed and carries the remainder over.
        // At 62.5 a second the period is 0.016 s, so a step of 0.05 s emits three and leaves 0.002
        // s.
        while (live_ < particles_.size() && emitCounter_ > period) {
            emitOne();
            emitCounter_ -= period;
        }
        if (live_ >= particles_.size() && emitCounter_ > period) {
            emitCounter_ = 0; // full: do not build up a backlog
        }
        elapsed_ += dt;
        if (duration_ != kDurationInfinity && elapsed_ > duration_) {
            stopSystem();
        }
    } else if (active_) {
        // With no emission rate the clock still runs, so a limited duration ends all the same.
        elapsed_ += dt;
        if (duration_ != kDurationInfinity && elapsed_ > duration_) {
            stopSystem();
        }
    }

    std::size_t i = 0;
    while (i < live_) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // The last live particle fills the gap and i stays put, so the moved one gets its step
            // in this frame too. The pool's order, and with it the drawing order, is not kept.
            p = particles_[live_ - 1];
            --live_;
            continue;
        }
        Vec2 radial;
        const float len = std::sqrt(p.pos.x * p.pos.x + p.pos.y * p.pos.y);
        // At the exact centre there is no outward direction, and the division would be by zero.
        if (len > 0) {
            radial = {p.pos.x / len, p.pos.y / len};
        }
        // The outward direction turned a quarter counter-clockwise. A negative radial
        // acceleration, such as the flower's -60, pulls particles back to the centre.
        const Vec2 tangential = Vec2{-radial.y, radial.x} * p.tangentialAccel;
        const Vec2 accel = radial * p.radialAccel + tangential + gravity_;
        p.dir = p.dir + accel * dt;
        // Uses the velocity just updated, so the order of these two lines affects the path.
        p.pos = p.pos + p.dir * dt;
        p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                   p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt};
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    if (!active_ && live_ == 0 && autoRemove_) {
        // Comes last because outside the engine's update the node may be destroyed right here;
        // nothing after it may touch a member.
        removeFromParent();
    }
}

void ParticleSystem::draw(DrawContext& ctx, const DrawState& self) {
    if (live_ == 0 || self.opacity == 0) {
        return;
    }
    if (!texturePath_.empty() && texture_ == kNoTexture) {
        return; // the picture is missing: nothing to show
    }
    // Particles sit around the node's anchor point.
    const Vec2 origin = anchorInPoints();
    const BlendMode blend = additive_ ? BlendMode::Additive : BlendMode::Alpha;
    const float mod = static_cast<float>(self.opacity) / 255.0f;
    for (std::size_t i = 0; i < live_; ++i) {
        const Particle& p = particles_[i];
        const float h = p.size / 2;
        const float rad = p.rotation * kPi / 180;
        const float cs = std::cos(rad), sn = std::sin(rad);
        // At 90 degrees cs is 0 and sn is 1, so the point (0, h) above the centre lands at (h, 0),
        // to its right.
        const auto corner = [&](float x, float y) {
            // Clockwise turn in a y-up space.
            const Vec2 local{origin.x + p.pos.x + x * cs + y * sn,
                             origin.y + p.pos.y - x * sn + y * cs};
            return self.world.apply(local);
        };
        const auto byte = [](float v) {
            return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255);
        };
        // The node's colour tints the particle, 255 leaving a channel as it is, and its opacity
        // scales only the alpha. The conversion truncates: 0.5 becomes 127.
        const Color4B c{byte(p.color.r * self.color.r / 255.0f),
                        byte(p.color.g * self.color.g / 255.0f),
                        byte(p.color.b * self.color.b / 255.0f), byte(p.color.a * mod)};
        // The lower corners take v = 1 because the picture's rows run downwards while y runs up.
        const Vertex v[4] = {{corner(-h, -h), 0, 1, c},
                             {corner(h, -h), 1, 1, c},
                             {corner(h, h), 1, 0, c},
                             {corner(-h, h), 0, 0, c}};
        ctx.quad(texture_, blend, v);
    }
}

} // namespace eng
