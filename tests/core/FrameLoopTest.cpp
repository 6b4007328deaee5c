// The frame loop the runners share: the finger from window pixels to design points, one
// touch at a time, and the step clamp.
#include "CoreFixture.h"

#include "engine/core/FrameLoop.h"

namespace eng::test {
namespace {

class FrameLoopTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        TouchListener l;
        l.began = [this](const Touch& t) {
            seen.push_back("began " + at(t));
            return true;
        };
        l.moved = [this](const Touch& t) { seen.push_back("moved " + at(t)); };
        l.ended = [this](const Touch& t) { seen.push_back("ended " + at(t)); };
        l.cancelled = [this](const Touch& t) { seen.push_back("cancelled " + at(t)); };
        layer->addTouchListener(std::move(l));
    }
    static std::string at(const Touch& t) {
        return std::to_string(static_cast<int>(t.location.x)) + "," +
               std::to_string(static_cast<int>(t.location.y));
    }

    FrameLoop loop;
    std::vector<std::string> seen;
};

TEST_F(FrameLoopTest, TheFingerIsOneTouchInDesignPointsWhateverTheWindow) {
    const Size wide{2048, 768}; // twice as wide as the canvas: x halves, y turns upwards
    loop.fingerDown({400, 168}, wide);
    loop.fingerDown({0, 0}, wide); // a second finger is no touch of its own
    loop.fingerMoved({600, 368}, wide);
    loop.fingerUp({800, 768}, wide);
    loop.fingerMoved({10, 10}, wide); // nothing down: nothing moves
    loop.fingerUp({10, 10}, wide);
    loop.fingerDown({1024, 384}, {1024, 768});
    loop.fingerCancelled();
    loop.fingerCancelled();
    EXPECT_EQ(seen, (std::vector<std::string>{"began 200,600", "moved 300,400", "ended 400,0",
                                              "began 1024,384", "cancelled 1024,384"}));
    EXPECT_FALSE(loop.fingerIsDown());
}

TEST_F(FrameLoopTest, AStallDoesNotJumpTheStoryAhead) {
    struct Case {
        double now;
        double step;
    };
    loop.restartClock(10);
    for (const Case& c : {Case{10.016, 0.016}, Case{12, FrameLoop::kLongestStep}, Case{11, 0}}) {
        EXPECT_NEAR(loop.step(c.now), c.step, 1e-9) << c.now;
    }
}

TEST_F(FrameLoopTest, AStoppedLoopTicksNothing) {
    const auto before = director().frames();
    EXPECT_TRUE(FrameLoop::update(0.016));
    director().stopAnimation();
    EXPECT_FALSE(FrameLoop::update(0.016));
    EXPECT_EQ(director().frames(), before + 1);
}

} // namespace
} // namespace eng::test
