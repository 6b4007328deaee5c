// Small scenes drawn by the engine core through the offscreen renderer, checked on
// their screenshots.
#include "SdlTestSupport.h"

#include "engine/backends/sdl/SdlBackend.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/core/Engine.h"
#include "engine/services/Platform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using eng::Director;
using eng::Vec2;
using sdltest::near;
using sdltest::Rgba;

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

// Gives a test a reset director, an offscreen renderer, two small pictures in a temporary folder
// and an empty running scene. Tests add nodes with sprite, capture a frame with shot and read it
// in design points with at.
class SceneDrawingTest : public ::testing::Test {
protected:
    void SetUp() override { start(1024, 768); }

    // Builds the whole setup anew, so a test may call it again for another screen size. The member
    // scene then points to the new scene, and node pointers taken before the call must not be
    // used. The director is reset before the renderer is replaced, the same order as in TearDown.
    void start(int w, int h) {
        Director::reset();
        eng::platform().pictureDecoder.reset();
        ASSERT_TRUE(eng::sdl::installOffscreenRenderer(eng::platform(), dir.path().string(), w, h));
        eng::platform().assetRoot = dir.path().string();
        // Columns 0 to 31 are red and 32 to 63 blue, so a turn or a mirroring shows in which
        // colour lies where.
        ASSERT_TRUE(sdltest::writePng(dir.file("halves.png"), 64, 32,
                                      [](int x, int) { return x < 32 ? kRed : kBlue; }));
        ASSERT_TRUE(
            sdltest::writePng(dir.file("white.png"), 8, 8, [](int, int) { return kWhite; }));
        auto s = eng::Scene::create();
        // The pointer is taken before the move, because s is empty once the scene has been handed
        // to the director.
        scene = s.get();
        Director::instance().runWithScene(std::move(s));
    }

    void TearDown() override {
        Director::reset();
        eng::platform().pictureDecoder.reset();
        eng::platform().renderer.reset();
        eng::platform().assetRoot.clear();
    }

    // The position is in the parent's own space, and a null parent means the scene. The parent
    // owns the sprite, so the returned pointer is good only while the sprite stays in the tree.
    eng::Sprite* sprite(const char* file, Vec2 at, eng::Node* parent = nullptr) {
        auto s = eng::Sprite::create(file);
        s->setPosition(at);
        return (parent ? parent : scene)->addChild(std::move(s));
    }

    // Draws a frame and reads it back through a file that the next shot overwrites. The save is
    // checked with EXPECT because a gtest ASSERT cannot be used in a function that returns a
    // value.
    sdltest::Picture shot() {
        Director::instance().draw(true);
        const std::string path = dir.file("shot.png");
        EXPECT_TRUE(eng::platform().renderer->saveScreenshot(path));
        return sdltest::Picture(path);
    }

    // Design points are 1024 x 768 with y going up, while picture rows go down, hence the
    // subtraction. In a 1024 x 768 shot {512, 408} reads pixel (512, 360); in a 256 x 192 shot
    // {512, 384} reads pixel (128, 96).
    static Rgba at(const sdltest::Picture& p, Vec2 design) {
        const int x = static_cast<int>(design.x * static_cast<float>(p.width()) / 1024);
        const int y = static_cast<int>((768 - design.y) * static_cast<float>(p.height()) / 768);
        return p.at(x, y);
    }

    sdltest::TempDir dir;
    eng::Scene* scene = nullptr;
};

