"""Animals of the story pages, games and panels."""

import math

import cairo

from gen.draw import (hexc, C, lighter, darker, outline_of, p_ellipse, p_poly, p_smooth, fill_shape, ellipse,
                      rrect, poly, smooth, merged, stroke_path, line, curve, glow, face, Window)
from gen.registry import maker


def eye(ctx, x, y, r, closed=False):
    if closed:
        curve(ctx, [(x - r, y), (x, y + r * 0.6), (x + r, y)], C["dark"], max(1.5, r * 0.45))
        return
    ellipse(ctx, x, y, r, r * 1.1, C["dark"], lw=0, grad=False)
    ellipse(ctx, x + r * 0.35, y - r * 0.4, r * 0.35, r * 0.35, (1, 1, 1), lw=0, grad=False)


def mirror(ctx, w, facing):
    """Drawers are written facing right; this turns them to face left."""
    if facing == "left":
        ctx.translate(w, 0)
        ctx.scale(-1, 1)


# ---------------------------------------------------------------- birds

def bird(ctx, cx, cy, s, color, wings="up", perch=False, beak=None, lw=None):
    lw = lw or max(2, s * 0.05)
    belly = lighter(color, 0.6)
    # tail
    poly(ctx, [(cx - s * 0.7, cy - s * 0.05), (cx - s * 1.2, cy - s * 0.35), (cx - s * 1.15, cy + s * 0.15)],
         darker(color, 0.1), lw=lw)
    if perch:
        for d in (-0.15, 0.15):
            line(ctx, [(cx + d * s, cy + s * 0.55), (cx + d * s, cy + s * 0.8)], C["orange"], lw)
    fill_shape(ctx, lambda c: p_ellipse(c, cx, cy, s * 0.78, s * 0.6), color, lw=lw, grad_dir="r")
    ellipse(ctx, cx + s * 0.1, cy + s * 0.2, s * 0.45, s * 0.32, belly, lw=0, grad=False)
    ellipse(ctx, cx + s * 0.55, cy - s * 0.45, s * 0.42, s * 0.4, color, lw=lw)
    poly(ctx, [(cx + s * 0.9, cy - s * 0.55), (cx + s * 1.25, cy - s * 0.42), (cx + s * 0.9, cy - s * 0.32)],
         beak or C["orange"], lw=lw * 0.8)
    eye(ctx, cx + s * 0.68, cy - s * 0.55, s * 0.09)
    ctx.set_source_rgba(*C["pink"], 0.6)
    p_ellipse(ctx, cx + s * 0.62, cy - s * 0.3, s * 0.1, s * 0.06)
    ctx.fill()
    # wing
    ctx.save()
    ctx.translate(cx - s * 0.1, cy - s * 0.1)
    if wings == "up":
        ctx.rotate(-0.9)
        smooth(ctx, [(0, 0), (-s * 0.2, -s * 0.75), (s * 0.3, -s * 0.95), (s * 0.35, -s * 0.1)],
               darker(color, 0.12), lw=lw)
    elif wings == "down":
        ctx.rotate(0.5)
        smooth(ctx, [(0, 0), (-s * 0.25, s * 0.6), (s * 0.25, s * 0.75), (s * 0.4, s * 0.05)],
               darker(color, 0.12), lw=lw)
    else:
        smooth(ctx, [(-s * 0.35, -s * 0.05), (s * 0.3, -s * 0.2), (s * 0.4, s * 0.15), (-s * 0.2, s * 0.3)],
               darker(color, 0.12), lw=lw)
    ctx.restore()


@maker("bird_sheet")
def bird_sheet(ctx, w, h, a):
    color = hexc(a.get("color", "f7952b"))
    bird(ctx, w * 0.47, h * 0.55, w * 0.3, color, wings="up" if a["frame"] == 0 else "down")


@maker("bird")
def bird_picture(ctx, w, h, a):
    color = hexc(a.get("color", "4d8fd6"))
    pose = a.get("pose", "perch")
    if pose == "fly":
        bird(ctx, w * 0.46, h * 0.55, w * 0.3, color, wings="up")
    else:
        bird(ctx, w * 0.45, h * 0.45, w * 0.3, color, wings="fold", perch=True)


@maker("myna")
def myna(ctx, w, h, a):
    s = w * 0.32
    ctx.save()
    ctx.translate(w / 2, h * 0.55)
    ctx.rotate(-0.5)
    ctx.translate(-w / 2, -h * 0.55)
    bird(ctx, w * 0.45, h * 0.6, s, hexc("3a3a48"), wings="fold" if a["frame"] == 0 else "up",
         perch=a["frame"] == 0, beak=C["yellow"])
    ctx.restore()
    ellipse(ctx, w * 0.62, h * 0.38, s * 0.12, s * 0.08, C["yellow"], lw=0)


# ---------------------------------------------------------------- frog and fly

