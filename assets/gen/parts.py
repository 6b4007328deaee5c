"""Drawing pieces that several kinds of picture share: bushes and tree crowns, the imp, the
icons, the wooden board and the maker's emblem."""

import math
import random

from gen.draw import (hexc, C, lighter, darker, p_ellipse, p_star, p_heart, fill_shape, ellipse,
                      rrect, poly, smooth, merged, stroke_path, line, face, text)


# ---------------------------------------------------------------- plants

def canopy(ctx, cx, cy, w, h, color=None, seed=1, lw=4, fit=None):
    rnd = random.Random(seed)
    color = color or C["leaf"]
    # fit: the (width, height) of the picture the canopy must end inside
    cw, ch = fit or (0, 0)
    if fit:
        w = min(w, 2 * (cx - lw - 2) / 0.84, 2 * (cw - cx - lw - 2) / 0.84)
        h = min(h, 2 * (cy - lw - 2) / 0.8)
    paths = []
    for _ in range(9):
        ang = rnd.uniform(0, 2 * math.pi)
        rr = rnd.uniform(0.2, 0.55)
        x = cx + math.cos(ang) * w * rr * 0.6
        y = cy + math.sin(ang) * h * rr * 0.55
        r = min(w, h) * rnd.uniform(0.22, 0.32)
        rx = r * w / min(w, h) * 0.75
        # with fit, every bump stays inside the picture, outline included, so no leaf ends in a straight edge
        if fit:
            x = min(max(x, rx + lw + 2), cw - rx - lw - 2)
            y = min(max(y, r + lw + 2), ch - r - lw - 2)
        paths.append(lambda c, x=x, y=y, r=r, rx=rx: p_ellipse(c, x, y, rx, r))
    paths.append(lambda c: p_ellipse(c, cx, cy, w * 0.42, h * 0.4))
    merged(ctx, paths, color, lw=lw)
    for _ in range(7):
        x, y = cx + rnd.uniform(-0.3, 0.3) * w, cy + rnd.uniform(-0.3, 0.1) * h
        ctx.set_source_rgba(1, 1, 1, 0.18)
        p_ellipse(ctx, x, y, w * 0.07, h * 0.04)
        ctx.fill()
        stroke_path(ctx, lambda c, x=x, y=y: c.arc(x, y + h * 0.08, w * 0.05, 0.3, 2.8), darker(color, 0.2), 2.5,
                    alpha=0.6)


def trunk(ctx, pts_left, pts_right, color=None, lw=4):
    color = color or C["trunk"]
    pts = pts_left + list(reversed(pts_right))
    smooth(ctx, pts, color, lw=lw, grad_dir="h")


def bush(ctx, cx, cy, w, h, color=None):
    color = color or hexc("5cb85c")
    paths = []
    for i, (dx, dy, r) in enumerate(((-0.32, 0.1, 0.28), (-0.12, -0.08, 0.34), (0.14, -0.1, 0.33),
                                     (0.33, 0.08, 0.27), (0, 0.18, 0.36))):
        paths.append(lambda c, dx=dx, dy=dy, r=r: p_ellipse(c, cx + dx * w, cy + dy * h, r * w * 0.75, r * h * 1.05))
    merged(ctx, paths, color, lw=3.5)
    for dx, dy in ((-0.25, 0.05), (0.05, -0.1), (0.28, 0.1), (-0.05, 0.2)):
        ellipse(ctx, cx + dx * w, cy + dy * h, 5, 5, C["red"], lw=1.5)


def bush_front(ctx, cx, cy, w, h):
    bush(ctx, cx, cy + h * 0.08, w, h * 0.7)


# ---------------------------------------------------------------- the games' imp

