/*
 * Times a change between two scenes and draws each of its frames. advance adds up the time,
 * progress turns it into a fraction, and draw hands that fraction to the fade, the tiles or the
 * page turn. The last two first render one scene into an offscreen target, then draw the other on
 * the screen and lay pieces of the target over it. Targets are made on first use, kept from frame
 * to frame and tied to the renderer that made them.
 */
#include "engine/core/Transition.h"

#include "engine/core/Action.h"
#include "engine/core/DrawContext.h"
#include "engine/core/PageCurl.h"
#include "engine/services/Platform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace eng {

namespace {

// A stable pseudo-random value in [0, 1) per tile (transitions never draw from the
// shared generator, so screenshots do not change a run).
float tileJitter(int i, int j) {
    // Unsigned arithmetic wraps by definition, so large products are harmless and a tile gets the
    // same value in every frame; a changing value would make tiles flicker.
    std::uint32_t h =
        static_cast<std::uint32_t>(i) * 73856093u ^ static_cast<std::uint32_t>(j) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The low 16 bits over 65536: 0x8000 gives 0.5, and the largest, 65535, stays just below 1.
    return static_cast<float>(h & 0xffffu) / 65536.0f;
}

void fullQuad(DrawContext& ctx, Size s, Color4B c) {
    const Vertex v[4] = {{{0, 0}, 0, 1, c},
                         {{s.width, 0}, 1, 1, c},
                         {{s.width, s.height}, 1, 0, c},
                         {{0, s.height}, 0, 0, c}};
    ctx.quad(kNoTexture, BlendMode::Alpha, v);
}

} // namespace

Transition::~Transition() {
    Renderer* r = platform().renderer.get();
    // The ids mean something only to the renderer that made them, so they are destroyed only while
    // that one is still the platform's.
    if (r != nullptr && r == targetOwner_) {
        for (TextureId t : targets_) {
            if (t != kNoTexture) {
                r->destroyTexture(t);
            }
        }
    }
}

float Transition::progress() const {
    // A transition without length is complete at once; this also avoids dividing by zero.
    if (duration_ <= 0) {
        return 1;
    }
    return static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
}

bool Transition::advance(double dt) {
    elapsed_ += dt;
    // Summed frame steps can fall a rounding error short of the duration; the tolerance saves an
    // extra frame. elapsed_ may run past the end, and progress clamps it.
    return elapsed_ + kTimeEpsilon >= duration_;
}

TextureId Transition::target(Renderer& r, int index) {
    if (targetOwner_ != &r) {
        // Ids from another renderer are forgotten, not destroyed: this renderer does not know
        // them.
        targets_[0] = targets_[1] = kNoTexture;
        targetOwner_ = &r;
    }
    TextureId& t = targets_[index];
    if (t == kNoTexture) {
        t = r.createTarget();
    }
    return t;
}

void Transition::drawScene(Renderer& r, Scene* scene, Backdrop backdrop) {
    DrawContext ctx(r);
    if (backdrop == Backdrop::Black) {
        fullQuad(ctx, Director::instance().designSize(), {0, 0, 0, 255});
    }
    // A null scene is allowed and leaves just the backdrop.
    if (scene != nullptr) {
        scene->visit(ctx, DrawState{});
    }
}

void Transition::draw(Renderer& r, Scene* outgoing, Scene* incoming) {
    const float p = progress();
    switch (kind_) {
    case TransitionKind::None:
    case TransitionKind::Fade:
        drawFade(r, outgoing, incoming, p);
        break;
    case TransitionKind::FadeTilesUp:
    case TransitionKind::FadeTilesBottomLeft:
        drawTiles(r, outgoing, incoming, p);
        break;
    case TransitionKind::PageTurnForward:
    case TransitionKind::PageTurnBackward:
        drawPageTurn(r, outgoing, incoming, p);
        break;
    }
}

