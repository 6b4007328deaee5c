#pragma once

#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/MenuItemToggle.h"
#include "engine/core/Sprite.h"
#include "scenes/Screen.h"
#include "scenes/menu/MenuHost.h"
#include "scenes/menu/MenuPanel.h"

#include <array>
#include <memory>

class MenuMainPanel;
class MenuGameChooser;
class MenuPageChooser;
class MenuExitDialog;

// The hub: the animated title, the story, games, parents and more-stories buttons, the
// music switch, and three panels that drop over it (game chooser, page chooser, exit
// dialog). Each panel is a piece of its own (src/scenes/menu) that asks the menu through
// MenuHost; btnAktif names the one that takes the touches.
class SceneMenu : public Screen, private MenuHost {
public:
    // The pictures it shows (ScreenPictures).
    static std::vector<std::string> pictures();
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
    void rate() override;
    void exit() override;
    void playStory();
    void playGames();

    bool onTouchBegan(const eng::Touch& touch) override;
    void onTouchMoved(const eng::Touch& touch) override;
    void onTouchEnded(const eng::Touch& touch) override;
    void onBackKey() override;

protected:
    bool init() override;

private:
    // The menu layer's own pictures in drawing order, with the field and tag of each.
    struct PictureRow;
    static const PictureRow kPictures[];

    // ---- what the panels ask (MenuHost) ----
    void openPanel(MenuPanel panel) override;
    void showMainMenu() override;
    void armTouch() override { touchArmed = true; }
    void lockInput() override { inputLocked = true; }
    bool playTitle() override;
    void stopTitle() override { stopTitleAction(); }
    void readyTitle() override { bTitleFinish(); }
    void selectStory(int index) override { changeSelectedStory(index); }
    void chooseGame(int index) override;
    void readStory() override;
    void goToParents() override { UntukOrangTua(); }
    void goToMoreStories() override;

    void buildMoreStories();
    void buildMainMenu();
    void buildPanels();
    void startTitleBurst();
    MenuPanelPiece& activePanel() const;

    void leaveAfterPress(eng::Node* holder);
    // The game or page just picked comes next: its pictures start decoding.
    void expectChoice();
    void stopTitleAction();
    // True the first time: the menu is now leaving for another screen.
    bool handOver();

    MenuPanel btnAktif = MenuPanel::MainMenu;
    bool inputLocked = true;
    bool touchArmed = false;
    bool titleReady = false;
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