def imp(ctx, cx, cy, s, mood="grin"):
    purple = hexc("8a5ac8")
    lw = max(2, s * 0.06)
    for d in (-1, 1):
        poly(ctx, [(cx + d * s * 0.3, cy - s * 0.7), (cx + d * s * 0.55, cy - s * 1.05), (cx + d * s * 0.6, cy - s * 0.55)],
             hexc("ffd64a"), lw=lw)
        ellipse(ctx, cx + d * s * 0.9, cy - s * 0.1, s * 0.22, s * 0.14, purple, lw=lw)
    fill_shape(ctx, lambda c: p_ellipse(c, cx, cy, s * 0.85, s * 0.82), purple, lw=lw, grad_dir="r")
    ellipse(ctx, cx, cy + s * 0.3, s * 0.45, s * 0.3, lighter(purple, 0.5), lw=0)
    if mood == "grin":
        for d in (-1, 1):
            ellipse(ctx, cx + d * s * 0.3, cy - s * 0.2, s * 0.2, s * 0.22, (1, 1, 1), lw=lw * 0.7,
                    ocolor=C["dark"], grad=False)
            ellipse(ctx, cx + d * s * 0.26, cy - s * 0.16, s * 0.09, s * 0.11, C["dark"], lw=0, grad=False)
            line(ctx, [(cx + d * s * 0.12, cy - s * 0.48), (cx + d * s * 0.45, cy - s * 0.38)], C["dark"], lw)
        fill_shape(ctx, lambda c: (c.move_to(cx - s * 0.35, cy + s * 0.2), c.curve_to(cx - s * 0.2, cy + s * 0.55,
                                                                                       cx + s * 0.2, cy + s * 0.55,
                                                                                       cx + s * 0.35, cy + s * 0.2),
                                   c.close_path()), hexc("5a2a6a"), lw=lw * 0.7)
        poly(ctx, [(cx - s * 0.2, cy + s * 0.22), (cx - s * 0.12, cy + s * 0.34), (cx - s * 0.04, cy + s * 0.23)],
             (1, 1, 1), lw=0)
        poly(ctx, [(cx + s * 0.2, cy + s * 0.22), (cx + s * 0.12, cy + s * 0.34), (cx + s * 0.04, cy + s * 0.23)],
             (1, 1, 1), lw=0)
    else:
        face(ctx, cx, cy - s * 0.05, s * 0.7, mood="dizzy", blush=False)
        for i in range(3):
            fill_shape(ctx, lambda c, i=i: p_star(c, cx - s * 0.6 + i * s * 0.6, cy - s * 1.05, s * 0.16, s * 0.07),
                       C["yellow"], lw=1.5)


def shape_thing(ctx, kind, cx, cy, s, color):
    fill_shape(ctx, lambda c: p_star(c, cx, cy, s, s * 0.45), color, lw=3)


# ---------------------------------------------------------------- icons and boards

