/*
 * Runs the main menu: its buttons, the title show, the music toggle and three panels that wait
 * above the screen. Touches and the back key go to whichever panel btnAktif names, and the panels
 * are given this scene as their MenuHost. A choice of game or story sets nextScene, waits half a
 * second on a button and reaches afterClosing(), while the other exits change the screen directly.
 * All of them pass handOver(), which lets only the first one through. inputLocked keeps touches
 * and the back key out until the opening is over.
 */
#include "scenes/SceneMenu.h"

#include "scenes/ScreenPictures.h"

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/ParticleSystem.h"
#include "engine/services/Log.h"
#include "scenes/ScreenKit.h"
#include "scenes/ScreenRegistry.h"
#include "scenes/menu/MenuExitDialog.h"
#include "scenes/menu/MenuGameChooser.h"
#include "scenes/menu/MenuMainPanel.h"
#include "scenes/menu/MenuPageChooser.h"
#include "shared/CustomVar.h"
#include "shared/GlobalVar.h"
#include "shared/KavroAnalytics.h"
#include "shared/KavroAudio.h"
#include "shared/KavroRes.h"

#include <string>

using namespace eng;

namespace {

// Lets stopTitleAction() cancel the pending end of the title show without stopping the title's
// drift, which runs on the same node.
constexpr int kTitleActionTag = 27;

constexpr const char* kMoreStoriesButton = "native_data/MoreApps/ButtonMoreStories.png";
// Where the more-stories icon goes, one picture a second, forever.
constexpr const char* kMoreIcons[] = {"native_data/MoreApps/IconMore2.png",
                                      "native_data/MoreApps/IconMore3.png",
                                      "native_data/MoreApps/IconMore1.png"};
// The icon starts as the last of the cycle.
constexpr const char* kFirstMoreIcon = kMoreIcons[2];

// The music toggle's two looks, on and off.
constexpr const char* kMusicOn = "ButtonMusicOn.png";
constexpr const char* kMusicOff = "ButtonMusicOff.png";
// Each of the three panels lies on one of these.
constexpr const char* kPanelPicture = "BackgroundNotif.jpg";
constexpr const char* kTitleSpark = "gfx/kristal.png";

// What the menu hands to the result screen for each game, and where it goes.
struct GameChoice {
    // SceneResult shows the score for a type other than 0, and a message for the stars for type 0.
    int resultsType;
    int resultsGame;
    const char* screen;
};
// Indexed by selectedGame, which counts from 0, while resultsGame counts from 1: index 2 is game
// 3, "SceneGame03".
constexpr GameChoice kGames[] = {
    {0, 1, "SceneGame01"},
    {0, 2, "SceneGame02"},
    {0, 3, "SceneGame03"},
    {1, 4, "SceneGame04"},
};

} // namespace

// Each row names the member that will hold its sprite, so one loop in buildMainMenu() can create,
// place and store them all.
struct SceneMenu::PictureRow {
    Sprite* SceneMenu::*node;
    const char* picture;
    Vec2 pos;
    int tag;
};
using M = SceneMenu;
// clang-format off
const SceneMenu::PictureRow SceneMenu::kPictures[] = {
    // kept in             picture                      position     tag
    {&M::background,       "BackgroundMenu.jpg",        {512, 384},  1},
    {&M::title,            "Title.png",                 {517, 630},  3},
    {&M::gamesButton,      "ButtonBermain.png",         {628, 310},  -1},
    {&M::storyButton,      "ButtonCerita.png",          {400, 310},  -1},
    {&M::logo,             "LogoLulo.png",              {105, 715},  -1},
    {&M::parentsButton,    "ButtonKhususOrangTua.png",  {915, 815},  -1},
};
// clang-format on

SceneMenu::SceneMenu() : Screen("SceneMenu") {
    // The panels get only the host here; their nodes come later, when init() has them built.
    MenuHost& host = *this;
    mainPanel = std::make_unique<MenuMainPanel>(host);
    gameChooserPanel = std::make_unique<MenuGameChooser>(host);
    pageChooserPanel = std::make_unique<MenuPageChooser>(host);
    exitDialogPanel = std::make_unique<MenuExitDialog>(host);
}

