/*
 * Checks the mapping between a 1024 x 768 design canvas, whose y runs upwards, and an output or
 * window whose y runs downwards. One table goes through both directions with exact points, the
 * other from whole window pixels to the canvas. The cases share no state, so a row can be added
 * without touching the rest.
 */
#include "engine/core/CanvasMapping.h"

#include <gtest/gtest.h>

namespace {

using eng::CanvasMapping;
using eng::Size;
using eng::Vec2;

// Exact fit: the whole canvas covers the whole output, whatever its shape.
TEST(CanvasMapping, StretchesTheCanvasOverTheWholeOutput) {
    struct Case {
        const char* name;
        Size output;
        Vec2 design;
        // Where the design point lands, with y flipped: (256, 192) on 1920 x 1080 gives x = 256 *
        // 1920 / 1024 = 480 and y = (768 - 192) * 1080 / 768 = 810.
        Vec2 pixel;
    };
    const Case cases[] = {
        {"4:3 same size, bottom-left", {1024, 768}, {0, 0}, {0, 768}},
        {"4:3 same size, top-right", {1024, 768}, {1024, 768}, {1024, 0}},
        {"4:3 smaller, centre", {800, 600}, {512, 384}, {400, 300}},
        {"4:3 smaller, a point", {800, 600}, {256, 192}, {200, 450}},
        {"16:9 full HD, bottom-left", {1920, 1080}, {0, 0}, {0, 1080}},
        {"16:9 full HD, top-right", {1920, 1080}, {1024, 768}, {1920, 0}},
        {"16:9 full HD, a point", {1920, 1080}, {256, 192}, {480, 810}},
        {"16:9 720p, centre", {1280, 720}, {512, 384}, {640, 360}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CanvasMapping m{{1024, 768}, c.output};
        const Vec2 p = m.toOutput(c.design);
        EXPECT_FLOAT_EQ(p.x, c.pixel.x);
        EXPECT_FLOAT_EQ(p.y, c.pixel.y);
        // Starts from the table's pixel, not from p, so an error in one direction can't cancel out
        // in the other.
        const Vec2 back = m.toDesign(c.pixel);
        EXPECT_FLOAT_EQ(back.x, c.design.x);
        EXPECT_FLOAT_EQ(back.y, c.design.y);
    }
}

// The mouse lands on the design point under the centre of the pixel it is over.
TEST(CanvasMapping, MapsWindowPixelsToDesignPoints) {
    struct Case {
        const char* name;
        Size window;
        int x, y;
        Vec2 design;
    };
    const Case cases[] = {
        {"4:3 top-left pixel", {1024, 768}, 0, 0, {0.5f, 767.5f}},
        {"4:3 bottom-right pixel", {1024, 768}, 1023, 767, {1023.5f, 0.5f}},
        {"4:3 double size", {2048, 1536}, 1023, 767, {511.75f, 384.25f}},
        {"16:9 left edge, middle", {1920, 1080}, 0, 539, {0.5f * 1024 / 1920, 384.35556f}},
        {"16:9 right edge, bottom", {1920, 1080}, 1919, 1079, {1023.7333f, 768.0f / 1080 / 2}},
        {"16:9 centre", {1280, 720}, 640, 360, {512.4f, 383.46667f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CanvasMapping m{{1024, 768}, c.window};
        // Half a pixel is added before scaling: row 539 of 1080 has its centre at 539.5, so y =
        // 768 - 539.5 * 768 / 1080 = 384.3556.
        const Vec2 d = m.windowPixelToDesign(c.x, c.y);
        EXPECT_NEAR(d.x, c.design.x, 1e-3);
        EXPECT_NEAR(d.y, c.design.y, 1e-3);
    }
}

} // namespace