@maker("frog")
def frog(ctx, w, h, a):
    green = hexc("6cc24a")
    lw = 3
    open_mouth = a["frame"] == 1
    cx, cy = w * 0.45, h * 0.6
    # back legs
    for d in (-1, 1):
        ellipse(ctx, cx + d * w * 0.3, cy + h * 0.22, w * 0.16, h * 0.12, darker(green, 0.05), lw=lw)
    smooth(ctx, [(cx - w * 0.38, cy + h * 0.3), (cx - w * 0.4, cy - h * 0.05), (cx - w * 0.2, cy - h * 0.28),
                 (cx + w * 0.2, cy - h * 0.28), (cx + w * 0.4, cy - h * 0.05), (cx + w * 0.38, cy + h * 0.3)],
           green, lw=lw)
    ellipse(ctx, cx, cy + h * 0.12, w * 0.24, h * 0.17, hexc("dff3a8"), lw=0, grad=False)
    for d in (-1, 1):
        ellipse(ctx, cx + d * w * 0.2, cy - h * 0.33, w * 0.12, w * 0.12, green, lw=lw)
        ellipse(ctx, cx + d * w * 0.2, cy - h * 0.33, w * 0.07, w * 0.07, (1, 1, 1), lw=0, grad=False)
        eye(ctx, cx + d * w * 0.2 + 2, cy - h * 0.32, w * 0.04)
        ellipse(ctx, cx + d * w * 0.15, cy + h * 0.33, w * 0.09, h * 0.05, darker(green, 0.05), lw=lw)
    ctx.set_source_rgba(*C["pink"], 0.6)
    for d in (-1, 1):
        p_ellipse(ctx, cx + d * w * 0.26, cy - h * 0.05, w * 0.05, h * 0.03)
        ctx.fill()
    if open_mouth:
        ellipse(ctx, cx, cy - h * 0.06, w * 0.13, h * 0.09, hexc("c0404a"), lw=lw)
        curve(ctx, [(cx + w * 0.05, cy - h * 0.06), (cx + w * 0.3, cy - h * 0.25), (cx + w * 0.45, cy - h * 0.4)],
              C["pink"], 6)
        ellipse(ctx, cx + w * 0.45, cy - h * 0.4, 5, 5, C["pink"], lw=0)
    else:
        curve(ctx, [(cx - w * 0.15, cy - h * 0.08), (cx, cy - h * 0.02), (cx + w * 0.15, cy - h * 0.08)],
              C["dark"], 2.5)


@maker("fly")
def fly(ctx, w, h, a):
    for d in (-1, 1):
        ellipse(ctx, w / 2 + d * 5, h * 0.32, 5, 4, (0.9, 0.95, 1.0), lw=1, ocolor=hexc("90a0b0"),
                grad=False, alpha=0.9)
    ellipse(ctx, w / 2, h * 0.6, 6, 5, hexc("3a3a48"), lw=1)
    ellipse(ctx, w / 2 + 5, h * 0.55, 3, 3, hexc("e8524a"), lw=0)


# ---------------------------------------------------------------- mammals

@maker("monkey")
def monkey(ctx, w, h, a):
    brown = hexc("a5714a")
    tan = hexc("f1c9a0")
    lw = 3
    cx, cy = w / 2, h * 0.56
    curve(ctx, [(cx + w * 0.2, cy + h * 0.25), (cx + w * 0.42, cy + h * 0.3), (cx + w * 0.42, cy + h * 0.05)],
          brown, 6)
    for d in (-1, 1):
        rrect(ctx, cx + d * w * 0.22 - 7, 0, 14, cy - h * 0.1, 7, brown, lw=lw)
        ellipse(ctx, cx + d * w * 0.22, 8, 9, 8, tan, lw=lw)
    ellipse(ctx, cx, cy + h * 0.2, w * 0.22, h * 0.2, brown, lw=lw)
    ellipse(ctx, cx, cy + h * 0.24, w * 0.13, h * 0.12, tan, lw=0)
    for d in (-1, 1):
        ellipse(ctx, cx + d * w * 0.27, cy - h * 0.05, w * 0.09, w * 0.09, brown, lw=lw)
        ellipse(ctx, cx + d * w * 0.27, cy - h * 0.05, w * 0.05, w * 0.05, tan, lw=0)
    ellipse(ctx, cx, cy - h * 0.05, w * 0.24, w * 0.23, brown, lw=lw)
    smooth(ctx, [(cx - w * 0.17, cy - h * 0.05), (cx - w * 0.08, cy - h * 0.18), (cx, cy - h * 0.1),
                 (cx + w * 0.08, cy - h * 0.18), (cx + w * 0.17, cy - h * 0.05), (cx, cy + h * 0.12)], tan, lw=0)
    face(ctx, cx, cy - h * 0.04, w * 0.17)


@maker("raccoon")
def raccoon(ctx, w, h, a):
    grey = hexc("9a9aa8")
    lw = 3
    cx = w / 2
    # striped tail
    for i in range(5):
        ellipse(ctx, cx + w * 0.3, h * 0.78 - i * h * 0.07, w * 0.1, h * 0.05,
                grey if i % 2 == 0 else hexc("4a4a58"), lw=lw * 0.8)
    ellipse(ctx, cx, h * 0.72, w * 0.3, h * 0.24, grey, lw=lw)
    ellipse(ctx, cx, h * 0.76, w * 0.17, h * 0.15, hexc("e8e8ee"), lw=0)
    for d in (-1, 1):
        ellipse(ctx, cx + d * w * 0.28, h * 0.16, w * 0.1, w * 0.12, grey, lw=lw)
        ellipse(ctx, cx + d * w * 0.15, h * 0.95, w * 0.1, h * 0.04, hexc("4a4a58"), lw=lw)
    ellipse(ctx, cx, h * 0.34, w * 0.36, h * 0.2, grey, lw=lw)
    ellipse(ctx, cx, h * 0.4, w * 0.2, h * 0.12, hexc("f0f0f4"), lw=0)
    for d in (-1, 1):
        ellipse(ctx, cx + d * w * 0.15, h * 0.31, w * 0.12, h * 0.06, hexc("3a3a48"), lw=0)
        eye(ctx, cx + d * w * 0.15, h * 0.31, w * 0.035)
    ellipse(ctx, cx, h * 0.41, w * 0.05, h * 0.025, C["dark"], lw=0)
    curve(ctx, [(cx - w * 0.07, h * 0.45), (cx, h * 0.47), (cx + w * 0.07, h * 0.45)], C["dark"], 2)


