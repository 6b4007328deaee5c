/*
 * Builds the demo's two screens and ties them to the application's life cycle. Launching sets up
 * the director and runs the first screen; its button fades to the second, and a tap there turns
 * the page back to a newly built first screen, so no scene is kept for reuse. Sounds, reports and
 * the saved setting go through the platform's audio, host and store, each tested for null before
 * use, so the demo also runs without them. Going to the background stops the animation and then
 * pauses the sound; coming back restarts both in the same order.
 */
#include "DemoApplication.h"

#include "engine/core/Engine.h"
#include "engine/services/Platform.h"

namespace eng::headless {
namespace {

void playEffect(const std::string& path) {
    if (auto& audio = platform().audio) {
        audio->playEffect(path, false, 1, 0, 1);
    }
}

void report(const std::string& op, std::vector<std::string> args) {
    if (auto& host = platform().host) {
        host->analytics(op, args);
    }
}

// Declared ahead because the two builders refer to each other: the first screen's button needs
// this one, and this one's tap handler needs the first.
std::unique_ptr<Scene> makeSecondScene();

// The first screen.
std::unique_ptr<Scene> makeFirstScene() {
    auto scene = Scene::create();
    auto* layer = scene->addChild(Layer::create(), 0, 1);
    layer->screenName = "SceneDemo";
    report("logScreen", {"SceneDemo"});

    layer->addChild(LayerColor::create({40, 90, 160, 255}));
    auto* ball = layer->addChild(Sprite::create("demo/Ball.png"));
    ball->setPosition(312, 384);
    // One round takes 2.5 seconds: from x 312 to 712 in one, a quarter turn in half a second, and
    // back in one. The two moves cancel out, so the ball doesn't drift over many rounds, while the
    // turns add up.
    ball->runAction(repeatForever(
        seq(sineOut(moveBy(1, {400, 0})), rotateBy(0.5, 90), easeIn(moveBy(1, {-400, 0}), 2))));
    auto* title = layer->addChild(Label::create("Demo", "fonts/Arial.ttf", 48));
    title->setPosition(512, 700);

    auto menu = Menu::create();
    // With the menu at the origin, the item positions below can be read as positions on the layer.
    menu->setPosition(0, 0);
    auto* next =
        menu->addItem(MenuItem::create(Sprite::create("demo/Button.png"),
                                       [](MenuItem*) {
                                           playEffect("demo/touch.ogg");
                                           report("logEvent", {"SceneDemo", "next"});
                                           Director::instance().replaceScene(
                                               makeSecondScene(), TransitionKind::Fade, 0.5f);
                                       }),
                      0, 10);
    next->setPosition(900, 100);
    std::vector<std::unique_ptr<MenuItem>> states;
    // The order matters: the toggle's handler takes index 0 as on, so the SoundOn picture must
    // come first.
    states.push_back(MenuItem::create(Sprite::create("demo/SoundOn.png")));
    states.push_back(MenuItem::create(Sprite::create("demo/SoundOff.png")));
    auto* toggle =
        menu->addItem(MenuItemToggle::create(
                          [](MenuItem* sender) {
                              const bool on =
                                  static_cast<MenuItemToggle*>(sender)->selectedIndex() == 0;
                              if (auto& store = platform().store) {
                                  store->setBool("MUSIC", on);
                              }
                          },
                          std::move(states)),
                      0, 11);
    toggle->setPosition(100, 100);
    layer->addChild(std::move(menu));

    KeyListener keys;
    keys.released = [](int code) {
        if (code == kKeyBack) {
            Director::instance().end();
        }
    };
    layer->addKeyListener(std::move(keys));

    if (auto& audio = platform().audio) {
        audio->playMusic("demo/theme.ogg", true);
    }
    return scene;
}

// The second screen: a burst of flowers; a tap anywhere goes back with a page turn.
std::unique_ptr<Scene> makeSecondScene() {
    auto scene = Scene::create();
    auto* layer = scene->addChild(Layer::create(), 0, 1);
    layer->screenName = "SceneDemoEnd";
    report("logScreen", {"SceneDemoEnd"});
    auto* flowers = layer->addChild(ParticleSystem::createFlower());
    flowers->setPosition(512, 384);

    TouchListener touch;
    touch.swallow = true;
    touch.began = [](const Touch&) { return true; };
    touch.ended = [](const Touch&) {
        playEffect("demo/touch.ogg");
        Director::instance().replaceScene(makeFirstScene(), TransitionKind::PageTurnBackward,
                                          0.75f);
    };
    layer->addTouchListener(std::move(touch));
    return scene;
}

} // namespace

DemoApplication::~DemoApplication() {
    if (auto& audio = platform().audio) {
        audio->end();
    }
}

bool DemoApplication::applicationDidFinishLaunching() {
    Director& director = Director::instance();
    director.setAnimationInterval(1.0 / 60);
    // Set before the first scene is built, since the screens place their nodes by fixed numbers
    // for 1024 by 768; 512, 384 is its centre.
    director.setDesignResolution(1024, 768);
    director.runWithScene(makeFirstScene());
    return true;
}

void DemoApplication::applicationDidEnterBackground() {
    Director::instance().stopAnimation();
    if (auto& audio = platform().audio) {
        audio->pauseMusic();
        audio->pauseAllEffects();
    }
}

void DemoApplication::applicationWillEnterForeground() {
    Director::instance().startAnimation();
    if (auto& audio = platform().audio) {
        audio->resumeMusic();
        audio->resumeAllEffects();
    }
}

} // namespace eng::headless
