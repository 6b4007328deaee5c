"""People: the light figure of the prophet, Hawa, their parts, children, the dress-up couple."""

import math

import cairo

from gen.draw import (hexc, C, lighter, darker, outline_of, p_ellipse, p_smooth, p_star, fill_shape,
                      ellipse, rrect, poly, smooth, stroke_path, line, curve, glow, face)
from gen.registry import maker


SKIN = C["skin"]
HAWA_DRESS = hexc("f29fb8")
HAWA_HIJAB = hexc("fff1dc")
LIGHT = hexc("fff6d6")
LIGHT_EDGE = hexc("f5d77a")


# ---------------------------------------------------------------- the light figure

def light_robe(ctx, cx, top, H, bounds, alpha=1.0):
    """A robed standing figure made of light; no features are drawn."""
    head_r = H * 0.075
    hy = top + head_r * 1.3
    robe = [(cx - H * 0.09, hy + head_r * 1.05), (cx - H * 0.16, hy + H * 0.12),
            (cx - H * 0.2, top + H * 0.6), (cx - H * 0.25, top + H * 0.97),
            (cx + H * 0.25, top + H * 0.97), (cx + H * 0.2, top + H * 0.6),
            (cx + H * 0.16, hy + H * 0.12), (cx + H * 0.09, hy + head_r * 1.05)]
    # the halo is an ellipse that fades out inside the picture's bounds (width, height)
    gy = top + H * 0.45
    tw, th = bounds
    ry = min(H * 0.55, gy - 2, th - gy - 2)
    rx = min(ry, cx - 2, tw - cx - 2)
    for k in (1.0, 0.75):
        ctx.save()
        ctx.translate(cx, gy)
        ctx.scale(rx / ry, 1)
        glow(ctx, 0, 0, ry * k, hexc("fff2b0"), 0.35 * alpha)
        ctx.restore()

    def fill(path):
        ctx.new_path()
        path(ctx)
        # opaque at its core: nothing behind the figure shows through the robe
        g = cairo.LinearGradient(0, top, 0, top + H)
        g.add_color_stop_rgba(0, 1, 1, 1, alpha)
        g.add_color_stop_rgba(0.6, *LIGHT, alpha)
        g.add_color_stop_rgba(1, *hexc("fbe3a0"), alpha)
        ctx.set_source(g)
        ctx.fill_preserve()
        ctx.set_source_rgba(*LIGHT_EDGE, alpha)
        ctx.set_line_width(max(2, H * 0.006))
        ctx.stroke()

    fill(lambda c: p_smooth(c, robe))
    fill(lambda c: p_ellipse(c, cx, hy, head_r, head_r * 1.08))
    # sleeves and folds, softly
    for d in (-1, 1):
        curve(ctx, [(cx + d * H * 0.14, hy + H * 0.14), (cx + d * H * 0.1, top + H * 0.4),
                    (cx + d * H * 0.03, top + H * 0.47)], LIGHT_EDGE, max(2, H * 0.006), alpha * 0.8)
        curve(ctx, [(cx + d * H * 0.06, top + H * 0.55), (cx + d * H * 0.09, top + H * 0.75),
                    (cx + d * H * 0.12, top + H * 0.95)], LIGHT_EDGE, max(1.5, H * 0.004), alpha * 0.5)
    glow(ctx, cx, hy, min(head_r * 2.2, hy - 2), (1, 1, 0.9), 0.8 * alpha)
    glow(ctx, cx, top + H * 0.45, H * 0.12, (1, 1, 1), 0.6 * alpha)


@maker("adam_light")
def adam_light(ctx, w, h, a):
    light_robe(ctx, w / 2, h * 0.02, h * 0.96, (w, h))
    import random
    for _ in range(26):
        x, y = random.uniform(10, w - 10), random.uniform(10, h - 10)
        s = random.uniform(5, 12)
        fill_shape(ctx, lambda c, x=x, y=y, s=s: p_star(c, x, y, s, s * 0.35, n=4), hexc("fff3b0"), lw=0,
                   alpha=0.8)


# ---------------------------------------------------------------- Hawa

