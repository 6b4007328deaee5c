// The window's script: the driver's commands become mouse and key events in the window's
// queue at their times, and the frame log writes a line per presented frame.
#include "SdlTestSupport.h"

#include "engine/backends/sdl/FrameLog.h"
#include "engine/backends/sdl/WindowScript.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using eng::sdl::WindowScript;

// Gives each test a real window and an event queue that holds nothing but what the script posts.
class WindowScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Half the design canvas: design points map to half as many pixels.
        window.reset(SDL_CreateWindow("script", 0, 0, 512, 384, 0));
        ASSERT_NE(window, nullptr);
        // Starting SDL and making a window can queue events of their own, focus changes among
        // them, which postedAt would take for the script's.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        // The window has to go before the video subsystem it belongs to is shut down.
        window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    using Step = eng::sdl::ScriptStep;
    using Kind = Step::Kind;
    // Positions are in design points, not window pixels; arguments that a kind of step does not
    // use keep their defaults.
    static Step step(Kind kind, eng::Vec2 at = {}, eng::Vec2 to = {}, double seconds = 0,
                     std::string file = {}) {
        Step s;
        s.kind = kind;
        s.at = at;
        s.to = to;
        s.seconds = seconds;
        s.file = std::move(file);
        return s;
    }
    // The events the script posts at `now`, one word each.
    std::vector<std::string> postedAt(WindowScript& script, double now) {
        // Posts first and then drains the whole queue, so each call returns only what has arrived
        // since the one before.
        script.post(now, window.get());
        std::vector<std::string> seen;
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) {
            std::ostringstream s;
            switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                s << (e.type == SDL_MOUSEBUTTONDOWN ? "down " : "up ") << e.button.x << ","
                  << e.button.y;
                break;
            case SDL_MOUSEMOTION:
                s << "move " << e.motion.x << "," << e.motion.y;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                s << (e.type == SDL_KEYDOWN ? "keydown " : "keyup ")
                  << SDL_GetKeyName(e.key.keysym.sym);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    s << "focus-lost";
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    s << "focus-gained";
                } else {
                    // Goes on with the while loop, past the push_back below, so other window
                    // events leave no empty entry in the list.
                    continue;
                }
                break;
            case SDL_QUIT:
                s << "quit";
                break;
            default:
                continue;
            }
            seen.push_back(s.str());
        }
        return seen;
    }

    sdltest::TempDir dir;
    eng::sdl::WindowPtr window;
};

using Events = std::vector<std::string>;

TEST_F(WindowScriptTest, StepsBecomeWindowEventsAtTheirTimes) {
    // Design points are halved and y is turned over: (0, 768) is the window's top left, pixel 0,0,
    // and (512, 384) is 256,192. The last Down stands after Quit and must never show up.
    WindowScript script({step(Kind::Down, {512, 384}), step(Kind::Up, {512, 384}),
                         step(Kind::Wait, {}, {}, 0.5), step(Kind::Drag, {0, 768}, {1024, 0}, 0.5),
                         step(Kind::BackKey), step(Kind::Background), step(Kind::Foreground),
                         step(Kind::Wait, {}, {}, 1), step(Kind::Screenshot, {}, {}, 0, "shot.png"),
                         step(Kind::Skipped, {}, {}, 0, "dump"), step(Kind::Quit),
                         step(Kind::Down, {1, 1})});
    // Steps that take no time run in the same post, up to the first wait.
    EXPECT_EQ(postedAt(script, 0), (Events{"down 256,192", "up 256,192"}));
    EXPECT_EQ(postedAt(script, 0.25), Events{});
    // The wait ends at 0.5 and the drag starts in the same post, with the press and a first move
    // at its starting point.
    EXPECT_EQ(postedAt(script, 0.5), (Events{"down 0,0", "move 0,0"}));
    // Halfway through the drag of 0.5 seconds the pointer is at design point (512, 384).
    EXPECT_EQ(postedAt(script, 0.75), (Events{"move 256,192"}));
    // The drag's end (1024, 0) would be pixel 512,384, just outside the window, so it is held to
    // the last pixel, 511,383. The steps after it follow at once, as far as the next wait.
    EXPECT_EQ(postedAt(script, 1.0), (Events{"move 511,383", "up 511,383", "keydown Escape",
                                             "keyup Escape", "focus-lost", "focus-gained"}));
    // The screenshot step stands behind the one-second wait that began at 1.0, so it is not due
    // before 2.0.
    EXPECT_FALSE(script.takeScreenshot());
    EXPECT_FALSE(script.finished(1.0));
    // The screenshot and the skipped step put no event in the queue; the screenshot is fetched
    // through takeScreenshot instead.
    EXPECT_EQ(postedAt(script, 2.0), (Events{"quit"})) << "nothing runs after quit";
    EXPECT_EQ(script.takeScreenshot(), std::optional<std::string>("shot.png"));
    EXPECT_TRUE(script.finished(2.0));
}

TEST_F(WindowScriptTest, AScriptEndingInAWaitFinishesWhenTheWaitIsOver) {
    WindowScript script({step(Kind::Down, {512, 384}), step(Kind::Wait, {}, {}, 2)});
    EXPECT_EQ(postedAt(script, 0), (Events{"down 256,192"}));
    // The press takes no time, so the wait runs from 0 to 2. Having no events left to post is not
    // enough to be finished.
    EXPECT_FALSE(script.finished(0));
    EXPECT_FALSE(script.finished(1.9));
    EXPECT_TRUE(script.finished(2.0));
}

TEST(FrameLog, OneLinePerFrameWithTimeDurationAndScene) {
    sdltest::TempDir dir;
    {
        // The second argument is the start time: the first column is seconds since then, the
        // second milliseconds since the previous frame. The first frame counts from the start,
        // 10.5 - 10.0 = 500.00 ms, the next is 10.5167 - 10.5 = 16.70 ms. An empty scene name is
        // written as "-".
        auto log = eng::sdl::FrameLog::open(dir.file("frames.log"), 10.0);
        ASSERT_NE(log, nullptr);
        log->presented(10.5, "SceneSplash");
        log->presented(10.5167, "SceneMenu");
        log->presented(10.6, "");
    }
    // The log is destroyed by now, so the file is complete when it is read.
    std::ifstream in(dir.file("frames.log"));
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "0.500 500.00 SceneSplash\n0.517 16.70 SceneMenu\n0.600 83.30 -\n");
    sdltest::LogCapture errors;
    // A folder that does not exist is not created: the result is null, with one error.
    EXPECT_EQ(eng::sdl::FrameLog::open(dir.file("no/such/folder/frames.log"), 0), nullptr);
    EXPECT_EQ(errors.errors.size(), 1u);
}

} // namespace
