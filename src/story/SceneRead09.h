#pragma once

#include "story/StoryPage.h"

// Page 9: the children and grandchildren grow in number and spread over the world. Adam
// and Hawa stand in a room with a bookcase, a shelf with three vases (a snail sits in the
// middle one), a chair, a rabbit, a bird and six children.
class SceneRead09 : public StoryPage {
public:
    // The pictures of its layer tables and of the page template (ScreenPictures).
    static std::vector<std::string> pictures();

    static std::unique_ptr<eng::Scene> scene() { return makeScene<SceneRead09>(); }
    SceneRead09() : StoryPage(9) {}

    static constexpr int kChildren = 6;

    // The touchable objects, in touch-test order (also the automatic cycle): child n is
    // Anak1 + n - 1.
    enum Object { Adam, Hawa, Guci, Siput, Vas, Kelinci, Burung, Anak1 };

    void playAnimAdam();
    void bAdamFinish() { finishObject(Adam); }
    void playAnimHawa();
    void bHawaFinish() { finishObject(Hawa); }
    void playAnimGuci();
    void bGuciFinish() { finishObject(Guci); }
    void playAnimSiput();
    void bSiputFinish() { finishObject(Siput); }
    void playAnimVas();
    void bVasFinish() { finishObject(Vas); }
    void playAnimKelinci();
    void bKelinciFinish() { finishObject(Kelinci); }
    void playAnimBurung();
    // Also stops the bird's wing beat.
    void bBurungFinish();
    // Child n, 1 to 6: boy 1, girl 2, boy 3, girl 1, girl 3, boy 2.
    void playAnimAnak(int n);
    void bAnakFinish(int n) { finishObject(Anak1 + n - 1); }
    void playAnimAnak1() { playAnimAnak(1); }
    void bAnak1Finish() { bAnakFinish(1); }
    void playAnimAnak2() { playAnimAnak(2); }
    void bAnak2Finish() { bAnakFinish(2); }
    void playAnimAnak3() { playAnimAnak(3); }
    void bAnak3Finish() { bAnakFinish(3); }
    void playAnimAnak4() { playAnimAnak(4); }
    void bAnak4Finish() { bAnakFinish(4); }
    void playAnimAnak5() { playAnimAnak(5); }
    void bAnak5Finish() { bAnakFinish(5); }
    void playAnimAnak6() { playAnimAnak(6); }
    void bAnak6Finish() { bAnakFinish(6); }

    // Sound method: it plays in automatic mode too, like every sound of this page.
    void vbeo();

protected:
    void buildPage() override;
    // Adam's cap draws over the text panel.
    void buildAbovePanel() override;

private:
    // The picture layers in drawing order.
    static const story::LayerRow<SceneRead09> kLayers[];
    eng::Sprite* kelinci = nullptr;
    eng::Sprite* vas1 = nullptr;
    eng::Sprite* vas2Siput = nullptr;
    eng::Sprite* vas3 = nullptr;
    eng::Sprite* burung = nullptr;
    eng::Sprite* anak2Cowok = nullptr;
    eng::Sprite* anak1Cewek = nullptr;
    eng::Sprite* anak1Cowok = nullptr;
    eng::Sprite* anak2Cewek = nullptr;
    eng::Sprite* anak3CewekKepala = nullptr;
    eng::Sprite* anak3CowokKepala = nullptr;
    eng::Sprite* hawaKepala = nullptr;
    eng::Sprite* hawaMata = nullptr;
    eng::Sprite* hawa = nullptr;
    eng::Sprite* nabiAdamBadan = nullptr;
    eng::Sprite* nabiAdamKepala = nullptr;
    eng::Sprite* nabiAdamMata = nullptr;
    eng::Sprite* nabiAdamTanganKanan = nullptr;
    eng::Sprite* nabiAdamTanganKiri = nullptr;
    eng::Sprite* nabiAdamPeci = nullptr;
};
