#pragma once

#include "story/StoryPage.h"

// Page 7: the new life on earth. Adam and Hawa stand by a tree, with a giraffe, a fox,
// two sheep and a butterfly.
class SceneRead07 : public StoryPage {
public:
    // The pictures of its layer tables and of the page template (ScreenPictures).
    static std::vector<std::string> pictures();

    static std::unique_ptr<eng::Scene> scene() { return makeScene<SceneRead07>(); }
    SceneRead07() : StoryPage(7) {}

    // The touchable objects, in touch-test order (also the automatic cycle).
    enum Object { Adam, Hawa, Kupu, Jerapah, Rubah, Domba1, Domba2 };

    void playAnimAdam();
    void bAdamFinish() { finishObject(Adam); }
    void playAnimHawa();
    void bHawaFinish() { finishObject(Hawa); }
    void playAnimKupu();
    void bKupuFinish();
    void playAnimJerapah();
    void bJerapahFinish() { finishObject(Jerapah); }
    void playAnimRubah();
    void bRubahFinish() { finishObject(Rubah); }
    void playAnimDomba1();
    void bDomba1Finish() { finishObject(Domba1); }
    void playAnimDomba2();
    void bDomba2Finish() { finishObject(Domba2); }

    // Sound methods: they play in automatic mode too.
    void vjerapahmakan();
    void vjatuh();
    void vjerapahlompat();

protected:
    void buildPage() override;

private:
    // The picture layers in drawing order.
    static const story::LayerRow<SceneRead07> kLayers[];
    eng::Sprite* rubah = nullptr;
    eng::Sprite* jerapahEkor = nullptr;
    eng::Sprite* jerapahBadan = nullptr;
    eng::Sprite* jerapahKepala = nullptr;
    eng::Sprite* jerapahPipi = nullptr;
    eng::Sprite* nabiAdamBadan = nullptr;
    eng::Sprite* nabiAdamKepala = nullptr;
    eng::Sprite* nabiAdamTongkat = nullptr;
    eng::Sprite* nabiAdamTanganKanan = nullptr;
    eng::Sprite* nabiAdamTelapakTanganKiri = nullptr;
    eng::Sprite* hawaTangan = nullptr;
    eng::Sprite* hawaKepala = nullptr;
    eng::Sprite* hawaKudungBerkibar = nullptr;
    eng::Sprite* hawa = nullptr;
    eng::Sprite* domba1Badan = nullptr;
    eng::Sprite* domba1KupingKanan = nullptr;
    eng::Sprite* domba1KupingKiri = nullptr;
    eng::Sprite* domba1Kepala = nullptr;
    eng::Sprite* domba1Rambut = nullptr;
    eng::Sprite* domba2Badan = nullptr;
    eng::Sprite* domba2Kepala = nullptr;
    eng::Sprite* domba2Pipi = nullptr;
    eng::Sprite* kupu = nullptr;
};
