"""Trees, fruit, flowers and the objects of the rooms."""

import math
import random

import cairo

from gen.draw import (hexc, C, lighter, darker, p_ellipse, p_rrect, p_smooth, p_star, p_heart,
                      fill_shape, ellipse, rrect, poly, smooth, merged, stroke_path, line, curve,
                      glow, face)
from gen.registry import maker
from gen.parts import canopy, trunk


# ---------------------------------------------------------------- trees

@maker("tree")
def tree(ctx, w, h, a):
    kind = a["kind"]
    if kind == "garden":
        # the trunk stands left of the mushrooms that grow in front of the figure
        trunk(ctx, [(30, h - 50), (40, 520), (48, 330), (40, 220)], [(92, h - 50), (86, 520), (90, 330), (130, 220)])
        curve(ctx, [(80, 330), (160, 280), (250, 250)], C["trunk"], 18)
        ellipse(ctx, 61, h - 52, 40, 10, darker(C["grass"], 0.15), lw=0, alpha=0.6)
        canopy(ctx, 220, 150, 430, 290, seed=11, fit=(w, h))
        for x, y in ((90, 120), (300, 60), (380, 170), (160, 40)):
            ellipse(ctx, x, y, 9, 9, C["pink"], lw=2)
    elif kind == "khuldi":
        trunk(ctx, [(262, h), (268, 330), (262, 200)], [(300, h), (294, 330), (300, 200)], lw=4)
        curve(ctx, [(30, 214), (150, 196), (265, 192), (400, 214), (536, 240)], C["trunk_dark"], 20)
        curve(ctx, [(30, 214), (150, 196), (265, 192), (400, 214), (536, 240)], C["trunk"], 14)
        line(ctx, [(282, 300), (292, 284)], C["trunk"], 6)
        canopy(ctx, 280, 90, 520, 190, color=hexc("6ccf7a"), seed=5, fit=(w, h))
        for x, y in ((120, 80), (420, 60), (330, 130), (200, 40)):
            fill_shape(ctx, lambda c, x=x, y=y: p_star(c, x, y, 9, 4), C["yellow"], lw=1.5)
    elif kind == "big4":
        # the hollow (hole at 111, 300) is in a knot on the trunk's left side; above the knot the
        # trunk bends away to the right, so the squirrel that sits in the hollow shows when it
        # jumps up out of it
        trunk(ctx, [(88, h), (100, 520), (74, 390), (66, 305), (78, 262), (108, 248), (146, 232), (152, 190),
                    (150, 150)], [(168, h), (160, 520), (160, 300), (190, 170)])
        ctx.save()
        ctx.set_operator(cairo.OPERATOR_CLEAR)
        p_ellipse(ctx, 111, 300, 30, 40)
        ctx.fill()
        ctx.restore()
        stroke_path(ctx, lambda c: p_ellipse(c, 111, 300, 31, 41), C["trunk_dark"], 5)
        curve(ctx, [(150, 240), (260, 215), (330, 212), (420, 200)], C["trunk"], 16)
        canopy(ctx, 270, 110, 560, 230, seed=21, fit=(w, h))
    elif kind == "farm":
        trunk(ctx, [(95, h), (108, 450), (115, 300)], [(170, h), (160, 450), (158, 300)])
        curve(ctx, [(150, 320), (240, 270), (330, 250)], C["trunk"], 16)
        canopy(ctx, 280, 160, 550, 320, seed=31, fit=(w, h))
        for x, y in ((130, 120), (350, 80), (450, 200), (240, 220), (480, 100)):
            ellipse(ctx, x, y, 10, 10, C["red"], lw=2, shine=True)
    elif kind == "dry":
        col = hexc("9a7a5a")
        line(ctx, [(w / 2, h - 4), (w / 2, h * 0.45)], col, 10)
        for (x0, y0, x1, y1) in ((w / 2, h * 0.55, w * 0.2, h * 0.2), (w / 2, h * 0.5, w * 0.85, h * 0.15),
                                 (w * 0.33, h * 0.35, w * 0.3, h * 0.08), (w * 0.72, h * 0.3, w * 0.9, h * 0.35)):
            line(ctx, [(x0, y0), (x1, y1)], col, 6)
        for x, y in ((w * 0.2, h * 0.2), (w * 0.85, h * 0.15), (w * 0.3, h * 0.08)):
            ellipse(ctx, x, y, 8, 6, hexc("a8b86a"), lw=2)
    elif kind == "acacia":
        # a small desert tree: a forked trunk under a flat, wide crown of olive leaves
        col = hexc("9a7a5a")
        ellipse(ctx, w * 0.51, h * 0.95, w * 0.16, h * 0.03, hexc("d9a95e"), lw=0, alpha=0.6)
        for x0, y0, x1, y1 in ((w * 0.48, h * 0.66, w * 0.24, h * 0.4), (w * 0.52, h * 0.64, w * 0.8, h * 0.38),
                               (w * 0.5, h * 0.6, w * 0.52, h * 0.36)):
            line(ctx, [(x0, y0), (x1, y1)], darker(col, 0.3), 8)
            line(ctx, [(x0, y0), (x1, y1)], col, 5)
        trunk(ctx, [(w * 0.44, h - 3), (w * 0.46, h * 0.72), (w * 0.48, h * 0.56)],
              [(w * 0.58, h - 3), (w * 0.55, h * 0.72), (w * 0.52, h * 0.56)], color=col, lw=3)
        leaf = hexc("8aa04a")
        merged(ctx, [lambda c: p_ellipse(c, w * 0.5, h * 0.3, w * 0.45, h * 0.13),
                     lambda c: p_ellipse(c, w * 0.3, h * 0.27, w * 0.22, h * 0.12),
                     lambda c: p_ellipse(c, w * 0.68, h * 0.25, w * 0.24, h * 0.13),
                     lambda c: p_ellipse(c, w * 0.5, h * 0.2, w * 0.22, h * 0.11)], leaf, lw=2.5)
        for x, y in ((w * 0.3, h * 0.24), (w * 0.55, h * 0.18), (w * 0.72, h * 0.23), (w * 0.45, h * 0.3)):
            stroke_path(ctx, lambda c, x=x, y=y: c.arc(x, y + 4, 6, 0.3, 2.8), darker(leaf, 0.2), 2, alpha=0.6)
    elif kind == "palm":
        date_palm(ctx, w, h)


