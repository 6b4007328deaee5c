#pragma once

#include "engine/core/Action.h"
#include "engine/core/MenuItemToggle.h"
#include "engine/core/Sprite.h"
#include "scenes/Screen.h"

#include <array>
#include <memory>

// The hub: the animated title, the story, games, parents and more-stories buttons, the
// music switch, and three panels that drop over it (game chooser, page chooser, exit
// dialog).
class SceneMenu : public Screen {
public:
    static std::unique_ptr<eng::Scene> scene() { return makeScene<SceneMenu>(); }

    SceneMenu() : Screen("SceneMenu") {}

    void playOpening() override;
    void afterOpening() override;
    void playClosing() override;
    void afterClosing() override;

    void playAnimTitle();
    void bTitleFinish();
    void playtheme();
    void changeBtnAktif(int n);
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

    // Panel codes of btnAktif.
    static constexpr int kMainMenu = 1;
    static constexpr int kGameChooser = 2;
    static constexpr int kPageChooser = 3;
    static constexpr int kExitDialog = 4;

protected:
    bool init() override;

private:
    void buildMoreStories();
    void buildMainMenu();
    void buildPanels();
    void buildGameChooser();
    void buildPageChooser();
    void buildExitDialog();
    void startTitleBurst();

    void touchBeganMain(eng::Vec2 p);
    void touchBeganGameChooser(eng::Vec2 p);
    void touchBeganPageChooser(eng::Vec2 p);
    void touchBeganExitDialog(eng::Vec2 p);
    void openGameChooser();
    void openPageChooser();
    void openExitDialog();
    void closePanel(eng::Sprite* panel);
    void closePageChooser();
    void startExitDialogEntry();
    void leaveAfterPress(eng::Node* holder);
    static void press(eng::Node* button, std::function<void()> then = {},
                      const PressRhythm& rhythm = kPressRhythm);
    void stopTitleAction();
    // True the first time: the menu is now leaving for another screen.
    bool handOver();

    int btnAktif = kMainMenu;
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

    // Game chooser.
    eng::Sprite* gameChooser = nullptr;
    eng::Sprite* gameHeading = nullptr;
    std::array<eng::Sprite*, 4> gameChoices{};
    eng::Sprite* gameClose = nullptr;

    // Page chooser.
    eng::Sprite* pageChooser = nullptr;
    eng::Sprite* pageHeading = nullptr;
    eng::Sprite* pageClose = nullptr;
    std::array<eng::Sprite*, 2> glows{};
    eng::Sprite* autoReadButton = nullptr;
    eng::Sprite* selfReadButton = nullptr;
    std::array<eng::Sprite*, 9> previews{};

    // Exit dialog.
    eng::Sprite* exitDialog = nullptr;
    eng::Sprite* exitTab = nullptr;
    eng::Sprite* reviewText = nullptr;
    eng::Sprite* exitClose = nullptr;
    eng::Sprite* reviewButton = nullptr;
    eng::Sprite* exitButton = nullptr;
};
