#pragma once

#include "games/GameScreen.h"

#include <string>
#include <vector>

#include <array>
#include <memory>
#include <span>

namespace eng {
class Sprite;
}

// Mini game 4, word guessing: a picture on the left, the letters of its name scrambled
// in a tray; the child drags each letter onto its bar so that the word reads from left
// to right. 60 seconds, then the score goes to the result screen.
class SceneGame04 : public GameScreen {
public:
    // The pictures it shows (ScreenPictures).
    static std::vector<std::string> pictures();
    static constexpr int kGameNumber = 4;
    static constexpr int kGameSeconds = 60;
    static constexpr int kCorrectPoints = 10;
    static constexpr int kWrongPoints = 2;
    static constexpr int kMaxLetters = 9;
    static constexpr int kWords = 10;

    // Node tags: the word picture, and tile j of the word at kTileTag + j.
    static constexpr int kWordPictureTag = 9;
    static constexpr int kTileTag = 212;

    static std::unique_ptr<eng::Scene> scene() { return makeScene<SceneGame04>(); }
    // A game already under way, with this much time left and this score (tests, demos).
    static std::unique_ptr<eng::Scene> sceneAt(int secondsLeft, int score) {
        return makeScene<SceneGame04>(secondsLeft, score);
    }

    explicit SceneGame04(int secondsLeft = kGameSeconds, int score = 0);

    // The theme, the clock and the first word.
    void playOpening() override;

    void resetSoal();
    void randomIndex();
    void cekReset();
    void cekWaktu();

    void sTouch();
    void sBenar();
    void sSalah();
    void sLastTime();

    bool onTouchBegan(const eng::Touch& touch) override;
    void onTouchMoved(const eng::Touch& touch) override;
    void onTouchEnded(const eng::Touch& touch) override;

private:
    void build() override;
    // The tiles stop where they are.
    void stopPlay() override;
    eng::Sprite* tile(int j) const;
    // The letter of the word at slot or tile position i.
    int letterAt(int i) const;
    // The answer slot whose drop rectangle holds the point, or -1.
    int slotAt(eng::Vec2 point) const;
    void dropOnSlot(int slot, eng::Vec2 point);
    void sendBack(int j);
    void showFeedback(const char* word, const char* points, eng::Vec2 point);

    std::array<eng::Sprite*, kMaxLetters> bars_{};

    // ---- the word ----
    int currentWord_ = -1;
    int length_ = 0;
    std::span<const float> trayX_;
    std::array<int, kMaxLetters> startIndex_{}; // tray position of each tile
    std::array<int, kMaxLetters> jumpOrder_{};  // tile landing on each tray position
    std::array<bool, kMaxLetters> tileFree_{};  // not yet placed
    std::array<bool, kMaxLetters> slotFree_{};  // not yet filled
    int tilesSettled_ = 0;                      // placed tiles that reached their slot

    // ---- play ----
    int selected_ = 0;
    bool dragging_ = false;
};