def frond(ctx, x0, y0, ang, length, droop, color, lw=2.5):
    """One arching palm frond from (x0, y0): its spine leaves at angle `ang` (radians, y down),
    bends down by `droop` towards its tip; the blade tapers to the tip, its edge notched."""
    tip = (x0 + math.cos(ang) * length, y0 + math.sin(ang) * length + droop)
    mid = (x0 + math.cos(ang) * length * 0.55, y0 + math.sin(ang) * length * 0.55 - droop * 0.35)

    def at(t):
        u = 1 - t
        return (u * u * x0 + 2 * u * t * mid[0] + t * t * tip[0], u * u * y0 + 2 * u * t * mid[1] + t * t * tip[1])

    n = 16
    upper, lower = [], []
    for i in range(n + 1):
        t = i / n
        x, y = at(t)
        nx, ny = at(min(1.0, t + 0.02))
        px, py = at(max(0.0, t - 0.02))
        dx, dy = nx - px, ny - py
        d = math.hypot(dx, dy) or 1.0
        ox, oy = -dy / d, dx / d
        half = length * 0.13 * math.sin(math.pi * min(1.0, 0.12 + t * 0.92)) * (1.0 if i % 2 else 0.6)
        upper.append((x + ox * half, y + oy * half))
        lower.append((x - ox * half, y - oy * half))
    pts = upper + list(reversed(lower))
    poly(ctx, pts, color, lw=lw)
    stroke_path(ctx, lambda c: (c.move_to(x0, y0), c.curve_to(mid[0], mid[1], mid[0], mid[1], *tip)),
                darker(color, 0.35), 2)


def bezier(p0, p1, p2, p3, t):
    u = 1 - t
    return tuple(u ** 3 * p0[i] + 3 * u * u * t * p1[i] + 3 * u * t * t * p2[i] + t ** 3 * p3[i] for i in (0, 1))


