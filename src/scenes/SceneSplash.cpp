/*
 * Runs a fixed timeline over a stack of sprites. init places the pictures from one table and
 * starts playOpening, which queues a single sequence on the layer. Its callbacks uncover the brand
 * scene, then animate the title, the glow and the eye, and the last one asks for the menu. No
 * listener is registered, so the sequence alone leads out of the screen.
 */
#include "scenes/SceneSplash.h"

#include "scenes/ScreenPictures.h"

#include "engine/core/Actions.h"
#include "scenes/ScreenRegistry.h"
#include "shared/KavroAudio.h"
#include "shared/KavroRes.h"

namespace {

// The eye's two frames, side by side in one texture.
constexpr const char* kEyeSheet = "gfx/LuloMata.png";
constexpr eng::Rect kEyeOpen{0, 0, 98, 73};
constexpr eng::Rect kEyeClosed{98, 0, 98, 73};

} // namespace

// The member pointer lets one loop in init both create a sprite and store it in its field.
struct SceneSplash::Picture {
    eng::Sprite* SceneSplash::*field;
    const char* name; // none: the eye, from its sheet
    eng::Vec2 position;
};
// In drawing order; the maker's splash last, covering the brand scene at first.
const SceneSplash::Picture SceneSplash::kPictures[] = {
    {&SceneSplash::background, "LuloBackground.jpg", {512, 384}},
    {&SceneSplash::glow, "GlowPreviewScene.png", {169, 485}},
    {&SceneSplash::rope, "LuloTali.png", {170, 568}},
    {&SceneSplash::star, "LuloBintang.png", {169, 485}},
    {&SceneSplash::mascot, "LuloChara.png", {279, 474}},
    {&SceneSplash::eye, nullptr, {250, 521}},
    {&SceneSplash::title, "LuloTitle.png", {675, 458}},
    {&SceneSplash::logo, "LogoKavro.png", {958, 710}},
    {&SceneSplash::notice, "copyright.png", {512, 200}},
    {&SceneSplash::splashKavro, "SplashKavroWorks.jpg", {512, 384}},
};

bool SceneSplash::init() {
    for (const Picture& p : kPictures) {
        auto sprite =
            p.name ? KavroRes::createSprite(p.name) : eng::Sprite::create(kEyeSheet, kEyeOpen);
        sprite->setPosition(p.position);
        this->*p.field = addChild(std::move(sprite));
    }
    // The glow stays hidden until animateGlow, and the title waits at half size so that its first
    // scaleTo grows from 0.5 to 1.2.
    glow->setVisible(false);
    title->setScale(0.5f);

    playOpening();
    return true;
}

void SceneSplash::playOpening() {
    if (KavroAudio::isBackgroundMusicPlaying()) {
        KavroAudio::stopBackgroundMusic();
    }
    KavroAudio::playEffect("sfx/kavroworks");

    using eng::call;
    using eng::delay;
    // Counted from the start: brand scene at 4.0 s, title at 4.2, glow at 6.8, eye at 7.4, menu at
    // 9.4. The blink takes 5 x 0.2 = 1 s, so it ends a second before the hand-over.
    runAction(eng::seq(delay(4.0), call([this] { sLulo(); }), delay(0.2),
                       call([this] { animateTitle(); }), delay(2.6),
                       call([this] { animateGlow(); }), delay(0.6), call([this] { animateEye(); }),
                       delay(2.0), call([this] { changeScene(); })));
}

void SceneSplash::sLulo() {
    splashKavro->setVisible(false);
    KavroAudio::playEffect("sfx/lulo");
}

void SceneSplash::animateTitle() {
    if (KavroAudio::isBackgroundMusicPlaying()) {
        KavroAudio::stopBackgroundMusic();
    }
    title->runAction(eng::seq(eng::scaleTo(0.75, 1.2f), eng::scaleTo(0.5, 1.0f)));
}

void SceneSplash::animateGlow() {
    glow->setVisible(true);
    glow->runAction(eng::rotateBy(1.0, 360));
}

void SceneSplash::animateEye() {
    const auto open = eng::SpriteFrame::create(kEyeSheet, kEyeOpen);
    const auto closed = eng::SpriteFrame::create(kEyeSheet, kEyeClosed);
    eng::Animation blink;
    blink.frames = {open, closed, open, closed, open};
    blink.delayPerFrame = 0.2f;
    blink.loops = 1;
    // The last frame is the open eye, so staying on it leaves the eye open.
    blink.restoreOriginalFrame = false;
    eye->runAction(eng::animate(blink));
}

void SceneSplash::changeScene() {
    Screen::changeScreen("SceneMenu");
}

std::vector<std::string> SceneSplash::pictures() {
    // The eye's null name becomes an empty one, which pictures() skips; its sheet already has a
    // full path and goes in through file().
    return ScreenPictures()
        .pictures(kPictures, [](const Picture& p) { return p.name ? p.name : ""; })
        .file(kEyeSheet);
}
