#include "scenes/SceneMenu.h"

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/ParticleSystem.h"
#include "engine/services/Log.h"
#include "scenes/ScreenKit.h"
#include "scenes/ScreenRegistry.h"
#include "shared/CustomVar.h"
#include "shared/GlobalVar.h"
#include "shared/KavroAnalytics.h"
#include "shared/KavroAudio.h"
#include "shared/KavroRes.h"

#include <string>

using namespace eng;

namespace {

constexpr float kPanelTravel = 768;
constexpr int kTitleActionTag = 27;
constexpr const char* kTouch = "sfx/touch";

// Where the more-stories icon goes, one picture a second, forever.
constexpr const char* kMoreIcons[] = {"native_data/MoreApps/IconMore2.png",
                                      "native_data/MoreApps/IconMore3.png",
                                      "native_data/MoreApps/IconMore1.png"};

// The page previews: a 3 x 3 grid, pages 1 to 3 in the top row.
constexpr float kPreviewX[] = {232, 512, 792};
constexpr float kPreviewY[] = {545, 385, 225};

// The game choices' press rhythm, around their resting scale of 0.75.
constexpr PressRhythm kGameChoiceRhythm = {{1.15f, 0.35f, 0.85f, 0.55f, 0.75f}};

// The story pages the chooser offers: "SceneRead01" to "SceneRead09".
constexpr int kStoryPageCount = 9;

// What the menu hands to the result screen for each game, and where it goes.
struct GameChoice {
    int resultsType;
    int resultsGame;
    const char* screen;
};
constexpr GameChoice kGames[] = {
    {0, 1, "SceneGame01"},
    {0, 2, "SceneGame02"},
    {0, 3, "SceneGame03"},
    {1, 4, "SceneGame04"},
};

} // namespace

bool SceneMenu::init() {
    KavroAnalytics::logScreen("SceneMenu");
    btnAktif = kMainMenu;
    inputLocked = true;
    sparkPlace = 1;
    nextScene = 0;

    buildMoreStories();
    buildMainMenu();
    GlobalVar::getLanguage();
    buildPanels();

    changeBtnAktif(kMainMenu);
    titleReady = true;
    changeSelectedStory(0);

    registerTouch();
    registerKeys();
    playOpening();
    return true;
}

// ---- building ----

void SceneMenu::buildMoreStories() {
    moreStoriesButton = addChild(pictureFromFile("native_data/MoreApps/ButtonMoreStories.png"), 1);
    moreStoriesButton->setPosition(100, 110);
    moreStoriesButton->setScale(0);

    moreStoriesIcon = GlobalVar::addChildFromParent(
        pictureFromFile("native_data/MoreApps/IconMore1.png"), moreStoriesButton, 0, 10);
    if (moreStoriesIcon->contentSize().width > 0) {
        moreStoriesIcon->setScale(102.5f / moreStoriesIcon->contentSize().width);
    }
    std::vector<FinitePtr> cycle;
    for (const char* icon : kMoreIcons) {
        cycle.push_back(delay(1.0));
        cycle.push_back(call([this, icon] { moreStoriesIcon->initWithFile(icon); }));
    }
    moreStoriesIcon->runAction(repeatForever(seq(std::move(cycle))));
    moreStoriesButton->runAction(seq(delay(0.5), elasticOut(scaleTo(0.5, 1), 0.3f)));
}

void SceneMenu::buildMainMenu() {
    // Children of the layer in drawing order.
    const struct {
        Sprite* SceneMenu::*node;
        const char* picture;
        Vec2 pos;
        int tag;
    } pictures[] = {
        {&SceneMenu::background, "BackgroundMenu.jpg", {512, 384}, 1},
        {&SceneMenu::title, "Title.png", {517, 630}, 3},
        {&SceneMenu::gamesButton, "ButtonBermain.png", {628, 310}, -1},
        {&SceneMenu::storyButton, "ButtonCerita.png", {400, 310}, -1},
        {&SceneMenu::logo, "LogoLulo.png", {105, 715}, -1},
        {&SceneMenu::parentsButton, "ButtonKhususOrangTua.png", {915, 815}, -1},
    };
    for (const auto& row : pictures) {
        Sprite* node = addChild(KavroRes::createSprite(row.picture), 0, row.tag);
        node->setPosition(row.pos);
        this->*row.node = node;
    }
    parentsButton->runAction(seq(delay(0.5), bounceOut(moveBy(0.5, {0, -100}))));

    auto state = [](const char* name) {
        return MenuItem::create(KavroRes::createSprite(name), KavroRes::createSprite(name));
    };
    auto toggle = MenuItemToggle::create([this](MenuItem* sender) { ButtonMusikCallback(sender); },
                                         state("ButtonMusicOn.png"), state("ButtonMusicOff.png"));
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
    const float parkedY = 1.5f * Director::instance().designSize().height;
    for (Sprite* SceneMenu::*panel :
         {&SceneMenu::gameChooser, &SceneMenu::pageChooser, &SceneMenu::exitDialog}) {
        Sprite* node = addChild(KavroRes::createSprite("BackgroundNotif.jpg"), 2);
        node->setPosition(512, parkedY);
        this->*panel = node;
    }
    buildGameChooser();
    buildPageChooser();
    buildExitDialog();
}