def date_palm(ctx, w, h):
    """The leaning date palm of page 6. Its foot stands behind the dune of the page's sand
    (background 2 leaves the palm's place open down to about 40% of the picture's height above
    its bottom), so the ringed trunk, the crown and the hanging dates all show where it stands."""
    cx, cy = w * 0.63, h * 0.22          # the crown's heart, up and to the right of the foot
    ctrl = ((w * 0.2, h + 2), (w * 0.25, h * 0.62), (w * 0.34, h * 0.36), (cx, cy + 2))
    left, right = [], []
    for i in range(21):
        t = i / 20
        x, y = bezier(*ctrl, t)
        nx, ny = bezier(*ctrl, min(1.0, t + 0.01))
        px, py = bezier(*ctrl, max(0.0, t - 0.01))
        d = math.hypot(nx - px, ny - py) or 1.0
        ox, oy = -(ny - py) / d, (nx - px) / d
        half = 12 - 4.5 * t
        left.append((x + ox * half, y + oy * half))
        right.append((x - ox * half, y - oy * half))
    poly(ctx, left + list(reversed(right)), hexc("b8875a"), lw=3, grad_dir="h", ocolor=C["trunk_dark"])
    # the rings of old leaf stalks along the trunk
    for i in range(1, 12):
        t = i / 12
        x, y = bezier(*ctrl, t)
        nx, ny = bezier(*ctrl, min(1.0, t + 0.01))
        ang = math.atan2(ny - y, nx - x)
        half = 12 - 4.5 * t
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(ang + math.pi / 2)
        curve(ctx, [(-half + 1, 2), (0, -2), (half - 1, 2)], C["trunk_dark"], 2.5)
        ctx.restore()
    leaf, dark = hexc("6cc35a"), hexc("4a9a42")
    # back fronds first, darker; then the bunches of dates; then the front fronds
    for ang, length, droop in ((-2.35, 72, 8), (-1.3, 52, 2), (-0.45, 66, 6)):
        frond(ctx, cx, cy, ang, length, droop, dark)
    for bx, by, n in ((cx - 11, cy + 12, 7), (cx + 13, cy + 10, 6)):
        curve(ctx, [(bx, by - 8), (bx + 1, by + 3)], hexc("e8963a"), 3)
        for i in range(n):
            ang = -0.6 + i * 1.2 / max(1, n - 1)
            row = i % 2
            dx, dy = math.sin(ang) * (8 + row * 3), 7 + row * 9 + abs(ang) * 3
            ellipse(ctx, bx + dx, by + dy, 5, 6.5, hexc("a5522a"), lw=1.5, ocolor=hexc("6a3018"), shine=True)
    for ang, length, droop in ((-3.05, 78, 34), (-2.6, 74, 20), (-1.85, 56, 6), (-0.95, 62, 10),
                               (-0.2, 70, 26), (0.25, 60, 40)):
        frond(ctx, cx, cy, ang, length, droop, leaf)
    ellipse(ctx, cx, cy, 8, 6, hexc("8a6a3a"), lw=2)


# ---------------------------------------------------------------- fruit

def leaf(ctx, x, y, s, ang, color=None):
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(ang)
    smooth(ctx, [(0, 0), (s * 0.5, -s * 0.35), (s, 0), (s * 0.5, s * 0.3)], color or C["leaf"], lw=2)
    ctx.restore()


@maker("fruit")
def fruit(ctx, w, h, a):
    kind = a["kind"]
    cx, cy = w / 2, h / 2
    if kind == "orange":
        ellipse(ctx, cx, cy + 3, w * 0.42, h * 0.4, C["orange"], lw=3, grad_dir="r", shine=True)
        leaf(ctx, cx, cy - h * 0.36, w * 0.3, -0.5)
        for i in range(5):
            ellipse(ctx, cx - 8 + i * 4, cy + 4 + (i % 2) * 5, 1.2, 1.2, darker(C["orange"], 0.2), lw=0)
    elif kind == "mango":
        ctx.translate(cx, cy)
        ctx.rotate(math.radians(float(a.get("tilt", 0))))
        ctx.translate(-cx, -cy)
        line(ctx, [(cx, 2), (cx + 2, h * 0.16)], C["trunk"], 3)
        smooth(ctx, [(cx - w * 0.1, h * 0.16), (cx + w * 0.38, h * 0.35), (cx + w * 0.3, h * 0.85),
                     (cx - w * 0.12, h * 0.95), (cx - w * 0.4, h * 0.6)], hexc("f7b23a"), lw=3, shine=True)
        ctx.set_source_rgba(*C["red"], 0.35)
        p_ellipse(ctx, cx + w * 0.1, cy - h * 0.05, w * 0.2, h * 0.18)
        ctx.fill()
        leaf(ctx, cx + 2, h * 0.16, w * 0.35, -0.3)
    elif kind == "khuldi":
        glow(ctx, cx, cy + 6, w * 0.5, hexc("fff0a0"), 0.7)
        line(ctx, [(cx, 2), (cx + 1, h * 0.18)], C["trunk"], 3)
        smooth(ctx, [(cx, h * 0.16), (cx + w * 0.2, h * 0.32), (cx + w * 0.38, h * 0.72), (cx, h * 0.96),
                     (cx - w * 0.38, h * 0.72), (cx - w * 0.2, h * 0.32)], hexc("ffcf3a"), lw=3, shine=True)
        leaf(ctx, cx + 1, h * 0.18, w * 0.35, -0.4)
        fill_shape(ctx, lambda c: p_star(c, cx + w * 0.16, cy + h * 0.12, 6, 2.5, n=4), (1, 1, 1), lw=0)
    elif kind == "apple":
        smooth(ctx, [(cx, h * 0.25), (cx + w * 0.3, h * 0.15), (cx + w * 0.44, h * 0.55), (cx + w * 0.15, h * 0.95),
                     (cx, h * 0.88), (cx - w * 0.15, h * 0.95), (cx - w * 0.44, h * 0.55), (cx - w * 0.3, h * 0.15)],
               C["red"], lw=2.5, shine=True)
        line(ctx, [(cx, h * 0.25), (cx + 2, h * 0.05)], C["trunk"], 3)
        leaf(ctx, cx + 2, h * 0.1, w * 0.3, -0.3)
    elif kind == "starfruit":
        fill_shape(ctx, lambda c: p_star(c, cx, cy, w * 0.45, w * 0.25, n=5, rot=-90), hexc("f5d33a"), lw=2.5)
        ellipse(ctx, cx, cy, 4, 4, lighter(hexc("f5d33a"), 0.5), lw=0)
    elif kind == "grapes":
        for row, n in enumerate((4, 3, 2, 1)):
            for i in range(n):
                x = cx + (i - (n - 1) / 2) * w * 0.2
                y = h * 0.3 + row * h * 0.17
                ellipse(ctx, x, y, w * 0.12, w * 0.12, C["purple"], lw=2, shine=True)
        leaf(ctx, cx, h * 0.15, w * 0.35, -2.6)
        line(ctx, [(cx, h * 0.18), (cx, 2)], C["trunk"], 3)
    elif kind == "avocado":
        smooth(ctx, [(cx, h * 0.05), (cx + w * 0.25, h * 0.35), (cx + w * 0.4, h * 0.75), (cx, h * 0.97),
                     (cx - w * 0.4, h * 0.75), (cx - w * 0.25, h * 0.35)], hexc("5a9a3a"), lw=2.5)
        smooth(ctx, [(cx, h * 0.2), (cx + w * 0.17, h * 0.42), (cx + w * 0.28, h * 0.73), (cx, h * 0.88),
                     (cx - w * 0.28, h * 0.73), (cx - w * 0.17, h * 0.42)], hexc("d8ec8a"), lw=0)
        ellipse(ctx, cx, h * 0.65, w * 0.16, h * 0.14, hexc("a5714a"), lw=1.5)


