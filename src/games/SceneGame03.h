#pragma once

#include "games/GameScreen.h"

#include <string>
#include <vector>

#include <array>
#include <memory>

namespace eng {
class Sprite;
}

// Mini game 3, shape matching: one shape at a time waits on the panel and is dragged
// onto its silhouette among five. When all five are placed, the stars for how few drops
// it took go to the result screen.
class SceneGame03 : public GameScreen {
public:
    // The pictures it shows (ScreenPictures).
    static std::vector<std::string> pictures();
    static constexpr int kGameNumber = 3;
    static constexpr int kShapeCount = 5;

    static std::unique_ptr<eng::Scene> scene() { return makeScene<SceneGame03>(); }
    // Stars for the drops it took to place every shape.
    static int starsForAttempts(int attempts);

    SceneGame03()
        : GameScreen("SceneGame03",
                     {.analyticsName = "SceneBermainPasangBentuk", .gameNumber = kGameNumber}) {}

    // The theme, and the first shape.
    void playOpening() override;

    void generateSoal();
    void showSoal();

    bool onTouchBegan(const eng::Touch& touch) override;
    void onTouchMoved(const eng::Touch& touch) override;
    void onTouchEnded(const eng::Touch& touch) override;
    void onTouchCancelled(const eng::Touch& touch) override;

private:
    void build() override;
    int resultStars() const override { return starsForAttempts(attempts_); }
    bool questionsRemain() const { return currentSoal_ >= 0 && currentSoal_ < kShapeCount; }
    eng::Sprite* currentShape() const;
    eng::Sprite* matchingSilhouette(const eng::Sprite& shape) const;
    void sendHome(eng::Sprite* shape);
    void endDrag();

    std::array<eng::Sprite*, kShapeCount> silhouettes_{};
    std::array<eng::Sprite*, kShapeCount> shapes_{};

    std::array<int, kShapeCount> soalOrder_{}; // shape indices 0 to 4, each once
    int currentSoal_ = -1;
    int attempts_ = 0; // every drop of a dragged shape
    int misses_ = 0;   // drops that matched nothing
    bool dragging_ = false;
    eng::Vec2 grabOffset_; // shape position minus touch position when grabbed
};
