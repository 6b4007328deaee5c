// The picture store keeps memory bounded: after each scene change the pictures that no
// node on stage shows are released, except the shared ones and the planned ones, and a
// released picture comes back when it is asked for again. Decoded pictures reach the
// renderer within the upload budget or when drawn.
#include "CoreFixture.h"

#include <algorithm>
#include <string>

namespace eng::test {
namespace {

// Runs the director's own store against a decoder and a renderer that record what is asked of
// them. Each file entry gives a width and height, so byte totals can be worked out by hand at four
// bytes a pixel.
class PictureStoreTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // A name left out of this table, such as gfx/nowhere.png, counts as a missing file until a
        // test adds it.
        decoder->files = {{"gfx/a.png", {100, 50}},   {"gfx/b.png", {10, 10}},
                          {"gfx/c.png", {8, 8}},      {"gfx/star.png", {16, 16}},
                          {"gfx/button.png", {4, 4}}, {"gfx/next.png", {2, 2}},
                          {"gfx/later.png", {2, 2}}};
    }

    static PictureStore& store() { return director().pictures(); }
    // Asks the store for the picture and has it on the renderer.
    TextureId shown(const std::string& name) {
        // Asking makes a picture loaded; fetching its device texture is the step that makes it
        // resident. The id returned is the store's own, not the renderer's.
        const TextureId id = store().get(name).id;
        store().deviceTexture(id);
        return id;
    }

    // A scene whose screen layer shows the pictures (a hidden one counts as shown).
    static std::unique_ptr<Scene> sceneShowing(std::initializer_list<const char*> pictures) {
        auto scene = Scene::create();
        // The layer goes in under tag 1, by which the first test finds it to add an emitter.
        auto* screen = scene->addChild(Layer::create(), 0, 1);
        for (const char* p : pictures) {
            auto* sprite = screen->addChild(Sprite::create(p));
            // Index 4 is the first letter after "gfx/", so gfx/b.png is hidden while gfx/a.png
            // stays visible. A name given here needs at least five characters.
            sprite->setVisible(p[4] != 'b');
        }
        return scene;
    }
};

TEST_F(PictureStoreTest, AfterASceneChangeOnlyWhatNoNodeShowsIsReleased) {
    director().runWithScene(sceneShowing({"gfx/a.png", "gfx/b.png"}));
    layer = nullptr;
    auto* emitter =
        director().runningScene()->getChildByTag(1)->addChild(ParticleSystem::createFlower());
    emitter->setTexture("gfx/star.png");
    const std::string kept[] = {"gfx/button.png"};
    store().keepAlways(kept);
    store().plan({"gfx/next.png"});
    // gfx/c.png is asked for but shown by no node, so nothing protects it at the scene change. The
    // other five are held by a sprite, the emitter, the shared list or the plan.
    for (const char* name : {"gfx/a.png", "gfx/b.png", "gfx/star.png", "gfx/c.png",
                             "gfx/button.png", "gfx/next.png"}) {
        shown(name);
    }
    ASSERT_EQ(store().textures(), 6u);

    // One frame is run so that the new scene has taken over, and the release after it has
    // happened, before the checks.
    director().replaceScene(sceneShowing({"gfx/b.png"}));
    frames(1);

    struct Case {
        const char* name;
        bool released;
    };
    // The three kept pictures each have a different reason: b is on a hidden sprite of the new
    // scene, button is shared, next is planned.
    for (const Case& c :
         {Case{"gfx/a.png", true}, Case{"gfx/star.png", true}, Case{"gfx/c.png", true},
          Case{"gfx/b.png", false}, Case{"gfx/button.png", false}, Case{"gfx/next.png", false}}) {
        EXPECT_EQ(store().isResident(c.name), !c.released) << c.name;
        EXPECT_EQ(store().isLoaded(c.name), !c.released) << c.name;
    }
    EXPECT_EQ(renderer->destroyed.size(), 3u);
    EXPECT_EQ(store().textures(), 3u);
    // 100 + 16 + 4 = 120 pixels, at four bytes each 480 bytes.
    EXPECT_EQ(store().pictureBytes(), (10u * 10 + 4 * 4 + 2 * 2) * 4);
}

TEST_F(PictureStoreTest, ATransitionKeepsBothScenesPicturesUntilItEnds) {
    director().replaceScene(sceneShowing({"gfx/a.png"}));
    frames(1);
    shown("gfx/a.png");
    director().replaceScene(sceneShowing({"gfx/b.png"}), TransitionKind::Fade, 1.0f);
    frames(1);
    shown("gfx/b.png");
    EXPECT_TRUE(store().isResident("gfx/a.png"));
    // 1.1 seconds outlasts the fade of 1.0, so the old scene has left the stage and a.png has lost
    // its last holder.
    seconds(1.1);
    EXPECT_FALSE(store().isResident("gfx/a.png"));
    EXPECT_TRUE(store().isResident("gfx/b.png"));
}

TEST_F(PictureStoreTest, AReleasedPictureAskedForAgainKeepsItsIdAndIsReportedOnce) {
    std::vector<std::string> assets;
    log::setAssetSink(
        [&](log::AssetKind, std::string_view path, bool) { assets.emplace_back(path); });
    director().runWithScene(sceneShowing({"gfx/a.png"}));
    const TextureId before = shown("gfx/a.png");
    director().replaceScene(sceneShowing({"gfx/b.png"}));
    frames(1);
    ASSERT_FALSE(store().isLoaded("gfx/a.png"));

    director().replaceScene(sceneShowing({"gfx/a.png"}));
    // No frame has run since the replacement was asked for: creating the sprite already asks the
    // store for the picture, which marks it loaded again.
    EXPECT_TRUE(store().isLoaded("gfx/a.png"));
    EXPECT_EQ(shown("gfx/a.png"), before);
    EXPECT_TRUE(store().isResident("gfx/a.png")) << "decoded again when drawn";
    // The pixels are requested twice, once before the release and once after it, but the size from
    // the first header read outlives the release. That is why loads stays at 1.
    EXPECT_EQ(std::count(decoder->requested.begin(), decoder->requested.end(), "gfx/a.png"), 2);
    EXPECT_EQ(decoder->loads["gfx/a.png"], 1) << "the header is read once";
    EXPECT_EQ(std::count(assets.begin(), assets.end(), "gfx/a.png"), 1);
    log::setAssetSink({});
}