@maker("fruit_glow")
def fruit_glow(ctx, w, h, a):
    color = hexc(a.get("color", "ffe27a"))
    glow(ctx, w / 2, h / 2, min(w, h) / 2, color, 0.9)
    for i in range(8):
        ang = i * math.pi / 4
        r0, r1 = min(w, h) * 0.22, min(w, h) * 0.47
        line(ctx, [(w / 2 + math.cos(ang) * r0, h / 2 + math.sin(ang) * r0),
                   (w / 2 + math.cos(ang) * r1, h / 2 + math.sin(ang) * r1)], (1, 1, 1), 3, alpha=0.6)


@maker("table")
def table(ctx, w, h, a):
    # a low wooden table: its top seen a little from above (a lighter face) and its front edge;
    # the basket of the page stands on it, inside its ends
    wood = C["wood"]
    for x in (30, w - 30):
        rrect(ctx, x - 9, h * 0.35, 18, h * 0.62, 6, darker(wood, 0.1), lw=3)
    rrect(ctx, 6, 22, w - 12, 28, 10, wood, lw=3)
    rrect(ctx, 12, 8, w - 24, 22, 10, lighter(wood, 0.3), lw=2.5)
    for y, x0, x1 in ((15, 40, 120), (22, 150, 230), (36, 30, 90), (42, 170, 240)):
        curve(ctx, [(x0, y), ((x0 + x1) / 2, y + 1.5), (x1, y)], darker(wood, 0.15), 2)


@maker("basket")
def basket(ctx, w, h, a):
    # narrower than its picture, so that it stands within the table's top
    col = hexc("d6a05a")
    x0, x1 = 26, w - 6
    fill_shape(ctx, lambda c: (c.move_to(x0, 8), c.line_to(x1, 8), c.curve_to(x1 - 6, h, x0 + 6, h, x0, 8),
                               c.close_path()), col, lw=3)
    for i in range(1, 9):
        x = x0 + (x1 - x0) * i / 9
        mid = (x0 + x1) / 2
        line(ctx, [(x, 12), (x + (x - mid) * -0.1, h - 8)], darker(col, 0.2), 2)
    rrect(ctx, x0 - 2, 3, x1 - x0 + 4, 12, 6, darker(col, 0.1), lw=2.5)


# ---------------------------------------------------------------- plants and small things

