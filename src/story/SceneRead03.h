#pragma once

#include "story/StoryPage.h"

// Page 3: the forbidden tree. Adam and Hawa in paradise, the glowing khuldi fruit on
// its tree, a table of fruit, a mouse deer, a squirrel and Iblis.
class SceneRead03 : public StoryPage {
public:
    // The pictures of its layer tables and of the page template (ScreenPictures).
    static std::vector<std::string> pictures();

    static std::unique_ptr<eng::Scene> scene() { return makeScene<SceneRead03>(); }
    SceneRead03() : StoryPage(3) {}

    // The touchable objects, in touch-test order (the automatic cycle too).
    enum Object { Nabiadam, Hawa, BuahKhuldi, Kancil, Tupai, Buah, Iblis };

    void playAnimNabiadam();
    void bNabiadamFinish() { finishObject(Nabiadam); }
    void playAnimHawa();
    void bHawaFinish() { finishObject(Hawa); }
    void playAnimBuahKhuldi();
    void bBuahKhuldiFinish() { finishObject(BuahKhuldi); }
    void playAnimKancil();
    // Also ends the mouse deer's running steps.
    void bKancilFinish();
    void playAnimTupai();
    void bTupaiFinish() { finishObject(Tupai); }
    void playAnimBuah();
    void bBuahFinish() { finishObject(Buah); }
    void playAnimIblis();
    // Also ends Iblis's flicker.
    void bIblisFinish();

    // Sound methods: they play in automatic mode too.
    void vlari();
    void vcling();
    void vnada1();
    void vnada2();
    void vnada3();
    void vnada4();
    void vhawa();
    void vkhuldi();

protected:
    void buildPage() override;

private:
    // The picture layers in drawing order.
    static const story::LayerRow<SceneRead03> kLayers[];
    eng::Sprite* iblis = nullptr;
    eng::Sprite* kancil = nullptr;
    eng::Sprite* tupaiIdle = nullptr;
    eng::Sprite* tupaiLompat = nullptr;
    eng::Sprite* hawaTanganKanan = nullptr;
    eng::Sprite* hawaKepala = nullptr;
    eng::Sprite* hawaBadan = nullptr;
    eng::Sprite* hawaMulut = nullptr;
    eng::Sprite* hawaPupilKanan = nullptr;
    eng::Sprite* hawaPupilKiri = nullptr;
    eng::Sprite* hawa = nullptr;
    eng::Sprite* nabiAdamMulut = nullptr;
    eng::Sprite* nabiAdamTanganKiri = nullptr;
    eng::Sprite* buahKhuldiGlow = nullptr;
    eng::Sprite* buahKhuldi = nullptr;
    eng::Sprite* buahApel = nullptr;
    eng::Sprite* buahBelimbing = nullptr;
    eng::Sprite* buahAnggur = nullptr;
    eng::Sprite* buahAlpukat = nullptr;
};
