#pragma once

#include "engine/core/Application.h"

namespace eng::headless {

// A small application for trying the driver before a real program exists: a screen
// with a moving picture, a label, a button that plays a sound and fades to a second
// screen, a two-state toggle, and the back key to end. It uses pictures and sounds
// under "demo/" of the asset folder (missing ones show and play nothing).
class DemoApplication : public Application {
public:
    ~DemoApplication() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

} // namespace eng::headless
