#pragma once

#include <functional>

namespace eng {
class Label;
class Node;
} // namespace eng

// The once-a-second countdown of a timed game and its reading on the timer panel.
// Each second takes one off, shows the time left and, for the last ten seconds
// (00:09 down to 00:00), sounds "sfx/timetick". The game reacts to the time left.
class GameClock {
public:
    static constexpr const char* kTickSound = "sfx/timetick";
    static constexpr const char* kScheduleKey = "GameClock";

    explicit GameClock(int seconds) : secondsLeft_(seconds) {}

    // The node that runs the clock and the label it refreshes.
    void attach(eng::Node* host, eng::Label* label);
    // Calls `everySecond` once a second from now on, until stopped.
    void start(std::function<void()> everySecond);
    void stop();
    bool isRunning() const;

    // One second less; refreshes the reading. Returns the seconds left.
    int countDown();
    int secondsLeft() const { return secondsLeft_; }

private:
    eng::Node* host_ = nullptr;
    eng::Label* label_ = nullptr;
    int secondsLeft_;
};