def hawa(ctx, cx, top, H, dress=HAWA_DRESS, hijab=HAWA_HIJAB, arms=True, mood="smile"):
    lw = max(2, H * 0.009)
    head_r = H * 0.11
    hy = top + head_r * 1.25
    hem = top + H * 0.97
    # shoes
    for d in (-1, 1):
        ellipse(ctx, cx + d * H * 0.07, hem, H * 0.06, H * 0.03, hexc("a5714a"), lw=lw)
    # dress
    smooth(ctx, [(cx - H * 0.12, hy + head_r * 0.9), (cx - H * 0.2, top + H * 0.55),
                 (cx - H * 0.3, hem - H * 0.01), (cx, hem + H * 0.01), (cx + H * 0.3, hem - H * 0.01),
                 (cx + H * 0.2, top + H * 0.55), (cx + H * 0.12, hy + head_r * 0.9)], dress, lw=lw)
    # hem trim and dots
    curve(ctx, [(cx - H * 0.27, hem - H * 0.05), (cx, hem - H * 0.035), (cx + H * 0.27, hem - H * 0.05)],
          lighter(dress, 0.6), lw * 2)
    for i in range(5):
        ctx.set_source_rgba(1, 1, 1, 0.6)
        p_ellipse(ctx, cx - H * 0.14 + i * H * 0.07, top + H * 0.72 + (i % 2) * H * 0.04, H * 0.012,
                  H * 0.012)
        ctx.fill()
    # hijab: round hood around the face, falling as a cape over the shoulders
    smooth(ctx, [(cx, hy - head_r * 1.25), (cx + head_r * 1.2, hy - head_r * 0.3),
                 (cx + head_r * 1.6, hy + head_r * 1.7), (cx, hy + head_r * 2.1),
                 (cx - head_r * 1.6, hy + head_r * 1.7), (cx - head_r * 1.2, hy - head_r * 0.3)], hijab,
           lw=lw)
    ellipse(ctx, cx, hy + head_r * 0.05, head_r * 0.8, head_r * 0.88, SKIN, lw=lw * 0.8)
    face(ctx, cx, hy + head_r * 0.08, head_r * 0.78, mood=mood)
    if arms:
        # sleeves meeting in front, hands folded
        for d in (-1, 1):
            smooth(ctx, [(cx + d * H * 0.15, hy + head_r * 1.6), (cx + d * H * 0.2, top + H * 0.45),
                         (cx + d * H * 0.04, top + H * 0.52), (cx + d * H * 0.1, top + H * 0.4)],
                   darker(dress, 0.06), lw=lw)
        ellipse(ctx, cx, top + H * 0.52, H * 0.055, H * 0.04, SKIN, lw=lw * 0.8)


@maker("hawa")
def hawa_picture(ctx, w, h, a):
    # the dress's hem is wider than the picture at full height: narrow the figure to fit
    H = h * 0.965
    sx = min(1.0, (w / 2 - 3) / (H * 0.3 + max(2, H * 0.009)))
    ctx.save()
    ctx.translate(w / 2, 0)
    ctx.scale(sx, 1)
    hawa(ctx, 0, h * 0.015, H)
    ctx.restore()


# ---------------------------------------------------------------- figure parts (hidden on the pages)

def part_colors(fig):
    if fig == "adam":
        return LIGHT, LIGHT_EDGE, LIGHT
    return HAWA_DRESS, outline_of(HAWA_DRESS), HAWA_HIJAB


