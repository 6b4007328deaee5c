#pragma once

#include <string>
#include <vector>

#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"
#include "scenes/Screen.h"

#include <memory>

// The parents' page behind the gate: rate, more apps, mail, Facebook and the sticker
// set, and a close button back to the menu.
class SceneSetting : public Screen {
public:
    // The pictures it shows (ScreenPictures).
    static std::vector<std::string> pictures();
    static std::unique_ptr<eng::Scene> scene() { return makeScene<SceneSetting>(); }

    SceneSetting() : Screen("SceneSetting") {}

    virtual void ButtonCloseCallback(eng::MenuItem* sender);
    virtual void ButtonRateCallback(eng::MenuItem* sender);
    virtual void ButtonMoreCallback(eng::MenuItem* sender);
    virtual void ButtonMailCallback(eng::MenuItem* sender);
    virtual void ButtonFacebookCallback(eng::MenuItem* sender);
    virtual void ButtonGetStickerCallback(eng::MenuItem* sender);

    void rate();
    void more();
    void mail();
    void fb();
    void getsticker();

    void playOpening() override;
    void afterOpening() override;
    void unfreeze();
    void playClosing() override;
    void afterClosing() override;

    bool onTouchBegan(const eng::Touch& touch) override;
    void onBackKey() override;

protected:
    bool init() override;

private:
    // Its buttons in menu order: picture, callback, where each starts.
    struct ButtonRow;
    static const ButtonRow kButtons[];

    // Takes the action as a member pointer, so the guard, sound and animation are written once for
    // all links.
    void pressLink(eng::MenuItem* sender, void (SceneSetting::*link)());

    bool frozen = false;
    // afterClosing changes the scene only when this is 0, the way back to the menu.
    int exitTarget = 0;

    eng::Sprite* buttonStrip = nullptr;
    // The items belong to the menu that init adds to the layer; these pointers do not own them.
    eng::MenuItem* closeButton = nullptr;
    eng::MenuItem* rateButton = nullptr;
    eng::MenuItem* moreButton = nullptr;
    eng::MenuItem* mailButton = nullptr;
    eng::MenuItem* facebookButton = nullptr;
    eng::MenuItem* stickerButton = nullptr;
};
