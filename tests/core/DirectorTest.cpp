/*
 * Pins down the frame at which scenes enter, leave and count as running when the director replaces
 * one with another. The layers and the director's callbacks write into one shared list, with frame
 * numbers for the scene changes, so a test compares order and timing as plain strings. A request
 * takes effect in the next frame, while a transition's length is counted from the frame of the
 * request.
 */
#include "CoreFixture.h"

#include <string>

namespace eng::test {
namespace {

// A screen layer that logs when it enters and leaves the stage.
class LoggingLayer : public Layer {
public:
    LoggingLayer(std::string name, std::vector<std::string>& log) : log_(log) {
        screenName = std::move(name);
    }
    void onEnter() override {
        Layer::onEnter();
        log_.push_back(screenName + ":enter@" + std::to_string(Director::instance().frames()));
    }
    void onExit() override {
        // Written before the base class leaves the stage, the mirror image of onEnter.
        log_.push_back(screenName + ":exit@" + std::to_string(Director::instance().frames()));
        Layer::onExit();
    }

private:
    // Borrowed from the fixture, which must outlive the layer: leaving the stage still writes to
    // it.
    std::vector<std::string>& log_;
};

class DirectorTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // A second reset drops the scene that CoreTest started, so frames count from 0 and the
        // first scene is the test's own. Reach nodes through runningScene() here, not through
        // layer.
        Director::reset();
        director().onReplace([this](const std::string& to, TransitionKind k, float d) {
            log.push_back("replace " + to + " " + transitionName(k) + " " +
                          std::to_string(static_cast<int>(d * 1000)) + "@" +
                          std::to_string(director().frames()));
        });
        director().onRunning([this](const std::string& s) {
            log.push_back("running " + s + "@" + std::to_string(director().frames()));
        });
    }
    // Builds a scene whose layer, under tag 1, reports its stage changes and the input it gets.
    // The name is captured by value because the listeners outlive this call.
    std::unique_ptr<Scene> screen(const std::string& name) {
        auto scene = Scene::create();
        auto l = std::make_unique<LoggingLayer>(name, log);
        TouchListener t;
        t.swallow = true;
        t.began = [this, name](const Touch&) {
            log.push_back(name + ":touch");
            return true;
        };
        l->addTouchListener(std::move(t));
        KeyListener k;
        k.pressed = [this, name](int) { log.push_back(name + ":key"); };
        l->addKeyListener(std::move(k));
        scene->addChild(std::move(l), 0, 1);
        return scene;
    }
    std::vector<std::string> log;
};

TEST_F(DirectorTest, RunWithSceneEntersAtOnce) {
    director().runWithScene(screen("SceneSplash"));
    EXPECT_EQ(log, (std::vector<std::string>{"replace SceneSplash none 0@0", "SceneSplash:enter@0",
                                             "running SceneSplash@0"}));
}