@maker("part")
def part(ctx, w, h, a):
    fig, name = a["fig"], a["part"]
    robe, edge, cover = part_colors(fig)
    lw = max(1.5, min(w, h) * 0.03)
    m = lw + 1
    if name == "body":
        if fig == "adam":
            ctx.save()
            ctx.translate(0, -h * 0.12)
            light_robe(ctx, w / 2, 0, h * 1.1, (w, h))
            ctx.restore()
        else:
            hawa(ctx, w / 2, -h * 0.18, h * 1.16, arms=True)
            ctx.save()
            ctx.set_operator(cairo.OPERATOR_CLEAR)
            ctx.rectangle(0, 0, w, h * 0.05)
            ctx.fill()
            ctx.restore()
    elif name == "head":
        r = min(w, h) / 2 - m
        if fig == "adam":
            glow(ctx, w / 2, h / 2, r, (1, 0.97, 0.8), 0.9)
            ellipse(ctx, w / 2, h / 2, r * 0.78, r * 0.84, LIGHT, lw=lw, ocolor=LIGHT_EDGE)
        else:
            ellipse(ctx, w / 2, h / 2, r, r, cover, lw=lw)
            ellipse(ctx, w / 2, h / 2 + r * 0.05, r * 0.72, r * 0.8, SKIN, lw=lw * 0.8)
            face(ctx, w / 2, h / 2 + r * 0.08, r * 0.7)
    elif name in ("hand", "arm", "sleeve"):
        vertical = h >= w
        if vertical:
            rrect(ctx, m, m, w - 2 * m, h * 0.78, (w - 2 * m) / 2, robe, lw=lw, ocolor=edge)
            ellipse(ctx, w / 2, h - (w / 2.6) - m, w / 2.8, w / 2.6, SKIN if fig == "hawa" else LIGHT,
                    lw=lw, ocolor=edge)
        else:
            rrect(ctx, m, m, w * 0.78, h - 2 * m, (h - 2 * m) / 2, robe, lw=lw, ocolor=edge)
            ellipse(ctx, w - h / 2.4 - m, h / 2, h / 2.4, h / 2.4 - m, SKIN if fig == "hawa" else LIGHT,
                    lw=lw, ocolor=edge)
    elif name == "holding_hand":
        # a hand round something it holds, its sleeve coming in from the lower left
        e = m + 3  # kept off the picture's border, so that its outline stays smooth when turned
        smooth(ctx, [(e, h * 0.62), (w * 0.3, h * 0.42), (w * 0.5, h * 0.58), (w * 0.34, h - e), (e, h - e)],
               robe, lw=lw, ocolor=edge)
        ctx.save()
        ctx.translate(w * 0.56, h * 0.46)
        ctx.rotate(-0.45)
        ellipse(ctx, 0, 0, w * 0.2, h * 0.16, SKIN, lw=lw * 0.8, ocolor=edge)
        for k in range(3):
            curve(ctx, [(-w * 0.05 + k * w * 0.075, -h * 0.12), (-w * 0.04 + k * w * 0.075, h * 0.02)],
                  darker(SKIN, 0.25), max(1.2, lw * 0.45))
        ctx.restore()
    elif name == "shoulder":
        smooth(ctx, [(m, h - m), (w * 0.3, m), (w - m, h * 0.4), (w - m, h - m)], robe, lw=lw, ocolor=edge)
    elif name == "palm":
        smooth(ctx, [(w * 0.2, h - m), (m, h * 0.4), (w * 0.3, m), (w * 0.7, m), (w - m, h * 0.4),
                     (w * 0.8, h - m)], SKIN if fig == "hawa" else LIGHT, lw=lw, ocolor=edge)
    elif name == "mouth":
        if fig == "adam":
            curve(ctx, [(m, h * 0.3), (w / 2, h - m), (w - m, h * 0.3)], LIGHT_EDGE, lw * 1.5)
        else:
            fill_shape(ctx, lambda c: (c.move_to(m, h * 0.3), c.curve_to(w * 0.3, h - m, w * 0.7, h - m,
                                                                          w - m, h * 0.3),
                                       c.close_path()), C["red"], lw=lw)
    elif name == "pupil":
        ellipse(ctx, w / 2, h / 2, w / 2 - 1, h / 2 - 1, C["dark"], lw=0, grad=False)
        ellipse(ctx, w * 0.62, h * 0.36, w * 0.14, h * 0.14, (1, 1, 1), lw=0, grad=False)
    elif name == "cap":
        fill_shape(ctx, lambda c: (c.move_to(m, h - m), c.line_to(m + 2, h * 0.3),
                                   c.curve_to(w * 0.2, m, w * 0.8, m, w - m - 2, h * 0.3),
                                   c.line_to(w - m, h - m), c.close_path()), hexc("f5f0e6"), lw=lw)
        line(ctx, [(m + 4, h * 0.62), (w - m - 4, h * 0.62)], LIGHT_EDGE, lw)
    elif name == "staff":
        rrect(ctx, w / 2 - w * 0.22, m, w * 0.44, h - 2 * m, w * 0.2, C["trunk"], lw=lw)
        ellipse(ctx, w / 2, w / 2, w / 2 - m, w / 2 - m, C["trunk"], lw=lw)
    elif name == "veil_fly":
        smooth(ctx, [(w * 0.7, m), (w - m, h * 0.3), (w * 0.8, h * 0.75), (w * 0.3, h - m), (m, h * 0.6),
                     (w * 0.4, h * 0.35)], cover, lw=lw)
    elif name == "veil_neck":
        smooth(ctx, [(m, h * 0.3), (w / 2, m), (w - m, h * 0.3), (w * 0.85, h - m), (w * 0.15, h - m)], cover,
               lw=lw)