void Transition::drawFade(Renderer& r, Scene* outgoing, Scene* incoming, float p) {
    r.beginFrame({0, 0, 0, 255});
    const bool first = p < 0.5f;
    drawScene(r, first ? outgoing : incoming, Backdrop::Cleared);
    // Rises to 1 at the middle and falls again, so the scenes swap under full black. At p 0.25 the
    // outgoing scene lies under black 0.5, which is alpha 127.
    const float black = first ? p * 2 : (1 - p) * 2;
    {
        DrawContext ctx(r);
        fullQuad(ctx, Director::instance().designSize(),
                 {0, 0, 0, static_cast<std::uint8_t>(std::clamp(black, 0.0f, 1.0f) * 255)});
    }
    r.endFrame();
}

void Transition::drawTiles(Renderer& r, Scene* outgoing, Scene* incoming, float p) {
    const Size canvas = Director::instance().designSize();
    r.beginFrame({0, 0, 0, 255});
    // The outgoing scene is flattened into one picture first, so that a tile fades as a whole and
    // overlapping nodes do not show through each other.
    const TextureId old = target(r, 0);
    r.setTarget(old);
    drawScene(r, outgoing, Backdrop::Black);
    r.setTarget(kNoTexture);
    drawScene(r, incoming, Backdrop::Cleared);

    // Square tiles on whole design points; neighbours share their edges' positions and
    // texture coordinates exactly, so nothing of the new scene shows between them.
    constexpr float kTile = 64;
    constexpr float kWindow = 0.2f;  // share of the time one tile takes to vanish
    constexpr float kJitter = 0.25f; // how much the order strays from the straight sweep
    const int cols = static_cast<int>(std::ceil(canvas.width / kTile));
    const int rows = static_cast<int>(std::ceil(canvas.height / kTile));
    // The last column is cut at the canvas edge: a width of 800 gives 13 columns, the last from
    // 768 to 800.
    const auto xAt = [&](int i) { return std::min(static_cast<float>(i) * kTile, canvas.width); };
    const auto yAt = [&](int j) { return std::min(static_cast<float>(j) * kTile, canvas.height); };
    DrawContext ctx(r);
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < cols; ++i) {
            // Where the tile lies along the sweep, 0 = first to go.
            const float across = (static_cast<float>(i) + 0.5f) / static_cast<float>(cols);
            const float up = (static_cast<float>(j) + 0.5f) / static_cast<float>(rows);
            // Either upward from y 0, or from the far corner down to the origin, whose tile has
            // the highest place and goes last.
            const float place = kind_ == TransitionKind::FadeTilesUp ? up : 1 - (across + up) / 2;
            // The two weights add up to 1, so the order stays between 0 and 1.
            const float order = place * (1 - kJitter) + tileJitter(i, j) * kJitter;
            // A tile starts to fade at order * 0.8 and is gone 0.2 later, so even the last one
            // ends by p 1. Order 0.5 fades from p 0.4 to 0.6.
            const float q = std::clamp((p - order * (1 - kWindow)) / kWindow, 0.0f, 1.0f);
            if (q >= 1) {
                continue;
            }
            const float x0 = xAt(i), x1 = xAt(i + 1), y0 = yAt(j), y1 = yAt(j + 1);
            const float u0 = x0 / canvas.width, u1 = x1 / canvas.width;
            const float v0 = 1 - y0 / canvas.height, v1 = 1 - y1 / canvas.height;
            const Color4B c{255, 255, 255, static_cast<std::uint8_t>(std::lround((1 - q) * 255))};
            const Vertex quad[4] = {{{x0, y0}, u0, v0, c},
                                    {{x1, y0}, u1, v0, c},
                                    {{x1, y1}, u1, v1, c},
                                    {{x0, y1}, u0, v1, c}};
            ctx.quad(old, BlendMode::Alpha, quad);
        }
    }
    // ctx is still alive at endFrame, so what it has gathered must go out before the frame closes.
    ctx.flush();
    r.endFrame();
}

namespace {

std::uint8_t byte(float x) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(x, 0.0f, 1.0f) * 255));
}

// A convex polygon as a fan of triangles, coloured per corner.
template <typename CornerToVertex>
void fan(DrawContext& ctx, TextureId texture, const std::vector<Vec2>& corners,
         CornerToVertex&& vertex) {
    std::vector<Vertex> tris;
    // Every triangle shares the first corner: five corners make three triangles, 9 vertices. The
    // subtraction is unsigned, so the polygon must have at least three corners.
    tris.reserve((corners.size() - 2) * 3);
    const Vertex first = vertex(corners[0]);
    Vertex prev = vertex(corners[1]);
    for (std::size_t k = 2; k < corners.size(); ++k) {
        const Vertex next = vertex(corners[k]);
        tris.insert(tris.end(), {first, prev, next});
        prev = next;
    }
    ctx.triangles(texture, BlendMode::Alpha, tris);
}

} // namespace

