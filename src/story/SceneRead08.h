#pragma once

#include "story/StoryPage.h"

// Page 8: the family of Adam and Hawa and their twins. Hawa lies in bed under a blanket
// with a baby, a second baby is with Adam, a torch lights up when touched, and a basin
// of water, a bolster, a pot of flowers and a snail complete the room.
class SceneRead08 : public StoryPage {
public:
    // The pictures of its layer tables and of the page template (ScreenPictures).
    static std::vector<std::string> pictures();

    static std::unique_ptr<eng::Scene> scene() { return makeScene<SceneRead08>(); }
    SceneRead08() : StoryPage(8) {}

    // The touchable objects, in touch-test order (also the automatic cycle).
    enum Object { Hawa, Adam, Obor, Guling, Baskom, Bunga, Siput };

    void playAnimHawa();
    void bHawaFinish() { finishObject(Hawa); }
    void playAnimAdam();
    void bAdamFinish() { finishObject(Adam); }
    void playAnimObor();
    void bOborFinish() { finishObject(Obor); }
    void playAnimGuling();
    void bGulingFinish() { finishObject(Guling); }
    void playAnimBaskom();
    void bBaskomFinish() { finishObject(Baskom); }
    void playAnimBunga();
    void bBungaFinish() { finishObject(Bunga); }
    void playAnimSiput();
    void bSiputFinish() { finishObject(Siput); }

    // Sound methods: they play in automatic mode too, like every sound of this page.
    void vapipadam();
    void vjatuh();
    void vsiput();

protected:
    void buildPage() override;

private:
    // The picture layers in drawing order.
    static const story::LayerRow<SceneRead08> kLayers[];
    eng::Sprite* bunga1 = nullptr;
    eng::Sprite* bunga2 = nullptr;
    eng::Sprite* hawaBadan = nullptr;
    eng::Sprite* hawa = nullptr;
    eng::Sprite* hawaBayi = nullptr;
    eng::Sprite* hawaKepala = nullptr;
    eng::Sprite* guling = nullptr;
    eng::Sprite* hawaTanganKanan = nullptr;
    eng::Sprite* siput = nullptr;
    eng::Sprite* baskom = nullptr;
    eng::Sprite* airRiak = nullptr;
    eng::Sprite* api = nullptr;
};