def quadruped(ctx, cx, cy, s, color, step=0, belly=None, ears="pointy", tail="short", lw=None,
              spots=False, long_legs=1.0):
    """A small four-legged animal facing right; s is about its body half-length."""
    lw = lw or max(2, s * 0.06)
    belly = belly or lighter(color, 0.55)
    leg_h = s * 0.55 * long_legs
    offs = [(-0.5, 0.15), (-0.3, -0.12), (0.35, 0.12), (0.55, -0.15)]
    for i, (dx, sw) in enumerate(offs):
        sway = sw * (1 if step == 0 else -1) * s
        x = cx + dx * s
        line(ctx, [(x, cy + s * 0.2), (x + sway * 0.5, cy + s * 0.2 + leg_h)],
             darker(color, 0.1 if i % 2 else 0.2), s * 0.16)
    if tail == "short":
        ellipse(ctx, cx - s * 0.85, cy - s * 0.15, s * 0.15, s * 0.12, belly, lw=lw)
    elif tail == "bushy":
        smooth(ctx, [(cx - s * 0.7, cy), (cx - s * 1.3, cy - s * 0.2), (cx - s * 1.45, cy + s * 0.2),
                     (cx - s * 1.1, cy + s * 0.3)], color, lw=lw)
        ellipse(ctx, cx - s * 1.38, cy + s * 0.12, s * 0.12, s * 0.1, (1, 1, 1), lw=0)
    ellipse(ctx, cx, cy, s * 0.85, s * 0.42, color, lw=lw)
    ellipse(ctx, cx + s * 0.05, cy + s * 0.15, s * 0.55, s * 0.2, belly, lw=0, grad=False)
    if spots:
        for sx, sy in ((-0.3, -0.1), (0.1, -0.2), (0.4, -0.05), (-0.05, 0.05)):
            ellipse(ctx, cx + sx * s, cy + sy * s, s * 0.08, s * 0.06, (1, 1, 1), lw=0, alpha=0.8)
    hx, hy = cx + s * 0.85, cy - s * 0.45
    if ears == "pointy":
        for d in (-0.18, 0.15):
            poly(ctx, [(hx + d * s - s * 0.12, hy - s * 0.2), (hx + d * s, hy - s * 0.62),
                       (hx + d * s + s * 0.14, hy - s * 0.2)], color, lw=lw)
    elif ears == "round":
        for d in (-0.2, 0.18):
            ellipse(ctx, hx + d * s, hy - s * 0.32, s * 0.14, s * 0.14, color, lw=lw)
    ellipse(ctx, hx, hy, s * 0.38, s * 0.34, color, lw=lw)
    ellipse(ctx, hx + s * 0.3, hy + s * 0.1, s * 0.18, s * 0.13, belly, lw=0)
    ellipse(ctx, hx + s * 0.45, hy + s * 0.05, s * 0.06, s * 0.05, C["dark"], lw=0)
    eye(ctx, hx + s * 0.1, hy - s * 0.06, s * 0.07)
    ctx.set_source_rgba(*C["pink"], 0.6)
    p_ellipse(ctx, hx + s * 0.05, hy + s * 0.15, s * 0.08, s * 0.05)
    ctx.fill()


@maker("mousedeer")
def mousedeer(ctx, w, h, a):
    quadruped(ctx, w * 0.42, h * 0.5, w * 0.33, hexc("c48a55"), step=a["frame"], long_legs=1.3,
              spots=True)


@maker("fox")
def fox(ctx, w, h, a):
    mirror(ctx, w, "left")
    quadruped(ctx, w * 0.5, h * 0.58, w * 0.3, hexc("f07a2a"), belly=(1, 1, 1), tail="bushy")