// Defined here, where the panel classes are complete, as deleting them through their owning
// pointers requires.
SceneMenu::~SceneMenu() = default;

bool SceneMenu::init() {
    KavroAnalytics::logScreen("SceneMenu");
    btnAktif = MenuPanel::MainMenu;
    // Stays locked until afterOpening() runs, half a second after playOpening().
    inputLocked = true;
    sparkPlace = 1;
    nextScene = 0;

    // Comes before the main menu, because mainPanel->build() is handed moreStoriesButton.
    buildMoreStories();
    buildMainMenu();
    GlobalVar::getLanguage();
    buildPanels();

    changeBtnAktif(MenuPanel::MainMenu);
    titleReady = true;
    // Needs the page chooser built, and comes before playOpening(), which starts the glows for the
    // selected story.
    changeSelectedStory(0);

    registerTouch();
    registerKeys();
    playOpening();
    return true;
}

// ---- building ----

void SceneMenu::buildMoreStories() {
    moreStoriesButton = addChild(pictureFromFile(kMoreStoriesButton), 1);
    moreStoriesButton->setPosition(100, 110);
    moreStoriesButton->setScale(0);

    // As a child of the button, the icon grows and moves with it.
    moreStoriesIcon =
        GlobalVar::addChildFromParent(pictureFromFile(kFirstMoreIcon), moreStoriesButton, 0, 10);
    // Brings the icon to a width of 102.5 whatever its file's size: a picture 205 wide gets scale
    // 0.5. A width of 0 is left alone, as it cannot be divided by.
    if (moreStoriesIcon->contentSize().width > 0) {
        moreStoriesIcon->setScale(102.5f / moreStoriesIcon->contentSize().width);
    }
    // The wait stands before each change, so the first icon also gets its full second. One round
    // takes three seconds and ends on the icon it began with.
    std::vector<FinitePtr> cycle;
    for (const char* icon : kMoreIcons) {
        cycle.push_back(delay(1.0));
        cycle.push_back(call([this, icon] { moreStoriesIcon->initWithFile(icon); }));
    }
    moreStoriesIcon->runAction(repeatForever(seq(std::move(cycle))));
    moreStoriesButton->runAction(seq(delay(0.5), elasticOut(scaleTo(0.5, 1), 0.3f)));
}

void SceneMenu::buildMainMenu() {
    for (const PictureRow& row : kPictures) {
        Sprite* node = addChild(KavroRes::createSprite(row.picture), 0, row.tag);
        node->setPosition(row.pos);
        // Fills title, gamesButton and the other members that the lines below and the rest of the
        // class use.
        this->*row.node = node;
    }
    mainPanel->build({.games = gamesButton,
                      .story = storyButton,
                      .parents = parentsButton,
                      .moreStories = moreStoriesButton,
                      .title = title});
    // The table puts the button at y 815; this drops it by 100 to 715, level with the logo.
    parentsButton->runAction(seq(delay(0.5), bounceOut(moveBy(0.5, {0, -100}))));

    auto state = [](const char* name) {
        return MenuItem::create(KavroRes::createSprite(name), KavroRes::createSprite(name));
    };
    auto toggle = MenuItemToggle::create([this](MenuItem* sender) { ButtonMusikCallback(sender); },
                                         state(kMusicOn), state(kMusicOff));
    // Index 0 is on and 1 is off, in the order the two states were passed above.
    // ButtonMusikCallback() relies on the same order.
    toggle->setSelectedIndex(KavroAudio::isMusicEnabled() ? 0 : 1);
    toggle->setPosition(765, 715);
    toggle->setScale(0);
    auto menu = Menu::create();
    menu->setPosition(0, 0);
    musicButton = menu->addChild(std::move(toggle));
    addChild(std::move(menu));
    musicButton->runAction(seq(delay(0.5), backOut(scaleTo(0.5, 0.75f))));
}

