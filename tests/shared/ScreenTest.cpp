/*
 * Checks how a screen is built into a scene, receives keys and touches, times its press animation
 * and hands over to the next scene. A probe subclass adds a word to a list in its callbacks, and
 * tests compare that list with the calls they expect. The fixture moves the probe's scene into the
 * shared director and advances time by ticking that director by hand, so timings do not depend on
 * the machine's speed.
 */
#include "scenes/Screen.h"
#include "FakePlatform.h"

#include "engine/core/Director.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

using testing_support::FakePlatform;

class ProbeScreen : public Screen {
public:
    // With succeed false, init() fails and the result is null instead of a scene.
    static std::unique_ptr<eng::Scene> scene(std::string name, bool succeed = true) {
        return makeScene<ProbeScreen>(std::move(name), succeed);
    }
    ProbeScreen(std::string name, bool succeed) : Screen(std::move(name)), succeed_(succeed) {}

    void playOpening() override { steps.push_back("playOpening"); }
    void onBackKey() override { steps.push_back("back"); }
    bool onTouchBegan(const eng::Touch&) override {
        steps.push_back("began");
        return true;
    }
    void onTouchEnded(const eng::Touch&) override { steps.push_back("ended"); }

    using Screen::changeScene;

    std::vector<std::string> steps;

protected:
    // Notes "init" even when it then fails. The two register calls connect the screen to the
    // director's events; without them the dispatch tests would see none of the touch and key
    // words.
    bool init() override {
        steps.push_back("init");
        if (!succeed_) {
            return false;
        }
        registerTouch();
        registerKeys();
        playOpening();
        return true;
    }

private:
    bool succeed_;
};

class ScreenTest : public ::testing::Test {
protected:
    // The director is one instance for the whole process, so it is cleared on both sides of a
    // test. The platform member is built before this body and destroyed after the destructor's
    // body, so both resets happen while it exists.
    ScreenTest() { eng::Director::reset(); }
    ~ScreenTest() override { eng::Director::reset(); }

    // Takes the raw pointer before the scene is moved away. The director owns the screen
    // afterwards, so the pointer is good only while that scene lives.
    ProbeScreen* run(std::string name) {
        auto scene = ProbeScreen::scene(std::move(name));
        auto* screen = static_cast<ProbeScreen*>(Screen::of(scene.get()));
        director().runWithScene(std::move(scene));
        return screen;
    }
    static eng::Director& director() { return eng::Director::instance(); }
    // In steps of 1/120 s, which meet every boundary of the press rhythm.
    static void runFor(double seconds) {
        // Adding 0.5 rounds to the nearest tick: 0.075 s is 9 ticks, even if the product comes out
        // just under 9 and would be cut to 8.
        const int steps = static_cast<int>(seconds * 120 + 0.5);
        for (int i = 0; i < steps; ++i) {
            director().tick(1.0 / 120);
        }
    }

    FakePlatform platform;
};

TEST_F(ScreenTest, SceneHoldsTheCreatedLayerUnderTagOne) {
    auto scene = ProbeScreen::scene("SceneTamat");
    ASSERT_NE(scene, nullptr);
    auto* screen = dynamic_cast<ProbeScreen*>(scene->getChildByTag(Screen::kLayerTag));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(scene->children().size(), 1u);
    EXPECT_EQ(screen->screenName, "SceneTamat");
    EXPECT_EQ(eng::Director::screenNameOf(scene.get()), "SceneTamat");
    EXPECT_EQ(screen->steps, (std::vector<std::string>{"init", "playOpening"}));
}

TEST_F(ScreenTest, FailedCreationGivesNoScene) {
    EXPECT_EQ(ProbeScreen::scene("SceneTamat", false), nullptr);
}

TEST_F(ScreenTest, PressAnimationKeepsItsRhythmAndCallsAtTheEnd) {
    ProbeScreen* screen = run("SceneRead01");
    eng::Node* button = screen->addChild(eng::Node::create());
    bool called = false;
    Screen::pressButton(button, [&] { called = true; });
    EXPECT_EQ(platform.audio->calls, std::vector<std::string>{"playEffect sfx/touch.ogg"});

    // Ends of the five steps: 1.3, 0.5, 1.0, 0.7, 1.0.
    const double times[] = {0.15, 0.1, 0.1, 0.075, 0.075};
    const float scales[] = {1.3f, 0.5f, 1.0f, 0.7f, 1.0f};
    // The five steps take 18, 12, 12, 9 and 9 ticks, 60 in all or 0.5 s. The button must still be
    // busy, and the callback not yet run, as each step begins.
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(called) << "step " << i;
        EXPECT_TRUE(Screen::isBusy(button));
        runFor(times[i]);
        EXPECT_NEAR(button->scale(), scales[i], 0.001) << "step " << i;
    }
    // One more tick gives the callback its turn after the last scale is reached.
    runFor(1.0 / 120);
    EXPECT_TRUE(called);
    EXPECT_FALSE(Screen::isBusy(button));
}