def squirrel(ctx, cx, cy, s, pose="sit"):
    brown = hexc("c4703a")
    lw = max(2, s * 0.07)
    if pose == "jump":
        smooth(ctx, [(cx - s * 0.4, cy), (cx - s * 1.3, cy - s * 0.6), (cx - s * 1.1, cy + s * 0.1),
                     (cx - s * 0.6, cy + s * 0.3)], brown, lw=lw)
        ellipse(ctx, cx, cy, s * 0.7, s * 0.32, brown, lw=lw)
        for d in (-0.45, 0.45):
            line(ctx, [(cx + d * s, cy + s * 0.2), (cx + d * s * 1.6, cy + s * 0.4)], darker(brown, 0.15),
                 s * 0.15)
        hx, hy = cx + s * 0.7, cy - s * 0.2
    else:
        smooth(ctx, [(cx - s * 0.3, cy + s * 0.6), (cx - s * 1.0, cy + s * 0.2), (cx - s * 0.95, cy - s * 0.8),
                     (cx - s * 0.5, cy - s * 0.9), (cx - s * 0.45, cy - s * 0.2)], brown, lw=lw)
        ellipse(ctx, cx, cy + s * 0.25, s * 0.45, s * 0.55, brown, lw=lw)
        ellipse(ctx, cx + s * 0.08, cy + s * 0.35, s * 0.25, s * 0.35, hexc("f5d8b0"), lw=0)
        ellipse(ctx, cx + s * 0.1, cy + s * 0.82, s * 0.3, s * 0.1, darker(brown, 0.1), lw=lw)
        ellipse(ctx, cx + s * 0.3, cy + s * 0.22, s * 0.12, s * 0.1, darker(brown, 0.1), lw=lw)
        hx, hy = cx + s * 0.1, cy - s * 0.45
    poly(ctx, [(hx - s * 0.2, hy - s * 0.2), (hx - s * 0.1, hy - s * 0.55), (hx + s * 0.05, hy - s * 0.2)],
         brown, lw=lw)
    ellipse(ctx, hx, hy, s * 0.34, s * 0.3, brown, lw=lw)
    ellipse(ctx, hx + s * 0.18, hy + s * 0.08, s * 0.14, s * 0.1, hexc("f5d8b0"), lw=0)
    eye(ctx, hx + s * 0.1, hy - s * 0.06, s * 0.065)
    ellipse(ctx, hx + s * 0.3, hy + s * 0.04, s * 0.05, s * 0.04, C["dark"], lw=0)


@maker("squirrel")
def squirrel_picture(ctx, w, h, a):
    pose = a.get("pose", "sit")
    mirror(ctx, w, "left")
    if pose == "jump":
        squirrel(ctx, w * 0.55, h * 0.5, w * 0.3, "jump")
    elif pose == "peek":
        # sits at the left of its picture, so it peeks out from behind the tree trunk
        squirrel(ctx, w * 0.7, h * 0.45, min(w, h) * 0.4, "sit")
    elif pose == "hollow":
        # sits "at" = dx,dy points right of and above the picture's centre: where the page puts
        # the tree's hollow, in which it sits (the tree in front shows it through the hole)
        dx, dy = (float(v) for v in a["at"].split(","))
        s = float(a.get("s", 28))
        # drawn facing left: mirrored, so the picture's x runs the other way
        squirrel(ctx, w / 2 - dx + s * 0.25, h / 2 - dy - s * 0.1, s, "sit")
    else:
        squirrel(ctx, w * 0.55, h * 0.45, min(w, h) * 0.42, "sit")


@maker("rabbit")
def rabbit(ctx, w, h, a):
    white = hexc("f4f0ec")
    lw = 3
    cx = w / 2
    for d in (-1, 1):
        ctx.save()
        ctx.translate(cx + d * w * 0.13, h * 0.3)
        ctx.rotate(d * 0.15)
        ellipse(ctx, 0, -h * 0.15, w * 0.09, h * 0.16, white, lw=lw)
        ellipse(ctx, 0, -h * 0.15, w * 0.045, h * 0.11, C["pink"], lw=0)
        ctx.restore()
    ellipse(ctx, cx, h * 0.75, w * 0.34, h * 0.22, white, lw=lw)
    ellipse(ctx, cx + w * 0.33, h * 0.8, w * 0.08, w * 0.08, (1, 1, 1), lw=lw)
    ellipse(ctx, cx, h * 0.42, w * 0.27, h * 0.17, white, lw=lw)
    face(ctx, cx, h * 0.43, w * 0.2)
    for d in (-1, 1):
        ellipse(ctx, cx + d * w * 0.15, h * 0.93, w * 0.12, h * 0.05, white, lw=lw)


# ---------------------------------------------------------------- small creatures

@maker("turtle")
def turtle(ctx, w, h, a):
    green = hexc("7cc45a")
    shell = hexc("5a9a3a")
    lw = 3
    cx, cy = w * 0.45, h * 0.55
    for dx in (-0.28, 0.22):
        ellipse(ctx, cx + dx * w, cy + h * 0.25, w * 0.07, h * 0.14, green, lw=lw)
    ellipse(ctx, cx + w * 0.38, cy - h * 0.05, w * 0.12, h * 0.16, green, lw=lw)
    eye(ctx, cx + w * 0.42, cy - h * 0.1, w * 0.018)
    curve(ctx, [(cx + w * 0.4, cy + h * 0.02), (cx + w * 0.44, cy + h * 0.04), (cx + w * 0.47, cy + h * 0.01)],
          C["dark"], 2)
    poly(ctx, [(cx - w * 0.32, cy + h * 0.1), (cx - w * 0.42, cy + h * 0.15), (cx - w * 0.32, cy + h * 0.2)],
         green, lw=lw)
    fill_shape(ctx, lambda c: (c.move_to(cx - w * 0.34, cy + h * 0.2),
                               c.curve_to(cx - w * 0.34, cy - h * 0.55, cx + w * 0.3, cy - h * 0.55,
                                          cx + w * 0.3, cy + h * 0.2), c.close_path()), shell, lw=lw)
    for i in range(3):
        x = cx - w * 0.18 + i * w * 0.16
        fill_shape(ctx, lambda c, x=x: p_poly(c, [(x - w * 0.06, cy - h * 0.05), (x, cy - h * 0.2),
                                                  (x + w * 0.06, cy - h * 0.05), (x, cy + h * 0.08)]),
                   lighter(shell, 0.3), lw=2)
    rrect(ctx, cx - w * 0.36, cy + h * 0.15, w * 0.68, h * 0.1, h * 0.05, hexc("e9d98a"), lw=lw)