void SceneMenu::buildGameChooser() {
    addPicture(gameChooser, "PanelPilihHalaman.png", {512, 384});
    gameHeading = addPicture(gameChooser, "TitlePilihPermainan.png", {280, 680});
    gameHeading->setAnchorPoint({0.1f, 0.1f});
    gameHeading->setOpacity(0);
    gameHeading->setRotation(-50);
    constexpr Vec2 kChoices[] = {{128, 384}, {384, 384}, {640, 384}, {896, 384}};
    for (int i = 0; i < 4; ++i) {
        gameChoices[i] = addPicture(
            gameChooser, pictureFromFile(numbered("gfx/ButtonPilihanPermainan%d.png", i + 1)),
            kChoices[i], 6);
        gameChoices[i]->setScale(0.75f);
    }
    gameClose = addPicture(gameChooser, "ButtonClose.png", {970, 714});
}

void SceneMenu::buildPageChooser() {
    addPicture(pageChooser, "PanelPilihHalaman.png", {512, 384});
    pageHeading = addPicture(pageChooser, "TitlePilihHalaman.png", {512, 705});
    pageHeading->setScaleX(0);
    pageClose = addPicture(pageChooser, "ButtonClose.png", {970, 714});
    for (Sprite*& glow : glows) {
        glow = addPicture(pageChooser, "GlowPreviewScene.png", {232, 545});
    }
    autoReadButton = addPicture(pageChooser, "ButtonOtomatis.png", {292, 80});
    autoReadButton->setOpacity(0);
    selfReadButton = addPicture(pageChooser, "ButtonBacaSendiri.png", {732, 80});
    selfReadButton->setOpacity(0);
    for (int i = 0; i < CustomVar::numScene && i < static_cast<int>(previews.size()); ++i) {
        previews[i] =
            addPicture(pageChooser, pictureFromFile(numbered("gfx/PreviewScene%d.jpg", i + 1)),
                       {kPreviewX[i % 3], kPreviewY[i / 3]});
    }
}

void SceneMenu::buildExitDialog() {
    addPicture(exitDialog, "PanelDialog.png", {512, 370});
    exitTab = addPicture(exitDialog, "PanelButtonSetting.png", {-255, 715});
    exitTab->setScale(0.85f);
    reviewText = addPicture(exitDialog, "TeksReview.png", {512, 420});
    exitClose = addPicture(exitDialog, "ButtonClose.png", {970, 714});
    reviewButton = addPicture(exitDialog, "ButtonReview.png", {512, 180});
    reviewButton->runAction(
        repeatForever(seq(scaleTo(1.0, 0.95f, 1.0f), scaleTo(1.0, 1.0f, 1.0f))));

    // The corner badge sits inside the button's top-right corner.
    reviewButton->setCascadeColorEnabled(true);
    reviewButton->setCascadeOpacityEnabled(true);
    Sprite* badge =
        reviewButton->addChild(pictureFromFile("native_data/MoreApps/AdColor.png"), 100);
    badge->setScale(0.65f);
    const Size button = reviewButton->contentSize();
    const Size mark = badge->contentSize();
    badge->setPosition(button.width - mark.width * 0.65f / 2,
                       button.height - mark.height * 0.65f / 2);

    exitButton = addPicture(exitDialog, "ButtonKeluar.png", {125, 715});
    exitButton->setScale(0);
}

// ---- the four steps ----

void SceneMenu::playOpening() {
    runAction(seq(delay(0.5), call([this] { afterOpening(); }), call([this] { playAnimTitle(); })));
    for (Sprite* glow : glows) {
        glow->setPosition(previews[selectedStory]->position());
    }
    glows[0]->runAction(repeatForever(rotateBy(10, 360)));
    glows[1]->runAction(repeatForever(rotateBy(5, -360)));
}

