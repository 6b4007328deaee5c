#include "engine/core/Transition.h"

#include "engine/core/Action.h"
#include "engine/core/DrawContext.h"
#include "engine/services/Platform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace eng {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A stable pseudo-random value in [0, 1) per tile (transitions never draw from the
// shared generator, so screenshots do not change a run).
float tileJitter(int i, int j) {
    std::uint32_t h =
        static_cast<std::uint32_t>(i) * 73856093u ^ static_cast<std::uint32_t>(j) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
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
    if (r != nullptr && r == targetOwner_) {
        for (TextureId t : targets_) {
            if (t != kNoTexture) {
                r->destroyTexture(t);
            }
        }
    }
}

float Transition::progress() const {
    if (duration_ <= 0) {
        return 1;
    }
    return static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
}

bool Transition::advance(double dt) {
    elapsed_ += dt;
    return elapsed_ + kTimeEpsilon >= duration_;
}

TextureId Transition::target(Renderer& r, int index) {
    if (targetOwner_ != &r) {
        targets_[0] = targets_[1] = kNoTexture;
        targetOwner_ = &r;
    }
    TextureId& t = targets_[index];
    if (t == kNoTexture) {
        t = r.createTarget();
    }
    return t;
}

void Transition::drawScene(Renderer& r, Scene* scene) {
    DrawContext ctx(r);
    fullQuad(ctx, Director::instance().designSize(), {0, 0, 0, 255});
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
    drawScene(r, first ? outgoing : incoming);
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
    const TextureId old = target(r, 0);
    r.setTarget(old);
    drawScene(r, outgoing);
    r.setTarget(kNoTexture);
    drawScene(r, incoming);

    constexpr int cols = 12;
    constexpr int rows = 9;
    constexpr float window = 0.35f; // share of the time one tile takes to vanish
    const float tw = canvas.width / cols;
    const float th = canvas.height / rows;
    DrawContext ctx(r);
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < cols; ++i) {
            // Where the tile lies along the sweep, 0 = first to go.
            float order = 0;
            if (kind_ == TransitionKind::FadeTilesUp) {
                order = static_cast<float>(j) / (rows - 1);
            } else {
                // Toward the bottom-left: the top-right corner goes first.
                order =
                    1.0f -
                    (static_cast<float>(i) / (cols - 1) + static_cast<float>(j) / (rows - 1)) / 2;
            }
            order = std::clamp(order * 0.85f + tileJitter(i, j) * 0.15f, 0.0f, 1.0f);
            const float begin = order * (1 - window);
            const float q = std::clamp((p - begin) / window, 0.0f, 1.0f);
            if (q >= 1) {
                continue;
            }
            const float k = 1 - q; // the tile shrinks to its centre and fades
            const float cx = (static_cast<float>(i) + 0.5f) * tw;
            const float cy = (static_cast<float>(j) + 0.5f) * th;
            const float hw = tw / 2 * k;
            const float hh = th / 2 * k;
            const auto u = [&](float x) { return x / canvas.width; };
            const auto v = [&](float y) { return 1 - y / canvas.height; };
            const float x0 = static_cast<float>(i) * tw, x1 = x0 + tw;
            const float y0 = static_cast<float>(j) * th, y1 = y0 + th;
            const Color4B c{255, 255, 255, static_cast<std::uint8_t>(k * 255)};
            const Vertex quad[4] = {{{cx - hw, cy - hh}, u(x0), v(y0), c},
                                    {{cx + hw, cy - hh}, u(x1), v(y0), c},
                                    {{cx + hw, cy + hh}, u(x1), v(y1), c},
                                    {{cx - hw, cy + hh}, u(x0), v(y1), c}};
            ctx.quad(old, BlendMode::Alpha, quad);
        }
    }
    ctx.flush();
    r.endFrame();
}

void Transition::drawPageTurn(Renderer& r, Scene* outgoing, Scene* incoming, float p) {
    const Size canvas = Director::instance().designSize();
    const bool forward = kind_ == TransitionKind::PageTurnForward;
    // Forward: the old page curls away over the new one. Backward: the new page curls
    // back in over the old one.
    Scene* page = forward ? outgoing : incoming;
    Scene* below = forward ? incoming : outgoing;
    const float curl = forward ? p : 1 - p;

    r.beginFrame({0, 0, 0, 255});
    const TextureId pageTex = target(r, 0);
    r.setTarget(pageTex);
    drawScene(r, page);
    r.setTarget(kNoTexture);
    drawScene(r, below);

    // The page wraps round a cylinder whose axis sweeps from the bottom-right corner
    // to beyond the left edge; the axis leans a little so the corner lifts first.
    const float nx = 0.96f, ny = -0.28f; // sweep direction (unit)
    const auto along = [&](float x, float y) { return x * nx + y * ny; };
    const float aMin = std::min({along(0, 0), along(0, canvas.height), along(canvas.width, 0),
                                 along(canvas.width, canvas.height)});
    const float aMax = std::max({along(0, 0), along(0, canvas.height), along(canvas.width, 0),
                                 along(canvas.width, canvas.height)});
    const float radius = canvas.width / 10;
    const float axis = aMax - curl * (aMax - aMin + kPi * radius);

    constexpr int cols = 24;
    constexpr int rows = 18;
    struct Cell {
        float depth;
        Vertex v[4];
    };
    static std::vector<Cell> cells;
    cells.clear();
    const auto bend = [&](float x, float y, float& depth, float& shade) -> Vec2 {
        const float a = along(x, y);
        const float d = a - axis;
        depth = 0;
        shade = 1;
        if (d <= 0) {
            return {x, y};
        }
        float moved = 0; // new position along the sweep relative to the axis
        const float angle = d / radius;
        if (angle < kPi) {
            moved = radius * std::sin(angle);
            depth = radius * (1 - std::cos(angle));
            shade = angle < kPi / 2 ? 1 - 0.3f * angle / kPi : 0.55f + 0.25f * (angle / kPi);
        } else {
            moved = -(d - kPi * radius);
            depth = 2 * radius;
            shade = 0.8f;
        }
        const float shift = moved - d;
        return {x + nx * shift, y + ny * shift};
    };
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < cols; ++i) {
            const float x0 = canvas.width * static_cast<float>(i) / cols;
            const float x1 = canvas.width * static_cast<float>(i + 1) / cols;
            const float y0 = canvas.height * static_cast<float>(j) / rows;
            const float y1 = canvas.height * static_cast<float>(j + 1) / rows;
            Cell cell{};
            const float xs[4] = {x0, x1, x1, x0};
            const float ys[4] = {y0, y0, y1, y1};
            float depthSum = 0;
            for (int k = 0; k < 4; ++k) {
                float depth = 0, shade = 1;
                const Vec2 pos = bend(xs[k], ys[k], depth, shade);
                depthSum += depth;
                const auto g = static_cast<std::uint8_t>(std::clamp(shade, 0.0f, 1.0f) * 255);
                cell.v[k] = {pos, xs[k] / canvas.width, 1 - ys[k] / canvas.height, {g, g, g, 255}};
            }
            cell.depth = depthSum / 4;
            cells.push_back(cell);
        }
    }
    // Painter's order: flat parts first, the curl over them, the turned-over part last.
    std::stable_sort(cells.begin(), cells.end(),
                     [](const Cell& a, const Cell& b) { return a.depth < b.depth; });
    DrawContext ctx(r);
    for (const Cell& c : cells) {
        ctx.quad(pageTex, BlendMode::Alpha, c.v);
    }
    ctx.flush();
    r.endFrame();
}

} // namespace eng