@maker("beetle")
def beetle(ctx, w, h, a):
    red = hexc("4a9a6a")
    lw = 3
    cx, cy = w * 0.45, h * 0.55
    for i in range(3):
        x = cx - w * 0.15 + i * w * 0.15
        line(ctx, [(x, cy + h * 0.15), (x - w * 0.05, cy + h * 0.35)], C["dark"], 3)
    if a["frame"] == 1:
        for d in (-1, 1):
            ellipse(ctx, cx - w * 0.05, cy - h * 0.3 + d * h * 0.05, w * 0.28, h * 0.13, (0.9, 0.97, 1),
                    lw=1.5, ocolor=hexc("90a0b0"), grad=False, alpha=0.8)
    ellipse(ctx, cx, cy, w * 0.32, h * 0.28, red, lw=lw, shine=True)
    line(ctx, [(cx - w * 0.3, cy - h * 0.02), (cx + w * 0.3, cy - h * 0.02)], darker(red, 0.4), 2)
    ellipse(ctx, cx + w * 0.33, cy + h * 0.02, w * 0.12, h * 0.13, hexc("3a3a48"), lw=lw)
    eye(ctx, cx + w * 0.37, cy - h * 0.01, w * 0.025)
    for d in (-1, 1):
        curve(ctx, [(cx + w * 0.38, cy - h * 0.08), (cx + w * 0.45, cy - h * 0.25 + d * 3),
                    (cx + w * 0.5, cy - h * 0.3 + d * 6)], C["dark"], 2)


@maker("snake")
def snake(ctx, w, h, a):
    # a snake rising out of the sand behind the rock (the rock hides the picture's lower half):
    # a long striped neck in an S, a round-nosed head with big eyes and a forked red tongue
    green, band = hexc("7cc43a"), hexc("f2d34a")
    u = w / 96
    neck = [(w * 0.3, h * 1.02), (w * 0.2, h * 0.8), (w * 0.36, h * 0.62), (w * 0.24, h * 0.44),
            (w * 0.36, h * 0.3), (w * 0.5, h * 0.26)]
    thick = 17 * u
    curve(ctx, neck, outline_of(green), thick + 6)
    curve(ctx, neck, green, thick)
    # yellow bands across the neck
    ctx.save()
    ctx.new_path()
    p_smooth(ctx, neck, closed=False)
    ctx.set_line_width(thick)
    ctx.set_line_cap(cairo.LINE_CAP_BUTT)
    ctx.set_dash([thick * 0.4, thick * 0.6])
    ctx.set_source_rgb(*band)
    ctx.stroke()
    ctx.restore()
    # the head, wider than the neck, looking right
    hx, hy = w * 0.6, h * 0.2
    fill_shape(ctx, lambda c: p_smooth(c, [(hx - 20 * u, hy + 7 * u), (hx - 13 * u, hy - 12 * u),
                                           (hx + 6 * u, hy - 15 * u), (hx + 20 * u, hy - 3 * u),
                                           (hx + 16 * u, hy + 10 * u), (hx - 4 * u, hy + 14 * u)]),
               green, lw=3)
    # the tongue, flicking out of the mouth's corner
    tip = (hx + 30 * u, hy + 12 * u)
    line(ctx, [(hx + 17 * u, hy + 6 * u), tip], C["red"], 3)
    for d in (-1, 1):
        line(ctx, [tip, (tip[0] + 4 * u, tip[1] + d * 4 * u)], C["red"], 3)
    curve(ctx, [(hx + 2 * u, hy + 6 * u), (hx + 10 * u, hy + 8 * u), (hx + 16 * u, hy + 5 * u)], C["dark"], 2)
    for ex in (hx - 5 * u, hx + 7 * u):
        ellipse(ctx, ex, hy - 6 * u, 5 * u, 5.3 * u, (1, 1, 1), lw=2, ocolor=C["dark"], grad=False)
        eye(ctx, ex + 1.2 * u, hy - 5 * u, 2.7 * u)
    for nx in (hx + 15 * u, hx + 17 * u):
        ellipse(ctx, nx, hy - 1 * u, 1.4, 1.4, C["dark"], lw=0)


@maker("snail")
def snail(ctx, w, h, a):
    lw = 2.5 if a.get("small") != "1" else 2
    body = hexc("f0c8a0")
    smooth(ctx, [(w * 0.05, h * 0.92), (w * 0.15, h * 0.6), (w * 0.8, h * 0.62), (w * 0.95, h * 0.35),
                 (w * 0.98, h * 0.92)], body, lw=lw)
    for d in (0.82, 0.92):
        line(ctx, [(w * d, h * 0.45), (w * (d + 0.03), h * 0.1)], darker(body, 0.3), 2)
        ellipse(ctx, w * (d + 0.03), h * 0.1, 2.5, 2.5, C["dark"], lw=0)
    ellipse(ctx, w * 0.42, h * 0.48, w * 0.3, h * 0.38, hexc("e88a3a"), lw=lw)
    stroke_path(ctx, lambda c: [c.arc(w * 0.42, h * 0.48, min(w, h) * k, 0, 5.5) for k in (0.12, 0.24)],
                darker(hexc("e88a3a"), 0.3), 2)