TEST_F(PictureStoreTest, APlanDecodesAheadQuietlyAndForgetsWhatLeavesItUnasked) {
    std::vector<std::string> assets;
    log::setAssetSink(
        [&](log::AssetKind, std::string_view path, bool) { assets.emplace_back(path); });
    store().plan({"gfx/next.png", "gfx/later.png", "gfx/nowhere.png"});
    // The missing third name is passed over: no request, no asset report and no error.
    EXPECT_EQ(decoder->requested, (std::vector<std::string>{"gfx/next.png", "gfx/later.png"}));
    EXPECT_TRUE(assets.empty()) << "nothing is reported before it is asked for";
    EXPECT_TRUE(errors.empty());

    (void)store().get("gfx/next.png"); // the screen came and asked for it
    // Both earlier names leave the plan here. later.png was not asked for, so its decoding is
    // cancelled; next.png was, so it is left alone.
    store().plan({"gfx/a.png"});
    EXPECT_EQ(decoder->cancelled, (std::vector<std::string>{"gfx/later.png"}));
    log::setAssetSink({});
}

TEST_F(PictureStoreTest, APlannedPictureNotThereYetIsLookedAtAgainWhenAskedFor) {
    store().plan({"gfx/late.png"});
    decoder->files["gfx/late.png"] = {4, 4}; // its file arrives after the plan
    // Planning a name whose file is missing must not settle it as missing, or this request would
    // give kNoTexture.
    EXPECT_NE(store().get("gfx/late.png").id, kNoTexture);
    EXPECT_TRUE(errors.empty());
}

TEST_F(PictureStoreTest, TheSceneChangeHookPlansBeforeTheRelease) {
    director().runWithScene(sceneShowing({"gfx/a.png"}));
    shown("gfx/a.png");
    // No node of the new scene shows a.png, so it survives only if this plan is in place when the
    // release picks its pictures. A hook run after the release would come too late.
    director().onSceneChange([] { store().plan({"gfx/a.png"}); });
    director().replaceScene(sceneShowing({"gfx/b.png"}));
    frames(1);
    EXPECT_TRUE(store().isResident("gfx/a.png"));
}

TEST_F(PictureStoreTest, TheUploadBudgetTakesDecodedPicturesOldestFirst) {
    store().plan({"gfx/next.png", "gfx/later.png"});
    store().upload(0);
    EXPECT_FALSE(store().isResident("gfx/next.png")) << "no budget, no upload";
    // A budget of 1.0 is enough for both small pictures in one call, without either being drawn.
    store().upload(1.0);
    EXPECT_TRUE(store().isResident("gfx/next.png"));
    EXPECT_TRUE(store().isResident("gfx/later.png"));
    // Two pictures of 2 by 2 at four bytes a pixel: 32 bytes.
    EXPECT_EQ(store().pictureBytes(), 2u * 2 * 4 * 2);
}

TEST_F(PictureStoreTest, AMissingPictureIsReportedOnceAndDrawsNothing) {
    std::vector<std::pair<std::string, bool>> assets;
    log::setAssetSink([&](log::AssetKind, std::string_view path, bool found) {
        assets.emplace_back(path, found);
    });
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(store().get("gfx/nowhere.png").id, kNoTexture);
    }
    // Three requests leave one asset entry, marked not found, and one error. A missing picture
    // must not take up a texture either.
    EXPECT_EQ(assets, (std::vector<std::pair<std::string, bool>>{{"gfx/nowhere.png", false}}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("gfx/nowhere.png"), std::string::npos);
    EXPECT_EQ(store().textures(), 0u);
    log::setAssetSink({});
}

TEST_F(PictureStoreTest, APictureAskedForBeforeItsFileArrivedIsFoundWhenAskedForAgain) {
    // A reader ahead of the web edition's downloads meets a missing picture once; the
    // screen built again after the file arrived shows it.
    EXPECT_EQ(store().get("gfx/early.png").id, kNoTexture);
    decoder->files["gfx/early.png"] = {12, 6};
    // The earlier failure must not stick: the second request looks for the file again and takes
    // its size, 12 by 6, from it.
    const Picture& picture = store().get("gfx/early.png");
    EXPECT_NE(picture.id, kNoTexture);
    EXPECT_EQ(picture.size.width, 12);
    EXPECT_EQ(errors.size(), 1u) << "reported once, while it was missing";
}

TEST_F(PictureStoreTest, ASpriteIsDrawnWithItsTextureOnTheRenderer) {
    layer->addChild(Sprite::create("gfx/a.png"));
    director().draw();
    ASSERT_EQ(renderer->draws.size(), 1u);
    // A sprite carries the store's picture id, which has to be exchanged for the renderer's
    // texture before the draw call. The 100 by 50 size shows that it is the texture of a.png.
    EXPECT_FALSE(PictureStore::isPictureId(renderer->draws[0].texture));
    EXPECT_EQ(renderer->textureSize(renderer->draws[0].texture), (Size{100, 50}));
}

} // namespace
} // namespace eng::test
