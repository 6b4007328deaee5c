/*
 * Checks which nodes receive a touch or a key, and how menus turn touches into callbacks. Tests
 * feed points straight into the director and compare the log that the listeners wrote. A touch is
 * offered from the front-most node backwards; began returns whether the node claims it, and
 * claimants get the later phases. A claim that also swallows hides the touch from nodes behind,
 * which is how a menu keeps its touches from the layer below.
 */
#include "CoreFixture.h"

#include <string>

namespace eng::test {
namespace {

class InputTest : public CoreTest {
protected:
    // A full-canvas node whose listener logs its phases as "<name>:<phase>".
    Node* listening(Node* parent, const std::string& name, int z, bool claim, bool swallow) {
        // The parent owns the node; the returned pointer is good until the node is removed.
        Node* n = parent->addChild(Node::create(), z);
        n->setContentSize({1024, 768});
        TouchListener l;
        l.swallow = swallow;
        l.began = [this, name, claim](const Touch&) {
            log.push_back(name + ":began");
            // Returning false declines the touch, so neither moved nor ended follows for this
            // node.
            return claim;
        };
        l.moved = [this, name](const Touch&) { log.push_back(name + ":moved"); };
        l.ended = [this, name](const Touch&) { log.push_back(name + ":ended"); };
        n->addTouchListener(std::move(l));
        return n;
    }
    void tap(Vec2 p) {
        director().dispatchTouchBegan(p);
        director().dispatchTouchEnded(p);
    }
    std::vector<std::string> log;
};

TEST_F(InputTest, FrontMostFirstAndSwallowingStopsTheRest) {
    listening(layer, "back", 0, true, true);
    Node* mid = listening(layer, "mid", 1, true, false);
    listening(mid, "midChild", 0, false, false); // drawn above its parent
    listening(layer, "front", 2, false, false);
    // All four nodes see began, since neither front nor midChild claims the touch and mid claims
    // it without swallowing. The later phases then go to mid and back alone.
    director().dispatchTouchBegan({10, 10});
    director().dispatchTouchMoved({12, 10});
    director().dispatchTouchEnded({12, 10});
    EXPECT_EQ(log,
              (std::vector<std::string>{"front:began", "midChild:began", "mid:began", "back:began",
                                        "mid:moved", "back:moved", "mid:ended", "back:ended"}));
}

TEST_F(InputTest, ASwallowingClaimHidesTheTouchFromNodesBehind) {
    listening(layer, "back", 0, true, true);
    listening(layer, "front", 1, true, true);
    tap({1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"front:began", "front:ended"}));
}

TEST_F(InputTest, ListenersGoWithTheirNode) {
    Node* n = listening(layer, "gone", 0, true, true);
    director().dispatchTouchBegan({1, 1});
    // Removes the node between the two halves of a touch it has claimed. Neither the pending ended
    // nor a new tap may reach its listener, whose callbacks went with it.
    n->removeFromParent();
    director().dispatchTouchEnded({1, 1});
    tap({1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"gone:began"}));
}

TEST_F(InputTest, KeysReachEveryKeyListener) {
    std::vector<int> keys;
    KeyListener k;
    k.pressed = [&](int code) { keys.push_back(code); };
    layer->addKeyListener(k);
    director().dispatchKey(kKeyBack, true);
    director().dispatchKey(kKeyBack, false);
    // One entry for two dispatches: the release does not call pressed.
    EXPECT_EQ(keys, (std::vector<int>{6}));
}

// A menu above a layer that takes every touch itself.
class MenuTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        // Sits behind the menu and claims whatever the menu lets through, so "layer:" entries show
        // that the menu passed a touch on.
        listening(layer, "layer", 0, true, true);
        auto button = MenuItem::create(Sprite::create("gfx/a.png"), Sprite::create("gfx/sheet.png"),
                                       nullptr, [this](MenuItem*) { log.push_back("fired"); });
        button->setPosition(200, 200); // 100 x 50, centred: x 150..250, y 175..225
        auto m = Menu::create();
        // The menu takes ownership of the button, so item is valid only as long as the menu lives.
        item = m->addItem(std::move(button));
        menu = layer->addChild(std::move(m), 1);
    }
    Menu* menu = nullptr;
    MenuItem* item = nullptr;
};

TEST_F(MenuTest, ReleaseInsideFiresAndTheLayerSeesNothing) {
    tap({200, 200});
    EXPECT_EQ(log, (std::vector<std::string>{"fired"}));
}

TEST_F(MenuTest, ATouchBesideTheItemsGoesToTheLayer) {
    tap({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"layer:began", "layer:ended"}));
}

