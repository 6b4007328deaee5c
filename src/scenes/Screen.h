#pragma once

#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Input.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The scale steps of a button's press animation: 0.15, 0.1, 0.1, 0.075 and 0.075 s.
struct PressRhythm {
    std::array<float, 5> scales;

    // The same rhythm around another resting scale.
    constexpr PressRhythm scaledTo(float rest) const {
        PressRhythm r = *this;
        for (float& s : r.scales) {
            s *= rest;
        }
        return r;
    }
};

inline constexpr PressRhythm kPressRhythm{{1.3f, 0.5f, 1.0f, 0.7f, 1.0f}};

// The pattern every screen follows: a full-screen layer, the only child (tag 1) of an
// engine scene made by the screen's static `scene` factory. `init` builds the screen and
// ends by calling `playOpening`; the four steps lead from the opening to the hand-over.
//
//     class SceneTamat : public Screen {
//     public:
//         static std::unique_ptr<eng::Scene> scene() { return makeScene<SceneTamat>(); }
//         SceneTamat() : Screen("SceneTamat") {}
//     protected:
//         bool init() override;  // logScreen, fields, pictures, registerTouch(), registerKeys(),
//         playOpening()
//         ...
//     };
class Screen : public eng::Layer {
public:
    static constexpr int kLayerTag = 1;
    static constexpr const char* kTouchSound = "sfx/touch";

    // The engine scene with a new T, created, as its only child; null (and a logged
    // error) when the creation fails.
    template <class T, class... Args>
    [[nodiscard]] static std::unique_ptr<eng::Scene> makeScene(Args&&... args) {
        return wrapInScene(std::make_unique<T>(std::forward<Args>(args)...));
    }

    // The screen's layer in a scene made by makeScene.
    static Screen* of(const eng::Scene* scene);

    // ---- the four steps (empty unless a screen has something to do) ----
    virtual void playOpening() {}
    virtual void afterOpening() {}
    virtual void playClosing() {}
    virtual void afterClosing() {}

    // ---- input, bound by registerTouch / registerKeys ----
    virtual bool onTouchBegan(const eng::Touch& /*touch*/) { return false; }
    virtual void onTouchMoved(const eng::Touch& /*touch*/) {}
    virtual void onTouchEnded(const eng::Touch& /*touch*/) {}
    // The system took the touch away (the window lost the mouse, a call came in).
    virtual void onTouchCancelled(const eng::Touch& /*touch*/) {}
    // Calls onBackKey for the back key; every other key is ignored.
    virtual void onKeyPressed(int code);
    virtual void onKeyReleased(int /*code*/) {}
    virtual void onBackKey() {}

    // ---- what may come next (its pictures are decoded while this screen shows) ----
    // The screens this one may hand over to, most likely first. By default its row's in
    // the screen table; a screen that knows better says so.
    virtual std::vector<std::string> upcomingScreens() const;
    // Those, and the screens named by expectScreen since the screen was made.
    std::vector<std::string> expectedScreens() const;

    // ---- shared machinery ----
    // The press animation (0.5 s for the standard rhythm), then `then` if given.
    static eng::FinitePtr pressAnimation(const PressRhythm& rhythm = kPressRhythm,
                                         std::function<void()> then = {});
    // Plays "sfx/touch", then runs the press animation on the button and calls `then`.
    static void pressButton(eng::Node* button, std::function<void()> then = {},
                            const PressRhythm& rhythm = kPressRhythm);
    // A button that still runs any action (its press animation, a slide) is busy: a tap
    // on it is ignored.
    static bool isBusy(const eng::Node* button);
    static bool isBackKey(int code) { return code == eng::kKeyBack; }
    // Stops the actions of the node and of every node below it.
    static void stopActionsInTree(eng::Node* node);

protected:
    explicit Screen(std::string name);

    // Every creation step of the screen, ending with playOpening. False: failed.
    virtual bool init() = 0;

    // One swallowing single-touch listener on this layer, bound to the touch handlers.
    void registerTouch();
    // The keyboard listener on this layer, bound to the key handlers.
    void registerKeys();

    // One more screen that may come next, from now on (a choice the child just made):
    // its pictures start decoding now.
    void expectScreen(std::string name);

    // Replaces the running scene with `next` through the transition of the book's
    // route from this screen to it. Null (a failed creation) is logged and ignored:
    // the screen stays.
    void changeScene(std::unique_ptr<eng::Scene> next);
    // The named screen, built once its files are there, handed over as changeScene does.
    // While they are on their way this screen goes on under the loading sign; asked again
    // meanwhile, the latest name wins.
    void changeScreen(std::string name);
    // The same with a transition of the caller's choosing.
    static void replaceScene(std::unique_ptr<eng::Scene> next, eng::TransitionKind kind,
                             float duration);

private:
    static std::unique_ptr<eng::Scene> wrapInScene(std::unique_ptr<Screen> layer);

    void stopWaiting();

    std::vector<std::string> expected_;
    std::string waitingFor_;
    eng::Node* loadingSign_ = nullptr;
};
