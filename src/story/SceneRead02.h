#pragma once

#include "story/StoryPage.h"

#include <array>

// Page 2: the creation of Hawa. The two figures stand in a garden under a mango tree
// with thirteen mangoes, with a monkey, a raccoon and six lotus flowers.
class SceneRead02 : public StoryPage {
public:
    // The pictures of its layer tables and of the page template (ScreenPictures).
    static std::vector<std::string> pictures();

    static std::unique_ptr<eng::Scene> scene() { return makeScene<SceneRead02>(); }
    SceneRead02() : StoryPage(2) {}

    static constexpr int kMangoes = 13;
    static constexpr int kFlowers = 6;

    // The touchable objects, in touch-test order: mango n is Mangga1 + n - 1, lotus
    // flower n is Bunga1 + n - 1.
    enum Object { Nabiadam, Hawa, Monyet, Rakun, Mangga1, Bunga1 = Mangga1 + kMangoes };

    void playAnimNabiadam();
    void bNabiadamFinish() { finishObject(Nabiadam); }
    void playAnimHawa();
    void bHawaFinish() { finishObject(Hawa); }
    void playAnimMonyet();
    void bMonyetFinish() { finishObject(Monyet); }
    void playAnimRakun();
    void bRakunFinish() { finishObject(Rakun); }
    // Mango n, 1 to 13.
    void playAnimMangga(int n);
    void bManggaFinish(int n) { finishObject(Mangga1 + n - 1); }
    // Lotus flower n, 1 to 6.
    void playAnimBunga(int n);
    void bBungaFinish(int n) { finishObject(Bunga1 + n - 1); }

    // Sound methods: silent in automatic mode, like every sound of this page.
    void vkrusak();
    void vtoing();

protected:
    void buildPage() override;

private:
    // The picture layers in drawing order.
    static const story::LayerRow<SceneRead02> kLayers[];
    eng::Sprite* rakun = nullptr;
    eng::Sprite* monyet = nullptr;
    eng::Sprite* hawaTangan = nullptr;
    eng::Sprite* hawaKepala = nullptr;
    eng::Sprite* hawaMata = nullptr;
    eng::Sprite* hawa = nullptr;
    eng::Sprite* nabiAdamTangan = nullptr;
    eng::Sprite* nabiAdamKepala = nullptr;
    eng::Sprite* nabiAdamMata = nullptr;
    std::array<eng::Sprite*, kMangoes> mangga{};
    std::array<eng::Sprite*, kFlowers> bunga{};
};