def icon(ctx, name, cx, cy, s, color=(1, 1, 1)):
    """A white pictogram of size s (about the icon's half width) centred on (cx, cy)."""
    oc = darker(color, 0.55) if color != (1, 1, 1) else hexc("6a4a30")
    lw = max(2.0, s * 0.12)
    kw = dict(lw=lw * 0.6, ocolor=oc, grad=False)
    if name == "home":
        poly(ctx, [(cx - s, cy - s * 0.05), (cx, cy - s * 0.95), (cx + s, cy - s * 0.05)], color, **kw)
        rrect(ctx, cx - s * 0.68, cy - s * 0.15, s * 1.36, s * 1.05, s * 0.12, color, **kw)
        rrect(ctx, cx - s * 0.2, cy + s * 0.3, s * 0.4, s * 0.6, s * 0.08, darker(C["orange"], 0.1),
              lw=0)
    elif name in ("prev", "next"):
        d = -1 if name == "prev" else 1
        pts = [(cx - d * s * 0.8, cy - s * 0.32), (cx + d * s * 0.05, cy - s * 0.32),
               (cx + d * s * 0.05, cy - s * 0.8), (cx + d * s * 0.9, cy),
               (cx + d * s * 0.05, cy + s * 0.8), (cx + d * s * 0.05, cy + s * 0.32),
               (cx - d * s * 0.8, cy + s * 0.32)]
        poly(ctx, pts, color, **kw)
    elif name == "voice_again":
        # a speaker and a play mark: "hear it (again)", for a voice switched off or finished
        k = 0.8
        poly(ctx, [(cx - s * 0.95, cy - s * 0.3 * k), (cx - s * 0.6, cy - s * 0.3 * k),
                   (cx - s * 0.15, cy - s * 0.72), (cx - s * 0.15, cy + s * 0.72),
                   (cx - s * 0.6, cy + s * 0.3 * k), (cx - s * 0.95, cy + s * 0.3 * k)], color, **kw)
        poly(ctx, [(cx + s * 0.2, cy - s * 0.5), (cx + s * 0.95, cy), (cx + s * 0.2, cy + s * 0.5)], color, **kw)
    elif name in ("voice_on", "voice_off"):
        poly(ctx, [(cx - s * 0.85, cy - s * 0.3), (cx - s * 0.45, cy - s * 0.3),
                   (cx + s * 0.05, cy - s * 0.75), (cx + s * 0.05, cy + s * 0.75),
                   (cx - s * 0.45, cy + s * 0.3), (cx - s * 0.85, cy + s * 0.3)], color, **kw)
        if name == "voice_on":
            for r in (0.45, 0.8):
                stroke_path(ctx, lambda c, r=r: c.arc(cx + s * 0.05, cy, s * r, -0.9, 0.9), color,
                            lw * 0.9)
        else:
            line(ctx, [(cx + s * 0.3, cy - s * 0.35), (cx + s * 0.9, cy + s * 0.35)], color, lw)
            line(ctx, [(cx + s * 0.3, cy + s * 0.35), (cx + s * 0.9, cy - s * 0.35)], color, lw)
    elif name in ("text_on", "text_off"):
        rrect(ctx, cx - s * 0.8, cy - s * 0.8, s * 1.6, s * 1.6, s * 0.2, color, **kw)
        for i in range(4):
            y = cy - s * 0.45 + i * s * 0.3
            line(ctx, [(cx - s * 0.5, y), (cx + s * (0.5 if i < 3 else 0.1), y)], oc, lw * 0.6)
        if name == "text_off":
            line(ctx, [(cx - s * 0.95, cy + s * 0.95), (cx + s * 0.95, cy - s * 0.95)], C["red"], lw)
    elif name == "close":
        for a in (45, -45):
            ctx.save()
            ctx.translate(cx, cy)
            ctx.rotate(math.radians(a))
            rrect(ctx, -s * 0.85, -s * 0.2, s * 1.7, s * 0.4, s * 0.2, color, **kw)
            ctx.restore()
    elif name in ("music_on", "music_off"):
        ellipse(ctx, cx - s * 0.45, cy + s * 0.5, s * 0.3, s * 0.24, color, **kw)
        ellipse(ctx, cx + s * 0.45, cy + s * 0.35, s * 0.3, s * 0.24, color, **kw)
        poly(ctx, [(cx - s * 0.2, cy + s * 0.5), (cx - s * 0.2, cy - s * 0.6), (cx + s * 0.72, cy - s * 0.8),
                   (cx + s * 0.72, cy + s * 0.35), (cx + s * 0.58, cy + s * 0.35),
                   (cx + s * 0.58, cy - s * 0.45), (cx - s * 0.06, cy - s * 0.3),
                   (cx - s * 0.06, cy + s * 0.5)], color, **kw)
        if name == "music_off":
            line(ctx, [(cx - s * 0.9, cy - s * 0.9), (cx + s * 0.9, cy + s * 0.9)], C["red"], lw)
    elif name == "undo":
        stroke_path(ctx, lambda c: c.arc(cx + s * 0.05, cy + s * 0.1, s * 0.6, math.pi * 1.05,
                                         math.pi * 2.6), color, lw * 1.3)
        poly(ctx, [(cx - s * 0.95, cy + s * 0.05), (cx - s * 0.2, cy + s * 0.05),
                   (cx - s * 0.58, cy - s * 0.55)], color, **kw)
    elif name in ("rate", "star"):
        fill_shape(ctx, lambda c: p_star(c, cx, cy, s * 0.95, s * 0.42), C["yellow"]
                   if name == "star" else color, lw=lw * 0.6, ocolor=oc)
    elif name == "more":
        for i in range(2):
            for j in range(2):
                rrect(ctx, cx - s * 0.8 + i * s * 0.9, cy - s * 0.8 + j * s * 0.9, s * 0.7, s * 0.7,
                      s * 0.18, color, **kw)
    elif name == "mail":
        rrect(ctx, cx - s * 0.9, cy - s * 0.6, s * 1.8, s * 1.2, s * 0.12, color, **kw)
        line(ctx, [(cx - s * 0.85, cy - s * 0.5), (cx, cy + s * 0.15), (cx + s * 0.85, cy - s * 0.5)], oc,
             lw * 0.6)
    elif name == "facebook":
        text(ctx, "f", cx + s * 0.05, cy + s * 0.05, s * 2.0, color, font="Liberation Sans", bold=True)
    elif name == "replay":
        stroke_path(ctx, lambda c: c.arc(cx, cy, s * 0.65, math.pi * 0.3, math.pi * 1.9), color,
                    lw * 1.3)
        a = math.pi * 1.9
        tx, ty = cx + s * 0.65 * math.cos(a), cy + s * 0.65 * math.sin(a)
        poly(ctx, [(tx - s * 0.4, ty - s * 0.2), (tx + s * 0.35, ty - s * 0.35), (tx + s * 0.1, ty + s * 0.4)],
             color, **kw)
    elif name == "menu":
        for i in range(3):
            rrect(ctx, cx - s * 0.75, cy - s * 0.62 + i * s * 0.5, s * 1.5, s * 0.28, s * 0.14, color, **kw)
    elif name == "play":
        poly(ctx, [(cx - s * 0.55, cy - s * 0.8), (cx + s * 0.85, cy), (cx - s * 0.55, cy + s * 0.8)],
             color, **kw)
    elif name == "book":
        for d in (-1, 1):
            poly(ctx, [(cx, cy - s * 0.5), (cx + d * s * 0.95, cy - s * 0.75),
                       (cx + d * s * 0.95, cy + s * 0.55), (cx, cy + s * 0.8)], color, **kw)
        for i in range(3):
            y = cy - s * 0.3 + i * s * 0.3
            for d in (-1, 1):
                line(ctx, [(cx + d * s * 0.2, y), (cx + d * s * 0.75, y - s * 0.12)], oc, lw * 0.45)
    elif name == "puzzle":
        rrect(ctx, cx - s * 0.9, cy - s * 0.55, s * 1.8, s * 1.2, s * 0.5, color, **kw)
        rrect(ctx, cx - s * 0.62, cy - s * 0.15, s * 0.5, s * 0.16, s * 0.08, oc, lw=0)
        rrect(ctx, cx - s * 0.45, cy - s * 0.32, s * 0.16, s * 0.5, s * 0.08, oc, lw=0)
        ellipse(ctx, cx + s * 0.42, cy - s * 0.18, s * 0.13, s * 0.13, C["red"], lw=0)
        ellipse(ctx, cx + s * 0.62, cy + s * 0.08, s * 0.13, s * 0.13, C["blue"], lw=0)
    elif name == "heart":
        fill_shape(ctx, lambda c: p_heart(c, cx, cy, s * 0.85), C["pink"], lw=lw * 0.6, ocolor=oc)


