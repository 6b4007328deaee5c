#include "scenes/Lookahead.h"

#include "engine/core/Director.h"
#include "engine/services/Platform.h"
#include "scenes/Screen.h"
#include "scenes/ScreenPictures.h"
#include "scenes/ScreenRegistry.h"

#include <unordered_set>

namespace Lookahead {

std::vector<std::string> planFor(const Screen& screen) {
    std::vector<std::string> plan;
    std::unordered_set<std::string> seen;
    auto add = [&](const std::string& name) {
        for (std::string& path : screens::picturesOf(name)) {
            if (seen.insert(path).second) {
                plan.push_back(std::move(path));
            }
        }
    };
    add(screen.screenName);
    for (const std::string& next : screen.expectedScreens()) {
        add(next);
    }
    return plan;
}

void refresh() {
    auto& director = eng::Director::instance();
    if (const Screen* screen = Screen::of(director.runningScene())) {
        director.pictures().plan(planFor(*screen));
    }
}

void install() {
    auto& director = eng::Director::instance();
    const std::vector<std::string> shared = sharedPictures();
    director.pictures().keepAlways(shared);
    director.onSceneChange([] {
        // While a transition runs, the plan made for the screen before it stands: the
        // incoming screen's pictures are in it, and its own plan starts when it runs.
        if (eng::Director::instance().isInTransition()) {
            return;
        }
        refresh();
        if (auto& audio = eng::platform().audio) {
            audio->releaseIdleEffects();
        }
    });
}

} // namespace Lookahead