@maker("butterfly")
def butterfly(ctx, w, h, a):
    open_ = a["frame"] == 0
    cx, cy = w / 2, h / 2
    sx = 1.0 if open_ else 0.35
    for d in (-1, 1):
        ellipse(ctx, cx + d * w * 0.22 * sx, cy - h * 0.15, w * 0.22 * sx, h * 0.22, hexc("f59bb5"), lw=2.5)
        ellipse(ctx, cx + d * w * 0.17 * sx, cy + h * 0.17, w * 0.15 * sx, h * 0.15, hexc("ffd64a"), lw=2.5)
        ellipse(ctx, cx + d * w * 0.22 * sx, cy - h * 0.15, w * 0.07 * sx, h * 0.07, (1, 1, 1), lw=0)
    rrect(ctx, cx - 5, cy - h * 0.3, 10, h * 0.6, 5, hexc("4a3a30"), lw=0)
    for d in (-1, 1):
        curve(ctx, [(cx, cy - h * 0.28), (cx + d * 8, cy - h * 0.4), (cx + d * 14, cy - h * 0.44)], C["dark"], 2)


@maker("chameleon")
def chameleon(ctx, w, h, a):
    mirror(ctx, w, "left")
    green = hexc("5cc46a")
    lw = 3
    cx, cy = w * 0.45, h * 0.5
    stroke_path(ctx, lambda c: (c.move_to(cx - w * 0.3, cy), c.curve_to(cx - w * 0.5, cy, cx - w * 0.5, cy + h * 0.35,
                                                                         cx - w * 0.35, cy + h * 0.3)),
                green, h * 0.1)
    stroke_path(ctx, lambda c: c.arc(cx - w * 0.36, cy + h * 0.22, h * 0.07, 0, 5.5), darker(green, 0.2), 5)
    for dx in (-0.2, 0.15):
        line(ctx, [(cx + dx * w, cy + h * 0.1), (cx + dx * w, cy + h * 0.38)], darker(green, 0.1), 10)
    smooth(ctx, [(cx - w * 0.3, cy + h * 0.05), (cx - w * 0.1, cy - h * 0.3), (cx + w * 0.2, cy - h * 0.28),
                 (cx + w * 0.3, cy + h * 0.12), (cx, cy + h * 0.2)], green, lw=lw)
    for i in range(4):
        ellipse(ctx, cx - w * 0.15 + i * w * 0.1, cy - h * 0.02, 5, 5, C["yellow"], lw=0)
    poly(ctx, [(cx + w * 0.2, cy - h * 0.25), (cx + w * 0.46, cy - h * 0.05), (cx + w * 0.25, cy + h * 0.12)],
         green, lw=lw)
    ellipse(ctx, cx + w * 0.3, cy - h * 0.1, w * 0.06, w * 0.06, lighter(green, 0.3), lw=lw)
    look = 3 if a["frame"] == 0 else -3
    eye(ctx, cx + w * 0.3 + look, cy - h * 0.1, w * 0.02)
    if a["frame"] == 1:
        curve(ctx, [(cx + w * 0.44, cy - h * 0.02), (cx + w * 0.52, cy - h * 0.02)], C["pink"], 5)
        ellipse(ctx, cx + w * 0.53, cy - h * 0.02, 6, 6, C["pink"], lw=0)


@maker("lizard")
def lizard(ctx, w, h, a):
    brown = hexc("b8a05a")
    step = 1 if a["frame"] == 0 else -1
    cx = w / 2
    curve(ctx, [(cx, h * 0.6), (cx - 6, h * 0.8), (cx + 4, h * 0.97)], brown, 8)
    for i, y in enumerate((0.32, 0.58)):
        for d in (-1, 1):
            dy = step * d * (1 if i == 0 else -1) * h * 0.05
            line(ctx, [(cx, h * y), (cx + d * w * 0.38, h * y + dy - h * 0.04)], darker(brown, 0.1), 6)
            ellipse(ctx, cx + d * w * 0.4, h * y + dy - h * 0.05, 4, 4, darker(brown, 0.1), lw=0)
    ellipse(ctx, cx, h * 0.45, w * 0.18, h * 0.2, brown, lw=2.5)
    ellipse(ctx, cx, h * 0.16, w * 0.2, h * 0.12, brown, lw=2.5)
    for d in (-1, 1):
        eye(ctx, cx + d * w * 0.1, h * 0.13, 3)


