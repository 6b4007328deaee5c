/*
 * Holds what the screens share: wrapping a layer in a scene, press animations, input binding and
 * the hand-over. changeScreen starts from a name, polls until that screen's files are there,
 * builds it through the registry and gives it to changeScene, which finds the route and ends in
 * replaceScene. waitingFor_ and loadingSign_ describe a wait in progress, and stopWaiting clears
 * both before the next screen is built.
 */
#include "scenes/Screen.h"

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/services/Log.h"
#include "engine/services/Platform.h"
#include "scenes/LoadingSign.h"
#include "scenes/Lookahead.h"
#include "scenes/Routes.h"
#include "scenes/ScreenRegistry.h"
#include "shared/KavroAudio.h"

#include <algorithm>

namespace {

constexpr double kPressDurations[] = {0.15, 0.1, 0.1, 0.075, 0.075};
constexpr const char* kWaitKey = "screen.waitForFiles";

// Without an arrivals service every screen counts as arrived, and changeScreen never waits.
bool hasArrived(const std::string& screen) {
    auto& arrivals = eng::platform().arrivals;
    return !arrivals || arrivals->hasArrived(screen);
}

} // namespace

// The name is also the key into the screen table and the routes, so it has to match them exactly.
Screen::Screen(std::string name) {
    screenName = std::move(name);
}

std::unique_ptr<eng::Scene> Screen::wrapInScene(std::unique_ptr<Screen> layer) {
    // Copied first, because the layer is moved into the scene below. init runs before the layer
    // has a parent; if it fails, the layer is destroyed on return.
    const std::string name = layer->screenName;
    if (!layer->init()) {
        eng::log::error("screen " + name + " could not be created");
        return nullptr;
    }
    auto scene = eng::Scene::create();
    // The scene goes by its screen's name in the trace (replace, running).
    scene->setName(name);
    scene->addChild(std::move(layer), 0, kLayerTag);
    return scene;
}

Screen* Screen::of(const eng::Scene* scene) {
    return scene ? dynamic_cast<Screen*>(scene->getChildByTag(kLayerTag)) : nullptr;
}

void Screen::onKeyPressed(int code) {
    if (isBackKey(code)) {
        onBackKey();
    }
}

// The last scale is where the button comes to rest, so a button not resting at 1 needs scaledTo:
// for 0.8 the steps are 1.04, 0.4, 0.8, 0.56, 0.8. The callback is the final step and is lost if
// the button's actions are stopped earlier.
eng::FinitePtr Screen::pressAnimation(const PressRhythm& rhythm, std::function<void()> then) {
    std::vector<eng::FinitePtr> steps;
    for (std::size_t i = 0; i < rhythm.scales.size(); ++i) {
        steps.push_back(eng::scaleTo(kPressDurations[i], rhythm.scales[i]));
    }
    if (then) {
        steps.push_back(eng::call(std::move(then)));
    }
    return eng::seq(std::move(steps));
}

// With a null button the sound still plays, but `then` is not called.
void Screen::pressButton(eng::Node* button, std::function<void()> then, const PressRhythm& rhythm) {
    KavroAudio::playEffect(kTouchSound);
    if (!button) {
        eng::log::error("press animation without a button");
        return;
    }
    button->runAction(pressAnimation(rhythm, std::move(then)));
}

bool Screen::isBusy(const eng::Node* button) {
    return button && button->numberOfRunningActions() > 0;
}

void Screen::stopActionsInTree(eng::Node* node) {
    if (!node) {
        return;
    }
    node->stopAllActions();
    for (const auto& child : node->children()) {
        stopActionsInTree(child.get());
    }
}

// The lambdas call the virtual handlers, so a screen only overrides those. They hold a bare
// `this`, so the listener must not outlive the layer.
void Screen::registerTouch() {
    eng::TouchListener listener;
    listener.swallow = true;
    listener.began = [this](const eng::Touch& t) { return onTouchBegan(t); };
    listener.moved = [this](const eng::Touch& t) { onTouchMoved(t); };
    listener.ended = [this](const eng::Touch& t) { onTouchEnded(t); };
    listener.cancelled = [this](const eng::Touch& t) { onTouchCancelled(t); };
    addTouchListener(std::move(listener));
}

void Screen::registerKeys() {
    eng::KeyListener listener;
    listener.pressed = [this](int code) { onKeyPressed(code); };
    listener.released = [this](int code) { onKeyReleased(code); };
    addKeyListener(std::move(listener));
}

std::vector<std::string> Screen::upcomingScreens() const {
    return screens::leadsTo(screenName);
}

// Table names come first and keep their order: A, B from the table and B, C expected give A, B, C.
std::vector<std::string> Screen::expectedScreens() const {
    std::vector<std::string> names = upcomingScreens();
    for (const std::string& name : expected_) {
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(name);
        }
    }
    return names;
}

// A repeated name returns early and does not refresh the lookahead again.
void Screen::expectScreen(std::string name) {
    if (std::find(expected_.begin(), expected_.end(), name) != expected_.end()) {
        return;
    }
    expected_.push_back(std::move(name));
    Lookahead::refresh();
}

void Screen::changeScene(std::unique_ptr<eng::Scene> next) {
    if (!next) {
        eng::log::error(screenName + ": the next screen could not be created; staying");
        return;
    }
    // Read before `next` is moved away. A missing route does not block the change; it only drops
    // the transition.
    const std::string to = eng::Director::screenNameOf(next.get());
    const Route* route = findRoute(screenName, to);
    if (!route) {
        eng::log::error("no route from " + screenName + " to " + to + "; switching at once");
        replaceScene(std::move(next), eng::TransitionKind::None, 0);
        return;
    }
    replaceScene(std::move(next), route->transition, route->duration);
}

// The name is taken by value on purpose: the poll passes waitingFor_, which stopWaiting clears
// before the name is used to build the screen.
void Screen::changeScreen(std::string name) {
    if (hasArrived(name)) {
        // The poll ends before the screen is built, so a failed creation is not retried and this
        // screen stays without the sign.
        stopWaiting();
        changeScene(screens::make(name));
        return;
    }
    if (waitingFor_ != name) {
        eng::log::info(screenName + ": " + name + " waits for its files");
    }
    waitingFor_ = std::move(name);
    if (!loadingSign_) {
        loadingSign_ = addChild(LoadingSign::create(), LoadingSign::kZOrder);
    }
    schedule(
        [this](float) {
            // Reads waitingFor_ at each poll instead of capturing a name, so a later request
            // replaces the earlier one.
            if (hasArrived(waitingFor_)) {
                changeScreen(waitingFor_);
            }
        },
        0, kWaitKey);
}

// Also runs when nothing was waiting, hence the check on the sign.
void Screen::stopWaiting() {
    waitingFor_.clear();
    unschedule(kWaitKey);
    if (loadingSign_) {
        removeChild(loadingSign_);
        loadingSign_ = nullptr;
    }
}

void Screen::replaceScene(std::unique_ptr<eng::Scene> next, eng::TransitionKind kind,
                          float duration) {
    if (!next) {
        eng::log::error("replaceScene: the next screen could not be created");
        return;
    }
    auto& director = eng::Director::instance();
    if (kind == eng::TransitionKind::PageTurnForward ||
        kind == eng::TransitionKind::PageTurnBackward) {
        // Turned on before the director receives the scene; the other kinds leave the setting as
        // it is.
        director.setDepthTest(true);
    }
    director.replaceScene(std::move(next), kind, duration);
}