void SceneMenu::afterOpening() {
    inputLocked = false;
    title->runAction(
        repeatForever(seq(moveBy(2.5, {50, -40}), moveBy(5.0, {-100, 0}), moveBy(2.5, {50, 40}))));
}

void SceneMenu::playClosing() {}

void SceneMenu::afterClosing() {
    if (!handOver()) {
        return;
    }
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
    if (!titleReady) {
        return;
    }
    titleReady = false;
    title->runAction(seq(scaleTo(1.0, 1.2f), bounceOut(scaleTo(0.75, 1.0f))));
    KavroAudio::playEffect("sfx/title");
    auto finish = seq(delay(2.7), call([this] { bTitleFinish(); }));
    finish->setTag(kTitleActionTag);
    titleAction = title->runAction(std::move(finish));
    runAction(seq(delay(2.7), call([this] { playtheme(); })));
    startTitleBurst();
}

void SceneMenu::startTitleBurst() {
    auto burst = ParticleSystem::createExplosion();
    burst->setTotalParticles(100);
    burst->setTexture("gfx/kristal.png");
    burst->setDuration(0.5f);
    burst->setBlendAdditive(true);
    burst->setStartSpin(360);
    burst->setTangentialAccel(100);
    burst->setPosVar({30, 10});
    burst->setSpeed(100);
    burst->setSpeedVar(150);
    burst->setLife(0.8f);
    burst->setAutoRemoveOnFinish(true);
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
    // By tag: the pointer may name an action that has already finished.
    title->stopActionByTag(kTitleActionTag);
    titleAction = nullptr;
}

// ---- panels ----

void SceneMenu::changeBtnAktif(int n) {
    if (n >= kMainMenu && n <= kExitDialog) {
        btnAktif = n;
    }
}

void SceneMenu::changeSelectedStory(int index) {
    if (index < 0 || index >= CustomVar::numScene || !previews[index]) {
        log::error("SceneMenu: no page preview " + std::to_string(index));
        return;
    }
    selectedStory = index;
    for (Sprite* preview : previews) {
        if (preview) {
            preview->stopAllActions();
            preview->setScale(0.9f);
        }
    }
    previews[index]->runAction(repeatForever(seq(scaleTo(0.5, 0.75f), scaleTo(0.5, 0.9f))));
    for (Sprite* glow : glows) {
        glow->setPosition(previews[index]->position());
    }
}

void SceneMenu::openGameChooser() {
    changeBtnAktif(kGameChooser);
    gameChooser->runAction(bounceOut(moveBy(1.0, {0, -kPanelTravel})));
    gameHeading->stopAllActions();
    gameHeading->setOpacity(0);
    gameHeading->setRotation(-50);
    gameHeading->runAction(seq(delay(0.6), spawn(fadeIn(0.5), bounceOut(rotateTo(0.6, 0)))));
}

void SceneMenu::openPageChooser() {
    changeBtnAktif(kPageChooser);
    pageChooser->runAction(bounceOut(moveBy(1.0, {0, -kPanelTravel})));
    for (Sprite* button : {autoReadButton, selfReadButton}) {
        button->stopAllActions();
        button->setOpacity(0);
        button->runAction(seq(delay(0.7), fadeIn(0.3)));
    }
    pageHeading->stopAllActions();
    pageHeading->setScaleX(0);
    pageHeading->runAction(seq(delay(0.8), backOut(scaleTo(0.5, 1.0f))));
}

void SceneMenu::openExitDialog() {
    const bool parked = exitDialog->position().y >= 1000;
    changeBtnAktif(kExitDialog);
    exitDialog->runAction(bounceOut(moveBy(1.0, {0, -kPanelTravel})));
    if (parked) {
        exitTab->setPosition(-255, 715);
        exitButton->setScale(0);
        startExitDialogEntry();
    }
}

void SceneMenu::startExitDialogEntry() {
    exitTab->runAction(seq(delay(0.8), backOut(moveTo(0.5, {-5, 715}))));
    exitButton->runAction(seq(delay(0.9), scaleTo(0.5, 1.0f)));
}

void SceneMenu::closePanel(Sprite* panel) {
    changeBtnAktif(kMainMenu);
    panel->runAction(easeOut(moveBy(0.8, {0, kPanelTravel}), 0.5f));
}

