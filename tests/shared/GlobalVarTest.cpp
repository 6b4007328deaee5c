/*
 * Checks the game's shared settings, its random numbers and its helpers for attaching nodes.
 * Language and generator are static state that outlives a test, so the tests set the language or
 * seed the generator before relying on a particular value. The node tests run on a fake platform
 * whose pictures have known sizes, which makes the expected positions plain arithmetic.
 */
#include "shared/GlobalVar.h"
#include "FakePlatform.h"
#include "shared/CustomVar.h"
#include "shared/KavroRes.h"

#include "engine/core/Director.h"
#include "engine/services/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>

namespace {

using testing_support::FakePlatform;

TEST(CustomVar, StartsInReadingByOneselfWithNineTextPages) {
    EXPECT_EQ(CustomVar::numScene, 9);
    EXPECT_TRUE(CustomVar::showNaration);
    EXPECT_FALSE(CustomVar::playVoice);
    EXPECT_FALSE(CustomVar::autoPlay);
}

TEST(GlobalVarLanguage, EmptyStoreGivesIndonesian) {
    FakePlatform platform;
    GlobalVar::language = 0;
    EXPECT_EQ(GlobalVar::getLanguage(), 0);
    EXPECT_EQ(GlobalVar::language, 0);
    platform.store->setInt("LANGUAGE", 1);
    EXPECT_EQ(GlobalVar::getLanguage(), 1);
    EXPECT_EQ(GlobalVar::language, 1);
    // The cached language is 1 at this point, so the check below shows that a missing entry writes
    // the default over it instead of leaving the old value.
    platform.store->values.erase("LANGUAGE");
    GlobalVar::getLanguage();
    EXPECT_EQ(GlobalVar::language, 0);
}

struct RangeCase {
    int low;
    int high;
};

class GetRandomBounds : public ::testing::TestWithParam<RangeCase> {};

TEST_P(GetRandomBounds, StaysInsideTheClosedRange) {
    eng::SharedRandom::seed(7);
    const auto [low, high] = GetParam();
    bool sawLow = false;
    bool sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = GlobalVar::getRandom(low, high);
        ASSERT_GE(v, low);
        ASSERT_LE(v, high);
        sawLow |= v == low;
        sawHigh |= v == high;
    }
    // Both ends must turn up only in ranges of at most 100 values, where 2000 draws are
    // practically certain to hit them. The difference is taken in long long because INT_MAX -
    // INT_MIN overflows an int.
    if (static_cast<long long>(high) - low < 100) {
        EXPECT_TRUE(sawLow && sawHigh);
    }
}

// The extreme ranges catch overflow in the width: INT_MIN to INT_MAX holds 2^32 values, one more
// than a 32-bit unsigned count can express. The range 5 to 5 has a single possible result.
INSTANTIATE_TEST_SUITE_P(Ranges, GetRandomBounds,
                         ::testing::Values(RangeCase{1, 2}, RangeCase{5, 5}, RangeCase{0, 9},
                                           RangeCase{-3, 3}, RangeCase{1, 20},
                                           RangeCase{INT_MIN, INT_MAX},
                                           RangeCase{INT_MIN, INT_MIN + 1},
                                           RangeCase{INT_MAX - 1, INT_MAX}));

TEST(GetRandom, DividesTheDrawInsteadOfTakingItsRemainder) {
    // The first output of the generator seeded with 5489 is 3499211612; scale for ten
    // values is 429496729, so the draw maps to 8 (a remainder would give 2).
    eng::SharedRandom::seed(5489);
    EXPECT_EQ(GlobalVar::getRandom(0, 9), 8);
    eng::SharedRandom::seed(5489);
    EXPECT_EQ(GlobalVar::getRandom(5, 5), 5);
}

TEST(GetRandom, IsUniformOnAFixedSeed) {
    eng::SharedRandom::seed(12345);
    constexpr int kDraws = 60000;
    std::array<int, 6> counts{};
    for (int i = 0; i < kDraws; ++i) {
        ++counts[static_cast<std::size_t>(GlobalVar::getRandom(1, 6) - 1)];
    }
    // Chi-square with 5 degrees of freedom; 20.5 is the 0.1 % tail.
    const double expected = kDraws / 6.0;
    double chi2 = 0;
    for (int c : counts) {
        // Each value is expected 10000 times, so a count that is off by 100 adds 100 * 100 / 10000
        // = 1 to the sum.
        chi2 += (c - expected) * (c - expected) / expected;
    }
    // With a fixed seed the sum is the same on every run, so this check cannot fail by chance now
    // and then.
    EXPECT_LT(chi2, 20.5);
}

TEST(GetRandom, EmptyRangeGivesItsLowEndWithAnError) {
    EXPECT_EQ(GlobalVar::getRandom(4, 3), 4);
}

class GlobalVarNodes : public ::testing::Test {
protected:
    GlobalVarNodes() {
        eng::Director::reset();
        platform.pictures->files = {{"gfx/ButtonRate.png", {100, 50}},
                                    {"gfx/IconStar.png", {20, 20}}};
    }
    // The body runs before the platform member is destroyed, so the director is reset while the
    // fake platform still exists.
    ~GlobalVarNodes() override { eng::Director::reset(); }
    FakePlatform platform;
};

TEST_F(GlobalVarNodes, AddChildFromParentTakesThePositionFromTheCentre) {
    auto parent = eng::Node::create();
    parent->setContentSize({200, 100});
    auto child = eng::Node::create();
    child->setPosition(10, -5);
    eng::Node* added = GlobalVar::addChildFromParent(std::move(child), parent.get(), 3, 4);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->parent(), parent.get());
    // The parent's centre is (100, 50); the child's own position (10, -5) and the offset (3, 4)
    // are added to it, which gives (113, 49).
    EXPECT_EQ(added->position(), (eng::Vec2{113, 49}));
}

TEST_F(GlobalVarNodes, AddChildNodeToButtonDecoratesAllThreePictures) {
    auto button = KavroRes::createButton("ButtonRate.png", {});
    auto icon = KavroRes::createSprite("IconStar.png");
    icon->setScale(0.8f);
    icon->setLocalZOrder(2);
    icon->setColor({10, 20, 30});
    GlobalVar::addChildNodeToButton(std::move(icon), button.get(), false, -30, 0);

    // A node has one owner, so a single icon cannot hang in three pictures: each must hold a
    // sprite of its own with the same look. The position is relative to the picture, whose centre
    // is (50, 25), so the offset -30 gives (20, 25).
    for (eng::Node* picture :
         {button->normalImage(), button->selectedImage(), button->disabledImage()}) {
        ASSERT_EQ(picture->children().size(), 1u);
        EXPECT_TRUE(picture->isCascadeColorEnabled());
        EXPECT_TRUE(picture->isCascadeOpacityEnabled());
        const auto* deco = dynamic_cast<const eng::Sprite*>(picture->children()[0].get());
        ASSERT_NE(deco, nullptr);
        EXPECT_EQ(deco->texturePath(), "gfx/IconStar.png");
        EXPECT_EQ(deco->position(), (eng::Vec2{20, 25}));
        EXPECT_FLOAT_EQ(deco->scaleX(), 0.8f);
        EXPECT_EQ(deco->localZOrder(), 2);
        EXPECT_EQ(deco->color(), (eng::Color3B{10, 20, 30}));
    }
}

} // namespace
