// The texture cache keeps memory bounded: after each scene change the pictures that no
// node on stage shows are released, except the shared ones and the planned ones, and a
// released picture comes back when it is asked for again.
#include "CoreFixture.h"

#include <algorithm>
#include <set>
#include <string>

namespace eng::test {
namespace {

// Records what the cache asks of the renderer beyond loading.
class ReleasingRenderer : public FakeRenderer {
public:
    std::vector<std::string> prefetched, cancelled;
    std::set<TextureId> unloaded;

    void prefetchTexture(const std::string& path) override { prefetched.push_back(path); }
    void cancelPrefetch(const std::string& path) override { cancelled.push_back(path); }
    void unloadTexture(TextureId t) override { unloaded.insert(t); }
};

class TextureCacheTest : public CoreTest {
protected:
    void SetUp() override {
        auto r = std::make_unique<ReleasingRenderer>();
        r->files = {{"gfx/a.png", {100, 50}},   {"gfx/b.png", {10, 10}},
                    {"gfx/c.png", {8, 8}},      {"gfx/star.png", {16, 16}},
                    {"gfx/button.png", {4, 4}}, {"gfx/next.png", {2, 2}},
                    {"gfx/later.png", {2, 2}}};
        releasing = r.get();
        CoreTest::SetUp();
        platform().renderer = std::move(r);
        renderer = releasing;
        Director::reset();
    }

    static TextureCache& cache() { return director().textureCache(); }
    // Asks the cache for the picture (which loads it again if it was released).
    TextureId idOf(const std::string& path) { return ids[path] = cache().get(path).id; }
    bool released(const std::string& path) { return releasing->unloaded.count(ids.at(path)) != 0; }

    // A scene whose screen layer shows the pictures (a hidden one counts as shown).
    std::unique_ptr<Scene> sceneShowing(std::initializer_list<const char*> pictures) {
        auto scene = Scene::create();
        auto* screen = scene->addChild(Layer::create(), 0, 1);
        for (const char* p : pictures) {
            auto* sprite = screen->addChild(Sprite::create(p));
            sprite->setVisible(p[4] != 'b');
            ids[p] = sprite->spriteFrame().texture;
        }
        return scene;
    }

    ReleasingRenderer* releasing = nullptr;
    std::map<std::string, TextureId> ids;
};

TEST_F(TextureCacheTest, AfterASceneChangeOnlyWhatNoNodeShowsIsReleased) {
    director().runWithScene(sceneShowing({"gfx/a.png", "gfx/b.png"}));
    layer = nullptr;
    auto* emitter =
        director().runningScene()->getChildByTag(1)->addChild(ParticleSystem::createFlower());
    emitter->setTexture("gfx/star.png");
    ids["gfx/star.png"] = cache().get("gfx/star.png").id;
    idOf("gfx/c.png"); // asked for, shown by no node
    const std::string kept[] = {"gfx/button.png"};
    cache().keepAlways(kept);
    idOf("gfx/button.png");
    cache().plan({"gfx/next.png"});
    idOf("gfx/next.png");

    director().replaceScene(sceneShowing({"gfx/b.png"}));
    frames(1);

    struct Case {
        const char* path;
        bool released;
    };
    for (const Case& c :
         {Case{"gfx/a.png", true}, Case{"gfx/star.png", true}, Case{"gfx/c.png", true},
          Case{"gfx/b.png", false}, Case{"gfx/button.png", false}, Case{"gfx/next.png", false}}) {
        EXPECT_EQ(released(c.path), c.released) << c.path;
        EXPECT_EQ(cache().isLoaded(c.path), !c.released) << c.path;
    }
    EXPECT_EQ(cache().loaded().textures, 3u);
    EXPECT_EQ(cache().loaded().bytes, (10u * 10 + 4 * 4 + 2 * 2) * 4);
}

TEST_F(TextureCacheTest, ATransitionKeepsBothScenesPicturesUntilItEnds) {
    director().runWithScene(sceneShowing({"gfx/a.png"}));
    director().replaceScene(sceneShowing({"gfx/b.png"}), TransitionKind::Fade, 1.0f);
    frames(1);
    EXPECT_FALSE(released("gfx/a.png"));
    EXPECT_FALSE(released("gfx/b.png"));
    seconds(1.1);
    EXPECT_TRUE(released("gfx/a.png"));
    EXPECT_FALSE(released("gfx/b.png"));
}

TEST_F(TextureCacheTest, AReleasedPictureAskedForAgainComesBackWithoutASecondLoad) {
    std::vector<std::string> assets;
    log::setAssetSink(
        [&](log::AssetKind, std::string_view path, bool) { assets.emplace_back(path); });
    director().runWithScene(sceneShowing({"gfx/a.png"}));
    director().replaceScene(sceneShowing({"gfx/b.png"}));
    frames(1);
    ASSERT_TRUE(released("gfx/a.png"));

    director().replaceScene(sceneShowing({"gfx/a.png"}));
    EXPECT_TRUE(cache().isLoaded("gfx/a.png"));
    EXPECT_EQ(std::count(releasing->prefetched.begin(), releasing->prefetched.end(), "gfx/a.png"),
              1);
    EXPECT_EQ(releasing->loads["gfx/a.png"], 1);
    EXPECT_EQ(std::count(assets.begin(), assets.end(), "gfx/a.png"), 1);
    log::setAssetSink({});
}

TEST_F(TextureCacheTest, APlanDecodesAheadAndForgetsWhatLeavesItUnasked) {
    cache().plan({"gfx/next.png", "gfx/later.png"});
    EXPECT_EQ(releasing->prefetched, (std::vector<std::string>{"gfx/next.png", "gfx/later.png"}));
    EXPECT_EQ(releasing->loads.count("gfx/next.png"), 0u); // quiet: nothing is loaded yet

    idOf("gfx/next.png"); // the screen came and asked for it
    cache().plan({"gfx/a.png"});
    EXPECT_EQ(releasing->cancelled, (std::vector<std::string>{"gfx/later.png"}));
}

TEST_F(TextureCacheTest, TheSceneChangeHookPlansBeforeTheRelease) {
    director().runWithScene(sceneShowing({"gfx/a.png"}));
    director().onSceneChange([] { director().textureCache().plan({"gfx/a.png"}); });
    director().replaceScene(sceneShowing({"gfx/b.png"}));
    frames(1);
    EXPECT_FALSE(released("gfx/a.png"));
}

} // namespace
} // namespace eng::test
