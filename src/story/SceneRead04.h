#pragma once

#include "story/StoryPage.h"

// Page 4: repentance and the descent. Adam's light figure under a tree with the
// calligraphy of the name of Allah glowing above, a bird, a turtle, a squirrel at a
// hollow in the tree, a flower and a beetle.
class SceneRead04 : public StoryPage {
public:
    // The pictures of its layer tables and of the page template (ScreenPictures).
    static std::vector<std::string> pictures();

    static std::unique_ptr<eng::Scene> scene() { return makeScene<SceneRead04>(); }
    SceneRead04() : StoryPage(4) {}

    // The touchable objects, in touch-test order (the automatic cycle too, from the bird).
    enum Object { Burung, Allah, Nabiadam, Kura, Kumbang, Tupai, Bunga };

    void playAnimBurung();
    void bBurungFinish() { finishObject(Burung); }
    void playAnimAllah();
    void bAllahFinish() { finishObject(Allah); }
    void playAnimNabiadam();
    void bNabiadamFinish() { finishObject(Nabiadam); }
    void playAnimKura();
    void bKuraFinish() { finishObject(Kura); }
    void playAnimKumbang();
    // Also ends the beetle's wing beat.
    void bKumbangFinish();
    void playAnimTupai();
    void bTupaiFinish() { finishObject(Tupai); }
    void playAnimBunga();
    void bBungaFinish() { finishObject(Bunga); }

    // Sound methods: they play in automatic mode too.
    void vbunga();
    void vtoing();
    void vkumbang();

protected:
    void buildPage() override;

private:
    // The picture layers in drawing order.
    static const story::LayerRow<SceneRead04> kLayers[];
    eng::Sprite* kuraKura = nullptr;
    eng::Sprite* tupai = nullptr;
    eng::Sprite* lafadzAllahGlow = nullptr;
    eng::Sprite* lafadzAllah = nullptr;
    eng::Sprite* nabiAdamKepala = nullptr;
    eng::Sprite* nabiAdamMulut = nullptr;
    eng::Sprite* nabiAdamTanganKiri = nullptr;
    eng::Sprite* bunga = nullptr;
    eng::Sprite* burung = nullptr;
    eng::Sprite* kumbang = nullptr;
};