@maker("eyes")
def eyes(ctx, w, h, a):
    closed = a["frame"] == 1
    r = min(w * 0.12, h * 0.22)
    for d in (-1, 1):
        ex, ey = w / 2 + d * w * 0.22, h / 2
        if closed:
            curve(ctx, [(ex - r, ey), (ex, ey + r * 0.6), (ex + r, ey)], C["dark"], max(2, r * 0.3))
        else:
            ellipse(ctx, ex, ey, r * 0.7, r * 0.9, C["dark"], lw=0, grad=False)
            ellipse(ctx, ex + r * 0.25, ey - r * 0.3, r * 0.22, r * 0.22, (1, 1, 1), lw=0, grad=False)


@maker("mouth")
def mouth(ctx, w, h, a):
    fill_shape(ctx, lambda c: (c.move_to(3, h * 0.3), c.curve_to(w * 0.3, h - 2, w * 0.7, h - 2, w - 3,
                                                                 h * 0.3), c.close_path()),
               hexc("e86a6a"), lw=2)


# ---------------------------------------------------------------- children and babies

KIDS = {
    "boy1": ("boy", hexc("4d8fd6"), hexc("3a3a48")),
    "boy2": ("boy", hexc("58b947"), hexc("5a4030")),
    "girl1": ("girl", hexc("f7952b"), hexc("ffe0a0")),
    "girl2": ("girl", hexc("9a78c9"), hexc("c8f0e0")),
    "girl3": ("girl", hexc("e8524a"), hexc("fff1dc")),
    "boy3": ("boy", hexc("ffd64a"), hexc("3a3a48")),
}


def child(ctx, cx, top, H, kind, part="all", mood="smile"):
    sex, cloth, extra = KIDS[kind]
    lw = max(2, H * 0.012)
    head_r = H * 0.17
    hy = top + head_r * 1.1
    if part in ("all", "body"):
        btop = hy + head_r * 0.85 if part == "all" else top
        bh = top + H - btop
        for d in (-1, 1):
            ellipse(ctx, cx + d * bh * 0.14, top + H - bh * 0.05, bh * 0.12, bh * 0.05, hexc("7a4f2e"),
                    lw=lw)
        if sex == "girl":
            smooth(ctx, [(cx - bh * 0.16, btop), (cx - bh * 0.34, top + H - bh * 0.1), (cx, top + H - bh * 0.06),
                         (cx + bh * 0.34, top + H - bh * 0.1), (cx + bh * 0.16, btop)], cloth, lw=lw)
        else:
            rrect(ctx, cx - bh * 0.2, top + H - bh * 0.5, bh * 0.4, bh * 0.46, bh * 0.06, extra, lw=lw)
            rrect(ctx, cx - bh * 0.25, btop, bh * 0.5, bh * 0.6, bh * 0.16, cloth, lw=lw)
            line(ctx, [(cx, btop + bh * 0.08), (cx, btop + bh * 0.5)], lighter(cloth, 0.5), lw)
        for d in (-1, 1):
            ctx.save()
            ctx.translate(cx + d * bh * 0.24, btop + bh * 0.12)
            ctx.rotate(d * 0.35)
            rrect(ctx, -bh * 0.07, 0, bh * 0.14, bh * 0.4, bh * 0.07, cloth, lw=lw)
            ellipse(ctx, 0, bh * 0.42, bh * 0.07, bh * 0.07, SKIN, lw=lw * 0.8)
            ctx.restore()
    if part in ("all", "head"):
        if part == "head":
            head_r = (H / 2 - lw - 2) / (1.2 if sex == "girl" else 1.0)
            hy = top + H / 2
        if sex == "girl":
            ellipse(ctx, cx, hy, head_r * 1.15, head_r * 1.15, extra, lw=lw)
            smooth(ctx, [(cx - head_r * 1.1, hy), (cx - head_r * 1.25, hy + head_r * 1.2), (cx, hy + head_r * 1.15),
                         (cx + head_r * 1.25, hy + head_r * 1.2), (cx + head_r * 1.1, hy)], extra, lw=lw)
        ellipse(ctx, cx, hy + head_r * 0.05, head_r * 0.85, head_r * 0.88, SKIN, lw=lw)
        if sex == "boy":
            smooth(ctx, [(cx - head_r * 0.9, hy - head_r * 0.05), (cx - head_r * 0.7, hy - head_r * 0.8),
                         (cx + head_r * 0.2, hy - head_r * 0.95), (cx + head_r * 0.9, hy - head_r * 0.3),
                         (cx + head_r * 0.5, hy - head_r * 0.5), (cx - head_r * 0.3, hy - head_r * 0.45)],
                   hexc("4a3a30"), lw=lw * 0.8)
        face(ctx, cx, hy + head_r * 0.12, head_r * 0.8, mood=mood)