TEST_F(MenuTest, PressedPictureWhileTheFingerIsOnTheItem) {
    director().dispatchTouchBegan({200, 200});
    EXPECT_TRUE(item->selectedImage()->isVisible());
    EXPECT_FALSE(item->normalImage()->isVisible());
    // Sliding off the item restores the normal picture but does not end the menu's hold on the
    // touch.
    director().dispatchTouchMoved({400, 400});
    EXPECT_FALSE(item->selectedImage()->isVisible());
    EXPECT_TRUE(item->normalImage()->isVisible());
    director().dispatchTouchEnded({400, 400});
    EXPECT_TRUE(log.empty()); // released outside: nothing fires
    director().dispatchTouchBegan({200, 200});
    director().dispatchTouchMoved({400, 400});
    // Back inside x 150..250 and y 175..225, so the item is pressed again and the release fires
    // it.
    director().dispatchTouchMoved({210, 190});
    director().dispatchTouchEnded({210, 190});
    EXPECT_EQ(log, (std::vector<std::string>{"fired"}));
}

TEST_F(MenuTest, DisabledItemsAndHiddenMenusAreIgnored) {
    item->setEnabled(false);
    tap({200, 200});
    item->setEnabled(true);
    menu->setVisible(false);
    tap({200, 200});
    // Both taps fall through to the layer, one because the item is disabled and one because the
    // menu is hidden.
    EXPECT_EQ(log, (std::vector<std::string>{"layer:began", "layer:ended", "layer:began",
                                             "layer:ended"}));
}

TEST_F(MenuTest, TheItemFollowsItsParentsTransform) {
    menu->setPosition(100, 0);
    menu->setScale(2);
    // The centre moves to 100 + 2 * 200 = 500 across and 2 * 200 = 400 up, and y spans 350..450,
    // so this tap misses and the next one hits.
    tap({200, 200}); // now the item spans x 400..600
    tap({500, 400});
    EXPECT_EQ(log, (std::vector<std::string>{"layer:began", "layer:ended", "fired"}));
}

TEST_F(MenuTest, ACallbackThatRemovesTheMenuIsSafe) {
    // The menu is removed while it is still handling the release. Both menu and item must not be
    // used after this tap.
    item->setCallback([this](MenuItem*) { menu->removeFromParent(); });
    tap({200, 200});
    frames(1);
    // The one child left is the listening node added in SetUp.
    EXPECT_EQ(layer->children().size(), 1u);
}

TEST_F(MenuTest, AToggleSwitchesBeforeItsCallback) {
    std::vector<int> seen;
    auto toggle = MenuItemToggle::create(
        [&](MenuItem* sender) {
            // The sender is the toggle itself, not the sub-item shown, so the cast down is valid.
            // It reads 1 on the first tap because the switch has already happened.
            seen.push_back(static_cast<MenuItemToggle*>(sender)->selectedIndex());
        },
        MenuItem::create(Sprite::create("gfx/a.png")),
        MenuItem::create(Sprite::create("gfx/sheet.png")));
    toggle->setPosition(600, 600);
    MenuItemToggle* t = static_cast<MenuItemToggle*>(menu->addItem(std::move(toggle)));
    EXPECT_EQ(t->contentSize(), (Size{100, 50}));
    tap({600, 600});
    // The toggle takes the size of the sub-item it shows, so its touch area changes with each
    // switch.
    EXPECT_EQ(t->contentSize(), (Size{300, 100}));
    tap({600, 600});
    EXPECT_EQ(seen, (std::vector<int>{1, 0}));
    t->setSelectedIndex(1);
    EXPECT_TRUE(t->subItems()[1]->isVisible());
    EXPECT_FALSE(t->subItems()[0]->isVisible());
}

} // namespace
} // namespace eng::test

namespace eng::test {
namespace {

class TouchAgainTest : public CoreTest {};

TEST_F(TouchAgainTest, ASecondDownCancelsTheFirstTouch) {
    auto item = MenuItem::create(Sprite::create("gfx/a.png"), Sprite::create("gfx/sheet.png"));
    item->setPosition(200, 200);
    auto m = Menu::create();
    MenuItem* button = m->addItem(std::move(item));
    layer->addChild(std::move(m));
    director().dispatchTouchBegan({200, 200});
    // Lands outside the item, so the second touch cannot press it again and hide a missed cancel.
    director().dispatchTouchBegan({900, 700}); // the up of the first touch never came
    EXPECT_FALSE(button->isSelected());
    EXPECT_TRUE(button->normalImage()->isVisible());
}

} // namespace
} // namespace eng::test
