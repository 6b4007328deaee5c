#pragma once

#include "story/StoryPage.h"

#include <array>

// Page 6: after years of searching Adam and Hawa meet again. At every opening the two
// figures walk towards each other in tears and hearts light up between them; a leaning
// date palm, a chameleon, a climbing lizard and a salamander fill the scene.
class SceneRead06 : public StoryPage {
public:
    // The pictures of its layer tables and of the page template (ScreenPictures).
    static std::vector<std::string> pictures();

    static std::unique_ptr<eng::Scene> scene() { return makeScene<SceneRead06>(); }
    SceneRead06() : StoryPage(6) {}

    static constexpr int kTears = 5;
    static constexpr int kHearts = 5;

    // The touchable objects, in touch-test order (also the automatic cycle).
    enum Object { Adam, Hawa, Bungklon, Pohon, Kadal, Salamander };

    void playOpening() override;

    // The opening walk: the figures meet in the middle after 6 s.
    void animasiAdamHawa();
    void animasiAdamHawaFinish();

    void playAnimAdam();
    void bAdamFinish() { finishObject(Adam); }
    void playAnimHawa();
    void bHawaFinish() { finishObject(Hawa); }
    void playAnimBungklon();
    void bBungklonFinish();
    void playAnimPohon();
    void bPohonFinish() { finishObject(Pohon); }
    void playAnimKadal();
    void bKadalFinish();
    void playAnimSalamander();
    void bSalamanderFinish() { finishObject(Salamander); }

    // Sound methods: they play in automatic mode too.
    void vlari();
    void vjatuh();
    void vsalamander();
    void vbunglonjatuh();

protected:
    void buildPage() override;

private:
    // The picture layers in drawing order.
    static const story::LayerRow<SceneRead06> kBelow[];
    static const story::LayerRow<SceneRead06> kFigures[];
    eng::Sprite* pohonKurma = nullptr;
    eng::Sprite* hawaBadan = nullptr;
    eng::Sprite* hawaKepala = nullptr;
    eng::Sprite* hawaTangan = nullptr;
    eng::Sprite* hawa = nullptr;
    eng::Sprite* nabiAdamBadan = nullptr;
    eng::Sprite* nabiAdamKepala = nullptr;
    eng::Sprite* nabiAdamTangan = nullptr;
    eng::Sprite* bunglon = nullptr;
    eng::Sprite* kadalPanjat = nullptr;
    eng::Sprite* kadalPayung = nullptr;
    std::array<eng::Sprite*, kHearts> love{};
    std::array<eng::Sprite*, kTears> airMataAdam{};
    std::array<eng::Sprite*, kTears> airMataHawa{};
};