@maker("child")
def child_picture(ctx, w, h, a):
    kind = a["kind"]
    if kind.endswith("_body"):
        child(ctx, w / 2, 2, h - 4, kind[:-5], part="body")
    elif kind.endswith("_head"):
        child(ctx, w / 2, 0, h, kind[:-5], part="head")
    else:
        child(ctx, w / 2, 3, h - 6, kind)


@maker("baby")
def baby(ctx, w, h, a):
    wrap = hexc(a.get("wrap", "a8d8f0"))
    held = a.get("held")
    if held == "hawa":
        baby_in_hawas_arms(ctx, w, h, wrap)
        return
    lw = 2.5
    if held == "light":
        # Adam's arm of light under the baby, its hand round the far end of the wrap
        light_arm(ctx, [(3, h * 0.5), (w * 0.2, h * 0.88), (w * 0.6, h * 0.95), (w * 0.9, h * 0.72)], h * 0.16)
        w0 = w * 0.12
        ctx.save()
        ctx.translate(w0, h * 0.02)
        ctx.scale(0.8, 0.78)
        wrapped_baby(ctx, w, h, wrap, lw)
        ctx.restore()
        ellipse(ctx, w * 0.86, h * 0.6, h * 0.1, h * 0.12, LIGHT, lw=2, ocolor=LIGHT_EDGE)
        ellipse(ctx, w * 0.2, h * 0.36, h * 0.09, h * 0.11, LIGHT, lw=2, ocolor=LIGHT_EDGE)
        return
    wrapped_baby(ctx, w, h, wrap, lw)


def wrapped_baby(ctx, w, h, wrap, lw):
    smooth(ctx, [(w * 0.08, h * 0.55), (w * 0.3, h * 0.15), (w * 0.7, h * 0.2), (w * 0.95, h * 0.55),
                 (w * 0.75, h * 0.92), (w * 0.25, h * 0.92)], wrap, lw=lw)
    ellipse(ctx, w * 0.3, h * 0.45, h * 0.27, h * 0.27, SKIN, lw=lw)
    face(ctx, w * 0.3, h * 0.47, h * 0.24, mood="closed")
    curve(ctx, [(w * 0.5, h * 0.4), (w * 0.7, h * 0.55), (w * 0.88, h * 0.5)], lighter(wrap, 0.5), lw)


def light_arm(ctx, pts, width):
    """A soft arm of light along the points (a stroke of the light figure's colours)."""
    curve(ctx, pts, LIGHT_EDGE, width + 4, alpha=0.9)
    curve(ctx, pts, LIGHT, width)


# Page 8: Hawa's baby is the picture 220 x 156 at (502, 350); Hawa.png (190 x 360) stands at
# (440, 410) with her hands folded at (440, 404); her right hand, the layer at (415, 337), holds
# the baby's feet. In this picture's pixels (y down) the folded hands are at (48, 24) and the
# right hand at (23, 91).
HAWA8_HANDS = (48, 24)
HAWA8_RIGHT_HAND = (23, 91)


