/*
 * Declares the parental gate's state and steps: the drawn challenge and the answers are arrays of
 * the same size, compared as a whole, and the input flags keep a press from starting while another
 * must finish.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Sprite.h"
#include "scenes/Screen.h"

#include <array>
#include <functional>
#include <memory>

// The parental gate: three text pictures name three of five numbered things; tapping
// the matching choices in order fills the three slots and shows the open button.
class ScenePersetujuan : public Screen {
public:
    // The pictures it shows (ScreenPictures).
    static std::vector<std::string> pictures();
    static std::unique_ptr<eng::Scene> scene() { return makeScene<ScenePersetujuan>(); }

    ScenePersetujuan() : Screen("ScenePersetujuan") {}

    void playOpening() override;
    void afterOpening() override;
    // Called once an undo has finished; the close and open buttons leave the screen frozen.
    void unfreeze();
    void playClosing() override;
    void afterClosing() override;

    void ButtonChooseACallback();
    void ButtonChooseBCallback();
    void ButtonChooseCCallback();
    void ButtonChooseDCallback();
    void ButtonChooseECallback();
    void ButtonUndoCallback();
    void ButtonOpenCallback();
    void ButtonCloseCallback();
    // Brings the undo, open and choice buttons in line with the answers.
    void cek();

    bool onTouchBegan(const eng::Touch& touch) override;
    void onBackKey() override;

    static constexpr int kSlots = 3;
    static constexpr int kThings = 5;

    // Exit targets.
    static constexpr int kToMenu = 0;
    static constexpr int kToSettings = 1;

protected:
    bool init() override;

private:
    void drawChallenge();
    void chooseThing(int n);
    void pressThen(eng::Node* button, std::function<void()> then);

    // While true, touches and the back key are ignored.
    bool frozen = true;
    int exitTarget = kToMenu;
    std::array<int, kSlots> challenge{};
    // Filled from the left; -1 marks an empty slot.
    std::array<int, kSlots> answers{-1, -1, -1};
    // Also the index of the next free slot, from 0 to kSlots.
    int answerCount = 0;
    int lastChoice = -1;
    bool choicesEnabled = true;
    // One flag per choice button, false from the tap until its callback has run.
    std::array<bool, kThings> choiceArmed{true, true, true, true, true};

    eng::Sprite* title = nullptr;
    std::array<eng::Sprite*, kSlots> slots{};
    std::array<eng::Sprite*, kSlots> texts{};
    eng::Sprite* closeButton = nullptr;
    eng::Sprite* undoButton = nullptr;
    eng::Sprite* openButton = nullptr;
    std::array<eng::Sprite*, kThings> choices{};
};
