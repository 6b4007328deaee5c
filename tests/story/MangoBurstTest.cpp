// The five star-burst variants of page 2's mangoes, read from the emitters themselves.
#include "engine/backends/headless/Driver.h"
#include "engine/core/Director.h"
#include "engine/core/ParticleSystem.h"
#include "shared/CustomVar.h"
#include "story/SceneRead02.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One row of expected emitter settings. Rows with the same letter in the table share all their
// settings apart from the mango number.
struct Variant {
    int mango;
    bool flower; // the flower preset, else the explosion
    // Read for explosion rows only. Flower rows hold 0 because their count is taken from the
    // flower preset itself.
    int particles;
    float duration;
    float speed;
    bool grey;
    bool removesItself;
};

// GoogleTest finds this overload by argument type and uses it to name the mango when it prints the
// parameter.
void PrintTo(const Variant& v, std::ostream* os) {
    *os << "mango " << v.mango;
}

// clang-format off
const Variant kVariants[] = {
    // mango flower  particles duration speed   grey   removes
    {1,      true,   0,        1.0f,    150.5f, false, false},   // A
    {2,      false,  50,       0.5f,    100.0f, true,  false},   // C
    {3,      true,   0,        1.0f,    150.5f, true,  true},    // B
    {4,      false,  50,       1.0f,    150.5f, true,  false},   // D
    {5,      true,   0,        1.0f,    150.5f, false, false},   // A
    {6,      false,  50,       1.0f,    150.5f, false, false},   // E
    {7,      true,   0,        1.0f,    150.5f, false, false},   // A
    {8,      false,  50,       1.0f,    150.5f, true,  false},   // D
    {9,      true,   0,        1.0f,    150.5f, false, false},   // A
    {10,     false,  50,       1.0f,    150.5f, false, false},   // E
    {11,     true,   0,        1.0f,    150.5f, false, false},   // A
    {12,     false,  50,       1.0f,    150.5f, true,  false},   // D
    {13,     true,   0,        1.0f,    150.5f, false, false},   // A
};
// clang-format on

// Page 2 built on the headless services, outside a run.
class MangoBurst : public ::testing::TestWithParam<Variant> {
protected:
    // The order matters: the director is cleared first, then the services are installed and the
    // reading options set, and only then is the page built on top of them. A failed ASSERT here
    // also keeps the test body from running with a null page_.
    void SetUp() override {
        eng::Director::reset();
        eng::headless::DriverOptions options;
        options.assetDir = PB_ASSET_DIR;
        eng::headless::installHeadlessServices(eng::platform(), options);
        // These are static and outlive a test, so they are set each time rather than trusted to
        // hold their defaults.
        CustomVar::autoPlay = false;
        CustomVar::showNaration = true;
        CustomVar::playVoice = false;
        scene_ = SceneRead02::scene();
        ASSERT_TRUE(scene_);
        page_ = dynamic_cast<SceneRead02*>(Screen::of(scene_.get()));
        ASSERT_NE(page_, nullptr);
    }
    // The scene goes before the director is reset. It owns the page, so page_ must not be used
    // after this.
    void TearDown() override {
        scene_.reset();
        eng::Director::reset();
    }

    // Looks at the page's direct children only, in child order. The pointers still belong to the
    // page.
    std::vector<eng::ParticleSystem*> bursts() const {
        std::vector<eng::ParticleSystem*> out;
        for (const auto& child : page_->children()) {
            if (auto* p = dynamic_cast<eng::ParticleSystem*>(child.get())) {
                out.push_back(p);
            }
        }
        return out;
    }

    std::unique_ptr<eng::Scene> scene_;
    SceneRead02* page_ = nullptr;
};

TEST_P(MangoBurst, IsBuiltFromItsVariant) {
    const Variant& v = GetParam();
    page_->playAnimMangga(v.mango);
    const auto made = bursts();
    ASSERT_EQ(made.size(), 1u);
    const eng::ParticleSystem& p = *made[0];

    // A fresh preset serves as the yardstick, so values the variant leaves alone need not be
    // copied into the table. Mango 6, for example, must have 50 particles but keep the explosion's
    // own colours.
    const auto preset =
        v.flower ? eng::ParticleSystem::createFlower() : eng::ParticleSystem::createExplosion();
    EXPECT_EQ(p.totalParticles(), v.flower ? preset->totalParticles() : v.particles);
    EXPECT_FLOAT_EQ(p.duration(), v.duration);
    EXPECT_FLOAT_EQ(p.speed(), v.speed);
    const eng::Color4F grey{0.5f, 0.5f, 0.5f, 1.0f};
    const eng::Color4F greyEnd{0.1f, 0.1f, 0.1f, 0.2f};
    EXPECT_EQ(p.startColor(), v.grey ? grey : preset->startColor());
    EXPECT_EQ(p.endColor(), v.grey ? greyEnd : preset->endColor());
    EXPECT_EQ(p.isAutoRemoveOnFinish(), v.removesItself);
    // Common to every star burst.
    EXPECT_EQ(p.texturePath(), "gfx/Bintang.png");
    // Start spin is fixed at 0, and the end spin varies by up to 2000 around 0, so particles can
    // turn either way.
    EXPECT_FLOAT_EQ(p.startSpin(), 0);
    EXPECT_FLOAT_EQ(p.startSpinVar(), 0);
    EXPECT_FLOAT_EQ(p.endSpin(), 0);
    EXPECT_FLOAT_EQ(p.endSpinVar(), 2000);
    EXPECT_EQ(p.localZOrder(), 10);
}

// Each row gets a new fixture and so a new page, which is why the test can demand exactly one
// burst.
INSTANTIATE_TEST_SUITE_P(AllThirteen, MangoBurst, ::testing::ValuesIn(kVariants));

} // namespace