@maker("mushroom")
def mushroom(ctx, w, h, a):
    color = hexc(a.get("color", "e8524a"))
    rrect(ctx, w * 0.33, h * 0.45, w * 0.34, h * 0.5, w * 0.12, hexc("fff1dc"), lw=3)
    face(ctx, w / 2, h * 0.68, w * 0.15)
    fill_shape(ctx, lambda c: (c.move_to(w * 0.05, h * 0.52), c.curve_to(w * 0.05, h * 0.02, w * 0.95, h * 0.02,
                                                                         w * 0.95, h * 0.52), c.close_path()),
               color, lw=3, shine=True)
    for x, y, r in ((0.3, 0.32, 0.07), (0.55, 0.2, 0.06), (0.72, 0.38, 0.06), (0.45, 0.42, 0.05)):
        ellipse(ctx, w * x, h * y, w * r, w * r, (1, 1, 1), lw=0, grad=False)


@maker("lotus")
def lotus(ctx, w, h, a):
    stage = a["frame"]
    ellipse(ctx, w / 2, h * 0.78, w * 0.46, h * 0.18, hexc("5cb85c"), lw=1.5)
    pink = hexc("f7a8c8")
    opens = [0.15, 0.45, 0.75, 1.0][stage]
    for i in range(5):
        ang = -math.pi / 2 + (i - 2) * 0.45 * opens
        ctx.save()
        ctx.translate(w / 2, h * 0.7)
        ctx.rotate(ang + math.pi / 2)
        smooth(ctx, [(0, 0), (-w * 0.09, -h * 0.3), (0, -h * 0.62), (w * 0.09, -h * 0.3)], pink, lw=1.5)
        ctx.restore()
    if stage >= 2:
        ellipse(ctx, w / 2, h * 0.55, w * 0.06, w * 0.05, C["yellow"], lw=0)


@maker("flower")
def flower(ctx, w, h, a):
    color = hexc(a.get("color", "e8524a"))
    cx, cy = w / 2, h * 0.35
    curve(ctx, [(cx, h - 4), (cx - 6, h * 0.7), (cx, cy)], C["leaf_dark"], 6)
    leaf(ctx, cx - 3, h * 0.72, w * 0.35, -2.7)
    leaf(ctx, cx - 3, h * 0.8, w * 0.35, -0.3)
    for i in range(6):
        ang = i * math.pi / 3
        ellipse(ctx, cx + math.cos(ang) * w * 0.2, cy + math.sin(ang) * w * 0.2, w * 0.15, w * 0.15, color, lw=2.5)
    ellipse(ctx, cx, cy, w * 0.16, w * 0.16, C["yellow"], lw=2.5)
    face(ctx, cx, cy, w * 0.13)


@maker("potflower")
def potflower(ctx, w, h, a):
    color = hexc(a.get("color", "e8524a"))
    cx = w / 2
    curve(ctx, [(cx, 120), (cx - 5, 80), (cx, 36)], C["leaf_dark"], 5)
    leaf(ctx, cx - 2, 78, 22, -2.6)
    for i in range(5):
        ang = i * 2 * math.pi / 5
        ellipse(ctx, cx + math.cos(ang) * 12, 30 + math.sin(ang) * 12, 10, 10, color, lw=2)
    ellipse(ctx, cx, 30, 8, 8, C["yellow"] if color != C["yellow"] else C["orange"], lw=2)


@maker("pot")
def pot(ctx, w, h, a):
    clay = hexc("d8784a")
    fill_shape(ctx, lambda c: (c.move_to(w * 0.12, h * 0.25), c.line_to(w * 0.88, h * 0.25),
                               c.line_to(w * 0.76, h - 3), c.line_to(w * 0.24, h - 3), c.close_path()), clay, lw=3)
    rrect(ctx, 4, 4, w - 8, h * 0.28, 8, lighter(clay, 0.15), lw=3)
    curve(ctx, [(w * 0.25, h * 0.6), (w * 0.5, h * 0.68), (w * 0.75, h * 0.6)], (1, 1, 1), 3, alpha=0.6)


@maker("skull")
def skull(ctx, w, h, a):
    bone = hexc("f3ead6")
    lw = 3
    for d in (-1, 1):
        curve(ctx, [(w / 2 + d * w * 0.2, h * 0.3), (w / 2 + d * w * 0.4, h * 0.15), (w / 2 + d * w * 0.46, h * 0.3)],
              bone, 10)
    smooth(ctx, [(w * 0.25, h * 0.2), (w * 0.75, h * 0.2), (w * 0.72, h * 0.7), (w * 0.6, h * 0.95),
                 (w * 0.4, h * 0.95), (w * 0.28, h * 0.7)], bone, lw=lw)
    for d in (-1, 1):
        ellipse(ctx, w / 2 + d * w * 0.12, h * 0.45, w * 0.07, h * 0.11, hexc("6a5a4a"), lw=0)
    for d in (-1, 1):
        ellipse(ctx, w / 2 + d * w * 0.05, h * 0.8, w * 0.025, h * 0.04, hexc("6a5a4a"), lw=0)


