#pragma once

#include "story/StoryPage.h"

#include <array>

// Page 5: Hawa alone on earth. She walks through a dry land with cacti, a skull, a
// snake, two trees, five birds and a crow.
class SceneRead05 : public StoryPage {
public:
    // The pictures of its layer tables and of the page template (ScreenPictures).
    static std::vector<std::string> pictures();

    static std::unique_ptr<eng::Scene> scene() { return makeScene<SceneRead05>(); }
    SceneRead05() : StoryPage(5) {}

    static constexpr int kBirds = 5;

    // The touchable objects, in touch-test order: bird n is Burung1 + n - 1.
    enum Object { Hawa, Gagak, Burung1, Tulang = Burung1 + kBirds, Ular, Pohon1, Pohon2 };

    void playAnimHawa();
    void bHawaFinish() { finishObject(Hawa); }
    void playAnimGagak();
    void bGagakFinish() { finishObject(Gagak); }
    // Bird n, 1 to 5.
    void playAnimBurung(int n);
    void bBurungFinish(int n) { finishObject(Burung1 + n - 1); }
    void playAnimTulang();
    void bTulangFinish() { finishObject(Tulang); }
    void playAnimUlar();
    void bUlarFinish() { finishObject(Ular); }
    void playAnimPohon1();
    void bPohon1Finish() { finishObject(Pohon1); }
    void playAnimPohon2();
    void bPohon2Finish() { finishObject(Pohon2); }

    // Sound methods: they play in automatic mode too.
    void vgagak();
    void vtengkorak();
    void vkrusak();
    void vcling();
    void vhawa();

protected:
    void buildPage() override;

private:
    // The picture layers in drawing order.
    static const story::LayerRow<SceneRead05> kBefore[];
    static const story::LayerRow<SceneRead05> kAfter[];
    eng::Sprite* pohon1 = nullptr;
    eng::Sprite* ularKepala = nullptr;
    eng::Sprite* pohon2 = nullptr;
    eng::Sprite* hawaTangan = nullptr;
    eng::Sprite* hawaBadan = nullptr;
    eng::Sprite* hawaKepala = nullptr;
    eng::Sprite* hawaTelapakTangan = nullptr;
    eng::Sprite* hawa = nullptr;
    eng::Sprite* tengkorak = nullptr;
    std::array<eng::Sprite*, kBirds> burung{};
    eng::Sprite* gagakBadan = nullptr;
    eng::Sprite* gagakEkor = nullptr;
    eng::Sprite* gagakParuhBawah = nullptr;
    eng::Sprite* gagakSayap = nullptr;
};
