#pragma once

#include "engine/core/Action.h"
#include "engine/core/MenuItemToggle.h"
#include "engine/core/Sprite.h"
#include "scenes/Screen.h"
#include "scenes/menu/MenuPanel.h"

#include <array>
#include <memory>

class MenuMainPanel;
class MenuGameChooser;
class MenuPageChooser;
class MenuExitDialog;

// The hub: the animated title, the story, games, parents and more-stories buttons, the
// music switch, and three panels that drop over it (game chooser, page chooser, exit
// dialog). Each panel is a piece of its own (src/scenes/menu); btnAktif names the one
// that takes the touches.
class SceneMenu : public Screen {
public:
    static std::unique_ptr<eng::Scene> scene() { return makeScene<SceneMenu>(); }

    SceneMenu();
    ~SceneMenu() override;

    void playOpening() override;
    void afterOpening() override;
    void playClosing() override;
    void afterClosing() override;

    void playAnimTitle();
    void bTitleFinish();
    void playtheme();
    void changeBtnAktif(MenuPanel panel);
    void changeSelectedStory(int index);
    void UntukOrangTua();
    void ButtonMusikCallback(eng::MenuItem* sender);
    void rate();
    void exit();
    void playStory();
    void playGames();

    bool onTouchBegan(const eng::Touch& touch) override;
    void onTouchMoved(const eng::Touch& touch) override;
    void onTouchEnded(const eng::Touch& touch) override;
    void onBackKey() override;

protected:
    bool init() override;

private:
    friend class MenuMainPanel;
    friend class MenuGameChooser;
    friend class MenuPageChooser;
    friend class MenuExitDialog;

    static constexpr float kPanelTravel = 768;
    static constexpr const char* kTouch = "sfx/touch";

    void buildMoreStories();
    void buildMainMenu();
    void buildPanels();
    void startTitleBurst();
    MenuPanelPiece& activePanel() const;

    // A panel goes up out of sight; the main menu takes the touches again.
    void closePanel(eng::Sprite* panel);
    void leaveAfterPress(eng::Node* holder);
    // The game or page just picked comes next: its pictures start decoding.
    void expectChoice();
    static void press(eng::Node* button, std::function<void()> then = {},
                      const PressRhythm& rhythm = kPressRhythm);
    void stopTitleAction();
    // True the first time: the menu is now leaving for another screen.
    bool handOver();

    MenuPanel btnAktif = MenuPanel::MainMenu;
    bool inputLocked = true;
    bool touchArmed = false;
    bool titleReady = false;
    eng::Action* titleAction = nullptr;
    eng::Vec2 lastTouch;
    int sparkPlace = 1;
    int nextScene = 0;
    int selectedStory = 0;
    int selectedGame = 0;
    bool leaving = false;

    // Main menu.
    eng::Sprite* moreStoriesButton = nullptr;
    eng::Sprite* moreStoriesIcon = nullptr;
    eng::Sprite* background = nullptr;
    eng::Sprite* title = nullptr;
    eng::Sprite* gamesButton = nullptr;
    eng::Sprite* storyButton = nullptr;
    eng::Sprite* logo = nullptr;
    eng::Sprite* parentsButton = nullptr;
    eng::MenuItemToggle* musicButton = nullptr;

    // The panels.
    std::unique_ptr<MenuMainPanel> mainPanel;
    std::unique_ptr<MenuGameChooser> gameChooserPanel;
    std::unique_ptr<MenuPageChooser> pageChooserPanel;
    std::unique_ptr<MenuExitDialog> exitDialogPanel;
};