struct TransitionCase {
    TransitionKind kind;
    float duration;
    // The request's frame plus the duration at 60 frames a second: 564 + 0.25 * 60 = 579.
    std::uint64_t runningAt; // asked at frame 564 (9.4 s)
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TransitionCase; failures then name the transition instead of dumping bytes.
void PrintTo(const TransitionCase& c, std::ostream* os) {
    *os << transitionName(c.kind) << " " << c.duration;
}

class TransitionTable : public DirectorTest,
                        public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(TransitionTable, IncomingEntersAtTheStartOldLeavesAtTheEnd) {
    const TransitionCase c = GetParam();
    renderer->frames = true;
    director().runWithScene(screen("SceneSplash"));
    Node* splashLayer = director().runningScene()->getChildByTag(1);
    splashLayer->runAction(seq(delay(9.4), call([this, c] {
                                   director().replaceScene(screen("SceneMenu"), c.kind, c.duration);
                               })));
    // Frame 564 makes the request. Clearing the log afterwards drops the splash's start and the
    // "replace" entry, so the expected list begins with the menu entering at 565.
    seconds(9.4);
    log.clear();
    frames(1);
    // The incoming scene already is runningScene(), although "running" is reported only when the
    // transition ends.
    EXPECT_EQ(director().runningScene()->getChildByTag(1)->screenName, "SceneMenu");
    // No input reaches either scene meanwhile.
    director().dispatchTouchBegan({5, 5});
    director().dispatchTouchEnded({5, 5});
    director().dispatchKey(kKeyBack, true);
    director().draw(); // every kind draws without trouble mid-way
    // Five frames past the end, so that a late or repeated entry would show up in the log.
    while (director().frames() < c.runningAt + 5) {
        frames(1);
        director().draw();
    }
    director().dispatchTouchBegan({5, 5});
    director().dispatchKey(kKeyBack, true);
    const std::string at = std::to_string(c.runningAt);
    // One touch and one key, both from after the transition: the input sent midway left no entry.
    EXPECT_EQ(log, (std::vector<std::string>{"SceneMenu:enter@565", "SceneSplash:exit@" + at,
                                             "running SceneMenu@" + at, "SceneMenu:touch",
                                             "SceneMenu:key"}));
    EXPECT_FALSE(director().isInTransition());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TransitionTable,
    ::testing::Values(TransitionCase{TransitionKind::Fade, 1.0f, 624},
                      TransitionCase{TransitionKind::Fade, 0.25f, 579},
                      TransitionCase{TransitionKind::FadeTilesUp, 1.0f, 624},
                      TransitionCase{TransitionKind::FadeTilesBottomLeft, 1.0f, 624},
                      TransitionCase{TransitionKind::PageTurnForward, 1.0f, 624},
                      TransitionCase{TransitionKind::PageTurnBackward, 0.5f, 594}));

TEST_F(DirectorTest, ReplaceWithoutTransitionTakesEffectNextFrame) {
    director().runWithScene(screen("SceneMenu"));
    frames(3);
    log.clear();
    director().replaceScene(screen("SceneKeluar"));
    // The request is logged at once, but the old scene stays until the next tick.
    EXPECT_EQ(Director::screenNameOf(director().runningScene()), "SceneMenu");
    frames(1);
    // With no transition the old scene leaves before the new one enters; in a transition the new
    // one enters first.
    EXPECT_EQ(log, (std::vector<std::string>{"replace SceneKeluar none 0@3", "SceneMenu:exit@4",
                                             "SceneKeluar:enter@4", "running SceneKeluar@4"}));
}

TEST_F(DirectorTest, ActionsOfTheIncomingSceneRunDuringTheTransition) {
    director().runWithScene(screen("A"));
    auto next = screen("B");
    Node* b = next->getChildByTag(1);
    // Started before the scene is on stage. The pointer b stays good after the move below, since
    // the director then owns the scene.
    b->runAction(moveBy(1, {60, 0}));
    director().replaceScene(std::move(next), TransitionKind::Fade, 1.0f);
    seconds(0.5);
    EXPECT_NEAR(b->position().x, 30, 1e-3);
}

TEST_F(DirectorTest, TheOldSceneIsDestroyedWhenItsTransitionEnds) {
    director().runWithScene(screen("A"));
    bool fired = false;
    director().runningScene()->getChildByTag(1)->runAction(
        seq(delay(2), call([&] { fired = true; })));
    // The transition ends at 1 s, well before the old scene's 2 s delay. The test runs for 2.5 s
    // in all, so an action that survived would set fired.
    director().replaceScene(screen("B"), TransitionKind::FadeTilesUp, 1.0f);
    seconds(1.5);
    EXPECT_EQ(director().outgoingScene(), nullptr);
    seconds(1);
    EXPECT_FALSE(fired);
}

TEST_F(DirectorTest, EndStopsTheFrames) {
    director().runWithScene(screen("A"));
    director().end();
    EXPECT_TRUE(director().hasEnded());
    frames(5);
    EXPECT_EQ(director().frames(), 0u);
}

} // namespace
} // namespace eng::test

namespace eng::test {
namespace {

class ReplaceTest : public DirectorTest {};

TEST_F(ReplaceTest, TheLastRequestOfAFrameWins) {
    director().runWithScene(screen("A"));
    director().replaceScene(screen("B"), TransitionKind::Fade, 1.0f);
    // Both requests fall between two ticks: B never becomes the running scene, and its fade goes
    // with it.
    director().replaceScene(screen("C"));
    frames(1);
    EXPECT_EQ(Director::screenNameOf(director().runningScene()), "C");
    EXPECT_FALSE(director().isInTransition());
}

TEST_F(ReplaceTest, AReplaceDuringATransitionEndsItFirst) {
    director().runWithScene(screen("A"));
    director().replaceScene(screen("B"), TransitionKind::Fade, 1.0f);
    seconds(0.5);
    log.clear();
    director().replaceScene(screen("C"), TransitionKind::FadeTilesUp, 1.0f);
    frames(1);
    // Frame 31 first finishes the cut-off transition, so A leaves and B is reported running, and
    // only then lets C in.
    EXPECT_EQ(log, (std::vector<std::string>{"replace C fade-tiles-up 1000@30", "A:exit@31",
                                             "running B@31", "C:enter@31"}));
    seconds(1);
    // Counted from the request at frame 30, not from C's entry: 30 + 60 = 90.
    EXPECT_EQ(log.back(), "running C@90");
}

} // namespace
} // namespace eng::test
