/*
 * Checks how sprites and buttons are built from picture names: which path is loaded, what size
 * results, and what a missing file gives. The fake platform knows three pictures by full path and
 * size, so a wrong folder shows up as a missing texture or a wrong size. The button tests then
 * inspect the normal, pressed and disabled pictures derived from one file.
 */
#include "shared/KavroRes.h"
#include "FakePlatform.h"

#include "engine/core/Director.h"

#include <gtest/gtest.h>

namespace {

using testing_support::FakePlatform;

class KavroResTest : public ::testing::Test {
protected:
    KavroResTest() {
        eng::Director::reset();
        platform.pictures->files = {{"gfx/ButtonClose.png", {100, 50}},
                                    {"gfx/Other.png", {30, 40}},
                                    {"native_data/Sticker.png", {64, 32}}};
    }
    ~KavroResTest() override { eng::Director::reset(); }
    FakePlatform platform;
};

TEST_F(KavroResTest, BareNamesAreLookedUpUnderGfx) {
    const std::string name = "ButtonClose.png";
    auto sprite = KavroRes::createSprite(name);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texturePath(), "gfx/ButtonClose.png");
    EXPECT_EQ(sprite->contentSize(), (eng::Size{100, 50}));
    // The caller's string must come through unchanged, although the folder is put in front of the
    // name for loading.
    EXPECT_EQ(name, "ButtonClose.png");

    // An existing sprite takes over both the new texture and its size, so nothing of the 100 by 50
    // picture remains.
    KavroRes::initSprite(sprite.get(), "Other.png");
    EXPECT_EQ(sprite->texturePath(), "gfx/Other.png");
    EXPECT_EQ(sprite->contentSize(), (eng::Size{30, 40}));
}

TEST_F(KavroResTest, AMissingPictureGivesAnEmptySpriteNotNull) {
    auto sprite = KavroRes::createSprite("NoSuchPicture.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->hasTexture());
    EXPECT_EQ(sprite->contentSize(), (eng::Size{0, 0}));
    sprite->setPosition(10, 10); // usable like any other
    // A button without its picture must still have its pressed image, so callers can use it
    // without a null check.
    auto button = KavroRes::createButton("NoSuchButton.png", {});
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->selectedImage(), nullptr);
}

TEST_F(KavroResTest, PressedPictureOfA100By50ButtonIsGrayAndCentred) {
    auto button = KavroRes::createButton("ButtonClose.png", {});
    EXPECT_EQ(button->contentSize(), (eng::Size{100, 50}));

    const eng::Node* normal = button->normalImage();
    EXPECT_EQ(normal->color(), (eng::Color3B{255, 255, 255}));
    EXPECT_FLOAT_EQ(normal->scale(), 1.0f);

    const eng::Node* pressed = button->selectedImage();
    EXPECT_EQ(pressed->color(), (eng::Color3B{166, 166, 166}));
    const eng::Rect box = pressed->boundingBox();
    // The pressed picture is shrunk to nine tenths about its centre: 100 by 50 becomes 90 by 45,
    // which leaves margins of 10 / 2 = 5 and 5 / 2 = 2.5. The disabled one below has the same gray
    // but keeps its full size.
    EXPECT_FLOAT_EQ(box.x, 5);
    EXPECT_FLOAT_EQ(box.y, 2.5f);
    EXPECT_FLOAT_EQ(box.width, 90);
    EXPECT_FLOAT_EQ(box.height, 45);

    const eng::Node* disabled = button->disabledImage();
    EXPECT_EQ(disabled->color(), (eng::Color3B{166, 166, 166}));
    EXPECT_EQ(disabled->boundingBox(), (eng::Rect{0, 0, 100, 50}));
}

TEST_F(KavroResTest, FromFileLoadsThePathItself) {
    // The last argument turns off the gfx/ prefix, so a path in another folder is loaded as given.
    auto button = KavroRes::createButton("native_data/Sticker.png", {}, 0, true);
    const auto* normal = dynamic_cast<const eng::Sprite*>(button->normalImage());
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->texturePath(), "native_data/Sticker.png");
    EXPECT_EQ(button->contentSize(), (eng::Size{64, 32}));
}

TEST_F(KavroResTest, ButtonFiresItsCallbackWithItself) {
    eng::MenuItem* sender = nullptr;
    auto button = KavroRes::createButton("ButtonClose.png", [&](eng::MenuItem* s) { sender = s; });
    button->activate();
    EXPECT_EQ(sender, button.get());
}

} // namespace