@maker("frilled")
def frilled(ctx, w, h, a):
    brown = hexc("c89a5a")
    lw = 2.5
    cx, cy = w * 0.42, h * 0.6
    curve(ctx, [(cx - w * 0.2, cy), (cx - w * 0.35, cy + h * 0.1), (cx - w * 0.45, cy + h * 0.05)], brown, 7)
    for dx in (-0.12, 0.12):
        line(ctx, [(cx + dx * w, cy + h * 0.05), (cx + dx * w, cy + h * 0.35)], darker(brown, 0.1), 6)
    ellipse(ctx, cx, cy, w * 0.22, h * 0.18, brown, lw=lw)
    hx, hy = cx + w * 0.27, cy - h * 0.18
    if a["frame"] == 1:
        fill_shape(ctx, lambda c: c.arc(hx - w * 0.04, hy, h * 0.42, 0, 2 * math.pi), hexc("f7952b"), lw=lw)
        for k in range(10):
            ang = k * math.pi / 5
            line(ctx, [(hx - w * 0.04, hy), (hx - w * 0.04 + math.cos(ang) * h * 0.4, hy + math.sin(ang) * h * 0.4)],
                 hexc("e8524a"), 2)
    ellipse(ctx, hx, hy, w * 0.1, h * 0.13, brown, lw=lw)
    eye(ctx, hx + 2, hy - 2, 3)


# ---------------------------------------------------------------- the crow of page 5 (visible parts)

def crow(ctx, only):
    black = hexc("4a4656")
    lw = 3
    if only == "tail":
        for ang in (-0.75, -0.45, -0.15):
            ctx.save()
            ctx.translate(860, 184)
            ctx.rotate(ang)
            rrect(ctx, 0, -7, 66, 14, 7, darker(black, 0.1), lw=2.5)
            ctx.restore()
    if only == "body":
        ellipse(ctx, 838, 228, 54, 40, black, lw=lw)
        for dx in (-12, 10):
            line(ctx, [(838 + dx, 192), (838 + dx, 180)], C["orange"], 4)
        ellipse(ctx, 800, 256, 30, 28, black, lw=lw)
        ellipse(ctx, 795, 263, 8, 8, (1, 1, 1), lw=0, grad=False)
        ellipse(ctx, 793, 263, 4.5, 4.5, C["dark"], lw=0, grad=False)
        ellipse(ctx, 791.5, 265, 1.6, 1.6, (1, 1, 1), lw=0, grad=False)
        ctx.set_source_rgba(1, 1, 1, 0.25)
        p_ellipse(ctx, 825, 245, 20, 8)
        ctx.fill()
    if only == "beak_low":
        poly(ctx, [(794, 257), (753, 249), (794, 241)], hexc("f0a030"), lw=2.5)
    if only == "beak_up":
        poly(ctx, [(796, 253), (753, 246), (796, 236)], hexc("ffc040"), lw=2.5)
    if only == "wing":
        smooth(ctx, [(800, 262), (850, 272), (900, 238), (870, 216), (826, 226)], hexc("6a6478"), lw=lw)
        for k in range(3):
            curve(ctx, [(835 + k * 18, 262 - k * 6), (850 + k * 16, 244 - k * 6), (858 + k * 14, 230 - k * 4)],
                  hexc("8a84a0"), 2.5)


@maker("crow")
def crow_part(ctx, w, h, a):
    pos = tuple(float(v) for v in a["pos"].split(","))
    anchor = tuple(float(v) for v in a["anchor"].split(","))
    Window(ctx, w, h, pos, anchor)
    crow(ctx, a["part"])


# ---------------------------------------------------------------- the giraffe of page 7

def giraffe(ctx, only):
    yel = hexc("f5c242")
    spot = hexc("c87a3a")
    lw = 3
    if only == "tail":
        line(ctx, [(878, 596), (890, 575), (896, 552)], darker(yel, 0.1), 4)
        ellipse(ctx, 897, 548, 5, 8, spot, lw=0)
    if only == "body":
        # four slim legs with knees and hooves, a sloping back (the shoulders are higher)
        for x, front in ((800, 1), (822, 1), (850, 0), (870, 0)):
            top = 575 if front else 560
            poly(ctx, [(x - 7, top), (x + 7, top), (x + 5, 480), (x + 6, 470), (x + 4, 428), (x - 4, 428),
                       (x - 6, 470), (x - 5, 480)], yel, lw=2.5)
            rrect(ctx, x - 6, 418, 12, 12, 4, hexc("7a4f2e"), lw=0)
        fill_shape(ctx, lambda c: p_smooth(c, [(788, 560), (798, 612), (840, 606), (872, 592), (884, 562),
                                               (860, 542), (812, 542)]), yel, lw=lw)
        ellipse(ctx, 836, 552, 32, 9, lighter(yel, 0.4), lw=0)
        for sx, sy in ((810, 590), (836, 584), (862, 584), (872, 564), (826, 562), (850, 566)):
            ellipse(ctx, sx, sy, 9, 7, spot, lw=0)
    if only == "head":
        # the neck grows out of the shoulders: it widens into the body, and only its two sides
        # are outlined, down to where they meet the body's back
        fill_shape(ctx, lambda c: p_smooth(c, [(798, 590), (810, 626), (820, 694), (848, 694), (851, 632),
                                               (864, 592), (832, 580)]), yel, lw=0, grad=False)
        for side in ([(803, 609), (812, 634), (821, 692)], [(847, 692), (851, 634), (859, 600)]):
            curve(ctx, side, outline_of(yel), lw)
        for sy in (610, 640, 668):
            ellipse(ctx, 832, sy, 8, 7, spot, lw=0)
        for d in (-10, 10):
            line(ctx, [(832 + d, 716), (834 + d, 733)], darker(yel, 0.2), 4)
            ellipse(ctx, 834 + d, 735, 4, 4, spot, lw=0)
        ellipse(ctx, 858, 712, 9, 5, yel, lw=lw * 0.8)
        ellipse(ctx, 832, 700, 30, 24, yel, lw=lw)
        ellipse(ctx, 814, 692, 13, 11, lighter(yel, 0.3), lw=lw * 0.8)
        eye(ctx, 828, 706, 4)
    if only == "cheek":
        ellipse(ctx, 832, 706, 10, 7, C["pink"], lw=0)