void SceneMenu::closePageChooser() {
    closePanel(pageChooser);
    for (Sprite* button : {autoReadButton, selfReadButton}) {
        button->runAction(seq(delay(0.5), fadeOut(0.3)));
    }
}

// ---- leaving ----

void SceneMenu::UntukOrangTua() {
    if (btnAktif == kMainMenu && handOver()) {
        changeScene(screens::make("ScenePersetujuan"));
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

void SceneMenu::press(Node* button, std::function<void()> then, const PressRhythm& rhythm) {
    button->runAction(pressAnimation(rhythm, std::move(then)));
}

void SceneMenu::leaveAfterPress(Node* holder) {
    holder->runAction(seq(delay(0.5), call([this] { afterClosing(); })));
}

void SceneMenu::playStory() {
    if (selectedStory < 0 || selectedStory >= kStoryPageCount) {
        log::error("SceneMenu: no story page " + std::to_string(selectedStory));
        return;
    }
    changeScene(screens::make(screens::storyPage(selectedStory + 1)));
}

void SceneMenu::playGames() {
    stopAllActions();
    KavroAudio::stopAllEffects();
    if (selectedGame < 0 || selectedGame >= static_cast<int>(std::size(kGames))) {
        log::error("SceneMenu: no game " + std::to_string(selectedGame));
        return;
    }
    const GameChoice& game = kGames[selectedGame];
    GlobalVar::resultsType = game.resultsType;
    GlobalVar::resultsGame = game.resultsGame;
    changeScene(screens::make(game.screen));
}

void SceneMenu::rate() {
    GlobalVar::jniShowRate();
}

void SceneMenu::exit() {
    if (!handOver()) {
        return;
    }
    KavroAudio::stopBackgroundMusic();
    KavroAudio::stopAllEffects();
    changeScene(screens::make("SceneBye"));
}

// ---- music ----

void SceneMenu::ButtonMusikCallback(MenuItem* /*sender*/) {
    if (btnAktif != kMainMenu) {
        // The toggle has already switched; keep it showing the stored switch.
        musicButton->setSelectedIndex(KavroAudio::isMusicEnabled() ? 0 : 1);
        return;
    }
    KavroAudio::playEffect(kTouch);
    if (musicButton->selectedIndex() == 1) {
        KavroAudio::setMusicEnabled(false);
        if (KavroAudio::isBackgroundMusicPlaying()) {
            KavroAudio::stopBackgroundMusic();
        }
    } else {
        KavroAudio::setMusicEnabled(true);
        if (!KavroAudio::isBackgroundMusicPlaying()) {
            KavroAudio::playBackgroundMusic(KavroAudio::kMainTheme, true);
        }
    }
}

// ---- input ----

bool SceneMenu::onTouchBegan(const Touch& touch) {
    lastTouch = touch.location;
    if (inputLocked) {
        return false;
    }
    switch (btnAktif) {
    case kMainMenu:
        touchBeganMain(touch.location);
        break;
    case kGameChooser:
        touchBeganGameChooser(touch.location);
        break;
    case kPageChooser:
        touchBeganPageChooser(touch.location);
        break;
    case kExitDialog:
        touchBeganExitDialog(touch.location);
        break;
    default:
        break;
    }
    return true;
}

void SceneMenu::touchBeganMain(Vec2 p) {
    if (hits(gamesButton, p)) {
        KavroAudio::stopAllEffects();
        KavroAudio::playEffect(kTouch);
        KavroAudio::playEffect("sfx/title_pilih_bermain");
        stopTitleAction();
        press(gamesButton);
        touchArmed = true;
    } else if (hits(storyButton, p)) {
        changeSelectedStory(0);
        stopTitleAction();
        KavroAudio::stopAllEffects();
        KavroAudio::playEffect(kTouch);
        press(storyButton);
        touchArmed = true;
    } else if (hits(parentsButton, p)) {
        inputLocked = true;
        KavroAudio::stopAllEffects();
        stopTitleAction();
        KavroAudio::playEffect(kTouch);
        press(parentsButton, [this] { UntukOrangTua(); });
    } else if (hits(moreStoriesButton, p)) {
        if (!handOver()) {
            return;
        }
        inputLocked = true;
        stopAllActions();
        title->stopAllActions();
        titleAction = nullptr;
        KavroAudio::stopAllEffects();
        KavroAudio::playMainTheme();
        KavroAudio::playEffect(kTouch);
        moreStoriesButton->runAction(seq(scaleTo(0.1, 0.95f), scaleTo(0.1, 1.0f),
                                         scaleTo(0.1, 0.95f), scaleTo(0.1, 1.0f),
                                         scaleTo(0.1, 0.95f)));
        changeScene(screens::make("SceneMore"));
    } else if (hits(title, p)) {
        if (titleReady) {
            playAnimTitle();
            touchArmed = true;
        }
    }
}

void SceneMenu::touchBeganGameChooser(Vec2 p) {
    if (hits(gameClose, p)) {
        bTitleFinish();
        KavroAudio::stopAllEffects();
        KavroAudio::playEffect(kTouch);
        press(gameClose);
        touchArmed = true;
    }
    for (int i = 0; i < static_cast<int>(gameChoices.size()); ++i) {
        if (hits(gameChoices[i], p)) {
            selectedGame = i;
            KavroAudio::playEffect(kTouch);
            press(gameChoices[i], {}, kGameChoiceRhythm);
            nextScene = 0;
            leaveAfterPress(gamesButton);
            break;
        }
    }
}

void SceneMenu::touchBeganPageChooser(Vec2 p) {
    if (hits(pageClose, p)) {
        bTitleFinish();
        KavroAudio::stopAllEffects();
        KavroAudio::playEffect(kTouch);
        press(pageClose);
        touchArmed = true;
        return;
    }
    for (Sprite* button : {autoReadButton, selfReadButton}) {
        if (hits(button, p)) {
            KavroAudio::playEffect(kTouch);
            press(button);
            touchArmed = true;
            return;
        }
    }
    for (int i = 0; i < CustomVar::numScene && i < static_cast<int>(previews.size()); ++i) {
        if (hits(previews[i], p)) {
            changeSelectedStory(i);
            KavroAudio::playEffect(kTouch);
            touchArmed = true;
        }
    }
}

void SceneMenu::touchBeganExitDialog(Vec2 p) {
    for (Sprite* button : {exitClose, reviewButton, exitButton}) {
        if (hits(button, p)) {
            KavroAudio::playEffect(kTouch);
            press(button);
            touchArmed = true;
            return;
        }
    }
}

void SceneMenu::onTouchMoved(const Touch& /*touch*/) {}

void SceneMenu::onTouchEnded(const Touch& touch) {
    if (!touchArmed) {
        return;
    }
    const Vec2 p = touch.location;
    // Each target on its own; the panel is the one that was active when the finger lifted.
    const int panel = btnAktif;
    auto acts = [&](Node* target) {
        if (!hits(target, p)) {
            return false;
        }
        touchArmed = false;
        return true;
    };
    switch (panel) {
    case kMainMenu:
        if (acts(gamesButton)) {
            openGameChooser();
        }
        if (acts(storyButton)) {
            openPageChooser();
        }
        break;
    case kGameChooser:
        if (acts(gameClose)) {
            closePanel(gameChooser);
        }
        break;
    case kPageChooser:
        if (acts(pageClose)) {
            closePageChooser();
        }
        if (acts(autoReadButton)) {
            CustomVar::autoPlay = true;
            CustomVar::showNaration = false;
            CustomVar::playVoice = true;
            nextScene = 1;
            leaveAfterPress(storyButton);
        }
        if (acts(selfReadButton)) {
            CustomVar::autoPlay = false;
            CustomVar::showNaration = true;
            CustomVar::playVoice = true;
            nextScene = 1;
            leaveAfterPress(storyButton);
        }
        break;
    case kExitDialog:
        if (acts(exitClose)) {
            closePanel(exitDialog);
        }
        if (acts(reviewButton)) {
            rate();
        }
        if (acts(exitButton)) {
            exit();
        }
        break;
    default:
        break;
    }
}

void SceneMenu::onBackKey() {
    if (inputLocked || isBusy(exitDialog)) {
        return;
    }
    KavroAudio::stopAllEffects();
    KavroAudio::playEffect(kTouch);
    stopTitleAction();
    bTitleFinish();
    switch (btnAktif) {
    case kMainMenu:
        openExitDialog();
        break;
    case kGameChooser:
        closePanel(gameChooser);
        break;
    case kPageChooser:
        closePanel(pageChooser);
        break;
    case kExitDialog:
        closePanel(exitDialog);
        if (exitTab->numberOfRunningActions() == 0 && exitButton->numberOfRunningActions() == 0) {
            startExitDialogEntry();
        }
        break;
    default:
        break;
    }
}
