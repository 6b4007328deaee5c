#pragma once

#include "games/GameClock.h"
#include "games/StarBands.h"
#include "scenes/Screen.h"

#include <optional>
#include <span>
#include <string>

namespace eng {
class Label;
class MenuItem;
class Node;
} // namespace eng

class ScreenPictures;

// The frame of every game: the home button and the back key that lead to the menu, the
// theme, a timed game's clock and score on their panels, the end of the game and the
// hand-over (to the menu, or the result to the result screen). Each game keeps its own
// rules in its own file.
class GameScreen : public Screen {
public:
    // The theme plays unless music is off or something already plays.
    void playOpening() override;
    // Everything stops; the menu comes next, or the result screen when the game is over.
    void afterClosing() override;
    // As the home button.
    void onBackKey() override;

protected:
    struct Setup {
        const char* analyticsName = "";
        int gameNumber = 0; // on the result screen
        // A timed game: the seconds its clock starts from, the score it starts with and
        // its stars by final score. A timed game rings when the time is up and hands its
        // score over with its stars.
        std::optional<int> clockSeconds = std::nullopt;
        int score = 0;
        std::span<const StarBand> stars = {};
    };

    GameScreen(std::string name, const Setup& setup);

    // The frame's own pictures (the home button), which each game's list starts with.
    static ScreenPictures framePictures();

    // The screen view: the analytics report, the game's pictures (build) and then the
    // home button, the touch and key listeners, and the opening.
    bool init() final;
    virtual void build() = 0;

    // A timed game's readings: the time left on its timer panel, the score on its score
    // panel.
    void addReadings(eng::Node& timerPanel, eng::Node& scorePanel);
    GameClock& clock() { return clock_; }
    int score() const { return score_; }
    // Points won or lost; the score stays at 0 or above.
    void addPoints(int points);

    // The way out is chosen (the home button, or the game is over): input is ignored.
    bool isLeaving() const { return leaving_; }
    // The game is over: the clock stops, and after `pause` seconds (at once for none)
    // the result goes to the result screen.
    void finish(float pause);
    // The stars the game earned, for the result screen: by default those of the star
    // table for the score.
    virtual int resultStars() const { return starsForScore(stars_, score_); }
    // Stops what the game moves beyond the screen's own actions, before the hand-over.
    virtual void stopPlay() {}

private:
    void homePressed(eng::MenuItem* sender);

    const char* analyticsName_;
    int gameNumber_;
    bool timed_;
    GameClock clock_;
    int score_;
    std::span<const StarBand> stars_;
    eng::Label* scoreLabel_ = nullptr;
    eng::MenuItem* homeButton_ = nullptr;
    bool leaving_ = false;
    bool finished_ = false;
};
