/*
 * Ties a one-second repeating schedule on a host node to a count of seconds; attach() must come
 * before start(), which otherwise does nothing, and the scheduled callback has to call countDown()
 * itself.
 */
#include "games/GameClock.h"

#include "engine/core/Label.h"
#include "games/ScoreLabel.h"
#include "shared/KavroAudio.h"

#include <utility>

void GameClock::attach(eng::Node* host, eng::Label* label) {
    host_ = host;
    label_ = label;
}

void GameClock::start(std::function<void()> everySecond) {
    if (host_ == nullptr) {
        return;
    }
    host_->schedule([fn = std::move(everySecond)](float) { fn(); }, 1.0f, kScheduleKey);
}

void GameClock::stop() {
    if (host_ != nullptr) {
        host_->unschedule(kScheduleKey);
    }
}

bool GameClock::isRunning() const {
    return host_ != nullptr && host_->isScheduled(kScheduleKey);
}

int GameClock::countDown() {
    if (secondsLeft_ > 0) {
        --secondsLeft_;
    }
    // The test follows the subtraction, so going from 10 to 9 sounds the first tick.
    if (secondsLeft_ <= 9) {
        KavroAudio::playEffect(kTickSound);
    }
    if (label_ != nullptr) {
        label_->setString(clockText(secondsLeft_));
    }
    return secondsLeft_;
}