def baby_in_hawas_arms(ctx, w, h, wrap):
    """The baby lies on Hawa's chest, its hooded head over her folded hands (so the figure shows
    no hands of its own there), its feet towards her right hand; her left hand holds the hood."""
    lw = 2.5
    hx, hy = HAWA8_HANDS[0] + 3, HAWA8_HANDS[1] + 6   # the hood's centre, over the folded hands
    fx, fy = HAWA8_RIGHT_HAND[0] - 4, HAWA8_RIGHT_HAND[1] + 16   # the wrap's foot end
    # the swaddled body, from the hood down to the feet
    ang = math.atan2(fy - hy, fx - hx)
    nx, ny = -math.sin(ang), math.cos(ang)
    r0, r1 = 24, 17
    smooth(ctx, [(hx + nx * r0, hy + ny * r0), ((hx + fx) / 2 + nx * 23, (hy + fy) / 2 + ny * 23),
                 (fx + nx * r1, fy + ny * r1), (fx + math.cos(ang) * r1, fy + math.sin(ang) * r1),
                 (fx - nx * r1, fy - ny * r1), ((hx + fx) / 2 - nx * 21, (hy + fy) / 2 - ny * 21),
                 (hx - nx * r0, hy - ny * r0)], wrap, lw=lw)
    curve(ctx, [((hx + fx) / 2 + nx * 18, (hy + fy) / 2 + ny * 18), ((hx + fx) / 2 - nx * 4, (hy + fy) / 2 - ny * 8),
                ((hx + fx) / 2 - nx * 16, (hy + fy) / 2 + 10)], lighter(wrap, 0.5), lw)
    # the hood and the sleeping face
    ellipse(ctx, hx, hy, 27, 26, wrap, lw=lw)
    ellipse(ctx, hx + 2, hy + 3, 17, 16.5, SKIN, lw=lw)
    face(ctx, hx + 2, hy + 4, 15, mood="closed")
    # Hawa's left hand round the hood, at the end of her left sleeve
    ctx.save()
    ctx.translate(hx + 25, hy + 12)
    ctx.rotate(0.5)
    ellipse(ctx, 0, 0, 10, 8, SKIN, lw=lw * 0.8)
    for k in range(3):
        curve(ctx, [(-6 + k * 4.5, -5), (-5 + k * 4.5, 2)], darker(SKIN, 0.25), 1.3)
    ctx.restore()


# ---------------------------------------------------------------- dress-up couple

MALE_OUTFITS = {
    1: dict(robe=hexc("f7f3ea"), cap=hexc("ffffff"), trim=hexc("d9c9a0")),
    2: dict(shirt=hexc("4d8fd6"), pants=hexc("3a3a48"), cap=hexc("2f2f3a"), trim=hexc("ffffff")),
    3: dict(robe=hexc("58b947"), cap=hexc("f7f3ea"), trim=hexc("ffd64a"), turban=True),
    4: dict(shirt=hexc("b86a3a"), pants=hexc("5a4a8a"), cap=hexc("2f2f3a"), trim=hexc("ffd64a"),
            batik=True),
    5: dict(robe=hexc("a5714a"), cap=hexc("ffffff"), trim=hexc("f5e0b0"), vest=hexc("e8524a")),
}
FEMALE_OUTFITS = {
    1: dict(dress=hexc("f29fb8"), hijab=hexc("fff1dc"), trim=hexc("ffffff")),
    2: dict(dress=hexc("6aa8e8"), hijab=hexc("e8f4ff"), trim=hexc("ffffff")),
    3: dict(dress=hexc("ffd64a"), hijab=hexc("f7952b"), trim=hexc("ffffff"), flowers=True),
    4: dict(dress=hexc("58b947"), hijab=hexc("e8ffd8"), trim=hexc("ffd64a")),
    5: dict(dress=hexc("9a78c9"), hijab=hexc("f2e8ff"), trim=hexc("f59bb5"), flowers=True),
}


def couple_body(ctx, w, h, who, lw):
    cx = w / 2
    head_r = h * 0.085
    hy = h * 0.11
    if who == "male":
        for d in (-1, 1):
            rrect(ctx, cx + d * w * 0.1 - w * 0.07, h * 0.56, w * 0.14, h * 0.38, w * 0.05, hexc("c8c8d0"),
                  lw=lw)
            ellipse(ctx, cx + d * w * 0.11, h * 0.955, w * 0.1, h * 0.03, hexc("5a4030"), lw=lw)
        rrect(ctx, cx - w * 0.22, h * 0.2, w * 0.44, h * 0.42, w * 0.12, hexc("ecebe4"), lw=lw)
    else:
        for d in (-1, 1):
            ellipse(ctx, cx + d * w * 0.1, h * 0.955, w * 0.1, h * 0.03, hexc("a5714a"), lw=lw)
        fill_shape(ctx, lambda c: gown(c, cx, h * 0.2, w * 0.16, h * 0.94, w * 0.3), hexc("f3eee4"), lw=lw)
    for d in (-1, 1):
        ctx.save()
        ctx.translate(cx + d * w * 0.22, h * 0.24)
        ctx.rotate(d * 0.18)
        rrect(ctx, -w * 0.06, 0, w * 0.12, h * 0.3, w * 0.06, hexc("ecebe4"), lw=lw)
        ellipse(ctx, 0, h * 0.32, w * 0.055, w * 0.055, SKIN, lw=lw)
        ctx.restore()
    ellipse(ctx, cx, hy + head_r * 1.05, w * 0.05, h * 0.03, SKIN, lw=0)
    if who == "female":
        ellipse(ctx, cx, hy, head_r * 1.25, head_r * 1.25, hexc("ffffff"), lw=lw)
    ellipse(ctx, cx, hy + head_r * 0.05, head_r, head_r * 1.05, SKIN, lw=lw)
    if who == "male":
        smooth(ctx, [(cx - head_r, hy), (cx - head_r * 0.8, hy - head_r * 0.85), (cx + head_r * 0.8, hy - head_r * 0.85),
                     (cx + head_r, hy), (cx + head_r * 0.6, hy - head_r * 0.5), (cx - head_r * 0.6, hy - head_r * 0.5)],
               hexc("3a2a20"), lw=lw * 0.8)
    face(ctx, cx, hy + head_r * 0.15, head_r * 0.9)


