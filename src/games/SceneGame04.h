#pragma once

#include "games/GameClock.h"
#include "scenes/Screen.h"

#include <array>
#include <memory>
#include <span>

namespace eng {
class Label;
class MenuItem;
class Sprite;
} // namespace eng

// Mini game 4, word guessing: a picture on the left, the letters of its name scrambled
// in a tray; the child drags each letter onto its bar so that the word reads from left
// to right. 60 seconds, then the score goes to the result screen.
class SceneGame04 : public Screen {
public:
    static constexpr int kGameNumber = 4;
    static constexpr int kGameSeconds = 60;
    static constexpr int kCorrectPoints = 10;
    static constexpr int kWrongPoints = 2;
    static constexpr int kMaxLetters = 9;
    static constexpr int kWords = 10;

    // Node tags: the word picture, and tile j of the word at kTileTag + j.
    static constexpr int kWordPictureTag = 9;
    static constexpr int kTileTag = 212;

    // End modes of afterClosing.
    static constexpr int kEndToMenu = 0;
    static constexpr int kEndTimeUp = 1;

    static std::unique_ptr<eng::Scene> scene() { return makeScene<SceneGame04>(); }
    // A game already under way, with this much time left and this score (tests, demos).
    static std::unique_ptr<eng::Scene> sceneAt(int secondsLeft, int score) {
        return makeScene<SceneGame04>(secondsLeft, score);
    }
    // Stars for a final score.
    static int starsForScore(int score);

    explicit SceneGame04(int secondsLeft = kGameSeconds, int score = 0)
        : Screen("SceneGame04"), clock_(secondsLeft), startScore_(score) {}

    void playOpening() override;
    void afterClosing() override;

    void resetSoal();
    void randomIndex();
    void cekReset();
    void cekWaktu();
    void defaultButtonCallback(eng::MenuItem* sender);

    void sTouch();
    void sBenar();
    void sSalah();
    void sLastTime();
    void sTimeRing();

    bool onTouchBegan(const eng::Touch& touch) override;
    void onTouchMoved(const eng::Touch& touch) override;
    void onTouchEnded(const eng::Touch& touch) override;
    void onBackKey() override;

protected:
    bool init() override;

private:
    void build();
    eng::Sprite* tile(int j) const;
    // The letter of the word at slot or tile position i.
    int letterAt(int i) const;
    // The answer slot whose drop rectangle holds the point, or -1.
    int slotAt(eng::Vec2 point) const;
    void dropOnSlot(int slot, eng::Vec2 point);
    void sendBack(int j);
    void showFeedback(const char* word, const char* points, eng::Vec2 point);
    void refreshScore();

    std::array<eng::Sprite*, kMaxLetters> bars_{};
    eng::Label* scoreLabel_ = nullptr;
    eng::MenuItem* homeButton_ = nullptr;
    GameClock clock_;
    int startScore_;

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
    bool inputEnabled_ = false;
    bool leaving_ = false; // the way out is chosen: nothing more is decided
    int endMode_ = kEndToMenu;
    int score_ = 0;
};
