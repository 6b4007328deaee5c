/*
 * Checks the SDL renderer by drawing a frame, saving it as a PNG and reading pixels back. The
 * fixture installs an offscreen 1024 x 768 renderer and a picture decoder as the platform's, so
 * one design point is one pixel there; pictures come from the director's store and are drawn
 * through a DrawContext. Tests of another output shape or of a window make their own renderer and
 * call it directly. A frame runs from beginFrame through the draws to endFrame, and the screenshot
 * comes after that. Expected failures are counted in a LogCapture made before the failing call.
 */
#include "FifoFeeder.h"
#include "SdlTestSupport.h"

#include "engine/backends/sdl/PictureDecoder.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/core/Director.h"
#include "engine/core/DrawContext.h"
#include "engine/services/Platform.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <numbers>

namespace {

using eng::BlendMode;
using eng::Color4B;
using eng::kNoTexture;
using eng::Rect;
using eng::TextureId;
using eng::Vec2;
using eng::Vertex;
using eng::sdl::SdlRenderer;
using sdltest::near;
using sdltest::Rgba;

constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};
// Colours to draw with are Color4B, colours read back from a picture are Rgba; the two types are
// kept apart although they hold the same four bytes.
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};

// Two triangles covering a design rectangle, the texture's top-left at the top-left corner.
std::vector<Vertex> quad(Rect r, Color4B c = kWhite) {
    // Design y grows upwards while v grows downwards, so v = 0 goes with the upper edge. For {100,
    // 50, 200, 100} the top-left corner is (100, 150) with texture point (0, 0).
    const Vertex bl{{r.x, r.y}, 0, 1, c}, br{{r.x + r.width, r.y}, 1, 1, c};
    const Vertex tl{{r.x, r.y + r.height}, 0, 0, c}, tr{{r.x + r.width, r.y + r.height}, 1, 0, c};
    return {bl, br, tr, bl, tr, tl};
}

// A w x h quad centred on `centre` and turned clockwise by `degrees`.
std::vector<Vertex> turnedQuad(Vec2 centre, float w, float h, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180;
    const float c = std::cos(a), s = std::sin(a);
    auto v = quad({-w / 2, -h / 2, w, h});
    for (Vertex& p : v) {
        // The quad is built around the origin, turned, and then moved to its centre. At 90 degrees
        // c = 0 and s = 1, so the left edge's middle (-64, 0) of a 128 wide quad goes to (0, 64),
        // the top: clockwise, as y points up.
        p.pos = Vec2{p.pos.x * c + p.pos.y * s, -p.pos.x * s + p.pos.y * c} + centre;
    }
    return v;
}