void Transition::drawPageTurn(Renderer& r, Scene* outgoing, Scene* incoming, float p) {
    const Size canvas = Director::instance().designSize();
    const bool forward = kind_ == TransitionKind::PageTurnForward;
    // Forward: the old page rolls away off the new one. Backward: the new page unrolls
    // back over the old one.
    Scene* page = forward ? outgoing : incoming;
    Scene* below = forward ? incoming : outgoing;
    // Backward plays the same curl in reverse: p 0.25 places the page as a forward turn does at
    // 0.75.
    const PageCurl curl(canvas, forward ? p : 1 - p);

    r.beginFrame({0, 0, 0, 255});
    const TextureId pageTex = target(r, 0);
    r.setTarget(pageTex);
    drawScene(r, page, Backdrop::Black);
    r.setTarget(kNoTexture);
    drawScene(r, below, Backdrop::Cleared);

    DrawContext ctx(r);
    const Vec2 dir = curl.direction();
    const float radius = curl.radius();
    // A soft shadow on the page below, just past the rolled page's crest.
    {
        const float crest = curl.crest();
        const float width = radius * 0.7f;
        const auto corners = bandOfRect(canvas, dir, crest, crest + width);
        if (!corners.empty()) {
            fan(ctx, kNoTexture, corners, [&](Vec2 c) {
                // Falls from 1 at the crest to 0 at the band's outer edge, and squaring softens
                // the far end. Halfway out the alpha is byte(0.125), which is 32.
                const float fall = 1 - (curl.along(c) - crest) / width;
                return Vertex{c, 0, 0, {0, 0, 0, byte(0.5f * fall * fall)}};
            });
        }
    }

    const auto pieces = curl.pieces();
    // The position comes from the curled page but the texture coordinates from the flat corner, so
    // the picture stays fixed to the paper as it bends. The light goes in as a grey tint.
    const auto pageVertex = [&](Vec2 c) {
        const PageCurl::Point at = curl.place(c);
        const std::uint8_t g = byte(at.light * (at.backSide ? 0.9f : 1.0f));
        return Vertex{at.pos, c.x / canvas.width, 1 - c.y / canvas.height, {g, g, g, 255}};
    };
    bool flapShadowDrawn = false;
    for (const PageCurl::Piece& piece : pieces) {
        // Drawn once, just before the first back piece, so that the shadow covers what is already
        // there and no back piece is darkened by it.
        if (piece.backSide && !flapShadowDrawn) {
            // The turned-over part casts a shadow on the page beneath it, away from the
            // fold: a few offset copies, fainter the farther out.
            flapShadowDrawn = true;
            // From the farthest copy, 12 back along the direction and 7.5 down, to the nearest at
            // 4 and 2.5. Each has alpha 30; the shadow deepens where they overlap.
            for (int k = 3; k >= 1; --k) {
                const Vec2 offset =
                    dir * (-4.0f * static_cast<float>(k)) + Vec2{0, -2.5f * static_cast<float>(k)};
                for (const PageCurl::Piece& back : pieces) {
                    if (back.backSide) {
                        fan(ctx, kNoTexture, back.corners, [&](Vec2 c) {
                            return Vertex{curl.place(c).pos + offset, 0, 0, {0, 0, 0, 30}};
                        });
                    }
                }
            }
        }
        fan(ctx, pageTex, piece.corners, pageVertex);
        if (piece.backSide) {
            // The back of the paper: light grey, the picture faintly through it.
            fan(ctx, kNoTexture, piece.corners, [&](Vec2 c) {
                const PageCurl::Point at = curl.place(c);
                const std::uint8_t g = byte(at.light * 0.97f);
                return Vertex{at.pos, 0, 0, {g, g, g, 170}};
            });
        }
    }
    ctx.flush();
    r.endFrame();
}

} // namespace eng