def gown(c, cx, top, half_top, bottom, half_bottom):
    """A long garment: straight shoulders, flaring sides, a rounded hem."""
    c.move_to(cx - half_top, top)
    c.line_to(cx + half_top, top)
    c.curve_to(cx + half_top * 1.4, top + (bottom - top) * 0.4, cx + half_bottom, bottom - (bottom - top) * 0.2,
               cx + half_bottom, bottom)
    c.curve_to(cx + half_bottom * 0.5, bottom + 8, cx - half_bottom * 0.5, bottom + 8, cx - half_bottom, bottom)
    c.curve_to(cx - half_bottom, bottom - (bottom - top) * 0.2, cx - half_top * 1.4, top + (bottom - top) * 0.4,
               cx - half_top, top)
    c.close_path()


def couple_hands(ctx, w, h, lw):
    cx = w / 2
    for d in (-1, 1):
        ctx.save()
        ctx.translate(cx + d * w * 0.22, h * 0.24)
        ctx.rotate(d * 0.18)
        ellipse(ctx, 0, h * 0.32, w * 0.055, w * 0.055, SKIN, lw=lw)
        ctx.restore()


def couple_outfit(ctx, w, h, who, o, lw):
    cx = w / 2
    head_r = h * 0.085
    hy = h * 0.11
    if who == "male":
        if "robe" in o:
            fill_shape(ctx, lambda c: gown(c, cx, h * 0.2, w * 0.2, h * 0.93, w * 0.28), o["robe"], lw=lw)
            line(ctx, [(cx, h * 0.21), (cx, h * 0.45)], o["trim"], lw * 1.5)
            if "vest" in o:
                for d in (-1, 1):
                    poly(ctx, [(cx + d * w * 0.04, h * 0.2), (cx + d * w * 0.21, h * 0.21),
                               (cx + d * w * 0.23, h * 0.6), (cx + d * w * 0.06, h * 0.6)], o["vest"], lw=lw)
        else:
            for d in (-1, 1):
                rrect(ctx, cx + d * w * 0.1 - w * 0.08, h * 0.55, w * 0.16, h * 0.39, w * 0.05, o["pants"], lw=lw)
            rrect(ctx, cx - w * 0.24, h * 0.19, w * 0.48, h * 0.42, w * 0.12, o["shirt"], lw=lw)
            for i in range(4):
                ellipse(ctx, cx, h * (0.25 + 0.07 * i), w * 0.015, w * 0.015, o["trim"], lw=0)
            if o.get("batik"):
                for i in range(3):
                    for j in range(4):
                        stroke_path(ctx, lambda c, i=i, j=j: c.arc(cx - w * 0.14 + i * w * 0.14,
                                                                  h * (0.26 + 0.08 * j), w * 0.035, 0, 6.28),
                                    o["trim"], lw * 0.8)
        sleeve = o.get("robe", o.get("shirt"))
        for d in (-1, 1):
            ctx.save()
            ctx.translate(cx + d * w * 0.22, h * 0.235)
            ctx.rotate(d * 0.18)
            rrect(ctx, -w * 0.068, 0, w * 0.136, h * 0.29, w * 0.065, sleeve, lw=lw)
            ctx.restore()
        # cap or turban
        if o.get("turban"):
            smooth(ctx, [(cx - head_r * 1.05, hy - head_r * 0.2), (cx - head_r * 0.9, hy - head_r * 1.2),
                         (cx + head_r * 0.9, hy - head_r * 1.2), (cx + head_r * 1.05, hy - head_r * 0.2)],
                   o["cap"], lw=lw)
            curve(ctx, [(cx - head_r * 0.9, hy - head_r * 0.6), (cx, hy - head_r * 0.9),
                        (cx + head_r * 0.9, hy - head_r * 0.6)], o["trim"], lw)
        else:
            rrect(ctx, cx - head_r * 0.95, hy - head_r * 1.15, head_r * 1.9, head_r * 0.65, head_r * 0.2, o["cap"],
                  lw=lw)
    else:
        fill_shape(ctx, lambda c: gown(c, cx, h * 0.2, w * 0.17, h * 0.95, w * 0.33), o["dress"], lw=lw)
        curve(ctx, [(cx - w * 0.31, h * 0.9), (cx, h * 0.92), (cx + w * 0.31, h * 0.9)], o["trim"], lw * 2)
        if o.get("flowers"):
            for i in range(6):
                fx, fy = cx + (i % 3 - 1) * w * 0.14, h * (0.5 + 0.15 * (i // 3))
                for k in range(5):
                    ang = k * 1.2566
                    ellipse(ctx, fx + math.cos(ang) * 6, fy + math.sin(ang) * 6, 4, 4, o["trim"], lw=0)
                ellipse(ctx, fx, fy, 3, 3, C["orange"], lw=0)
        for d in (-1, 1):
            ctx.save()
            ctx.translate(cx + d * w * 0.22, h * 0.235)
            ctx.rotate(d * 0.18)
            rrect(ctx, -w * 0.068, 0, w * 0.136, h * 0.29, w * 0.065, darker(o["dress"], 0.05), lw=lw)
            ctx.restore()
        # hijab over the head and shoulders, face left open
        ctx.push_group()
        smooth(ctx, [(cx, hy - head_r * 1.4), (cx + head_r * 1.35, hy - head_r * 0.2),
                     (cx + head_r * 1.9, hy + head_r * 2.3), (cx, hy + head_r * 2.7),
                     (cx - head_r * 1.9, hy + head_r * 2.3), (cx - head_r * 1.35, hy - head_r * 0.2)], o["hijab"],
               lw=lw)
        ctx.set_operator(cairo.OPERATOR_CLEAR)
        p_ellipse(ctx, cx, hy + head_r * 0.08, head_r * 0.92, head_r * 0.98)
        ctx.fill()
        ctx.pop_group_to_source()
        ctx.paint()
        stroke_path(ctx, lambda c: p_ellipse(c, cx, hy + head_r * 0.08, head_r * 0.92, head_r * 0.98),
                    outline_of(o["hijab"]), lw)
    couple_hands(ctx, w, h, lw)


@maker("dress")
def dress(ctx, w, h, a):
    who, k = a["who"], int(a["outfit"])
    lw = 3
    if k == 0:
        couple_body(ctx, w, h, who, lw)
        return
    # outfits sit at their own point; draw them in the body's coordinates
    if who == "male":
        ctx.translate(-2, 12)
        couple_outfit(ctx, w, h, who, MALE_OUTFITS[k], lw)
    else:
        ctx.translate(5, 10)
        couple_outfit(ctx, w, h, who, FEMALE_OUTFITS[k], lw)


def simple_person(ctx, cx, cy, H, who, color):
    top = cy - H / 2
    if who == "female":
        hawa(ctx, cx, top, H, dress=color)
    else:
        head_r = H * 0.11
        hy = top + head_r * 1.2
        smooth(ctx, [(cx - H * 0.13, hy + head_r), (cx - H * 0.22, top + H * 0.96), (cx + H * 0.22, top + H * 0.96),
                     (cx + H * 0.13, hy + head_r)], color, lw=2.5)
        ellipse(ctx, cx, hy, head_r, head_r * 1.05, SKIN, lw=2.5)
        rrect(ctx, cx - head_r * 0.95, hy - head_r * 1.2, head_r * 1.9, head_r * 0.6, head_r * 0.2,
              (1, 1, 1), lw=2.5)
        face(ctx, cx, hy + head_r * 0.15, head_r * 0.9)