eng::TextStyle style(const char* font, float size) {
    eng::TextStyle s;
    s.fontPath = font;
    s.fontSize = size;
    return s;
}

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // install() has already run as a member initialiser; this check stops the test when no
        // renderer could be made, before anything uses the null pointer.
        ASSERT_NE(renderer, nullptr);
        // A 64 x 32 picture: red on the left half, blue on the right.
        ASSERT_TRUE(sdltest::writePng(dir.file("halves.png"), 64, 32,
                                      [](int x, int) { return x < 32 ? kRed : kBlue; }));
        ASSERT_TRUE(sdltest::writePng(dir.file("white.png"), 8, 8, [](int, int) {
            return Rgba{255, 255, 255, 255};
        }));
    }

    // Call it after endFrame. Each call writes over the same file and returns the picture loaded
    // from it.
    sdltest::Picture frame() {
        const std::string path = dir.file("frame.png");
        EXPECT_TRUE(renderer->saveScreenshot(path));
        return sdltest::Picture(path);
    }

    // The pixel under a design point of a frame of any size.
    static Rgba at(const sdltest::Picture& p, Vec2 design) {
        // Scales the 1024 x 768 canvas to the frame and turns y over: on 1280 x 720 the point
        // (200, 100) is pixel (250, 626). Design x = 1024 and y = 0 fall one pixel outside the
        // frame, so probes have to stay inside the canvas edges.
        const int x = static_cast<int>(design.x * static_cast<float>(p.width()) / 1024);
        const int y = static_cast<int>((768 - design.y) * static_cast<float>(p.height()) / 768);
        return p.at(x, y);
    }

    // Through a draw context, as the engine draws: a picture of the store is made
    // resident on the renderer when drawn.
    static void draw(TextureId t, const std::vector<Vertex>& v, BlendMode b = BlendMode::Alpha) {
        // The context is bound to the platform's renderer, so this helper cannot draw on a
        // renderer that a test makes for itself.
        eng::DrawContext ctx(*eng::platform().renderer);
        ctx.triangles(t, b, v);
    }
    // A picture of the asset folder, through the picture store.
    static const eng::Picture& picture(const std::string& name) {
        return eng::Director::instance().pictures().get(name);
    }

    // The renderer and its picture decoder become the platform's while the test runs.
    SdlRenderer* install() {
        // Resetting the director first gives the test a new picture store. If no renderer can be
        // made, the platform is left as it was and null is returned for SetUp to report.
        eng::Director::reset();
        auto r = SdlRenderer::offscreen(dir.path().string(), {1024, 768, false});
        SdlRenderer* raw = r.get();
        if (r) {
            eng::platform().assetRoot = dir.path().string();
            // With 0 threads a picture's pixels are decoded at its first draw, so the tests know
            // when a broken body gets reported.
            eng::platform().pictureDecoder = eng::sdl::makePictureDecoder(0, r->textureFormats());
            eng::platform().renderer = std::move(r);
        }
        return raw;
    }
    void TearDown() override {
        eng::Director::reset();
        eng::platform().pictureDecoder.reset();
        eng::platform().renderer.reset();
        eng::platform().assetRoot.clear();
    }

    sdltest::TempDir dir;
    // Members are initialised in the order they are declared, and install() uses dir, so this has
    // to stay below it. The pointer is dead once TearDown has reset the platform's renderer.
    SdlRenderer* renderer = install(); // owned by the platform
};

TEST_F(RendererTest, RectangleLandsOnItsDesignPointsAtAnyOutputShape) {
    struct Case {
        const char* name;
        int w, h;
    };
    for (const Case c :
         {Case{"4:3", 1024, 768}, Case{"4:3 small", 512, 384}, Case{"16:9", 1280, 720}}) {
        SCOPED_TRACE(c.name);
        auto r = SdlRenderer::offscreen(dir.path().string(), {c.w, c.h, false});
        r->beginFrame(kBlack);
        // The quad covers x 100 to 300 and y 50 to 150. The probes below lie 4 points inside or
        // outside its edges, which is still 2 pixels on the 512 x 384 output.
        r->drawTriangles(kNoTexture, quad({100, 50, 200, 100}), BlendMode::Alpha);
        r->endFrame();
        ASSERT_TRUE(r->saveScreenshot(dir.file("shape.png")));
        const sdltest::Picture p(dir.file("shape.png"));
        ASSERT_EQ(p.width(), c.w);
        ASSERT_EQ(p.height(), c.h);
        const Rgba white{255, 255, 255, 255}, black{0, 0, 0, 255};
        EXPECT_EQ(at(p, {200, 100}), white);
        EXPECT_EQ(at(p, {104, 54}), white);
        EXPECT_EQ(at(p, {296, 146}), white);
        EXPECT_EQ(at(p, {96, 100}), black);  // left of it
        EXPECT_EQ(at(p, {304, 100}), black); // right
        EXPECT_EQ(at(p, {200, 46}), black);  // below
        EXPECT_EQ(at(p, {200, 154}), black); // above
    }
}