void SceneMenu::buildPanels() {
    // The three panels wait above the screen; their pictures go on them in this order.
    const float parkedY = 1.5f * Director::instance().designSize().height;
    std::array<Sprite*, 3> panels{};
    for (Sprite*& panel : panels) {
        panel = addChild(KavroRes::createSprite(kPanelPicture), 2);
        panel->setPosition(512, parkedY);
    }
    gameChooserPanel->build(panels[0]);
    pageChooserPanel->build(panels[1]);
    exitDialogPanel->build(panels[2]);
}

// ---- the four steps ----

void SceneMenu::playOpening() {
    // The input is unlocked first and the title show starts right after it, both at 0.5 s.
    runAction(seq(delay(0.5), call([this] { afterOpening(); }), call([this] { playAnimTitle(); })));
    pageChooserPanel->startGlows(selectedStory);
}

void SceneMenu::afterOpening() {
    inputLocked = false;
    // The three moves add up to nothing (50 - 100 + 50 across, -40 + 0 + 40 up), so the title
    // returns to its start every 10 s and does not wander off.
    title->runAction(
        repeatForever(seq(moveBy(2.5, {50, -40}), moveBy(5.0, {-100, 0}), moveBy(2.5, {50, 40}))));
}

void SceneMenu::playClosing() {}

void SceneMenu::afterClosing() {
    if (!handOver()) {
        return;
    }
    // Also cancels the theme start that playAnimTitle() may still have waiting on the scene;
    // otherwise music could begin after it was stopped below.
    stopAllActions();
    KavroAudio::stopBackgroundMusic();
    KavroAudio::stopAllEffects();
    if (nextScene == 0) {
        playGames();
    } else if (nextScene == 1) {
        playStory();
    }
}

// ---- title ----

void SceneMenu::playAnimTitle() {
    // One show at a time: titleReady stays false for the 2.7 s until bTitleFinish(), or until
    // stopTitleAction() ends the wait early.
    if (!titleReady) {
        return;
    }
    titleReady = false;
    title->runAction(seq(scaleTo(1.0, 1.2f), bounceOut(scaleTo(0.75, 1.0f))));
    KavroAudio::playEffect("sfx/title");
    auto finish = seq(delay(2.7), call([this] { bTitleFinish(); }));
    finish->setTag(kTitleActionTag);
    title->runAction(std::move(finish));
    // Runs on the scene, not on the title, so stopTitleAction() does not keep the theme from
    // starting.
    runAction(seq(delay(2.7), call([this] { playtheme(); })));
    startTitleBurst();
}

void SceneMenu::startTitleBurst() {
    auto burst = ParticleSystem::createExplosion();
    burst->setTotalParticles(100);
    burst->setTexture(kTitleSpark);
    burst->setDuration(0.5f);
    burst->setBlendAdditive(true);
    burst->setStartSpin(360);
    burst->setTangentialAccel(100);
    burst->setPosVar({30, 10});
    burst->setSpeed(100);
    burst->setSpeedVar(150);
    burst->setLife(0.8f);
    burst->setAutoRemoveOnFinish(true);
    // The first burst comes from the title itself; later ones come from the last touch.
    if (sparkPlace == 1) {
        burst->setPosition(title->position());
        sparkPlace = 2;
    } else {
        burst->setPosition(lastTouch);
    }
    addChild(std::move(burst));
}

void SceneMenu::bTitleFinish() {
    titleReady = true;
}

void SceneMenu::playtheme() {
    KavroAudio::playMainTheme();
}

void SceneMenu::stopTitleAction() {
    // By tag: the pointer may name an action that has already finished. The action would
    // have made the title ready again, so the title is ready now.
    title->stopActionByTag(kTitleActionTag);
    titleReady = true;
}

// Tells the caller whether the show started; false means one is still running.
bool SceneMenu::playTitle() {
    if (!titleReady) {
        return false;
    }
    playAnimTitle();
    return true;
}

// ---- panels ----

void SceneMenu::changeBtnAktif(MenuPanel panel) {
    btnAktif = panel;
}

