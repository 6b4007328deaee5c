#pragma once

#include "engine/base/Geometry.h"

#include <vector>

namespace eng {

// A page lying on the canvas that rolls up round a cylinder whose axis sweeps from the
// bottom-right corner across the page and past its left edge; the corner lifts first.
// Geometry only: where each point of the flat page lands, and the page cut into convex
// pieces along lines parallel to the fold, so that every piece bends one way only.
class PageCurl {
public:
    // progress 0: the page lies flat; 1: it has rolled entirely off the page's area.
    PageCurl(Size page, float progress);

    struct Point {
        Vec2 pos;      // where it is seen from above
        float height;  // above the canvas
        bool backSide; // the page's back faces the viewer
        float light;   // brightness from the surface's slope, in (0, 1]
    };
    // Where a point of the flat page lands.
    Point place(Vec2 flat) const;

    struct Piece {
        std::vector<Vec2> corners; // points of the flat page, in order round the piece
        bool backSide;
        float height; // mean height of the corners
    };
    // The pieces that hold some of the page, in drawing order: back to front.
    std::vector<Piece> pieces() const;

    // Unit direction of the sweep, and a point's coordinate along it.
    Vec2 direction() const { return dir_; }
    float along(Vec2 p) const { return p.x * dir_.x + p.y * dir_.y; }
    // The farthest the page reaches along the sweep, seen from above; past it the page
    // below shows.
    float crest() const;
    float radius() const { return radius_; }

private:
    Size page_;
    Vec2 dir_;
    float radius_ = 0;
    float axis_ = 0;
    float alongMin_ = 0;
    float alongMax_ = 0;
};

// The part of a page's rectangle between two lines across the direction `dir` (a
// convex polygon, possibly empty). Points on a boundary are computed from the
// rectangle's edge alone, so two neighbouring bands share them exactly.
std::vector<Vec2> bandOfRect(Size rect, Vec2 dir, float from, float to);

} // namespace eng