TEST_F(RendererTest, WholeCanvasFillsA16by9OutputWithoutBars) {
    auto r = SdlRenderer::offscreen(dir.path().string(), {1280, 720, false});
    r->beginFrame(kBlack);
    r->drawTriangles(kNoTexture, quad({0, 0, 1024, 768}, {0, 255, 0, 255}), BlendMode::Alpha);
    r->endFrame();
    ASSERT_TRUE(r->saveScreenshot(dir.file("full.png")));
    const sdltest::Picture p(dir.file("full.png"));
    // A canvas kept at 4:3 would be 960 pixels wide here and leave 160 black pixels on each side,
    // so the four corners tell stretching from bars.
    for (auto [x, y] : {std::pair{0, 0}, {1279, 0}, {0, 719}, {1279, 719}, {640, 360}}) {
        EXPECT_EQ(p.at(x, y), (Rgba{0, 255, 0, 255})) << x << ", " << y;
    }
}

TEST_F(RendererTest, TheCanvasIsTheDirectorsDesignSize) {
    // The program sets the design size once; the renderer stretches that canvas.
    eng::Director::instance().setDesignResolution(512, 384);
    auto r = SdlRenderer::offscreen(dir.path().string(), {1024, 768, false});
    r->beginFrame(kBlack);
    r->drawTriangles(kNoTexture, quad({0, 0, 256, 384}, {0, 255, 0, 255}), BlendMode::Alpha);
    r->endFrame();
    ASSERT_TRUE(r->saveScreenshot(dir.file("half.png")));
    const sdltest::Picture p(dir.file("half.png"));
    // Pixels are read directly, since at() assumes a 1024 x 768 canvas. The canvas is doubled on
    // this output, so the 256 wide quad ends at pixel 512, between the probes at 500 and 530.
    EXPECT_EQ(p.at(10, 10), (Rgba{0, 255, 0, 255})) << "the left half is the quad";
    EXPECT_EQ(p.at(500, 700), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(p.at(530, 10), (Rgba{0, 0, 0, 255})) << "the right half is clear";
}

TEST_F(RendererTest, PictureTurned90DegreesClockwiseHasItsLeftSideOnTop) {
    const TextureId t = picture("halves.png").id;
    ASSERT_NE(t, kNoTexture);
    EXPECT_EQ(picture("halves.png").size, (eng::Size{64, 32}));
    renderer->beginFrame(kBlack);
    // After the turn the 128 x 64 quad covers x 480 to 544 and y 320 to 448. The probes at 444 and
    // 452 lie on either side of its upper edge.
    draw(t, turnedQuad({512, 384}, 128, 64, 90));
    renderer->endFrame();
    const auto p = frame();
    EXPECT_TRUE(near(at(p, {512, 430}), kRed));           // the left half now points up
    EXPECT_TRUE(near(at(p, {512, 340}), kBlue));          // the right half down
    EXPECT_TRUE(near(at(p, {460, 384}), {0, 0, 0, 255})); // 64 wide now, not 128
    EXPECT_TRUE(near(at(p, {512, 444}), kRed));
    EXPECT_TRUE(near(at(p, {512, 452}), {0, 0, 0, 255}));
}

TEST_F(RendererTest, VertexColourTintsAndFadesThePicture) {
    struct Case {
        const char* name;
        Color4B colour;
        Color4B clear;
        Rgba expected;
    };
    // The white picture times the vertex colour is laid over the clear colour by its alpha. In the
    // last row alpha is 64 / 255, so red is 200 * 191 / 255 = 150 and green 255 * 64 / 255 = 64.
    // In the row above, the blue stays 255 because both layers have it in full.
    const Case cases[] = {
        {"tint", {255, 128, 0, 255}, kBlack, {255, 128, 0, 255}},
        {"gray pressed look", {166, 166, 166, 255}, kBlack, {166, 166, 166, 255}},
        {"half opacity over blue", {255, 255, 255, 128}, {0, 0, 255, 255}, {128, 128, 255, 255}},
        {"tinted and faded", {0, 255, 0, 64}, {200, 0, 0, 255}, {150, 64, 0, 255}},
    };
    const TextureId t = picture("white.png").id;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer->beginFrame(c.clear);
        draw(t, quad({400, 300, 200, 200}, c.colour));
        renderer->endFrame();
        const Rgba got = at(frame(), {500, 400});
        EXPECT_TRUE(near(got, c.expected)) << got;
    }
}