MenuPanelPiece& SceneMenu::activePanel() const {
    switch (btnAktif) {
    case MenuPanel::GameChooser:
        return *gameChooserPanel;
    case MenuPanel::PageChooser:
        return *pageChooserPanel;
    case MenuPanel::ExitDialog:
        return *exitDialogPanel;
    case MenuPanel::MainMenu:
        // The main menu leaves the switch, so a value that matches no case also ends at mainPanel
        // and the function always returns a panel.
        break;
    }
    return *mainPanel;
}

void SceneMenu::changeSelectedStory(int index) {
    // selectedStory changes only if the chooser accepts the index, so the two stay in step and a
    // bad index keeps the earlier story.
    if (!pageChooserPanel->select(index)) {
        log::error("SceneMenu: no page preview " + std::to_string(index));
        return;
    }
    selectedStory = index;
}

void SceneMenu::openPanel(MenuPanel panel) {
    // Must come first, as activePanel() looks up the panel by btnAktif.
    changeBtnAktif(panel);
    activePanel().open();
}

void SceneMenu::showMainMenu() {
    changeBtnAktif(MenuPanel::MainMenu);
}

void SceneMenu::chooseGame(int index) {
    // The index is not checked here: expectChoice() ignores one out of range and playGames() logs
    // it and stays.
    selectedGame = index;
    nextScene = 0;
    leaveAfterPress(gamesButton);
}

void SceneMenu::readStory() {
    nextScene = 1;
    leaveAfterPress(storyButton);
}

// ---- leaving ----

void SceneMenu::UntukOrangTua() {
    if (btnAktif != MenuPanel::MainMenu) {
        // The press that locked the input cannot hand over from a panel: it releases the
        // lock it took, so that the menu answers again.
        inputLocked = false;
        return;
    }
    // Claims the hand-over only once the panel check has passed; a refused press must not use it
    // up.
    if (handOver()) {
        changeScreen("ScenePersetujuan");
    }
}

bool SceneMenu::handOver() {
    // The menu hands over once: a choice still on its way (a game chosen, then the
    // chooser closed and the parents button pressed before the choice's delayed start)
    // must not start a second screen.
    if (leaving) {
        return false;
    }
    leaving = true;
    return true;
}

void SceneMenu::leaveAfterPress(Node* holder) {
    // Names the coming screen before the half-second wait, so that its pictures can be planned in
    // that time. The choice itself must already be set.
    expectChoice();
    holder->runAction(seq(delay(0.5), call([this] { afterClosing(); })));
}

void SceneMenu::expectChoice() {
    // An index or page that does not exist is passed over quietly here; playGames() and
    // playStory() report it when the wait is over.
    if (nextScene == 0 && selectedGame >= 0 && selectedGame < static_cast<int>(std::size(kGames))) {
        expectScreen(kGames[selectedGame].screen);
    } else if (nextScene == 1 && screens::find(screens::storyPage(selectedStory + 1))) {
        expectScreen(screens::storyPage(selectedStory + 1));
    }
}

void SceneMenu::playStory() {
    // The pages are the registry's "SceneRead01" to "SceneRead09".
    const std::string page = screens::storyPage(selectedStory + 1);
    // Stories count from 0 and pages from 1, so story 0 opens "SceneRead01". An index without a
    // registered page is logged and the menu stays.
    if (selectedStory < 0 || !screens::find(page)) {
        log::error("SceneMenu: no story page " + std::to_string(selectedStory));
        return;
    }
    changeScreen(page);
}

void SceneMenu::playGames() {
    stopAllActions();
    KavroAudio::stopAllEffects();
    if (selectedGame < 0 || selectedGame >= static_cast<int>(std::size(kGames))) {
        log::error("SceneMenu: no game " + std::to_string(selectedGame));
        return;
    }
    const GameChoice& game = kGames[selectedGame];
    // SceneResult copies these when it is made, so they must be set before the game starts. The
    // score and the stars are not set here.
    GlobalVar::resultsType = game.resultsType;
    GlobalVar::resultsGame = game.resultsGame;
    changeScreen(game.screen);
}

void SceneMenu::rate() {
    GlobalVar::jniShowRate();
}