@maker("giraffe")
def giraffe_part(ctx, w, h, a):
    pos = tuple(float(v) for v in a["pos"].split(","))
    Window(ctx, w, h, pos, (0.5, 0.5))
    giraffe(ctx, a["part"])


# ---------------------------------------------------------------- sheep of page 7

def sheep(ctx, only):
    wool = hexc("f8f6f0")
    face_c = hexc("5a4a48")
    lw = 3
    if only in ("body1", "body2"):
        cx, cy = (618, 338) if only == "body1" else (804, 341)
        rx = 52 if only == "body1" else 46
        for dx in (-40, -15, 20, 45):
            line(ctx, [(cx + dx, cy - 20), (cx + dx, cy - 48)], face_c, 8)
        paths = []
        for i in range(7):
            ang = i * 2 * math.pi / 7
            paths.append(lambda c, ang=ang: p_ellipse(c, cx + rx * math.cos(ang), cy + 26 * math.sin(ang), 26, 24))
        paths.append(lambda c: p_ellipse(c, cx, cy, 55, 32))
        merged(ctx, paths, wool, lw=2, ocolor=hexc("b8b0a0"))
    if only == "ear_r1":
        ellipse(ctx, 650, 368, 14, 8, face_c, lw=2)
    if only == "ear_l1":
        ellipse(ctx, 701, 371, 14, 8, face_c, lw=2)
    if only == "head1":
        ellipse(ctx, 677, 337, 27, 30, face_c, lw=lw)
        eye(ctx, 668, 344, 3.5)
        eye(ctx, 688, 344, 3.5)
        ellipse(ctx, 678, 324, 10, 6, hexc("7a6a68"), lw=0)
    if only == "tuft1":
        merged(ctx, [lambda c, d=d: p_ellipse(c, 673 + d, 373, 10, 9) for d in (-12, 0, 12)], wool, lw=1.5,
               ocolor=hexc("b8b0a0"))
    if only == "head2":
        ellipse(ctx, 768, 346, 25, 29, face_c, lw=lw)
        for d in (-20, 20):
            ellipse(ctx, 768 + d, 362, 9, 6, face_c, lw=2)
        eye(ctx, 760, 352, 3.5)
        eye(ctx, 778, 352, 3.5)
        merged(ctx, [lambda c, d=d: p_ellipse(c, 768 + d, 373, 9, 8) for d in (-10, 0, 10)], wool, lw=1.5,
               ocolor=hexc("b8b0a0"))
    if only == "cheek2":
        ellipse(ctx, 785, 328, 8, 5, C["pink"], lw=0)


@maker("sheep")
def sheep_part(ctx, w, h, a):
    pos = tuple(float(v) for v in a["pos"].split(","))
    Window(ctx, w, h, pos, (0.5, 0.5))
    sheep(ctx, a["part"])


# ---------------------------------------------------------------- Iblis: a dark wisp

@maker("iblis")
def iblis(ctx, w, h, a):
    f = a["frame"]
    cx = w / 2
    dark = hexc("3a2a4a")
    for k, (r, al) in enumerate(((0.48, 0.35), (0.4, 0.6))):
        glow(ctx, cx, h * 0.5, w * r * 1.3, hexc("5a3a6a"), al)
    sway = 6 if f == 0 else -6
    smooth(ctx, [(cx, h * 0.08), (cx + w * 0.3, h * 0.3), (cx + w * 0.32, h * 0.62), (cx + sway + w * 0.1, h * 0.8),
                 (cx + sway * 2, h * 0.97), (cx - w * 0.1 + sway, h * 0.82), (cx - w * 0.32, h * 0.62),
                 (cx - w * 0.3, h * 0.3)], dark, lw=2.5, ocolor=hexc("7a5a9a"))
    for d in (-1, 1):
        poly(ctx, [(cx + d * w * 0.12, h * 0.2), (cx + d * w * 0.24, h * 0.02), (cx + d * w * 0.26, h * 0.24)],
             dark, lw=2, ocolor=hexc("7a5a9a"))
    yel = hexc("ffd84a") if f == 0 else hexc("ff9a4a")
    # narrow, slanting eyes and a crooked smirk: sly rather than frightening
    for d in (-1, 1):
        poly(ctx, [(cx + d * w * 0.04, h * 0.36), (cx + d * w * 0.2, h * 0.33 - f * 2), (cx + d * w * 0.17, h * 0.4)],
             yel, lw=0, grad=False)
    curve(ctx, [(cx - w * 0.12, h * 0.53), (cx - w * 0.02, h * 0.55), (cx + w * 0.1, h * 0.49)], yel, 2.5)