def wood_board(ctx, x, y, w, h, r, color, inner):
    rrect(ctx, x, y + 6, w, h - 6, r, darker(color, 0.45), lw=0, grad=False, alpha=0.5)
    rrect(ctx, x, y, w, h - 6, r, color, lw=4)
    m = max(10, min(w, h) * 0.05)
    rrect(ctx, x + m, y + m, w - 2 * m, h - 6 - 2 * m, r * 0.7, inner, lw=2.5,
          ocolor=darker(color, 0.25))
    # tiny dots along the frame, like stitches
    ctx.set_source_rgba(1, 1, 1, 0.5)
    n = int(w / 40)
    for i in range(n):
        px = x + r + (w - 2 * r) * i / max(1, n - 1)
        p_ellipse(ctx, px, y + m / 2, 2.2, 2.2)
        ctx.fill()
        p_ellipse(ctx, px, y + h - 6 - m / 2, 2.2, 2.2)
        ctx.fill()


def kavro_emblem(ctx, cx, cy, r):
    fill_shape(ctx, lambda c: p_star(c, cx, cy, r, r * 0.72, n=8), hexc("35a7e0"), lw=max(2, r * 0.06),
               grad_dir="r")
    ellipse(ctx, cx, cy, r * 0.6, r * 0.6, (1, 1, 1), lw=0, grad=False)
    text(ctx, "K", cx, cy, r * 0.9, hexc("f7952b"))
