/*
 * Runs actions on nodes in the fixture's layer, advances time with seconds or frames, and reads
 * the nodes back. A table covers single actions and eases by sampling one property at chosen
 * times; the tests after it cover composites, frame animation, stopping and the lifetime of nodes.
 * Time moves in frames of 1/60 s, and several tests pick durations that are not whole frames to
 * show that left-over time is carried on.
 */
#include "CoreFixture.h"

#include <cmath>
#include <functional>

namespace eng::test {
namespace {

// ---- single actions and eases at chosen times ----

struct Sample {
    double at;   // seconds after the action started
    float value; // the node's property then
};

// One row of the table. setUp gives the node its state before the action starts, make builds a
// fresh action for the test, and read picks the property to compare. The samples must be in rising
// order of time, because the test only moves forward.
struct ActionCase {
    const char* name;
    std::function<void(Node&)> setUp;
    std::function<ActionPtr()> make;
    std::function<float(const Node&)> read;
    std::vector<Sample> samples;
};

// Makes the test framework print a row by its name instead of as raw bytes.
void PrintTo(const ActionCase& c, std::ostream* os) {
    *os << c.name;
}

float x(const Node& n) {
    return n.position().x;
}
float y(const Node& n) {
    return n.position().y;
}
float sx(const Node& n) {
    return n.scaleX();
}
float sy(const Node& n) {
    return n.scaleY();
}
// The angle is not wrapped to one turn: rotateTo from 350 to 10 takes the short way of 20 degrees,
// passes 360 and ends at 370.
float rot(const Node& n) {
    return n.rotation();
}
// Opacity is read in whole steps from 0 to 255: halfway through fadeOut 127.5 is read as 128, and
// a quarter into fadeIn 63.75 is read as 64.
float alpha(const Node& n) {
    return n.opacity();
}
void none(Node&) {}

const std::vector<ActionCase>& actionCases() {
    static const std::vector<ActionCase> cases = {
        {"moveTo",
         none,
         [] {
             return moveTo(1, {100, 0});
         },
         x,
         {{0.5, 50}, {1, 100}, {2, 100}}},
        {"moveBy from where it stands",
         [](Node& n) { n.setPosition(10, 10); },
         [] {
             // Relative to the start at 10: after 1 s of 2 s half of 60 is added, giving 40.
             return moveBy(2, {0, 60});
         },
         y,
         {{1, 40}, {2, 70}}},
        {"scaleTo", none, [] { return scaleTo(1, 2); }, sx, {{0.5, 1.5f}, {1, 2}}},
        {"scaleTo x and y", none, [] { return scaleTo(1, 3, 0); }, sy, {{0.25, 0.75f}, {1, 0}}},
        {"scaleBy multiplies the start",
         [](Node& n) { n.setScale(0.5f); },
         [] { return scaleBy(1, 2); },
         sx,
         {{0.5, 0.75f}, {1, 1}}},
        {"rotateBy", none, [] { return rotateBy(1, 90); }, rot, {{0.5, 45}, {1, 90}}},
        {"rotateTo",
         [](Node& n) { n.setRotation(-50); },
         [] { return rotateTo(1, 0); },
         rot,
         {{0.5, -25}, {1, 0}}},
        {"rotateTo the short way",
         [](Node& n) { n.setRotation(350); },
         [] { return rotateTo(1, 10); },
         rot,
         {{0.5, 360}, {1, 370}}},
        {"fadeOut", none, [] { return fadeOut(1); }, alpha, {{0.5, 128}, {1, 0}}},
        {"fadeIn from transparent",
         [](Node& n) { n.setOpacity(0); },
         [] { return fadeIn(1); },
         alpha,
         {{0.25, 64}, {1, 255}}},
        {"fadeTo", none, [] { return fadeTo(1, 55); }, alpha, {{0.5, 155}, {1, 55}}},
        {"jumpBy rises to its height",
         none,
         [] {
             // The height follows a parabola, 4 * 50 * f * (1 - f): at a quarter of the time that
             // is 37.5, and at half it is the full 50.
             return jumpBy(1, {100, 0}, 50, 1);
         },
         y,
         {{0.25, 37.5f}, {0.5, 50}, {1, 0}}},
        {"jumpBy moves along",
         none,
         [] {
             return jumpBy(1, {100, 0}, 50, 1);
         },
         x,
         {{0.5, 50}, {1, 100}}},
        {"jumpBy with a negative height dips",
         none,
         [] {
             return jumpBy(1, {0, 0}, -40, 1);
         },
         y,
         {{0.5, -40}, {1, 0}}},
        {"jumpBy twice",
         none,
         [] {
             // Two jumps share the one second, so the node peaks at 0.25 and 0.75 s and touches
             // down at 0.5 s.
             return jumpBy(1, {0, 0}, 20, 2);
         },
         y,
         {{0.25, 20}, {0.5, 0}, {0.75, 20}, {1, 0}}},
        {"jumpTo lands exactly",
         [](Node& n) { n.setPosition(7, 3); },
         [] {
             // Halfway, the straight path from 3 to 100 is at 51.5, and the jump adds its full
             // height of 30.
             return jumpTo(1, {100, 100}, 30, 1);
         },
         y,
         {{0.5, 81.5f}, {1, 100}}},
        {"easeIn",
         none,
         [] {
             // The rate is an exponent on the time: 0.5 squared gives 0.25 of the way. easeOut
             // below uses its inverse, and the square root of 0.5 gives 70.7107.
             return easeIn(moveTo(1, {100, 0}), 2);
         },
         x,
         {{0.5, 25}, {1, 100}}},
        {"easeOut",
         none,
         [] {
             return easeOut(moveTo(1, {100, 0}), 2);
         },
         x,
         {{0.5, 70.7107f}, {1, 100}}},
        {"easeInOut",
         none,
         [] {
             // Each half is eased on its own and covers half the way: at 0.25 s that is 0.5 * 0.5
             // squared, or 12.5, and 0.75 s mirrors it.
             return easeInOut(moveTo(1, {100, 0}), 2);
         },
         x,
         {{0.25, 12.5f}, {0.5, 50}, {0.75, 87.5f}}},
        {"sineOut",
         none,
         [] {
             return sineOut(moveTo(1, {100, 0}));
         },
         x,
         {{0.5, 70.7107f}, {1, 100}}},
        {"backOut overshoots",
         none,
         [] {
             return backOut(moveTo(1, {100, 0}));
         },
         x,
         {{0.5, 108.77f}, {1, 100}}},
        {"bounceOut",
         none,
         [] {
             // Halfway in time the node is between bounces at 0.765625 of the distance, which
             // times 180 is 137.8125.
             return bounceOut(moveBy(1, {0, -180}));
         },
         y,
         {{0.5, -137.8125f}, {1, -180}}},
        {"elasticOut", none, [] { return elasticOut(scaleTo(1, 1)); }, sx, {{1, 1}}},
        {"elasticOut overshoots early",
         [](Node& n) { n.setScale(0); },
         [] { return elasticOut(scaleTo(1, 1), 0.3f); },
         sx,
         {{0.2, 1.125f}, {1, 1}}},
        {"an ease keeps its action's duration",
         none,
         [] {
             // The ease has to report the 0.5 s of the action inside it, or the second move would
             // start at the wrong time. At 0.75 s it is half done: 10 + 5.
             return seq(bounceOut(moveBy(0.5, {10, 0})), moveBy(0.5, {10, 0}));
         },
         x,
         {{0.5, 10}, {0.75, 15}, {1, 20}}},
    };
    return cases;
}

class ActionTable : public CoreTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(ActionTable, ValueAtChosenTimes) {
    const ActionCase& c = GetParam();
    Node* n = layer->addChild(Node::create());
    c.setUp(*n);
    n->runAction(c.make());
    double t = 0;
    for (const Sample& s : c.samples) {
        // Advances only by the time since the previous sample, so one run of the action serves all
        // samples.
        seconds(s.at - t);
        t = s.at;
        EXPECT_NEAR(c.read(*n), s.value, 0.02) << c.name << " at " << s.at << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(Actions, ActionTable, ::testing::ValuesIn(actionCases()),
                         [](const auto& p) {
                             // Test names may hold only letters, digits and underscores, so
                             // "scaleTo x and y" becomes scaleTo_x_and_y. Two rows that differ
                             // only in punctuation would end up with the same name, which the
                             // framework rejects.
                             std::string s = p.param.name;
                             for (char& ch : s) {
                                 // isalnum is undefined for negative values, which a plain char
                                 // can hold.
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) {
                                     ch = '_';
                                 }
                             }
                             return s;
                         });

// ---- composites ----

class CompositeTest : public CoreTest {
protected:
    // Creates the node on first use. The layer owns it and n_ is not cleared on removal, so node()
    // must not be called after the node has left the layer.
    Node* node() {
        if (n_ == nullptr) {
            n_ = layer->addChild(Node::create());
        }
        return n_;
    }
    Node* n_ = nullptr;
};

TEST_F(CompositeTest, SequenceHandsLeftOverTimeToTheNextStepInTheSameFrame) {
    // The first move lasts one and a half frames. After two frames it is complete, and the
    // remaining 1/120 s has already moved the node by 60 / 120, so x is 10.5.
    node()->runAction(seq(moveBy(0.025, {10, 0}), moveBy(1, {60, 0})));
    frames(1);
    EXPECT_NEAR(node()->position().x, 10 * (1.0 / 60) / 0.025, 1e-3);
    frames(1); // 1/120 s of the second frame is left for the second move
    EXPECT_NEAR(node()->position().x, 10 + 60 * (2.0 / 60 - 0.025), 1e-3);
}

TEST_F(CompositeTest, CallsFireOnTheFrameTheirTimeIsReached) {
    std::vector<std::uint64_t> at;
    auto mark = [&] { at.push_back(director().frames()); };
    node()->runAction(seq(delay(4.0), call(mark), delay(0.2), call(mark), delay(2.6), call(mark),
                          delay(0.6), call(mark), delay(2.0), call(mark)));
    seconds(10);
    // The sums of the delays times 60: 4.0 s is frame 240, 4.2 s is 252, and so on up to 9.4 s at
    // 564. Accumulated rounding must not push a call into the next frame.
    EXPECT_EQ(at, (std::vector<std::uint64_t>{240, 252, 408, 444, 564}));
}

TEST_F(CompositeTest, SpawnRunsPartsTogetherForTheLongestPart) {
    node()->runAction(spawn(moveBy(1, {100, 0}), rotateBy(0.5, 90)));
    seconds(0.5);
    EXPECT_NEAR(node()->position().x, 50, 1e-3);
    EXPECT_NEAR(node()->rotation(), 90, 1e-3);
    // The spawn counts as one action, and it stays while the longer part runs although the
    // rotation is done.
    EXPECT_EQ(node()->numberOfRunningActions(), 1);
    seconds(0.5);
    EXPECT_NEAR(node()->position().x, 100, 1e-3);
    frames(1);
    EXPECT_EQ(node()->numberOfRunningActions(), 0);
}

TEST_F(CompositeTest, RepeatStartsEachRoundWhereTheLastEnded) {
    int calls = 0;
    node()->runAction(repeat(seq(moveBy(0.5, {10, 0}), call([&] { ++calls; })), 3));
    // Two full rounds of 0.5 s and half of the third: 10 + 10 + 5, with the third call still to
    // come.
    seconds(1.25);
    EXPECT_NEAR(node()->position().x, 25, 1e-3);
    EXPECT_EQ(calls, 2);
    seconds(2);
    EXPECT_NEAR(node()->position().x, 30, 1e-3);
    EXPECT_EQ(calls, 3);
}

TEST_F(CompositeTest, RepeatForeverNeverEnds) {
    node()->runAction(repeatForever(rotateBy(1, 360)));
    seconds(2.5);
    EXPECT_NEAR(node()->rotation(), 900, 1e-2);
    EXPECT_EQ(node()->numberOfRunningActions(), 1);
}

TEST_F(CompositeTest, RepeatForeverOfAShortStepKeepsExactTime) {
    int turns = 0;
    // A step of 0.075 s is 4.5 frames. Over 54 frames, carrying the left-over time gives 12 turns;
    // starting each round on a fresh frame would take 5 frames a turn and give only 10.
    node()->runAction(repeatForever(seq(delay(0.075), call([&] { ++turns; }))));
    seconds(0.9);
    EXPECT_EQ(turns, 12);
}

TEST_F(CompositeTest, TheSameStepClonedRunsOnTwoNodes) {
    auto step = moveBy(1, {10, 0});
    Node* other = layer->addChild(Node::create());
    // Each node gets its own clone, so the two runs keep separate progress.
    node()->runAction(step->clone());
    other->runAction(step->clone());
    seconds(1);
    EXPECT_NEAR(node()->position().x, 10, 1e-3);
    EXPECT_NEAR(other->position().x, 10, 1e-3);
}

TEST_F(CompositeTest, ConcurrentRelativeMovesAddUp) {
    // Both actions have to add their change to the current position. If each wrote start plus
    // offset, the later one would wipe out the other's movement.
    node()->runAction(moveBy(1, {100, 0}));
    node()->runAction(jumpBy(1, {0, 50}, 10, 1));
    seconds(1);
    EXPECT_NEAR(node()->position().x, 100, 1e-3);
    EXPECT_NEAR(node()->position().y, 50, 1e-3);
}

// ---- frame animation ----

class AnimateTest : public CoreTest {
protected:
    Animation threeFrames(bool restore) {
        Animation a;
        for (int i = 0; i < 3; ++i) {
            // The frames lie 100 apart in the sheet, so the x of the texture rectangle (0, 100 or
            // 200) tells which one is showing.
            a.frames.push_back(
                SpriteFrame::create("gfx/sheet.png", {static_cast<float>(i) * 100, 0, 100, 100}));
        }
        a.delayPerFrame = 0.2f;
        a.restoreOriginalFrame = restore;
        return a;
    }
};

TEST_F(AnimateTest, ShowsEachFrameForItsTimeAndKeepsTheLast) {
    Sprite* s = layer->addChild(Sprite::create("gfx/a.png"));
    s->runAction(animate(threeFrames(false)));
    // The first three samples fall in the middle of the 0.2 s slots. The last is taken after the
    // 0.6 s animation has ended and must still find the third frame.
    const std::vector<std::pair<double, float>> shown = {
        {0.1, 0}, {0.3, 100}, {0.5, 200}, {1.0, 200}};
    double t = 0;
    for (auto [at, rectX] : shown) {
        seconds(at - t);
        t = at;
        EXPECT_EQ(s->texturePath(), "gfx/sheet.png");
        EXPECT_EQ(s->textureRect().x, rectX) << "at " << at;
    }
    // The size follows the frame; the sprite's first picture is 100 by 50, as the next test shows.
    EXPECT_EQ(s->contentSize(), (Size{100, 100}));
}

TEST_F(AnimateTest, RestoresTheOriginalFrameWhenAsked) {
    Sprite* s = layer->addChild(Sprite::create("gfx/a.png"));
    s->runAction(animate(threeFrames(true)));
    seconds(1);
    EXPECT_EQ(s->texturePath(), "gfx/a.png");
    EXPECT_EQ(s->contentSize(), (Size{100, 50}));
}

TEST_F(AnimateTest, RepeatedForeverUntilItsActionsAreStopped) {
    Sprite* s = layer->addChild(Sprite::create("gfx/sheet.png", {0, 0, 100, 100}));
    s->runAction(repeatForever(animate(threeFrames(false))));
    seconds(0.7); // second round, first frame
    EXPECT_EQ(s->textureRect().x, 0);
    seconds(0.2);
    // At 0.9 s the second round is 0.3 s old and shows its second frame, x 100. Stopping leaves
    // that frame in place.
    s->stopAllActions();
    seconds(1);
    EXPECT_EQ(s->textureRect().x, 100);
}

// ---- stopping and lifetime ----

TEST_F(CompositeTest, StoppingCancelsEveryPendingStepAndCall) {
    bool fired = false;
    node()->runAction(seq(delay(0.5), call([&] { fired = true; })));
    node()->runAction(seq(moveBy(1, {100, 0}), call([&] { fired = true; })));
    // Neither sequence has reached its call yet. The move keeps the quarter it has done and does
    // not jump back or finish.
    seconds(0.25);
    node()->stopAllActions();
    seconds(2);
    EXPECT_FALSE(fired);
    EXPECT_NEAR(node()->position().x, 25, 1e-3);
    EXPECT_EQ(node()->numberOfRunningActions(), 0);
}

TEST_F(CompositeTest, ACallThatStopsItsOwnNodeEndsTheSequence) {
    int after = 0;
    // The stop happens while this very sequence is being stepped. The next call takes no time and
    // would run in the same frame, so the sequence must notice that it was stopped; the node's
    // second action is cancelled too.
    node()->runAction(seq(call([this] { node()->stopAllActions(); }), call([&] { ++after; })));
    node()->runAction(seq(delay(0.1), call([&] { ++after; })));
    seconds(1);
    EXPECT_EQ(after, 0);
}

TEST_F(CompositeTest, ACallThatRemovesItsOwnNodeIsSafe) {
    int after = 0;
    // The node leaves the layer from inside its own action, so the sequence must not go on to the
    // next call or rely on the node still being there.
    node()->runAction(seq(call([this] { node()->removeFromParent(); }), call([&] { ++after; })));
    seconds(1);
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(layer->children().empty());
}

TEST_F(CompositeTest, RemoveSelfAndStopOneAction) {
    Node* a = layer->addChild(Node::create());
    a->runAction(seq(delay(0.5), removeSelf()));
    // runAction returns a handle that stopAction takes to end just this action; the rotation on
    // the same node goes on.
    Action* move = node()->runAction(moveBy(1, {10, 0}));
    node()->runAction(rotateBy(1, 10));
    node()->stopAction(move);
    seconds(1);
    EXPECT_EQ(layer->children().size(), 1u);
    EXPECT_EQ(node()->position().x, 0);
    EXPECT_NEAR(node()->rotation(), 10, 1e-3);
}

TEST_F(CompositeTest, ActionsOnANodeOffStageWaitUntilItEnters) {
    auto off = Node::create();
    off->setPosition(5, 0);
    off->runAction(moveBy(1, {100, 0}));
    bool fired = false;
    off->runAction(seq(delay(0.1), call([&] { fired = true; })));
    // Time spent off stage does not count towards the move or the delay.
    seconds(2);
    EXPECT_FALSE(fired);
    EXPECT_EQ(off->position().x, 5);
    // The layer takes over the node, so from here it is reached through the returned pointer. The
    // move then starts from the beginning: 5 plus half of 100 is 55.
    Node* on = layer->addChild(std::move(off));
    seconds(0.5);
    EXPECT_NEAR(on->position().x, 55, 1e-3);
    EXPECT_TRUE(fired);
}

TEST_F(CompositeTest, InstantActionsShowHidePlaceFlip) {
    // Instant actions use no time: hide takes effect in the first frame, and show, place and flipX
    // all happen together once the delay is over.
    node()->runAction(seq(hide(), delay(0.5), show(), place({3, 4}), flipX(true)));
    frames(1);
    EXPECT_FALSE(node()->isVisible());
    seconds(0.5);
    EXPECT_TRUE(node()->isVisible());
    EXPECT_EQ(node()->position(), (Vec2{3, 4}));
    EXPECT_TRUE(node()->flipX());
}

TEST_F(CompositeTest, NothingMovesWhileTheLoopIsStopped) {
    node()->runAction(moveBy(1, {60, 0}));
    director().stopAnimation();
    seconds(5);
    EXPECT_EQ(node()->position().x, 0);
    director().startAnimation();
    // The five stopped seconds are not caught up: half a second of the move gives 30.
    seconds(0.5);
    EXPECT_NEAR(node()->position().x, 30, 1e-3);
}

} // namespace
} // namespace eng::test