@maker("cactus")
def cactus(ctx, w, h, a):
    # the left column's round top is where the crow of the page perches (its feet at 54, 88)
    g = hexc("5cb85c")
    ellipse(ctx, w / 2, h - 18, w * 0.48, 22, C["sand"], lw=3)
    for (x, top, bw) in ((54, 90, 46), (w * 0.62, h * 0.1, 54), (w * 0.85, h * 0.5, 36)):
        rrect(ctx, x - bw / 2, top, bw, h - 26 - top, bw / 2, g, lw=3)
        for k in (-0.2, 0.2):
            line(ctx, [(x + k * bw, top + 14), (x + k * bw, h - 34)], darker(g, 0.15), 2)
    for (x, y, d, reach) in ((w * 0.62, h * 0.45, 1, 45), (w * 0.62, h * 0.32, -1, 45), (54, h * 0.62, -1, 32)):
        line(ctx, [(x, y), (x + d * reach, y), (x + d * reach, y - 40)], darker(g, 0.25), 24)
        line(ctx, [(x, y), (x + d * reach, y), (x + d * reach, y - 40)], g, 18)
    for x, y in ((w * 0.62, h * 0.1), (w * 0.85, h * 0.5)):
        for i in range(5):
            ang = i * 1.2566
            ellipse(ctx, x + math.cos(ang) * 7, y + math.sin(ang) * 7, 6, 6, C["pink"], lw=1.5)
        ellipse(ctx, x, y, 4, 4, C["yellow"], lw=0)


@maker("calligraphy")
def calligraphy(ctx, w, h, a):
    rrect(ctx, 6, 6, w - 12, h - 12, 24, hexc("2f6b5a"), lw=5, ocolor=C["gold"])
    stroke_path(ctx, lambda c: p_rrect(c, 16, 16, w - 32, h - 32, 18), C["gold"], 2, alpha=0.8)
    glow(ctx, w / 2, h / 2, min(w, h) * 0.45, hexc("ffe9a0"), 0.35)
    base = h * 0.74

    # the name of Allah, read from the right: alif, two lams on one baseline, the closing ha
    def strokes(c):
        c.move_to(w * 0.73, h * 0.2)                     # alif, standing alone
        c.curve_to(w * 0.735, h * 0.4, w * 0.725, h * 0.6, w * 0.72, base)
        c.move_to(w * 0.6, h * 0.24)                     # first lam
        c.line_to(w * 0.6, base - h * 0.03)
        c.move_to(w * 0.49, h * 0.24)                    # second lam
        c.line_to(w * 0.49, base - h * 0.03)
        c.move_to(w * 0.62, base - h * 0.04)             # baseline joining them into the ha
        c.curve_to(w * 0.6, base + h * 0.05, w * 0.45, base + h * 0.05, w * 0.38, base - h * 0.02)
        c.curve_to(w * 0.3, base - h * 0.12, w * 0.26, base - h * 0.3, w * 0.32, base - h * 0.3)
        c.curve_to(w * 0.38, base - h * 0.3, w * 0.39, base - h * 0.14, w * 0.36, base - h * 0.06)
        c.move_to(w * 0.5, h * 0.16)                     # shadda above the lams
        c.curve_to(w * 0.52, h * 0.2, w * 0.54, h * 0.2, w * 0.545, h * 0.15)
        c.curve_to(w * 0.55, h * 0.2, w * 0.57, h * 0.2, w * 0.59, h * 0.15)
        c.move_to(w * 0.53, h * 0.07)                    # the small alif over it
        c.line_to(w * 0.555, h * 0.12)

    stroke_path(ctx, strokes, hexc("8a5a1a"), 13)
    stroke_path(ctx, strokes, hexc("ffd75a"), 8)
    stroke_path(ctx, strokes, hexc("fff2b0"), 2.5, alpha=0.8)
    for x, y in ((w * 0.14, h * 0.2), (w * 0.86, h * 0.8), (w * 0.14, h * 0.8), (w * 0.86, h * 0.2)):
        fill_shape(ctx, lambda c, x=x, y=y: p_star(c, x, y, 8, 3.5, n=8), C["gold"], lw=0)


@maker("hollow")
def hollow(ctx, w, h, a):
    g = cairo.RadialGradient(w / 2, h / 2, 2, w / 2, h / 2, w / 2)
    g.add_color_stop_rgb(0, *hexc("1a120c"))
    g.add_color_stop_rgb(1, *hexc("4a3020"))
    ctx.set_source(g)
    p_ellipse(ctx, w / 2, h / 2, w / 2 - 2, h / 2 - 2)
    ctx.fill()


