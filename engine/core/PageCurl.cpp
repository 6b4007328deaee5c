#include "engine/core/PageCurl.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace eng {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kArcBands = 24;               // bands round the half turn of the cylinder (even)
constexpr float kEndTurn = kPi / 2 + 0.35f; // radians round the roll at the end
constexpr float kInfinity = std::numeric_limits<float>::infinity();

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

} // namespace

std::vector<Vec2> bandOfRect(Size rect, Vec2 dir, float from, float to) {
    const std::array<Vec2, 4> corners{Vec2{0, 0}, Vec2{rect.width, 0},
                                      Vec2{rect.width, rect.height}, Vec2{0, rect.height}};
    const auto along = [&](Vec2 p) { return p.x * dir.x + p.y * dir.y; };
    std::vector<Vec2> out;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vec2 p = corners[i];
        const Vec2 q = corners[(i + 1) % corners.size()];
        const float ap = along(p);
        const float aq = along(q);
        if (ap >= from && ap <= to) {
            out.push_back(p);
        }
        // Crossings of this edge with the band's two lines, in order along the edge.
        float ts[2];
        int n = 0;
        for (const float line : {from, to}) {
            if ((ap < line && aq > line) || (ap > line && aq < line)) {
                ts[n++] = (line - ap) / (aq - ap);
            }
        }
        if (n == 2 && ts[1] < ts[0]) {
            std::swap(ts[0], ts[1]);
        }
        for (int k = 0; k < n; ++k) {
            out.push_back(p + (q - p) * ts[k]);
        }
    }
    if (out.size() < 3) {
        out.clear();
    }
    return out;
}

PageCurl::PageCurl(Size page, float progress) : page_(page) {
    const float p = std::clamp(progress, 0.0f, 1.0f);
    // Slow to lift, quick through the middle, settling at the end.
    const float s = 0.4f * p + 0.6f * p * p * (3 - 2 * p);
    // The fold leans so that the bottom-right corner lifts first, and straightens.
    const float lean = lerp(30.0f, 8.0f, s) * kPi / 180;
    dir_ = {std::cos(lean), -std::sin(lean)};
    radius_ = page.width * lerp(0.06f, 0.1f, s);
    const std::array<Vec2, 4> corners{Vec2{0, 0}, Vec2{page.width, 0},
                                      Vec2{page.width, page.height}, Vec2{0, page.height}};
    alongMin_ = kInfinity;
    alongMax_ = -kInfinity;
    for (const Vec2 c : corners) {
        alongMin_ = std::min(alongMin_, along(c));
        alongMax_ = std::max(alongMax_, along(c));
    }
    // From touching the farthest corner to just far enough past the nearest one that the
    // roll, the part folded over and the shadow past the crest are all off the page's
    // area: the nearest corner a little more than a quarter turn round.
    axis_ = alongMax_ - s * (alongMax_ - alongMin_ + kEndTurn * radius_);
}

PageCurl::Point PageCurl::place(Vec2 flat) const {
    const float d = along(flat) - axis_;
    if (d <= 0) {
        return {flat, 0, false, 1};
    }
    const float angle = d / radius_;
    Point out{};
    float moved = 0; // position along the sweep relative to the axis, seen from above
    if (angle < kPi) {
        moved = radius_ * std::sin(angle);
        out.height = radius_ * (1 - std::cos(angle));
        out.backSide = angle > kPi / 2;
        // The front darkens as it turns away from the light; the back brightens as it
        // comes to lie flat again.
        out.light = out.backSide ? 0.6f - 0.4f * std::cos(angle) : 0.55f + 0.45f * std::cos(angle);
    } else {
        moved = kPi * radius_ - d;
        out.height = 2 * radius_;
        out.backSide = true;
        out.light = 1;
    }
    out.pos = flat + dir_ * (moved - d);
    return out;
}

float PageCurl::crest() const {
    // Seen from above the page reaches farthest where it has turned a quarter; the
    // reach grows up to there and shrinks after.
    const float d = std::clamp(kPi * radius_ / 2, alongMin_ - axis_, alongMax_ - axis_);
    float moved = d;
    if (d > 0) {
        moved = d < kPi * radius_ ? radius_ * std::sin(d / radius_) : kPi * radius_ - d;
    }
    return axis_ + moved;
}

std::vector<PageCurl::Piece> PageCurl::pieces() const {
    std::vector<float> lines;
    lines.push_back(-kInfinity);
    for (int k = 0; k <= kArcBands; ++k) {
        lines.push_back(axis_ + kPi * radius_ * static_cast<float>(k) / kArcBands);
    }
    lines.push_back(kInfinity);
    std::vector<Piece> out;
    for (std::size_t b = 0; b + 1 < lines.size(); ++b) {
        Piece piece;
        piece.corners = bandOfRect(page_, dir_, lines[b], lines[b + 1]);
        if (piece.corners.empty()) {
            continue;
        }
        // Bands 1 .. kArcBands go round the cylinder; past the quarter turn the back shows.
        piece.backSide = b > kArcBands / 2;
        float height = 0;
        for (const Vec2 c : piece.corners) {
            height += place(c).height;
        }
        piece.height = height / static_cast<float>(piece.corners.size());
        out.push_back(std::move(piece));
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Piece& a, const Piece& b) { return a.height < b.height; });
    return out;
}

} // namespace eng
