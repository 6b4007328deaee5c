/*
 * Draws a transition at a chosen progress into a recording renderer and judges the recorded
 * triangles by geometry, without any real pixels. drawAt produces the recording, ofTarget and
 * shadows pick out the triangles of interest, and coverage turns those into a list of triangle
 * indices for each pixel centre, in drawing order. The parameterised tests then read that list:
 * tiled fades must lose whole tiles, and page turns must start and end flat or gone. Midway
 * through a turn they check depth order, shared edges and the shadow. Texture v runs against y
 * throughout, as v = 1 - y / height.
 */
#include "CoreFixture.h"

#include "engine/core/PageCurl.h"
#include "engine/core/Transition.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <tuple>
#include <vector>

namespace eng::test {
namespace {

// The tests below also write 1024 and 768 out as plain numbers, in index arithmetic and in the
// tile rectangles, so another size here means changing those too.
constexpr Size kCanvas{1024, 768};

// Records what is drawn onto the screen itself (not into render targets).
class ScreenRecorder : public FakeRenderer {
public:
    struct Triangle {
        TextureId texture;
        Vertex v[3];
    };
    std::vector<Triangle> screen;

    // Starts the recording afresh, so screen holds only what was drawn since the last beginFrame,
    // and puts drawing back on the screen.
    void beginFrame(Color4B) override {
        screen.clear();
        target_ = kNoTexture;
    }
    void setTarget(TextureId t) override { target_ = t; }
    void drawTriangles(TextureId t, std::span<const Vertex> v, BlendMode) override {
        // Triangles drawn while a render target is set only build a picture for later use, so they
        // are dropped.
        if (target_ != kNoTexture) {
            return;
        }
        // Three vertices make a triangle and an incomplete rest is ignored: 7 vertices give two
        // triangles, 2 give none.
        for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
            screen.push_back({t, {v[i], v[i + 1], v[i + 2]}});
        }
    }
    // The triangles drawn with the transition's render target, in drawing order.
    std::vector<Triangle> ofTarget() const {
        std::vector<Triangle> out;
        // copy_if keeps the order, so a higher index in the result means drawn later. The
        // back-to-front test depends on that.
        std::copy_if(screen.begin(), screen.end(), std::back_inserter(out),
                     [](const Triangle& t) { return t.texture == 900; });
        return out;
    }

private:
    TextureId target_ = kNoTexture;
};

// The duration is 1.0, so the amount passed to advance is also the fraction of the transition that
// is done.
ScreenRecorder drawAt(TransitionKind kind, float progress) {
    ScreenRecorder r;
    Transition transition(kind, 1.0);
    transition.advance(progress);
    transition.draw(r, nullptr, nullptr);
    return r;
}

// Whether a point lies in a triangle, by a fill rule under which two triangles that share
// an edge never both take a point on it: an edge's side is always computed from its
// lower end, and a point exactly on it belongs to the triangle on its left.
bool covers(const Vertex (&t)[3], Vec2 p) {
    // Two triangles of the same winding walk their shared edge in opposite directions. Ordering
    // the ends makes both compute the identical e, rounding included, and the negation then gives
    // them opposite signs. For a point on the edge from (0,0) to (10,0), e is 0: the triangle
    // walking it in that direction takes the point, the one walking it backwards refuses it.
    const auto side = [&](Vec2 a, Vec2 b) {
        const bool flip = std::tie(b.x, b.y) < std::tie(a.x, a.y);
        if (flip) {
            std::swap(a, b);
        }
        const double e =
            double(b.x - a.x) * double(p.y - a.y) - double(b.y - a.y) * double(p.x - a.x);
        const double s = flip ? -e : e;
        return s > 0 || (s == 0 && !flip);
    };
    const Vec2 a = t[0].pos, b = t[1].pos, c = t[2].pos;
    // Twice the signed area. A collapsed triangle has 0 and covers nothing.
    const double area =
        double(b.x - a.x) * double(c.y - a.y) - double(c.x - a.x) * double(b.y - a.y);
    if (area == 0) {
        return false;
    }
    // The side test wants the inside on the left of each edge. A negative area means the vertices
    // run the other way round, so they are then walked in reverse.
    return area > 0 ? side(a, b) && side(b, c) && side(c, a)
                    : side(a, c) && side(c, b) && side(b, a);
}

// For each pixel centre of the canvas, the indices of the triangles over it, in order.
std::vector<std::vector<int>> coverage(const std::vector<ScreenRecorder::Triangle>& tris) {
    // The result is stored row by row: pixel (3, 2) is at 2 * 1024 + 3 = 2051, and the tests get x
    // and y back with % 1024 and / 1024.
    const int w = static_cast<int>(kCanvas.width), h = static_cast<int>(kCanvas.height);
    std::vector<std::vector<int>> out(static_cast<std::size_t>(w * h));
    for (std::size_t i = 0; i < tris.size(); ++i) {
        const auto& v = tris[i].v;
        const float x0 = std::min({v[0].pos.x, v[1].pos.x, v[2].pos.x});
        const float x1 = std::max({v[0].pos.x, v[1].pos.x, v[2].pos.x});
        const float y0 = std::min({v[0].pos.y, v[1].pos.y, v[2].pos.y});
        const float y1 = std::max({v[0].pos.y, v[1].pos.y, v[2].pos.y});
        // Only pixels in the triangle's bounding box are tried, cut to the canvas. With y from
        // 10.2 to 12.5 the rows are 10, 11 and 12. Whatever lies outside the canvas is not
        // counted.
        for (int y = std::max(0, int(std::floor(y0))); y < std::min(h, int(std::ceil(y1))); ++y) {
            for (int x = std::max(0, int(std::floor(x0))); x < std::min(w, int(std::ceil(x1)));
                 ++x) {
                if (covers(v, {x + 0.5f, y + 0.5f})) {
                    // The outer loop goes through the triangles in order, so each pixel's list
                    // rises and its last entry is the one drawn on top.
                    out[static_cast<std::size_t>(y * w + x)].push_back(static_cast<int>(i));
                }
            }
        }
    }
    return out;
}

// A single corner with alpha below 255 is enough to fail, since the blend between the corners is
// then translucent inside the triangle.
bool opaque(const ScreenRecorder::Triangle& t) {
    return std::all_of(std::begin(t.v), std::end(t.v),
                       [](const Vertex& v) { return v.color.a == 255; });
}

// ---- tiled fades ----

struct TileCase {
    TransitionKind kind;
    Rect goneByHalfTime;   // where the sweep starts
    Rect intactAtHalfTime; // where it ends
};

// GoogleTest finds this through the parameter's namespace and uses it to describe the case in a
// failure message, in place of the struct's raw bytes.
void PrintTo(const TileCase& c, std::ostream* os) {
    *os << transitionName(c.kind);
}

class TiledFade : public CoreTest, public testing::WithParamInterface<TileCase> {};

TEST_P(TiledFade, StartsAsTheWholeOldSceneInAbuttingOpaqueTiles) {
    const auto tiles = drawAt(GetParam().kind, 0).ofTarget();
    ASSERT_FALSE(tiles.empty());
    const auto cover = coverage(tiles);
    for (std::size_t i = 0; i < cover.size(); ++i) {
        // Exactly one triangle per pixel rules out gaps and overlaps alike. It has to be an
        // ASSERT, because the next line takes the first entry, and because one bad tile would
        // otherwise report thousands of pixels.
        ASSERT_EQ(cover[i].size(), 1u) << "pixel " << i % 1024 << ", " << i / 1024;
        ASSERT_TRUE(opaque(tiles[static_cast<std::size_t>(cover[i][0])]));
    }
    for (const auto& t : tiles) {
        for (const Vertex& v : t.v) { // each tile shows its own part of the old scene
            // A corner at (64, 128), for instance, must have u = 0.0625 and v = 1 - 128 / 768,
            // about 0.833.
            EXPECT_FLOAT_EQ(v.u, v.pos.x / kCanvas.width);
            EXPECT_FLOAT_EQ(v.v, 1 - v.pos.y / kCanvas.height);
        }
    }
}

TEST_P(TiledFade, SweepsAwayTileByTileFromItsStart) {
    const auto tiles = drawAt(GetParam().kind, 0.5f).ofTarget();
    const auto cover = coverage(tiles);
    // The far edges are excluded, so {896, 640, 128, 128} means x from 896 to 1023 and y from 640
    // to 767.
    const auto inside = [](const Rect& r, int x, int y) {
        return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
    };
    // Counts the pixels no triangle covers. A tile is 64 x 64 = 4096 pixels, so the total must be
    // a multiple of that: the strip FadeTilesUp has to clear by half time is 1024 x 128, which is
    // 32 tiles.
    int gone = 0;
    for (int y = 0; y < 768; ++y) {
        for (int x = 0; x < 1024; ++x) {
            const auto& over = cover[static_cast<std::size_t>(y * 1024 + x)];
            ASSERT_LE(over.size(), 1u);
            gone += over.empty() ? 1 : 0;
            // Tiles in neither rectangle may be present, fading or gone at half time; for them
            // only the limit of one triangle per pixel holds.
            if (inside(GetParam().goneByHalfTime, x, y)) {
                ASSERT_TRUE(over.empty()) << x << ", " << y;
            }
            if (inside(GetParam().intactAtHalfTime, x, y)) {
                ASSERT_EQ(over.size(), 1u) << x << ", " << y;
                ASSERT_TRUE(opaque(tiles[static_cast<std::size_t>(over[0])]));
            }
        }
    }
    // Whole tiles go, never parts of one.
    EXPECT_EQ(gone % (64 * 64), 0);
    EXPECT_TRUE(drawAt(GetParam().kind, 1).ofTarget().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TiledFade,
    testing::Values(
        TileCase{TransitionKind::FadeTilesUp, {0, 0, 1024, 128}, {0, 704, 1024, 64}},
        TileCase{TransitionKind::FadeTilesBottomLeft, {896, 640, 128, 128}, {0, 0, 128, 128}}));

// ---- page turns ----

struct TurnCase {
    TransitionKind kind;
    float progress;
    bool pageCovers; // the curled page lies flat over the canvas (else it is all gone)
};

// The progress is part of the text because each kind is listed twice, at 0 and at 1.
void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << transitionName(c.kind) << " at " << c.progress;
}

class PageTurnEnds : public CoreTest, public testing::WithParamInterface<TurnCase> {};

// A shadow is told by having no texture, a first corner with no red and some corner that is
// translucent, so an opaque black fill is not taken for one.
std::vector<ScreenRecorder::Triangle> shadows(const ScreenRecorder& r) {
    std::vector<ScreenRecorder::Triangle> out;
    std::copy_if(r.screen.begin(), r.screen.end(), std::back_inserter(out), [](const auto& t) {
        return t.texture == kNoTexture && t.v[0].color.r == 0 && !opaque(t);
    });
    return out;
}

TEST_P(PageTurnEnds, ThePageLiesFlatOrIsGone) {
    const auto r = drawAt(GetParam().kind, GetParam().progress);
    const auto page = r.ofTarget();
    const auto cover = coverage(page);
    const auto shade = coverage(shadows(r));
    for (std::size_t i = 0; i < cover.size(); ++i) {
        ASSERT_EQ(cover[i].size(), GetParam().pageCovers ? 1u : 0u)
            << "pixel " << i % 1024 << ", " << i / 1024;
        // At either end no shadow may be left on the canvas, whether the page covers it or not.
        ASSERT_TRUE(shade[i].empty()) << "pixel " << i % 1024 << ", " << i / 1024;
    }
    if (GetParam().pageCovers) {
        for (const auto& t : page) {
            for (const Vertex& v : t.v) {
                // The tolerance of 1e-5 is about a hundredth of a pixel over the 1024 width.
                EXPECT_NEAR(v.u, v.pos.x / kCanvas.width, 1e-5);
                EXPECT_NEAR(v.v, 1 - v.pos.y / kCanvas.height, 1e-5);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, PageTurnEnds,
                         testing::Values(TurnCase{TransitionKind::PageTurnForward, 0, true},
                                         TurnCase{TransitionKind::PageTurnForward, 1, false},
                                         TurnCase{TransitionKind::PageTurnBackward, 0, false},
                                         TurnCase{TransitionKind::PageTurnBackward, 1, true}));

class PageTurnMidway : public CoreTest, public testing::WithParamInterface<float> {};

// Where on the flat page a point of a drawn triangle comes from.
Vec2 flatPoint(const ScreenRecorder::Triangle& t, Vec2 p) {
    // Finds the point's weights for the three corners and applies them to the texture coordinates,
    // which tell where on the flat page it came from: u = 0.25 and v = 0.5 give (256, 384). The
    // divisor d is twice the signed area and must not be 0, so pass only triangles that cover the
    // point, as coverage never lists a collapsed one.
    const Vec2 a = t.v[0].pos, b = t.v[1].pos, c = t.v[2].pos;
    const double d = double(b.x - a.x) * (c.y - a.y) - double(c.x - a.x) * (b.y - a.y);
    const double wb = (double(p.x - a.x) * (c.y - a.y) - double(c.x - a.x) * (p.y - a.y)) / d;
    const double wc = (double(b.x - a.x) * (p.y - a.y) - double(p.x - a.x) * (b.y - a.y)) / d;
    const double wa = 1 - wb - wc;
    const double u = wa * t.v[0].u + wb * t.v[1].u + wc * t.v[2].u;
    const double v = wa * t.v[0].v + wb * t.v[1].v + wc * t.v[2].v;
    return {static_cast<float>(u * kCanvas.width), static_cast<float>((1 - v) * kCanvas.height)};
}

TEST_P(PageTurnMidway, DrawsThePageBackToFront) {
    const float p = GetParam();
    const auto page = drawAt(TransitionKind::PageTurnForward, p).ofTarget();
    // The drawn triangles carry no height. A second curl with the same canvas and progress
    // supplies it, once flatPoint has taken the screen point back to the flat page.
    const PageCurl curl(kCanvas, p);
    const auto cover = coverage(page);
    int overlaps = 0;
    for (int y = 0; y < 768; y += 3) {
        for (int x = 0; x < 1024; x += 3) {
            const auto& over = cover[static_cast<std::size_t>(y * 1024 + x)];
            // Going through the triangles in drawing order, the height may not drop by more than
            // 0.5 from one to the next. The start value of -1 lets a first triangle at height 0
            // pass.
            float below = -1;
            for (const int i : over) {
                const Vec2 at{x + 0.5f, y + 0.5f};
                const float height =
                    curl.place(flatPoint(page[static_cast<std::size_t>(i)], at)).height;
                ASSERT_GE(height, below - 0.5f) << "at " << x << ", " << y;
                below = height;
            }
            // Where only one triangle covers a pixel there is no order to check, so the test also
            // demands some pixels with several.
            overlaps += over.size() > 1 ? 1 : 0;
        }
    }
    EXPECT_GT(overlaps, 0); // the turned-over part does lie over the page
}

TEST_P(PageTurnMidway, BendsThePageWithoutGapsBetweenItsTriangles) {
    // Every edge inside the page is shared by exactly two triangles, with the same ends
    // and the same texture coordinates; only edges along the page's border stand alone.
    const auto page = drawAt(TransitionKind::PageTurnForward, GetParam()).ofTarget();
    using End = std::tuple<float, float, float, float>;
    // The ends are sorted, so an edge walked from a to b in one triangle and from b to a in its
    // neighbour counts as one entry. The floats are compared exactly: a corner that differs by
    // mere rounding makes two entries of 1 and fails.
    std::map<std::pair<End, End>, int> edges;
    const auto end = [](const Vertex& v) { return End{v.pos.x, v.pos.y, v.u, v.v}; };
    for (const auto& t : page) {
        for (int k = 0; k < 3; ++k) {
            End a = end(t.v[k]), b = end(t.v[(k + 1) % 3]);
            if (b < a) {
                std::swap(a, b);
            }
            ++edges[{a, b}];
        }
    }
    // The border is told by texture coordinates, since positions move with the curl. Both ends
    // must lie on the same side: an edge from (0, 0.5) to (0.5, 0) in u and v touches two sides
    // but runs through the page.
    const auto onBorder = [](const End& a, const End& b) {
        const auto same = [](float x, float y, float edge) { return x == edge && y == edge; };
        const float ua = std::get<2>(a), va = std::get<3>(a), ub = std::get<2>(b),
                    vb = std::get<3>(b);
        return same(ua, ub, 0) || same(ua, ub, 1) || same(va, vb, 0) || same(va, vb, 1);
    };
    ASSERT_FALSE(edges.empty());
    for (const auto& [edge, count] : edges) {
        EXPECT_EQ(count, onBorder(edge.first, edge.second) ? 1 : 2);
    }
}

TEST_P(PageTurnMidway, CastsAShadowOnThePageBelow) {
    const auto r = drawAt(TransitionKind::PageTurnForward, GetParam());
    const auto cover = coverage(r.ofTarget());
    const auto shaded = coverage(shadows(r));
    int shadedBelow = 0;
    for (std::size_t i = 0; i < cover.size(); ++i) {
        // Only shadow beside the page counts here; where the page is also drawn, the pixel is left
        // out.
        shadedBelow += cover[i].empty() && !shaded[i].empty() ? 1 : 0;
    }
    EXPECT_GT(shadedBelow, 1000);
}

INSTANTIATE_TEST_SUITE_P(Times, PageTurnMidway, testing::Values(0.2f, 0.5f, 0.7f));

} // namespace
} // namespace eng::test