void SceneMenu::goToMoreStories() {
    if (!handOver()) {
        return;
    }
    inputLocked = true;
    // This also cancels a theme start still waiting on the scene, which is why the theme is
    // started directly below.
    stopAllActions();
    title->stopAllActions();
    KavroAudio::stopAllEffects();
    KavroAudio::playMainTheme();
    // Must follow stopAllEffects(), which would cut the touch sound off.
    KavroAudio::playEffect(kTouchSound);
    moreStoriesButton->runAction(seq(scaleTo(0.1, 0.95f), scaleTo(0.1, 1.0f), scaleTo(0.1, 0.95f),
                                     scaleTo(0.1, 1.0f), scaleTo(0.1, 0.95f)));
    changeScreen("SceneMore");
}

void SceneMenu::exit() {
    if (!handOver()) {
        return;
    }
    KavroAudio::stopBackgroundMusic();
    KavroAudio::stopAllEffects();
    changeScreen("SceneBye");
}

// ---- music ----

void SceneMenu::ButtonMusikCallback(MenuItem* /*sender*/) {
    if (btnAktif != MenuPanel::MainMenu) {
        // The toggle has already switched; keep it showing the stored switch.
        musicButton->setSelectedIndex(KavroAudio::isMusicEnabled() ? 0 : 1);
        return;
    }
    KavroAudio::playEffect(kTouchSound);
    // The toggle has switched before this runs, so the index is the new state: 1 means the music
    // was just turned off.
    if (musicButton->selectedIndex() == 1) {
        KavroAudio::setMusicEnabled(false);
        if (KavroAudio::isBackgroundMusicPlaying()) {
            KavroAudio::stopBackgroundMusic();
        }
    } else {
        KavroAudio::setMusicEnabled(true);
        // Music that is already playing goes on and does not start over.
        if (!KavroAudio::isBackgroundMusicPlaying()) {
            KavroAudio::playBackgroundMusic(KavroAudio::kMainTheme, true);
        }
    }
}

// ---- input ----

bool SceneMenu::onTouchBegan(const Touch& touch) {
    // Kept even while the input is locked; startTitleBurst() places its later bursts here.
    lastTouch = touch.location;
    if (inputLocked) {
        return false;
    }
    activePanel().touchBegan(touch.location);
    return true;
}

void SceneMenu::onTouchMoved(const Touch& /*touch*/) {}

void SceneMenu::onTouchEnded(const Touch& touch) {
    // While the input is locked (the parents' button on its way to the gate) no touch acts,
    // not even one armed before the lock: it would open a panel under the hand-over.
    if (!touchArmed || inputLocked) {
        return;
    }
    const Vec2 p = touch.location;
    // Each target on its own; the panel is the one that was active when the finger lifted.
    MenuPanelPiece& panel = activePanel();
    // The panel asks this test about its own targets. A hit clears touchArmed, so a further lift
    // does nothing until a touch is armed again.
    panel.touchEnded([&](Node* target) {
        if (!hits(target, p)) {
            return false;
        }
        touchArmed = false;
        return true;
    });
}

void SceneMenu::onBackKey() {
    // While the exit dialog is on its way in or out, a back key would act on a panel that is still
    // moving.
    if (inputLocked || exitDialogPanel->isMoving()) {
        return;
    }
    KavroAudio::stopAllEffects();
    KavroAudio::playEffect(kTouchSound);
    // The title's sound has just been stopped, so its show is ended too and can be started afresh.
    stopTitleAction();
    bTitleFinish();
    activePanel().backKey();
}

std::vector<std::string> SceneMenu::pictures() {
    // kFirstMoreIcon needs no entry, being one of kMoreIcons. The choosers and the exit dialog add
    // lists of their own.
    return ScreenPictures()
        .file(kMoreStoriesButton)
        .files(kMoreIcons, [](const char* icon) { return icon; })
        .pictures(kPictures, [](const PictureRow& row) { return row.picture; })
        .picture(kMusicOn)
        .picture(kMusicOff)
        .picture(kPanelPicture)
        .with(MenuGameChooser::pictures())
        .with(MenuPageChooser::pictures())
        .with(MenuExitDialog::pictures())
        .file(kTitleSpark);
}