@maker("heart")
def heart(ctx, w, h, a):
    shades = ["f2607a", "f59bb5", "e8524a", "f78ab0", "ff7a9a"]
    color = hexc(shades[(int(a.get("shade", 1)) - 1) % 5])
    fill_shape(ctx, lambda c: p_heart(c, w / 2, h / 2 + 1, min(w, h) * 0.42), color, lw=2.5, shine=True)


@maker("tear")
def tear(ctx, w, h, a):
    # drop: the drop's height, drawn at the top of the picture (the rest stays clear)
    h = float(a.get("drop", h))
    fill_shape(ctx, lambda c: (c.move_to(w / 2, 1), c.curve_to(w - 1, h * 0.55, w - 1, h - 1, w / 2, h - 1),
                               c.curve_to(1, h - 1, 1, h * 0.55, w / 2, 1), c.close_path()), hexc("8ad4f4"),
               lw=1.5, shine=True)


# ---------------------------------------------------------------- room things

@maker("bed")
def bed(ctx, w, h, a):
    # a low bed: the mattress lies at the height of the blanket's picture below it on the page,
    # so the blanket covers it and falls over its front
    wood = C["wood"]
    rrect(ctx, 6, 20, 40, h - 26, 14, darker(wood, 0.1), lw=3)
    rrect(ctx, w - 46, 80, 40, h - 86, 14, darker(wood, 0.1), lw=3)
    for x in (40, w - 70):
        rrect(ctx, x, h - 40, 26, 34, 6, darker(wood, 0.2), lw=3)
    rrect(ctx, 20, 150, w - 40, 50, 16, wood, lw=3)
    rrect(ctx, 30, 118, w - 60, 54, 22, hexc("f4f0e4"), lw=3)
    ellipse(ctx, 96, 118, 56, 20, (1, 1, 1), lw=3)


@maker("blanket")
def blanket(ctx, w, h, a):
    # lies on the bed's mattress (its top 10 px down this picture), from beside the pillow to
    # the foot board, and falls over the mattress's front to below the bed's rail
    cols = [hexc("f59bb5"), hexc("ffd64a"), hexc("8fd3f4"), hexc("a8dc78")]
    right = w * 0.76
    outline = [(8, 22), (w * 0.3, 12), (right * 0.75, 10), (right - 4, 16), (right, 60), (right - 6, 96),
               (right * 0.75, 92), (right * 0.5, 98), (right * 0.25, 92), (10, 96), (4, 60)]
    smooth(ctx, outline, hexc("f7b7c8"), lw=3)
    ctx.save()
    ctx.new_path()
    p_smooth(ctx, outline)
    ctx.clip()
    cell = right / 8
    for i in range(8):
        for j in range(5):
            ctx.set_source_rgba(*cols[(i + j) % 4], 0.8)
            ctx.rectangle(i * cell + 3, 8 + j * 20 + 3, cell - 6, 20 - 6)
            ctx.fill()
    ctx.restore()
    stroke_path(ctx, lambda c: p_smooth(c, outline), hexc("c98aa0"), 3)
    # the fold where the blanket goes over the mattress's front edge
    curve(ctx, [(8, 52), (right * 0.5, 58), (right - 4, 54)], darker(hexc("f7b7c8"), 0.25), 3, alpha=0.8)
    curve(ctx, [(20, 22), (right * 0.5, 14), (right - 20, 20)], (1, 1, 1), 5, alpha=0.8)


@maker("bolster")
def bolster(ctx, w, h, a):
    rrect(ctx, 6, 8, w - 12, h - 16, (h - 16) / 2, hexc("f4ecd8"), lw=3)
    for x in (26, w - 26):
        line(ctx, [(x, 12), (x, h - 12)], hexc("e8a0b0"), 4)


@maker("basin")
def basin(ctx, w, h, a):
    clay = hexc("c8884a")
    fill_shape(ctx, lambda c: (c.move_to(6, h * 0.3), c.curve_to(10, h, w - 10, h, w - 6, h * 0.3), c.close_path()),
               clay, lw=3)
    ellipse(ctx, w / 2, h * 0.3, w / 2 - 6, h * 0.22, darker(clay, 0.1), lw=3)
    ellipse(ctx, w / 2, h * 0.33, w / 2 - 16, h * 0.15, C["water"], lw=0)
    curve(ctx, [(w * 0.2, h * 0.68), (w * 0.5, h * 0.76), (w * 0.8, h * 0.68)], (1, 1, 1), 3, alpha=0.5)


