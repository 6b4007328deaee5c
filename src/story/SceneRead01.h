#pragma once

#include "story/StoryPage.h"

// Page 1: the creation of the prophet Adam. His light figure stands by a tree with an
// orange, two mushrooms, a bird, and a frog that catches a fly.
class SceneRead01 : public StoryPage {
public:
    // The pictures of its layer tables and of the page template (ScreenPictures).
    static std::vector<std::string> pictures();

    static std::unique_ptr<eng::Scene> scene() { return makeScene<SceneRead01>(); }
    SceneRead01() : StoryPage(1) {}

    // The touchable objects, in touch-test order.
    enum Object { Nabiadam, Jeruk, Burung, Katak, Jamur };

    void playAnimNabiadam();
    void bNabiadamFinish() { finishObject(Nabiadam); }
    void playAnimJeruk();
    void bJerukFinish() { finishObject(Jeruk); }
    void playAnimBurung();
    void bBurungFinish() { finishObject(Burung); }
    void playAnimKatak();
    void bKatakFinish() { finishObject(Katak); }
    void playAnimJamur();
    void bJamurFinish() { finishObject(Jamur); }

    // Sound methods: silent in automatic mode.
    void vscale();
    void vtoing();
    void vkatak();
    void vtangkap();

protected:
    void buildPage() override;

private:
    // The picture layers in drawing order.
    static const story::LayerRow<SceneRead01> kLayers[];
    eng::Sprite* burung = nullptr;
    eng::Sprite* kodok = nullptr;
    eng::Sprite* laler = nullptr;
    eng::Sprite* nabiAdamBahu = nullptr;
    eng::Sprite* nabiAdamKepala = nullptr;
    eng::Sprite* nabiAdamTangan = nullptr;
    eng::Sprite* jamur2 = nullptr;
    eng::Sprite* jamur1 = nullptr;
    eng::Sprite* jeruk = nullptr;
};
