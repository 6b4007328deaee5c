#include "ScreenScenario.h"

#include "engine/services/AssetArrivals.h"
#include "engine/services/Platform.h"
#include "scenes/SceneMenu.h"

#include <gtest/gtest.h>

#include <string>

using namespace scene_tests;

namespace {

// One screen whose files arrive only after it has been asked for `asks` times (once when
// asked, then once a frame while it waits); every other screen is there.
class LateScreen : public eng::AssetArrivals {
public:
    LateScreen(std::string screen, int asks) : screen_(std::move(screen)), asks_(asks) {}
    bool hasArrived(std::string_view screen) override {
        return screen != screen_ || ++asked_ > asks_;
    }

private:
    std::string screen_;
    int asks_;
    int asked_ = 0;
};

struct ArrivalsGuard {
    ~ArrivalsGuard() { eng::platform().arrivals.reset(); }
};

constexpr int kLateFrames = 120; // page 1 arrives 2 s after it is asked for
// The menu: story button, then automatic reading (page 1 is asked for at 3.0 s).
constexpr const char* kToPage1 = "wait 1\ntap 400 310\nwait 1.5\ntap 292 80\n";

ScreenRun runMenu(const std::string& script, int lateFrames) {
    RunSettings settings;
    settings.prepare = [lateFrames] {
        if (lateFrames > 0) {
            eng::platform().arrivals = std::make_unique<LateScreen>("SceneRead01", lateFrames);
        }
    };
    ArrivalsGuard guard;
    return runFrom(&SceneMenu::scene, script, settings);
}

bool showsTheSign(const Json::Array& nodes) {
    for (const Json& node : nodesShowing(nodes, "gfx/LuloBintang.png")) {
        if (node["drawn"].asBool()) {
            return true;
        }
    }
    return false;
}

// The first effect played after `from`, as its delay from there.
double firstEffectAfter(const ScreenRun& run, double from) {
    for (const Json& e : run.trace.all("effect", "op", "play")) {
        if (e["t"].asNumber() > from) {
            return e["t"].asNumber() - from;
        }
    }
    return -1;
}

TEST(WaitingForFiles, TheScreenWaitsUnderTheSignThenPlaysItsTimingsFromWhenItShows) {
    const std::string script = std::string(kToPage1) + "wait 1\ndump\nwait 2\ndump\nwait 8";
    const ScreenRun onTime = runMenu(script, 0);
    const ScreenRun late = runMenu(script, kLateFrames);
    ASSERT_EQ(onTime.status, 0);
    ASSERT_EQ(late.status, 0);

    ASSERT_EQ(onTime.replacedTo(), std::vector<std::string>{"SceneRead01"});
    ASSERT_EQ(late.replacedTo(), std::vector<std::string>{"SceneRead01"});
    const double askedAt = onTime.times("replace")[0];
    const double shownAt = late.times("replace")[0];
    EXPECT_NEAR(shownAt - askedAt, kLateFrames / 60.0, 2 / 60.0);

    // While it waits, the menu stays with the sign over it; the new page never has it.
    EXPECT_FALSE(showsTheSign(onTime.dump(0)));
    EXPECT_TRUE(showsTheSign(late.dump(0)));
    EXPECT_FALSE(showsTheSign(late.dump(1)));

    // Page 1's first sound comes as long after it shows as it does without waiting.
    const double firstSound = firstEffectAfter(onTime, askedAt);
    ASSERT_GT(firstSound, 0);
    EXPECT_NEAR(firstEffectAfter(late, shownAt), firstSound, 1.5 / 60.0);
    EXPECT_TRUE(late.trace.all("error").empty());
}

TEST(WaitingForFiles, TapsWhileWaitingAskForTheScreenOnce) {
    const ScreenRun run =
        runMenu(std::string(kToPage1) + "wait 0.6\ntap 292 80\ntap 292 80\ntap 732 80\n"
                                        "tap 400 310\ntap 292 80\nwait 4",
                kLateFrames);
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.replacedTo(), std::vector<std::string>{"SceneRead01"});
    EXPECT_TRUE(run.trace.all("error").empty());
}

} // namespace