@maker("ripples")
def ripples(ctx, w, h, a):
    k = a["frame"]
    for i in range(k + 1):
        rx = w * (0.15 + 0.1 * (k - i) + 0.1 * i) + i * 6
        stroke_path(ctx, lambda c, rx=rx: p_ellipse(c, w / 2, h / 2, min(rx, w / 2 - 2), min(rx * 0.35, h / 2 - 2)),
                    (1, 1, 1), 2.5, alpha=0.9 - 0.2 * i)


@maker("fire")
def fire(ctx, w, h, a):
    k = a["frame"]
    sway = [0, 6, -4, 3][k]
    tall = [1.0, 0.9, 1.05, 0.95][k]
    cx = w / 2
    glow(ctx, cx, h * 0.6, w * 0.5, hexc("ffcf5a"), 0.5)
    for col, s in ((hexc("f7622a"), 1.0), (hexc("ffa53a"), 0.72), (hexc("ffe27a"), 0.45)):
        top = h - (h - 6) * tall * s - 4
        smooth(ctx, [(cx + sway * s, top), (cx + w * 0.3 * s, h * 0.55), (cx + w * 0.28 * s, h - 8),
                     (cx, h - 3), (cx - w * 0.28 * s, h - 8), (cx - w * 0.3 * s, h * 0.55)], col, lw=0)


@maker("bookcase")
def bookcase(ctx, w, h, a):
    wood = hexc("b07a4a")
    rrect(ctx, 6, 6, w - 12, h - 12, 12, wood, lw=4)
    cols = [C["red"], C["blue"], C["green"], C["yellow"], C["purple"], C["orange"]]
    rnd = random.Random(4)
    shelves = 4
    for s in range(shelves):
        y0 = 20 + s * (h - 40) / shelves
        y1 = y0 + (h - 40) / shelves - 12
        rrect(ctx, 18, y0, w - 36, y1 - y0, 4, darker(wood, 0.3), lw=0, grad=False)
        x = 24
        while x < w - 50:
            bw = rnd.randint(14, 26)
            bh = (y1 - y0) * rnd.uniform(0.65, 0.95)
            rrect(ctx, x, y1 - bh, bw, bh, 3, cols[rnd.randrange(6)], lw=2)
            x += bw + 3
        rrect(ctx, 12, y1, w - 24, 12, 4, lighter(wood, 0.1), lw=2)


@maker("vase")
def vase(ctx, w, h, a):
    color = hexc(a.get("color", "4d8fd6"))
    kind = a["kind"]
    if kind == "fill":
        for ang in (-0.9, -0.3, 0.3, 0.9):
            leaf(ctx, w / 2, h - 2, h * 0.8, ang - math.pi / 2, C["leaf"])
        return
    if kind == "jar":
        smooth(ctx, [(w * 0.3, 6), (w * 0.7, 6), (w * 0.66, h * 0.2), (w * 0.95, h * 0.55), (w * 0.75, h - 4),
                     (w * 0.25, h - 4), (w * 0.05, h * 0.55), (w * 0.34, h * 0.2)], color, lw=3, shine=True)
    elif kind == "vase":
        smooth(ctx, [(w * 0.25, 6), (w * 0.75, 6), (w * 0.6, h * 0.3), (w * 0.9, h * 0.7), (w * 0.7, h - 4),
                     (w * 0.3, h - 4), (w * 0.1, h * 0.7), (w * 0.4, h * 0.3)], color, lw=3, shine=True)
    else:
        smooth(ctx, [(w * 0.3, 6), (w * 0.7, 6), (w * 0.8, h * 0.5), (w * 0.68, h - 4), (w * 0.32, h - 4),
                     (w * 0.2, h * 0.5)], color, lw=3, shine=True)
    curve(ctx, [(w * 0.2, h * 0.62), (w * 0.5, h * 0.68), (w * 0.8, h * 0.62)], (1, 1, 1), 3, alpha=0.7)


@maker("shelf")
def shelf(ctx, w, h, a):
    rrect(ctx, 4, 4, w - 8, h * 0.55, 6, C["wood"], lw=3)
    for x in (40, w - 40):
        poly(ctx, [(x - 8, h * 0.55), (x + 8, h * 0.55), (x, h - 2)], darker(C["wood"], 0.15), lw=2)


@maker("chair")
def chair(ctx, w, h, a):
    wood = C["wood"]
    rrect(ctx, w * 0.22, 10, w * 0.56, h * 0.42, 20, wood, lw=3)
    rrect(ctx, w * 0.3, 24, w * 0.4, h * 0.28, 12, hexc("e8a0b0"), lw=2)
    for x in (w * 0.22, w * 0.72):
        rrect(ctx, x, h * 0.55, w * 0.06, h * 0.43, 6, darker(wood, 0.1), lw=3)
    rrect(ctx, w * 0.15, h * 0.5, w * 0.7, h * 0.1, 10, wood, lw=3)