TEST_F(SceneDrawingTest, SpriteTurnedAQuarterClockwisePointsItsLeftSideUp) {
    struct Case {
        float rotation;
        bool flip;
        Rgba top, bottom, left, right;
    };
    // The upright picture is 64 x 32, so it reaches 32 points from its centre along its length and
    // 16 across. The probes at 24 points are therefore inside it one way and outside it the other,
    // and two of the four see the background.
    const Rgba none = kBlack;
    const Case cases[] = {
        {0, false, none, none, kRed, kBlue},   {90, false, kRed, kBlue, none, none},
        {180, false, none, none, kBlue, kRed}, {270, false, kBlue, kRed, none, none},
        {-90, false, kBlue, kRed, none, none}, {0, true, none, none, kBlue, kRed},
        {90, true, kBlue, kRed, none, none},
    };
    // One sprite serves all the cases, so both the rotation and the flip are set in each round.
    // The mirroring applies in the picture's own axes, before the turn: flipped, blue is on the
    // left, and a quarter turn clockwise then brings blue to the top.
    auto* s = sprite("halves.png", {512, 384});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rotation " << c.rotation << " flip " << c.flip);
        s->setRotation(c.rotation);
        s->setFlipX(c.flip);
        const auto p = shot();
        EXPECT_TRUE(near(at(p, {512, 384 + 24}), c.top)) << at(p, {512, 408});
        EXPECT_TRUE(near(at(p, {512, 384 - 24}), c.bottom)) << at(p, {512, 360});
        EXPECT_TRUE(near(at(p, {512 - 24, 384}), c.left)) << at(p, {488, 384});
        EXPECT_TRUE(near(at(p, {512 + 24, 384}), c.right)) << at(p, {536, 384});
    }
}

// Screenshots filter a turned picture (SDL's turned copy) instead of taking the nearest
// texel, so its edges are smooth; the picture stays where and as large as it was.
TEST_F(SceneDrawingTest, TurnedSpriteHasSmoothEdgesInAScreenshot) {
    // A white square inside a clear border, as the book's pictures have.
    ASSERT_TRUE(sdltest::writePng(dir.file("framed.png"), 16, 16, [](int x, int y) {
        const bool inside = x >= 4 && x < 12 && y >= 4 && y < 12;
        // The clear pixels are white too, so filtering across the border changes only the alpha
        // and does not darken the edge.
        return inside ? kWhite : Rgba{255, 255, 255, 0};
    }));
    auto* s = sprite("framed.png", {512, 384});
    s->setScale(10); // the square is 80 x 80
    // The tint has full red, so over the black background a pixel's red divided by 255 is the
    // share of it that the square covers.
    s->setColor({255, 128, 0});
    for (float rotation : {30.0f, -50.0f, 200.0f}) {
        SCOPED_TRACE(testing::Message() << "rotation " << rotation);
        s->setRotation(rotation);
        const auto p = shot();
        int between = 0;
        double covered = 0; // pixels' worth of the tint
        // Half the diagonal of an 80 x 80 square is about 57, so this window of 140 x 140 pixels
        // holds the whole square at any angle.
        for (int y = 384 - 70; y < 384 + 70; ++y) {
            for (int x = 512 - 70; x < 512 + 70; ++x) {
                const Rgba c = p.at(x, y);
                between += c.r > 40 && c.r < 215 ? 1 : 0;
                covered += c.r / 255.0;
            }
        }
        // Hard edges would give no in-between pixels at all. The outline is 320 pixels long, so
        // 150 is well within reach of a smooth one. The covered sum must also stay within 256 of
        // 6400, which catches a square that grew or shrank.
        EXPECT_GT(between, 150); // the edges blend into the black
        EXPECT_NEAR(covered, 80 * 80, 80 * 80 * 0.04);
        EXPECT_TRUE(near(at(p, {512, 384}), {255, 128, 0, 255})) << at(p, {512, 384});
        EXPECT_TRUE(near(at(p, {512 + 60, 384 + 60}), kBlack)) << at(p, {572, 444});
    }
}