TEST_F(RendererTest, AdditiveBlendingAddsLight) {
    const TextureId t = picture("white.png").id;
    renderer->beginFrame({0, 0, 0, 255});
    draw(t, quad({0, 0, 600, 600}, {255, 0, 0, 255}), BlendMode::Additive);
    // The first two quads overlap from x 300 to 600, where red and green add up to (255, 200, 0).
    // The blue quad is blended normally over the green at x 800: green 200 * 127 / 255 = 100, blue
    // 128.
    draw(t, quad({300, 0, 600, 600}, {0, 200, 0, 255}), BlendMode::Additive);
    draw(t, quad({700, 0, 300, 600}, {0, 0, 255, 128}), BlendMode::Alpha);
    renderer->endFrame();
    const auto p = frame();
    EXPECT_TRUE(near(at(p, {100, 300}), kRed));
    EXPECT_TRUE(near(at(p, {450, 300}), {255, 200, 0, 255}));
    EXPECT_TRUE(near(at(p, {800, 300}), {0, 100, 128, 255}));
}

TEST_F(RendererTest, MissingOrBrokenPicturesDrawNothingAndLogOnce) {
    sdltest::LogCapture log;
    // The missing file is reported when the picture is asked for; asking for the size of
    // kNoTexture adds no second error.
    EXPECT_EQ(picture("nowhere.png").id, kNoTexture);
    EXPECT_EQ(renderer->textureSize(kNoTexture), eng::Size{});
    EXPECT_EQ(log.errors.size(), 1u);

    // A real header with a body cut off: known size, but nothing to draw.
    std::ifstream in(dir.file("halves.png"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The PNG signature and header chunk take 33 bytes, so 40 bytes keep the size and lose the
    // pixels.
    std::ofstream(dir.file("cut.png"), std::ios::binary) << bytes.substr(0, 40);
    const TextureId cut = picture("cut.png").id;
    ASSERT_NE(cut, kNoTexture);
    EXPECT_EQ(picture("cut.png").size, (eng::Size{64, 32}));
    // The body is first needed at the draw, so that is where the second error comes from; drawing
    // again adds no third.
    for (int i = 0; i < 2; ++i) {
        renderer->beginFrame(kBlack);
        draw(cut, quad({0, 0, 1024, 768}));
        renderer->endFrame();
    }
    EXPECT_EQ(at(frame(), {512, 384}), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(log.errors.size(), 2u);
}

// A FIFO in a picture's place would stop the start-up in the header's read: refused.
TEST_F(RendererTest, AFifoInPlaceOfAPictureIsRefusedWithOneError) {
    std::ifstream in(dir.file("halves.png"), std::ios::binary);
    // The FIFO is given the bytes of a valid picture, so the refusal has to come from the kind of
    // file and not from its contents.
    FifoFeeder fifo(dir.file("fifo.png"),
                    {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    ASSERT_TRUE(fifo.made());
    sdltest::LogCapture log;
    EXPECT_EQ(picture("fifo.png").id, kNoTexture);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("a FIFO, not a regular file"), std::string::npos) << log.errors[0];
}

// A picture over 4096 pixels a side is refused from its header, before any decoder
// allocates for the size it claims; one error, as for a broken picture.
TEST_F(RendererTest, PicturesOver4096PixelsASideAreRefusedBeforeDecoding) {
    sdltest::LogCapture log;
    // The limit itself is allowed: 4097 on either side is refused, while largest.png with 4096 is
    // drawn further down.
    ASSERT_TRUE(sdltest::writePng(dir.file("wide.png"), 4097, 1, [](int, int) { return kRed; }));
    ASSERT_TRUE(sdltest::writePng(dir.file("tall.png"), 1, 4097, [](int, int) { return kRed; }));
    ASSERT_TRUE(sdltest::writePng(dir.file("largest.png"), 4096, 1, [](int, int) { return kRed; }));
    // A small file whose header claims 100000 x 100000 pixels.
    std::ifstream in(dir.file("white.png"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // In a PNG, width and height are four-byte numbers at offsets 16 and 20, highest byte first:
    // 0x000186a0 is 100000. The length 4 is given to the string because the first byte is zero and
    // would otherwise end it at once.
    for (int i : {16, 20}) {
        bytes.replace(i, 4, std::string("\x00\x01\x86\xa0", 4));
    }
    std::ofstream(dir.file("huge.png"), std::ios::binary) << bytes;

    for (const char* name : {"wide.png", "tall.png", "huge.png"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(picture(name).id, kNoTexture);
    }
    // One error for each refused picture, in the order of the loop, so the third belongs to
    // huge.png. It names the size claimed in the header.
    ASSERT_EQ(log.errors.size(), 3u);
    EXPECT_NE(log.errors[2].find("100000 x 100000"), std::string::npos) << log.errors[2];

    const TextureId largest = picture("largest.png").id;
    ASSERT_NE(largest, kNoTexture);
    renderer->beginFrame(kBlack);
    draw(largest, quad({0, 0, 1024, 768}));
    renderer->endFrame();
    EXPECT_TRUE(near(at(frame(), {512, 384}), kRed));
    EXPECT_EQ(log.errors.size(), 3u);
}

TEST_F(RendererTest, ScreenshotToAnUnwritablePlaceFails) {
    sdltest::LogCapture log;
    renderer->beginFrame(kBlack);
    renderer->endFrame();
    // The folders on this path do not exist, so the file cannot be opened.
    EXPECT_FALSE(renderer->saveScreenshot(dir.file("no/such/folder/shot.png")));
    EXPECT_EQ(log.errors.size(), 1u);
    // A device that takes no byte: the failure shows when the file is flushed.
    if (std::filesystem::exists("/dev/full")) {
        EXPECT_FALSE(renderer->saveScreenshot("/dev/full"));
        ASSERT_EQ(log.errors.size(), 2u);
        EXPECT_NE(log.errors[1].find("/dev/full"), std::string::npos) << log.errors[1];
    }
}

TEST_F(RendererTest, TargetKeepsItsPictureUprightAndCanBeFaded) {
    const TextureId target = renderer->createTarget();
    ASSERT_NE(target, kNoTexture);
    renderer->beginFrame(kBlack);
    renderer->setTarget(target);
    draw(kNoTexture, quad({0, 384, 1024, 384}, {255, 0, 0, 255})); // top half red
    // Drawing has to go back to the frame before the target is used as a picture; until then the
    // quads land in the target.
    renderer->setTarget(kNoTexture);
    draw(target, quad({0, 0, 1024, 768}, {255, 255, 255, 128}));
    renderer->endFrame();
    const auto p = frame();
    // The red drawn in the target's upper half is faded by alpha 128 over black, which gives 128.
    // A target drawn upside down would show the red at y = 100 instead.
    EXPECT_TRUE(near(at(p, {512, 600}), {128, 0, 0, 255}));
    EXPECT_TRUE(near(at(p, {512, 100}), {0, 0, 0, 255})); // the target was clear there
}

// A target given back is kept and handed out again: the next user finds it clear, and
// the old id no longer draws.
TEST_F(RendererTest, TargetMadeAgainStartsClear) {
    const TextureId first = renderer->createTarget();
    ASSERT_NE(first, kNoTexture);
    renderer->beginFrame(kBlack);
    renderer->setTarget(first);
    draw(kNoTexture, quad({0, 0, 1024, 768}, {255, 0, 0, 255}));
    renderer->setTarget(kNoTexture);
    renderer->endFrame();
    renderer->destroyTexture(first);

    const TextureId second = renderer->createTarget();
    ASSERT_NE(second, kNoTexture);
    // The new id differs even if the same texture is handed out again, so an old id cannot be
    // taken for the new target.
    EXPECT_NE(second, first);
    renderer->beginFrame(kBlack);
    renderer->setTarget(second);
    draw(kNoTexture, quad({0, 384, 1024, 384}, {0, 255, 0, 255})); // top half green
    renderer->setTarget(kNoTexture);
    draw(second, quad({0, 0, 1024, 768}, {255, 255, 255, 255}));
    // Drawn last and over the whole canvas, so if the old id still showed its red it would cover
    // the green.
    draw(first, quad({0, 0, 1024, 768}, {255, 255, 255, 255}));
    renderer->endFrame();
    const auto p = frame();
    EXPECT_TRUE(near(at(p, {512, 600}), {0, 255, 0, 255}));
    EXPECT_TRUE(near(at(p, {512, 100}), {0, 0, 0, 255})); // nothing left of the red
}

class TextTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        std::filesystem::create_directories(dir.path() / "fonts");
        // The font is copied into the test's folder because the renderer is given that folder as
        // its root and finds fonts by a path relative to it.
        std::filesystem::copy_file(PB_FONT_FILE, dir.path() / "fonts/Sans.ttf");
    }

    // The design-point bounds of the red ink in a frame.
    static Rect ink(const sdltest::Picture& p) {
        // The bounds start inside out, so the first red pixel sets all four. A frame without ink
        // gives a width of -1 - 1024 + 1 = -1024, which fails the width check. Pixels are taken as
        // design points, so the frame has to be 1024 x 768.
        int x0 = p.width(), y0 = p.height(), x1 = -1, y1 = -1;
        for (int y = 0; y < p.height(); ++y) {
            for (int x = 0; x < p.width(); ++x) {
                // Red up to 128 is left out, so faint pixels at the edges of the letters do not
                // widen the bounds.
                if (p.at(x, y).r > 128) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
            }
        }
        return {float(x0), float(768 - y1), float(x1 - x0 + 1), float(y1 - y0 + 1)};
    }
};

TEST_F(TextTest, LabelIsWhiteTextTintedByTheVertexColour) {
    eng::Size size;
    const TextureId t = renderer->renderText("Adam dan Hawa", style("fonts/Sans.ttf", 40), size);
    ASSERT_NE(t, kNoTexture);
    EXPECT_GT(size.width, 150);
    EXPECT_NEAR(size.height, 46, 6);
    renderer->beginFrame(kBlack);
    draw(t, quad({100, 100, size.width, size.height}, {255, 0, 0, 255}));
    renderer->endFrame();
    const auto p = frame();
    const Rect r = ink(p);
    EXPECT_GE(r.x, 100);
    EXPECT_LE(r.x + r.width, 100 + size.width + 1);
    EXPECT_GE(r.y, 100);
    EXPECT_GT(r.width, 0.8f * size.width);
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            // White text times a red vertex colour has no green, and neither has the black behind
            // it, so a single green value above 0 shows text that was not tinted.
            ASSERT_EQ(p.at(x, y).g, 0) << x << ", " << y; // no white or green anywhere
        }
    }
}

TEST_F(TextTest, BoxAlignsTheTextInsideIt) {
    struct Case {
        const char* name;
        eng::HAlign h;
        eng::VAlign v;
        // Which edges of the box the ink has to touch; false means the opposite edge.
        bool left, top;
    };
    const Case cases[] = {
        {"left top", eng::HAlign::Left, eng::VAlign::Top, true, true},
        {"right bottom", eng::HAlign::Right, eng::VAlign::Bottom, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Size size;
        const TextureId t =
            renderer->renderText("Hawa", {"fonts/Sans.ttf", 30, {600, 300}, c.h, c.v}, size);
        ASSERT_NE(t, kNoTexture);
        // With a box given, the texture has the size of the box and not that of the text.
        EXPECT_EQ(size, (eng::Size{600, 300}));
        renderer->beginFrame(kBlack);
        draw(t, quad({200, 200, 600, 300}, {255, 0, 0, 255}));
        renderer->endFrame();
        const Rect r = ink(frame());
        // The box spans x 200 to 800 and y 200 to 500. Each edge is checked for both answers: the
        // ink must come within 100 points of the side, or 50 of the top or bottom, that the case
        // names, and must stay away from the opposite one.
        EXPECT_EQ(r.x < 300, c.left);
        EXPECT_EQ(r.x + r.width > 700, !c.left);
        EXPECT_EQ(r.y + r.height > 450, c.top);
        EXPECT_EQ(r.y < 250, !c.top);
    }
}

TEST_F(TextTest, MissingFontGivesNoTextureAndOneError) {
    sdltest::LogCapture log;
    eng::Size size;
    EXPECT_EQ(renderer->renderText("a", style("fonts/None.ttf", 20), size), kNoTexture);
    // Another text in the same missing font: it fails again, but without a second error.
    EXPECT_EQ(renderer->renderText("b", style("fonts/None.ttf", 20), size), kNoTexture);
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(TextTest, AFifoInPlaceOfAFontIsRefusedWithOneError) {
    std::ifstream in(PB_FONT_FILE, std::ios::binary);
    FifoFeeder fifo(dir.file("fonts/Fifo.ttf"),
                    {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    ASSERT_TRUE(fifo.made());
    sdltest::LogCapture log;
    eng::Size size;
    EXPECT_EQ(renderer->renderText("a", style("fonts/Fifo.ttf", 20), size), kNoTexture);
    // The size differs from the first call, so the single error shows that a refused font is
    // remembered by its file and not by file and size together.
    EXPECT_EQ(renderer->renderText("b", style("fonts/Fifo.ttf", 30), size), kNoTexture);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("a FIFO, not a regular file"), std::string::npos) << log.errors[0];
}

} // namespace

namespace {

// What SDL keeps between draws, which a new window renderer must have as SDL made it.
struct SdlDrawState {
    SDL_Texture* target = nullptr;
    Rgba colour;
    SDL_BlendMode blend = SDL_BLENDMODE_INVALID;
    std::array<int, 4> viewport{};
    bool clipped = false;
    float scaleX = 0, scaleY = 0;
    // Compares member by member, the scales exactly; this is enough because both renderers are
    // expected to report untouched values.
    bool operator==(const SdlDrawState&) const = default;
};

// Lets gtest print both states when the comparison fails, so the differing value can be seen.
std::ostream& operator<<(std::ostream& os, const SdlDrawState& s) {
    return os << "target " << s.target << ", colour " << s.colour << ", blend " << s.blend
              << ", viewport " << s.viewport[0] << " " << s.viewport[1] << " " << s.viewport[2]
              << " " << s.viewport[3] << ", clipped " << s.clipped << ", scale " << s.scaleX << " "
              << s.scaleY;
}

SdlDrawState drawState(SDL_Renderer* r) {
    SdlDrawState s;
    s.target = SDL_GetRenderTarget(r);
    SDL_GetRenderDrawColor(r, &s.colour.r, &s.colour.g, &s.colour.b, &s.colour.a);
    SDL_GetRenderDrawBlendMode(r, &s.blend);
    SDL_Rect v{};
    SDL_RenderGetViewport(r, &v);
    s.viewport = {v.x, v.y, v.w, v.h};
    s.clipped = SDL_RenderIsClipEnabled(r) == SDL_TRUE;
    SDL_RenderGetScale(r, &s.scaleX, &s.scaleY);
    return s;
}

// The window renderer draws every state once when it is made (so that a GL driver builds
// its shaders then): out of sight, and leaving SDL's state as on a renderer just made.
TEST(WindowRenderer, WarmsUpOutOfSightAndLeavesTheDrawStateAsItWas) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    sdltest::TempDir dir;
    {
        // The inner scope destroys the renderers and windows before the video subsystem is shut
        // down, and each renderer, declared after its window, goes before it. The plain window's
        // renderer is never drawn on and serves as the yardstick.
        eng::sdl::WindowPtr plainWindow(SDL_CreateWindow("plain", 0, 0, 320, 240, 0));
        eng::sdl::WindowPtr window(SDL_CreateWindow("warmed", 0, 0, 320, 240, 0));
        ASSERT_NE(plainWindow, nullptr);
        ASSERT_NE(window, nullptr);
        const eng::sdl::RendererPtr plain(
            SDL_CreateRenderer(plainWindow.get(), -1, SDL_RENDERER_SOFTWARE));
        ASSERT_NE(plain, nullptr) << SDL_GetError();
        auto r = SdlRenderer::forWindow(window.get(), dir.path().string(), {false, true});
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(drawState(r->sdlRenderer()), drawState(plain.get()));
        // Nothing drawn is left in the window, least of all in the corner drawn into.
        ASSERT_TRUE(r->saveScreenshot(dir.file("made.png")));
        const sdltest::Picture p(dir.file("made.png"));
        ASSERT_EQ(p.height(), 240);
        // Pixel rows count from the top, so in a window 240 high these two lie in the bottom-left
        // corner.
        for (const auto& [x, y] : {std::pair{0, 239}, {1, 238}}) {
            EXPECT_TRUE(near(p.at(x, y), {0, 0, 0, 255})) << x << ", " << y << ": " << p.at(x, y);
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The window renderer (OpenGL where there is one) under a real display: the same picture
// as offscreen. Skipped without a display.
TEST(WindowRenderer, DrawsLikeTheOffscreenRenderer) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || display[0] == '\0') {
        GTEST_SKIP() << "no display";
    }
    const char* before = std::getenv("SDL_VIDEODRIVER");
    // Copied, because the setenv below may make the pointer from getenv invalid. The value is put
    // back at the end, so later tests in the process do not inherit the x11 driver.
    const std::string previous = before ? before : "";
    setenv("SDL_VIDEODRIVER", "x11", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    sdltest::TempDir dir;
    {
        eng::sdl::WindowPtr window(
            SDL_CreateWindow("renderer test", 0, 0, 640, 480, SDL_WINDOW_HIDDEN));
        ASSERT_NE(window, nullptr);
        auto r = SdlRenderer::forWindow(window.get(), dir.path().string(), {false, false});
        ASSERT_NE(r, nullptr);
        const TextureId target = r->createTarget();
        r->beginFrame(kBlack);
        r->setTarget(target);
        r->drawTriangles(kNoTexture, quad({0, 384, 1024, 384}, {255, 0, 0, 255}),
                         BlendMode::Alpha); // top half red
        r->setTarget(kNoTexture);
        r->drawTriangles(target, quad({0, 0, 1024, 768}, {255, 255, 255, 128}), BlendMode::Alpha);
        r->drawTriangles(kNoTexture, quad({0, 0, 100, 100}, {0, 255, 0, 255}), BlendMode::Additive);
        r->endFrame();
        // Taken before present(), because SDL does not promise the contents of the back buffer
        // afterwards.
        ASSERT_TRUE(r->saveScreenshot(dir.file("window.png")));
        r->present();
        const sdltest::Picture p(dir.file("window.png"));
        ASSERT_EQ(p.width(), 640);
        // The canvas is scaled by 0.625 here. Pixel (320, 100) is design y 608, in the target's
        // red half, faded to 128; row 380 is y 160, where the target is clear; (20, 470) is the
        // point (32, 16), inside the green quad.
        EXPECT_TRUE(near(p.at(320, 100), {128, 0, 0, 255})) << p.at(320, 100);
        EXPECT_TRUE(near(p.at(320, 380), {0, 0, 0, 255})) << p.at(320, 380);
        EXPECT_TRUE(near(p.at(20, 470), {0, 255, 0, 255})) << p.at(20, 470); // bottom-left
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (previous.empty()) {
        unsetenv("SDL_VIDEODRIVER");
    } else {
        setenv("SDL_VIDEODRIVER", previous.c_str(), 1);
    }
}

} // namespace