TEST_F(ScreenTest, PressRhythmScalesToTheRestingScale) {
    const PressRhythm r = kPressRhythm.scaledTo(0.5f);
    EXPECT_EQ(r.scales, (std::array<float, 5>{0.65f, 0.25f, 0.5f, 0.35f, 0.5f}));

    ProbeScreen* screen = run("SceneMenu");
    eng::Node* choice = screen->addChild(eng::Node::create());
    choice->setScale(0.75f);
    choice->runAction(Screen::pressAnimation(PressRhythm{{1.15f, 0.35f, 0.85f, 0.55f, 0.75f}}));
    runFor(0.15);
    EXPECT_NEAR(choice->scale(), 1.15f, 0.02);
    // The first 0.15 s reached the peak of 1.15; the other four steps take 0.1 + 0.1 + 0.075 +
    // 0.075 = 0.35 s and end at the resting 0.75.
    runFor(0.35);
    EXPECT_NEAR(choice->scale(), 0.75f, 0.001);
}

TEST_F(ScreenTest, OnlyTheBackKeyReachesTheScreen) {
    ProbeScreen* screen = run("SceneRead02");
    // Another key's press and the back key's release must both be ignored, so just the third call
    // may add "back".
    director().dispatchKey(7, true);
    director().dispatchKey(eng::kKeyBack, false);
    director().dispatchKey(eng::kKeyBack, true);
    EXPECT_EQ(screen->steps.back(), "back");
    EXPECT_EQ(std::count(screen->steps.begin(), screen->steps.end(), "back"), 1);
}

TEST_F(ScreenTest, TouchesReachTheRegisteredHandlers) {
    ProbeScreen* screen = run("SceneRead02");
    director().dispatchTouchBegan({100, 100});
    director().dispatchTouchEnded({100, 100});
    EXPECT_EQ(screen->steps, (std::vector<std::string>{"init", "playOpening", "began", "ended"}));
}

TEST_F(ScreenTest, ChangeSceneUsesTheRouteOfTheBook) {
    ProbeScreen* screen = run("SceneRead03");
    std::string to;
    eng::TransitionKind kind = eng::TransitionKind::None;
    float duration = 0;
    director().onReplace([&](const std::string& name, eng::TransitionKind k, float d) {
        to = name, kind = k, duration = d;
    });
    screen->changeScene(ProbeScreen::scene("SceneRead04"));
    EXPECT_EQ(to, "SceneRead04");
    EXPECT_EQ(kind, eng::TransitionKind::PageTurnForward);
    EXPECT_FLOAT_EQ(duration, 1.0f);
    EXPECT_TRUE(director().depthTest());
}

TEST_F(ScreenTest, AFailedNextScreenLeavesTheScreenRunning) {
    ProbeScreen* screen = run("SceneRead03");
    // The failed scene arrives here as null, and the current screen must survive that without a
    // transition starting.
    screen->changeScene(ProbeScreen::scene("SceneRead04", false));
    runFor(0.1);
    EXPECT_EQ(Screen::of(director().runningScene()), screen);
    EXPECT_FALSE(director().isInTransition());
}

TEST_F(ScreenTest, StopActionsInTreeReachesEveryDescendant) {
    ProbeScreen* screen = run("SceneRead03");
    eng::Node* child = screen->addChild(eng::Node::create());
    eng::Node* grandchild = child->addChild(eng::Node::create());
    // The child in between has no action of its own, so the walk must pass through an idle node to
    // reach this one.
    grandchild->runAction(Screen::pressAnimation());
    screen->runAction(Screen::pressAnimation());
    Screen::stopActionsInTree(screen);
    EXPECT_FALSE(Screen::isBusy(screen));
    EXPECT_FALSE(Screen::isBusy(grandchild));
}

} // namespace