TEST_F(SceneDrawingTest, TurnedSpriteKeepsItsSidesWhenMirrored) {
    auto* s = sprite("halves.png", {512, 384}); // red left half, blue right half
    s->setScale(2);
    for (float rotation : {30.0f, 135.0f, -70.0f}) {
        // The flip must swap the colours and nothing else, so the same points are read for both
        // values with the expected colours exchanged.
        for (bool flip : {false, true}) {
            SCOPED_TRACE(testing::Message() << "rotation " << rotation << " flip " << flip);
            s->setRotation(rotation);
            s->setFlipX(flip);
            const auto p = shot();
            // The picture's own x axis, turned clockwise on the canvas (y up).
            const float a = rotation * 3.14159265f / 180;
            // A clockwise turn with y up gives (cos a, -sin a). At 30 degrees that is about (0.87,
            // -0.5), so the right probe is near {538, 369} and the left one near {486, 399}, both
            // well inside the doubled picture's half width of 64.
            const Vec2 along{std::cos(a), -std::sin(a)};
            const Vec2 right{512 + 30 * along.x, 384 + 30 * along.y};
            const Vec2 left{512 - 30 * along.x, 384 - 30 * along.y};
            EXPECT_TRUE(near(at(p, right), flip ? kRed : kBlue)) << at(p, right);
            EXPECT_TRUE(near(at(p, left), flip ? kBlue : kRed)) << at(p, left);
            // Across the picture, 40 points from its middle line: beyond its 32 of half height.
            const Vec2 across{512 + 40 * along.y, 384 - 40 * along.x};
            EXPECT_TRUE(near(at(p, across), kBlack)) << at(p, across);
        }
    }
}

TEST_F(SceneDrawingTest, TintedSpriteHasTheTintedColour) {
    auto* s = sprite("white.png", {300, 300});
    s->setScale(10);
    s->setColor({255, 128, 0});
    // Both sprites use the same picture in one frame, so a tint that stayed on the picture instead
    // of the sprite would show on the other one.
    auto* gray = sprite("white.png", {700, 300});
    gray->setScale(10);
    gray->setColor({166, 166, 166}); // the pressed look
    const auto p = shot();
    EXPECT_TRUE(near(at(p, {300, 300}), {255, 128, 0, 255})) << at(p, {300, 300});
    EXPECT_TRUE(near(at(p, {700, 300}), {166, 166, 166, 255})) << at(p, {700, 300});
}

TEST_F(SceneDrawingTest, ChildOfAScaledParentIsScaled) {
    struct Case {
        const char* name;
        float sx, sy;
        float childRotation;
    };
    // The wide case puts the centre at {480, 310} with half sizes 80 and 20. In the tall case a
    // square turned by 90 degrees covers the same area as before, so it must come out 40 wide and
    // 120 high; scaling along the child's turned axes would give 120 x 40 instead.
    for (const Case c : {Case{"uniform 2", 2, 2, 0}, Case{"wide 4 x 1", 4, 1, 0},
                         Case{"tall 1 x 3, child turned", 1, 3, 90}}) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        auto parent = eng::Node::create();
        parent->setPosition(400, 300);
        parent->setScale(c.sx, c.sy);
        auto* p = scene->addChild(std::move(parent));
        auto* child = sprite("white.png", {20, 10}, p); // 8 x 8, centred there
        child->setScale(5);                             // 40 x 40
        child->setRotation(c.childRotation);
        // The child's centre lands at the parent's position plus its scaled offset, and
        // it spans 40 x 40 scaled by the parent.
        const Vec2 centre{400 + 20 * c.sx, 300 + 10 * c.sy};
        const float hw = 20 * c.sx, hh = 20 * c.sy;
        const auto shotNow = shot();
        // Untinted white on black is compared exactly. The probes lie 3 points inside or outside
        // the edges, so they do not depend on how an edge pixel is rounded.
        EXPECT_EQ(at(shotNow, centre), kWhite);
        EXPECT_EQ(at(shotNow, {centre.x + hw - 3, centre.y + hh - 3}), kWhite);
        EXPECT_EQ(at(shotNow, {centre.x - hw + 3, centre.y - hh + 3}), kWhite);
        EXPECT_EQ(at(shotNow, {centre.x + hw + 3, centre.y}), kBlack);
        EXPECT_EQ(at(shotNow, {centre.x, centre.y + hh + 3}), kBlack);
        EXPECT_EQ(at(shotNow, {centre.x - hw - 3, centre.y}), kBlack);
        EXPECT_EQ(at(shotNow, {centre.x, centre.y - hh - 3}), kBlack);
    }
}

