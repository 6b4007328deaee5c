#pragma once

#include <string>
#include <vector>

#include "engine/core/Sprite.h"
#include "scenes/Screen.h"

#include <memory>

// The exit screen: the mascot pops up and says goodbye, and two seconds later the app
// closes. Nothing stops it.
class SceneBye : public Screen {
public:
    // The pictures it shows (ScreenPictures).
    static std::vector<std::string> pictures();
    static std::unique_ptr<eng::Scene> scene() { return makeScene<SceneBye>(); }

    static constexpr double kTimeToExit = 2.0;

    SceneBye() : Screen("SceneBye") {}

    void playOpening() override;
    void afterOpening() override;
    void playClosing() override;
    void afterClosing() override;
    void exitApp();

    bool onTouchBegan(const eng::Touch& /*touch*/) override { return true; }

protected:
    bool init() override;

private:
    eng::Sprite* mascot = nullptr;
};
