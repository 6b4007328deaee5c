/*
 * Exercises the nodes of the scene tree, from geometry, order and ownership to timers, drawing,
 * particles and web views. A test hands a node to the running layer, which takes ownership and
 * returns a raw pointer, then lets frames pass and reads the result from the node or from the
 * fakes. Such a pointer is good only while its node is in the tree. The web view tests add a fake
 * factory, which has to outlive the views it makes.
 */
#include "CoreFixture.h"

namespace eng::test {
namespace {

class NodeTest : public CoreTest {};

// Compares with a tolerance, since rotation and scaling in floating point seldom give whole
// numbers.
void expectRect(Rect r, Rect want) {
    EXPECT_NEAR(r.x, want.x, 1e-3);
    EXPECT_NEAR(r.y, want.y, 1e-3);
    EXPECT_NEAR(r.width, want.width, 1e-3);
    EXPECT_NEAR(r.height, want.height, 1e-3);
}

TEST_F(NodeTest, BoundingBoxesThroughNestedTransforms) {
    Node* parent = layer->addChild(Node::create());
    parent->setPosition(100, 100);
    parent->setScale(2);
    Sprite* child = parent->addChild(Sprite::create("gfx/a.png")); // 100 x 50, centre anchor
    child->setPosition(10, 10);
    child->setRotation(90);
    // The quarter turn swaps the sides to 50 x 100 around (10, 10): x = 10 - 25 = -15, y = 10 - 50
    // = -40.
    expectRect(child->boundingBox(), {-15, -40, 50, 100});
    // The parent doubles and then shifts by 100: x = 100 - 2 * 15 = 70, y = 100 - 2 * 40 = 20, and
    // the size becomes 100 x 200.
    expectRect(child->worldBoundingBox(), {70, 20, 100, 200});

    // Clockwise: the sprite's right edge turns to face down.
    const Vec2 right = child->convertToWorldSpace({100, 25});
    // The middle of the right edge lies 50 from the centre, so after the turn it is at (10, -40)
    // in the parent, which is (120, 20) in the world.
    EXPECT_NEAR(right.x, 120, 1e-3);
    EXPECT_NEAR(right.y, 20, 1e-3);
    const Vec2 back = child->convertToNodeSpace(right);
    EXPECT_NEAR(back.x, 100, 1e-3);
    EXPECT_NEAR(back.y, 25, 1e-3);
}

TEST_F(NodeTest, AnchorAndScaleShapeTheBox) {
    Sprite* s = layer->addChild(Sprite::create("gfx/a.png"));
    // The top left corner sits on the position, so the box hangs below it: y = 368 - 50 * 2 = 268.
    s->setAnchorPoint({0, 1});
    s->setPosition(426, 368);
    s->setScale(0.5f, 2);
    expectRect(s->boundingBox(), {426, 268, 50, 100});
}

TEST_F(NodeTest, DefaultAnchors) {
    EXPECT_EQ(Node::create()->anchorPoint(), (Vec2{0, 0}));
    EXPECT_EQ(Layer::create()->anchorPoint(), (Vec2{0, 0}));
    EXPECT_EQ(Sprite::create()->anchorPoint(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(Label::create("a")->anchorPoint(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(MenuItem::create(Sprite::create("gfx/a.png"))->anchorPoint(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(Layer::create()->contentSize(), (Size{1024, 768}));
}

TEST_F(NodeTest, DrawingOrderIsZThenOrderOfAdding) {
    Node* a = layer->addChild(Node::create(), 1);
    Node* b = layer->addChild(Node::create(), 0);
    Node* c = layer->addChild(Node::create(), 1);
    Node* d = layer->addChild(Node::create(), -1);
    std::vector<Node*> order;
    for (const auto& n : layer->children()) {
        order.push_back(n.get());
    }
    // Lowest z first; a comes before c because it was added earlier at the same z.
    EXPECT_EQ(order, (std::vector<Node*>{d, b, a, c}));
    a->setLocalZOrder(1); // moving to the same z puts it last among equals
    EXPECT_EQ(layer->children().back().get(), a);
}

TEST_F(NodeTest, TreeOwnershipAndTags) {
    Node* a = layer->addChild(Node::create(), 0, 7);
    EXPECT_EQ(layer->getChildByTag(7), a);
    EXPECT_EQ(a->parent(), layer);
    EXPECT_TRUE(a->isRunning());
    // A null child is refused: the call returns null and logs one error.
    EXPECT_EQ(layer->addChild(std::unique_ptr<Node>()), nullptr);
    EXPECT_EQ(errors.size(), 1u);
    // The tree owned the node, so a must not be used after this.
    a->removeFromParent();
    EXPECT_EQ(layer->getChildByTag(7), nullptr);
    layer->addChild(Node::create());
    layer->addChild(Node::create());
    layer->removeAllChildren();
    EXPECT_TRUE(layer->children().empty());
}

TEST_F(NodeTest, MissingPictureGivesAnEmptySpriteAndIsReportedOnce) {
    auto s1 = Sprite::create("gfx/missing.png");
    auto s2 = Sprite::create("gfx/missing.png");
    EXPECT_FALSE(s1->hasTexture());
    EXPECT_EQ(s1->contentSize(), (Size{}));
    EXPECT_EQ(s1->texturePath(), "gfx/missing.png");
    // Two loads but one error: the failure is reported once, yet the file is tried again for each
    // sprite.
    EXPECT_EQ(decoder->loads["gfx/missing.png"], 2) << "a file not there is looked for again";
    EXPECT_EQ(errors.size(), 1u);
    auto s3 = Sprite::create("gfx/a.png");
    auto s4 = Sprite::create("gfx/a.png", {0, 0, 10, 20});
    // A picture that was found is kept, so the second sprite needs no new load. Its size comes
    // from the given rectangle, not from the 100 x 50 picture.
    EXPECT_EQ(decoder->loads["gfx/a.png"], 1);
    EXPECT_EQ(s4->contentSize(), (Size{10, 20}));
}

TEST_F(NodeTest, SchedulerFiresAtItsIntervalUntilCancelled) {
    std::vector<std::uint64_t> at;
    Node* n = layer->addChild(Node::create());
    n->schedule([&](float) { at.push_back(director().frames()); }, 1.0f, "cekWaktu");
    seconds(3.5);
    // One call per 60 frames; the half second left over at 3.5 s fires nothing.
    EXPECT_EQ(at, (std::vector<std::uint64_t>{60, 120, 180}));
    n->unschedule("cekWaktu");
    seconds(2);
    EXPECT_EQ(at.size(), 3u);
}

TEST_F(NodeTest, ScheduledCallbacksGoWithTheirNode) {
    int every = 0, once = 0;
    Node* n = layer->addChild(Node::create());
    // An interval of 0 means a call in each frame, hence 60 in one second.
    n->schedule([&](float) { ++every; }, 0, "frame");
    n->scheduleOnce([&](float) { ++once; }, 0.5f, "once");
    seconds(1);
    EXPECT_EQ(every, 60);
    EXPECT_EQ(once, 1);
    // Both timers belong to the node, so the second that follows adds no calls.
    n->removeFromParent();
    seconds(1);
    EXPECT_EQ(every, 60);
}

TEST_F(NodeTest, ACallbackMayCancelItself) {
    int calls = 0;
    Node* n = layer->addChild(Node::create());
    n->schedule(
        [&, n](float) {
            // Cancels its own timer while that timer's callback is still running, which the
            // scheduler has to survive. Without it, 1 s at this interval would give far more than
            // two calls.
            if (++calls == 2) {
                n->unschedule("tick");
            }
        },
        0.1f, "tick");
    seconds(1);
    EXPECT_EQ(calls, 2);
}

TEST_F(NodeTest, LabelSizeFollowsItsText) {
    Label* l = layer->addChild(Label::create("abcd", "fonts/Arial.ttf", 20));
    // The fake renderer makes a character half the font size wide: 4 * 20 / 2 = 40.
    EXPECT_EQ(l->contentSize(), (Size{40, 20}));
    l->setString("ab");
    EXPECT_EQ(l->contentSize(), (Size{20, 20}));
    Label* boxed = layer->addChild(
        Label::create("x", "fonts/Arial.ttf", 20, {300, 80}, HAlign::Left, VAlign::Top));
    EXPECT_EQ(boxed->contentSize(), (Size{300, 80}));
}

TEST_F(NodeTest, DrawBatchesByTextureAndCascadesOpacity) {
    layer->addChild(Sprite::create("gfx/a.png"));
    layer->addChild(Sprite::create("gfx/a.png"));
    layer->addChild(Sprite::create("gfx/sheet.png"));
    auto item = MenuItem::create(Sprite::create("gfx/a.png"));
    // Set on the item, not on its sprite, to show that a child is drawn with its parent's opacity.
    item->setOpacity(128);
    auto menu = Menu::create();
    menu->addItem(std::move(item));
    layer->addChild(std::move(menu));
    director().draw();
    // The first two sprites share a texture and go out as one draw of 2 * 6 vertices. The menu's
    // picture has that texture too but gets a third draw, because the sheet lies between them and
    // the order must hold.
    ASSERT_EQ(renderer->draws.size(), 3u);
    EXPECT_EQ(renderer->draws[0].vertices.size(), 12u);
    EXPECT_EQ(renderer->draws[2].vertices.size(), 6u);
    EXPECT_EQ(renderer->draws[2].vertices[0].color.a, 128);
}

TEST_F(NodeTest, ParticlesBurstAndRemoveThemselves) {
    auto p = ParticleSystem::createExplosion();
    p->setTotalParticles(50);
    p->setDuration(0.5f);
    p->setLife(0.8f);
    p->setLifeVar(0);
    p->setTexture("gfx/a.png");
    p->setAutoRemoveOnFinish(true);
    ParticleSystem* raw = layer->addChild(std::move(p));
    seconds(0.2);
    // An explosion has emitted its full number early on, here after 12 frames.
    EXPECT_EQ(raw->particleCount(), 50);
    director().draw();
    ASSERT_FALSE(renderer->draws.empty());
    EXPECT_EQ(renderer->draws[0].vertices.size(), 50u * 6);
    // By now 1.7 s have passed. Emission stops at 0.5 s at the latest and a particle lives 0.8 s,
    // so the last is gone by about 1.3 s and the system has removed itself; raw is no longer
    // valid.
    seconds(1.5);
    EXPECT_TRUE(layer->children().empty());
}

TEST_F(NodeTest, AFlowerEmitsForever) {
    ParticleSystem* p = layer->addChild(ParticleSystem::createFlower());
    p->setDuration(ParticleSystem::kDurationInfinity);
    seconds(10);
    EXPECT_TRUE(p->isActive());
    EXPECT_GT(p->particleCount(), 0);
    EXPECT_TRUE(p->isBlendAdditive());
}

} // namespace
} // namespace eng::test

namespace eng::test {
namespace {

// A platform web view that records what the node asks of it.
struct FakeWebViews : WebViewFactory {
    // Registers itself with the factory and signs off when destroyed, so a null live proves that
    // the view is gone.
    struct View : PlatformWebView {
        explicit View(FakeWebViews& f, WebViewCallbacks c) : owner(f), callbacks(std::move(c)) {
            owner.live = this;
        }
        ~View() override { owner.live = nullptr; }
        void loadUrl(const std::string& url) override { owner.loaded.push_back(url); }
        void setFrame(Rect r) override { owner.frame = r; }
        void setVisible(bool v) override { owner.visible = v; }
        void setScalesPageToFit(bool) override {}
        FakeWebViews& owner;
        WebViewCallbacks callbacks;
    };
    std::unique_ptr<PlatformWebView> create(WebViewCallbacks c) override {
        return std::make_unique<View>(*this, std::move(c));
    }
    // Not owned: the node holds the view. With several views it points to the newest.
    View* live = nullptr;
    std::vector<std::string> loaded;
    Rect frame;
    bool visible = false;
};

class WebViewTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        auto f = std::make_unique<FakeWebViews>();
        views = f.get();
        platform().webViews = std::move(f);
    }
    void TearDown() override {
        // The nodes must go first, because a view's destructor writes to the factory that the next
        // line destroys.
        CoreTest::TearDown();
        platform().webViews.reset();
    }
    FakeWebViews* views = nullptr;
};

TEST_F(WebViewTest, FollowsItsNodeAndGoesWithIt) {
    auto w = eng::WebView::create();
    w->setContentSize({800, 600});
    w->setPosition(512, 384);
    bool decided = false;
    w->onShouldStartLoading = [&](eng::WebView*, const std::string& url) {
        decided = true;
        return url.starts_with("https://");
    };
    eng::WebView* view = layer->addChild(std::move(w));
    view->loadURL("https://example.com/apps");
    // The frame and visibility are checked after a tick, which gives the node time to pass them to
    // the platform view.
    frames(1);
    EXPECT_EQ(views->loaded, (std::vector<std::string>{"https://example.com/apps"}));
    // The position is the centre: 512 - 800 / 2 = 112 and 384 - 600 / 2 = 84.
    EXPECT_EQ(views->frame, (Rect{112, 84, 800, 600}));
    EXPECT_TRUE(views->visible);
    // The platform's question is passed to the node's own handler, whose answer comes back;
    // decided shows that it was asked.
    EXPECT_FALSE(views->live->callbacks.shouldStartLoading("file:///etc/passwd"));
    EXPECT_TRUE(decided);
    view->setVisible(false);
    frames(1);
    EXPECT_FALSE(views->visible);
    view->removeFromParent();
    EXPECT_EQ(views->live, nullptr);
}

TEST_F(WebViewTest, WithoutPlatformViewsItDoesNothing) {
    platform().webViews.reset();
    eng::WebView* view = layer->addChild(eng::WebView::create());
    view->loadURL("https://example.com");
    frames(2);
    EXPECT_EQ(view->platformView(), nullptr);
    // The address is kept even with no platform view to load it.
    EXPECT_EQ(view->url(), "https://example.com");
}

} // namespace
} // namespace eng::test

namespace eng::test {
namespace {

TEST_F(WebViewTest, ACallbackMayRemoveItsOwnView) {
    eng::WebView* view = layer->addChild(eng::WebView::create());
    view->onDidFailLoading = [](eng::WebView* v, const std::string&) { v->removeFromParent(); };
    // Copied out of the view first: the handler removes the node and with it the view that stores
    // this callback, so calling it in place would destroy it in the middle of its own call.
    const auto fail = views->live->callbacks.didFailLoading;
    fail("https://example.com");
    EXPECT_EQ(views->live, nullptr);
    EXPECT_TRUE(layer->children().empty());
}

} // namespace
} // namespace eng::test