TEST_F(SceneDrawingTest, OpacityCascadesWhenTheParentAsksForIt) {
    struct Case {
        const char* name;
        bool cascade;
        std::uint8_t parentOpacity, childOpacity;
        Rgba seen;
    };
    // The shown value is the product of the opacities over black: 128 x 128 / 255 is about 64.
    // Without cascading the parent's 128 must have no effect on the child.
    const Case cases[] = {
        {"cascading half", true, 128, 255, {128, 128, 128, 255}},
        {"cascading quarter of half", true, 128, 128, {64, 64, 64, 255}},
        {"not cascading", false, 128, 255, kWhite},
        {"own opacity only", false, 255, 128, {128, 128, 128, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        auto parent = eng::Node::create();
        // The child joins only after the parent's opacity is set, so the opacity has to reach
        // children added later too.
        parent->setCascadeOpacityEnabled(c.cascade);
        parent->setOpacity(c.parentOpacity);
        auto* p = scene->addChild(std::move(parent));
        auto* child = sprite("white.png", {512, 384}, p);
        child->setScale(20);
        child->setOpacity(c.childOpacity);
        const Rgba got = at(shot(), {512, 384});
        EXPECT_TRUE(near(got, c.seen, 2)) << got;
    }
}

// Every frame of a transition is drawn, the scenes show as they should at its start and
// end, and it lasts exactly its duration.
TEST_F(SceneDrawingTest, TransitionsDrawEveryFrameOfTheirDuration) {
    struct Case {
        eng::TransitionKind kind;
        const char* name;
    };
    const Case cases[] = {
        {eng::TransitionKind::Fade, "fade"},
        {eng::TransitionKind::FadeTilesUp, "tiles up"},
        {eng::TransitionKind::FadeTilesBottomLeft, "tiles bottom-left"},
        {eng::TransitionKind::PageTurnForward, "page forward"},
        {eng::TransitionKind::PageTurnBackward, "page backward"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets everything for the case, with a small screen to keep the 40 screenshots cheap to
        // read.
        start(256, 192);
        sdltest::LogCapture log;
        scene->addChild(eng::LayerColor::create({255, 0, 0, 255}));
        auto next = eng::Scene::create();
        next->addChild(eng::LayerColor::create({0, 0, 255, 255}));
        Director& d = Director::instance();
        d.replaceScene(std::move(next), c.kind, 0.5f);
        int framesInTransition = 0;
        bool sawBoth = false;
        for (int f = 1; f <= 40; ++f) {
            d.tick(1.0 / 60);
            framesInTransition += d.isInTransition() ? 1 : 0;
            const auto p = shot();
            ASSERT_TRUE(p.valid());
            int red = 0, blue = 0;
            // Every fourth pixel of every fourth row is sampled: 64 columns by 48 rows, which is
            // the 48 * 64 that an entirely blue picture must count.
            for (int y = 0; y < p.height(); y += 4) {
                for (int x = 0; x < p.width(); x += 4) {
                    red += p.at(x, y).r > 100 ? 1 : 0;
                    blue += p.at(x, y).b > 100 ? 1 : 0;
                }
            }
            sawBoth = sawBoth || (red > 0 && blue > 0);
            if (f == 1) {
                EXPECT_GT(red, 0) << "the old scene shows first";
            }
            if (f >= 30) {
                EXPECT_EQ(red, 0) << "frame " << f;
                EXPECT_EQ(blue, 48 * 64) << "frame " << f;
            }
        }
        EXPECT_EQ(framesInTransition, 29); // 30 frames of 1/60 s; the 30th ends it
        // The fade is left out because it need not have both scenes on screen in one frame.
        if (c.kind != eng::TransitionKind::Fade) {
            EXPECT_TRUE(sawBoth) << "both scenes show during the sweep";
        }
        EXPECT_TRUE(log.errors.empty());
    }
}

} // namespace
