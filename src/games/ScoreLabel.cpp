/*
 * Turns scores and seconds into zero-padded text and puts such text on a panel.
 */
#include "games/ScoreLabel.h"

#include "engine/core/Label.h"

#include <cstdio>

std::string scoreText(int score) {
    char text[16];
    // Four is a minimum width: 7 gives "0007", while 12345 keeps all its digits.
    std::snprintf(text, sizeof text, "%04d", score);
    return text;
}

std::string clockText(int secondsLeft) {
    char text[16];
    // 75 seconds give "01:15".
    std::snprintf(text, sizeof text, "%02d:%02d", secondsLeft / 60, secondsLeft % 60);
    return text;
}

eng::Label* addPanelLabel(eng::Node& panel, const std::string& text, eng::HAlign align) {
    auto label =
        eng::Label::create(text, "fonts/comic.ttf", 40, {120, 96}, align, eng::VAlign::Center);
    label->setColor({0, 0, 0});
    label->setPosition(164, 48);
    return panel.addChild(std::move(label));
}
