"""Backgrounds (1024 x 768), overlays of the pages and the page previews.

Coordinates here are picture pixels, y down; a design point Y is at 768 - Y.
"""

import math
import random

import cairo

from gen.draw import (hexc, C, mix, lighter, darker, p_ellipse, p_rrect, p_star, fill_shape,
                      ellipse, rrect, poly, smooth, cloud, stroke_path, line, curve, glow,
                      vgrad_rect, text)
from gen.registry import maker
from gen.render import render
from gen.parts import canopy, trunk, bush, kavro_emblem


W, H = 1024, 768


def Y(y):
    return H - y


# ---------------------------------------------------------------- pieces

def sky(ctx, top, bottom, h=H):
    vgrad_rect(ctx, 0, 0, W, h, [(0, top), (1, bottom)])


def wave_path(ctx, base, amp, seed=1, waves=3, bottom=H, x0=0, x1=W):
    """A closed path from the bottom up to a wavy line about y = base, across x0 to x1."""
    rnd = random.Random(seed)
    ph = rnd.uniform(0, 6.28)
    ctx.new_path()
    ctx.move_to(x0, bottom)
    n = 48
    for i in range(n + 1):
        x = x0 + (x1 - x0) * i / n
        y = base - amp * (0.6 * math.sin(x / W * math.pi * waves + ph) + 0.4 * math.sin(x / W * math.pi * waves * 2.3 + ph * 2))
        ctx.line_to(x, y)
    ctx.line_to(x1, bottom)
    ctx.close_path()
    return ctx.copy_path()


def hills(ctx, base, amp, color, seed=1, waves=3, lw=3, bottom=H, x0=0, x1=W):
    path = wave_path(ctx, base, amp, seed, waves, bottom, x0, x1)
    fill_shape(ctx, lambda c: c.append_path(path), color, lw=lw, ocolor=darker(color, 0.25))


def meadow(ctx, base, amp, top, low, seed=1, waves=3, bottom=H, lw=3):
    """Grass from a wavy edge about y = base down to the bottom, shading from top to low:
    no straight edge shows where a wavy hill meets the meadow."""
    path = wave_path(ctx, base, amp, seed, waves, bottom)
    g = cairo.LinearGradient(0, base - amp, 0, bottom)
    g.add_color_stop_rgb(0, *top)
    g.add_color_stop_rgb(min(1.0, 40 / max(1, bottom - base + amp)), *top)
    g.add_color_stop_rgb(1, *low)
    ctx.new_path()
    ctx.append_path(path)
    ctx.set_source(g)
    ctx.fill()
    # the outline along the wavy edge only, not down the sides and across the bottom
    ctx.new_path()
    ctx.append_path(path)
    edge = [p for kind, p in ctx.copy_path_flat() if kind == cairo.PATH_LINE_TO][:-1]
    ctx.new_path()
    line(ctx, edge, darker(top, 0.25), lw)


def sun(ctx, x, y, r, color=None):
    color = color or C["yellow"]
    glow(ctx, x, y, r * 2.4, lighter(color, 0.4), 0.6)
    ellipse(ctx, x, y, r, r, color, lw=0, grad_dir="r")


def clouds(ctx, seed, n=4, ymin=60, ymax=240, alpha=1.0):
    rnd = random.Random(seed)
    for i in range(n):
        cw = rnd.uniform(150, 240)
        cloud(ctx, (i + 0.5) * W / n + rnd.uniform(-50, 50), rnd.uniform(ymin, ymax), cw, cw * 0.42,
              lw=3, seed=seed + i, alpha=alpha)


def flowers(ctx, seed, n, ymin, ymax, x0=0, x1=W, size=(6, 11), colors=None):
    rnd = random.Random(seed)
    colors = colors or [C["pink"], C["yellow"], (1, 1, 1), C["red"], C["purple"]]
    for _ in range(n):
        x, y = rnd.uniform(x0, x1), rnd.uniform(ymin, ymax)
        s = rnd.uniform(*size) * (0.6 + 0.4 * (y - ymin) / max(1, ymax - ymin))
        col = rnd.choice(colors)
        for k in range(5):
            ang = k * 1.2566
            ctx.set_source_rgb(*col)
            p_ellipse(ctx, x + math.cos(ang) * s * 0.6, y + math.sin(ang) * s * 0.6, s * 0.45, s * 0.45)
            ctx.fill()
        ctx.set_source_rgb(*C["yellow"] if col != C["yellow"] else C["orange"])
        p_ellipse(ctx, x, y, s * 0.3, s * 0.3)
        ctx.fill()


def grass_tufts(ctx, seed, n, ymin, ymax, color=None, x0=0, x1=W, size=14):
    rnd = random.Random(seed)
    color = color or C["grass_dark"]
    for _ in range(n):
        x, y = rnd.uniform(x0, x1), rnd.uniform(ymin, ymax)
        s = size * rnd.uniform(0.6, 1.2)
        for d in (-0.5, 0, 0.5):
            curve(ctx, [(x + d * s * 0.6, y), (x + d * s * 0.9, y - s * 0.6), (x + d * s * 1.3, y - s)], color, 2.5)


def sparkles(ctx, seed, n, ymin=0, ymax=H, color=(1, 1, 1), alpha=0.8, size=(4, 10)):
    rnd = random.Random(seed)
    for _ in range(n):
        x, y, s = rnd.uniform(0, W), rnd.uniform(ymin, ymax), rnd.uniform(*size)
        ctx.set_source_rgba(*color, alpha)
        p_star(ctx, x, y, s, s * 0.3, n=4)
        ctx.fill()


def round_tree(ctx, x, y, s, color=None, seed=1):
    line(ctx, [(x, y), (x, y - s * 0.9)], C["trunk"], s * 0.22)
    canopy(ctx, x, y - s * 1.3, s * 1.5, s * 1.1, color=color, seed=seed, lw=3)


def rainbow(ctx, cx, cy, r, alpha=0.55):
    cols = [C["red"], C["orange"], C["yellow"], C["green"], C["blue"], C["purple"]]
    for i, col in enumerate(cols):
        stroke_path(ctx, lambda c, i=i: c.arc(cx, cy, r - i * 16, math.pi, 2 * math.pi), col, 16, alpha=alpha)


def wall(ctx, color, floor_y, floor_color):
    vgrad_rect(ctx, 0, 0, W, floor_y, [(0, lighter(color, 0.15)), (1, color)])
    vgrad_rect(ctx, 0, floor_y, W, H - floor_y, [(0, floor_color), (1, darker(floor_color, 0.15))])
    for i in range(0, W, 128):
        line(ctx, [(i, floor_y + 4), (i - 60, H)], darker(floor_color, 0.2), 2, alpha=0.5)
    line(ctx, [(0, floor_y), (W, floor_y)], darker(floor_color, 0.35), 5)


def window_frame(ctx, x, y, w, h, cut=False):
    wood = C["wood"]
    if cut:
        ctx.save()
        ctx.set_operator(cairo.OPERATOR_CLEAR)
        p_rrect(ctx, x, y, w, h, 16)
        ctx.fill()
        ctx.restore()
    stroke_path(ctx, lambda c: p_rrect(c, x, y, w, h, 16), wood, 18)
    stroke_path(ctx, lambda c: p_rrect(c, x, y, w, h, 16), darker(wood, 0.3), 3)
    rrect(ctx, x - 20, y + h, w + 40, 22, 8, wood, lw=3)


# ---------------------------------------------------------------- backgrounds

def bg_garden(ctx, seed, horizon=300, glowy=True, behind=None, trees=(120, 330, 700, 930)):
    sky(ctx, hexc("8fd0f5"), hexc("fdf3d8"), horizon + 60)
    sun(ctx, 880, 110, 55, hexc("fff2a0"))
    if behind:
        behind(ctx)
    clouds(ctx, seed, 4, 70, 200)
    hills(ctx, horizon, 30, hexc("b8e2a0"), seed=seed, waves=2, lw=2)
    for i, x in enumerate(trees):
        round_tree(ctx, x, horizon + 10 + (i % 2) * 8, 38, color=hexc("8ccf72"), seed=seed + i)
    meadow(ctx, horizon + 60, 22, hexc("8ccf62"), hexc("6db64a"), seed=seed + 1, waves=3)
    flowers(ctx, seed, 90, horizon + 90, H - 20)
    grass_tufts(ctx, seed, 60, horizon + 100, H)
    if glowy:
        sparkles(ctx, seed, 30, 0, horizon, color=(1, 1, 0.85), alpha=0.8)


def bg_p2(ctx):
    bg_garden(ctx, 20, horizon=280)
    # ponds on both sides, under the grass bank of the second layer
    for cx, cy, rx, ry in ((160, Y(270), 160, 155), (930, Y(300), 150, 120)):
        ellipse(ctx, cx, cy, rx, ry, C["water"], lw=4, ocolor=hexc("3f9fcf"))
        for k in range(4):
            curve(ctx, [(cx - rx * 0.5 + k * 20, cy - ry * 0.3 + k * 30), (cx + k * 20, cy - ry * 0.25 + k * 30),
                        (cx + rx * 0.4 + k * 20, cy - ry * 0.3 + k * 30)], (1, 1, 1), 3, alpha=0.5)


def bg_p3(ctx):
    bg_garden(ctx, 30, horizon=290)
    # a river coming down from the hills
    smooth(ctx, [(470, 350), (560, 350), (640, 500), (820, 768), (420, 768), (520, 520)], C["water"], lw=4,
           ocolor=hexc("3f9fcf"))
    for k in range(6):
        y = 400 + k * 60
        curve(ctx, [(520 + k * 25, y), (560 + k * 30, y + 8), (600 + k * 35, y)], (1, 1, 1), 3, alpha=0.6)


def bg_p4(ctx):
    sky(ctx, hexc("a58ad8"), hexc("ffc9a0"))
    sun(ctx, 700, 460, 70, hexc("ffd27a"))
    sparkles(ctx, 40, 40, 0, 300, color=(1, 1, 0.9), alpha=0.9)
    hills(ctx, 470, 40, hexc("9ac98a"), seed=41, waves=2)
    hills(ctx, 540, 30, hexc("7cb86a"), seed=42, waves=3)


def bg_p5(ctx):
    sky(ctx, hexc("ffd77a"), hexc("ffeecf"))
    sun(ctx, 160, 110, 60, hexc("fff0a0"))
    hills(ctx, 400, 40, hexc("f2c27a"), seed=51, waves=2)
    hills(ctx, 470, 30, hexc("eab36a"), seed=52, waves=3)
    vgrad_rect(ctx, 0, 520, W, H - 520, [(0, hexc("f1cf8a")), (1, hexc("e8b86a"))])
    rnd = random.Random(5)
    for _ in range(14):
        x, y = rnd.uniform(0, W), rnd.uniform(540, 760)
        ellipse(ctx, x, y, rnd.uniform(10, 24), rnd.uniform(5, 10), hexc("c9a06a"), lw=2)


def bg_p6(ctx):
    sky(ctx, hexc("ffb27a"), hexc("fff0d0"))
    sun(ctx, 512, 300, 70, hexc("fff2a8"))
    clouds(ctx, 60, 3, 80, 170)
    # the mount of mercy, with its white marker on the top
    smooth(ctx, [(250, 600), (400, 380), (512, 310), (620, 380), (780, 600)], hexc("c8966a"), lw=4)
    rrect(ctx, 503, 260, 18, 60, 4, (1, 1, 1), lw=2)
    for i in range(6):
        x = 120 + i * 160
        poly(ctx, [(x - 26, 560), (x, 520), (x + 26, 560)], (1, 1, 1), lw=2)
    hills(ctx, 560, 16, hexc("e8c08a"), seed=61, waves=2)
    # a tall rock at the left edge, where the lizard climbs
    smooth(ctx, [(-20, 768), (-20, Y(690)), (40, Y(720)), (95, Y(660)), (110, Y(420)), (90, 768)], C["rock"], lw=4)
    for y in (Y(640), Y(560), Y(480)):
        curve(ctx, [(20, y), (55, y + 12), (85, y + 4)], darker(C["rock"], 0.2), 3)


def bg_p7(ctx):
    sky(ctx, hexc("8fd0f5"), hexc("f4f9e0"))
    sun(ctx, 140, 100, 50)
    clouds(ctx, 70, 4, 60, 190)
    hills(ctx, 330, 40, hexc("a8dc78"), seed=71, waves=2)
    rnd = random.Random(7)
    for i in range(5):
        x0 = i * 220 - 40
        ctx.save()
        col = [hexc("e8d86a"), hexc("9ad06a"), hexc("c8e08a")][i % 3]
        poly(ctx, [(x0, 420), (x0 + 240, 400), (x0 + 260, 470), (x0 - 10, 490)], col, lw=2)
        ctx.restore()
    hills(ctx, 470, 20, hexc("86c95a"), seed=72, waves=3)
    flowers(ctx, 7, 60, 500, H)
    grass_tufts(ctx, 7, 50, 500, H)


def bg_p8(ctx):
    wall(ctx, hexc("f3d9a8"), 520, hexc("c48a55"))
    for x in range(0, W, 96):
        line(ctx, [(x, 0), (x, 520)], hexc("e8c990"), 2, alpha=0.7)
    for x in (230, 900):
        rrect(ctx, x - 16, -10, 32, 534, 6, C["wood"], lw=3)
    rrect(ctx, -10, 20, W + 20, 30, 6, C["wood"], lw=3)
    # a clay jug by the wall
    smooth(ctx, [(950, 440), (985, 440), (1000, 490), (985, 530), (950, 530), (935, 490)], hexc("d8784a"), lw=3)
    # window with the pot's sill
    vgrad_rect(ctx, 460, Y(700), 200, 190, [(0, hexc("2a3a7a")), (1, hexc("6a5aa8"))])
    sparkles(ctx, 81, 0)
    for x, y in ((500, 100), (600, 130), (540, 160), (630, 90)):
        fill_shape(ctx, lambda c, x=x, y=y: p_star(c, x, y, 6, 2.5), C["yellow"], lw=0)
    ellipse(ctx, 610, 110, 18, 18, hexc("fff2a0"), lw=0)
    window_frame(ctx, 460, Y(700), 200, 190)
    # torch holder under the fire
    rrect(ctx, 790, Y(640), 26, 70, 6, hexc("7a4f2e"), lw=3)
    rrect(ctx, 774, Y(635), 58, 18, 8, hexc("a5714a"), lw=3)
    glow(ctx, 803, Y(660), 160, hexc("ffd27a"), 0.35)
    # rug
    ellipse(ctx, 512, 690, 360, 60, hexc("e8a0b0"), lw=3)
    ellipse(ctx, 512, 690, 300, 42, hexc("f5c8d0"), lw=0)


def bg_p9_outside(ctx):
    sky(ctx, hexc("8fd0f5"), hexc("fdf3d8"))
    sun(ctx, 900, 150, 40)
    clouds(ctx, 90, 3, 90, 200)
    hills(ctx, 330, 20, hexc("a8dc78"), seed=91, waves=2)
    meadow(ctx, 365, 10, hexc("86c95a"), hexc("6db64a"), seed=92, waves=3)
    flowers(ctx, 9, 60, 380, H)


def bg_menu(ctx):
    # the small trees stand clear of the two big buttons in the middle
    bg_garden(ctx, 100, horizon=420, behind=lambda c: rainbow(c, 512, 470, 420, alpha=0.4),
              trees=(110, 235, 800, 940))


def bg_notif(ctx):
    sky(ctx, hexc("bfe6f8"), hexc("e8f6ff"))
    rnd = random.Random(3)
    for _ in range(60):
        x, y, s = rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(8, 18)
        ctx.set_source_rgba(1, 1, 1, 0.6)
        if rnd.random() < 0.5:
            p_star(ctx, x, y, s, s * 0.45)
        else:
            p_ellipse(ctx, x, y, s * 0.6, s * 0.6)
        ctx.fill()


def bg_maker(ctx):
    g = cairo.RadialGradient(512, 384, 50, 512, 384, 700)
    g.add_color_stop_rgb(0, *hexc("ffffff"))
    g.add_color_stop_rgb(1, *hexc("ffe0b0"))
    ctx.set_source(g)
    ctx.paint()
    kavro_emblem(ctx, 512, 330, 140)
    text(ctx, "KavroWorks", 512, 530, 84, hexc("35557a"), outline=(1, 1, 1), olw=8)
    text(ctx, "mempersembahkan", 512, 610, 34, hexc("8a6a50"))


def bg_lulo(ctx):
    sky(ctx, hexc("2a3a8a"), hexc("7a8ae0"))
    sparkles(ctx, 11, 80, 0, 560, color=(1, 1, 0.85), alpha=0.9, size=(3, 9))
    ellipse(ctx, 880, 120, 50, 50, hexc("fff2c0"), lw=0)
    glow(ctx, 880, 120, 140, hexc("fff2c0"), 0.4)
    hills(ctx, 600, 30, hexc("5a9a6a"), seed=12, waves=2)
    smooth(ctx, [(-40, 768), (-40, 470), (150, 450), (320, 470), (520, 560), (600, 768)], hexc("6ab87a"), lw=4)
    flowers(ctx, 12, 30, 500, 760, x0=0, x1=520)


def bg_g1(ctx):
    wall(ctx, hexc("f8d8e8"), 560, hexc("d8a070"))
    for x in (0, W):
        smooth(ctx, [(x, 0), (x + (160 if x == 0 else -160), 0), (x + (100 if x == 0 else -100), 560),
                     (x, 600)], hexc("e8524a"), lw=4)
    for i in range(12):
        x = 80 + i * 80
        poly(ctx, [(x - 30, 0), (x + 30, 0), (x, 46)], [C["yellow"], C["blue"], C["green"], C["orange"]][i % 4], lw=2)
    ellipse(ctx, 522, 650, 380, 70, hexc("f5e0b0"), lw=3)
    glow(ctx, 522, 380, 420, (1, 1, 1), 0.5)


def bg_g2(ctx):
    sky(ctx, hexc("8fd0f5"), hexc("eaf8ff"), 200)
    clouds(ctx, 200, 4, 40, 120)
    vgrad_rect(ctx, 0, 150, W, H - 150, [(0, hexc("a8dc78")), (1, hexc("6db64a"))])
    for y in (178, 368, 558):
        ellipse(ctx, 512, y + 40, 560, 40, hexc("8ccf62"), lw=0, alpha=0.7)
    flowers(ctx, 201, 70, 170, H)
    grass_tufts(ctx, 201, 60, 170, H)


def bg_g3(ctx):
    bg_garden(ctx, 300, horizon=250, glowy=False)
    smooth(ctx, [(0, 700), (300, 600), (600, 640), (1024, 560), (1024, 620), (600, 700), (300, 660), (0, 768)],
           hexc("f1dca0"), lw=3)


def bg_g4(ctx):
    wall(ctx, hexc("fff0d0"), 620, hexc("c48a55"))
    # the bunting hangs on a string below the clock and score panels (they end at y 92), so
    # none of it shows between them
    string = lambda x: 104 + 10 * math.sin(x / W * math.pi)
    curve(ctx, [(x, string(x)) for x in range(-10, W + 20, 64)], hexc("9b6a43"), 3)
    for i in range(14):
        x = 40 + i * 72
        y = string(x)
        poly(ctx, [(x - 24, y), (x + 24, y), (x, y + 36)], [C["red"], C["yellow"], C["blue"], C["green"]][i % 4],
             lw=2)
    # the answer panel holds all nine slots (drop boxes from x 308 to 1018, the last bar and
    # tile end at 1015): it runs from beside the picture panel nearly to the right edge
    rrect(ctx, 296, 300, 725, 220, 30, hexc("e8f6ff"), lw=4, ocolor=hexc("8fbfe0"))


BACKGROUNDS = {
    "maker": bg_maker, "lulo": bg_lulo, "menu": bg_menu, "notif": bg_notif,
    "p1": lambda c: bg_garden(c, 10), "p2": bg_p2, "p3": bg_p3, "p4": bg_p4, "p5": bg_p5,
    "p6": bg_p6, "p7": bg_p7, "p8": bg_p8, "p9": bg_p9_outside,
    "g1": bg_g1, "g2": bg_g2, "g3": bg_g3, "g4": bg_g4,
}


@maker("bg")
def bg(ctx, w, h, a):
    ctx.save()
    ctx.scale(w / W, h / H)
    BACKGROUNDS[a["scene"]](ctx)
    ctx.restore()


# ---------------------------------------------------------------- overlays

def ov_fg1(ctx, w, h):
    # low grass where the mushrooms and the figure stand, bushes at the edges
    ctx.save()
    ctx.translate(0, h - 278)
    bush(ctx, 60, 190, 200, 170, color=hexc("5cb85c"))
    bush(ctx, 960, 170, 240, 200, color=hexc("5cb85c"))
    meadow(ctx, 234, 8, hexc("7cc45a"), hexc("5fae45"), seed=15, waves=4, bottom=278)
    grass_tufts(ctx, 13, 50, 230, 278, size=18)
    flowers(ctx, 13, 24, 240, 275, size=(7, 12))
    flowers(ctx, 14, 14, 100, 230, x0=850, x1=1024, size=(8, 12))
    ctx.restore()


def ov_p2b(ctx, w, h):
    # the grass bank with the two ponds left open, bushes on top hiding the raccoon's feet
    ctx.push_group()
    vgrad_rect(ctx, 0, 558 - 470, W, 470, [(0, hexc("8ccf62")), (1, hexc("6db64a"))])
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    for cx, cy, rx, ry in ((160, 558 - 270, 150, 145), (930, 558 - 300, 140, 110)):
        p_ellipse(ctx, cx, cy, rx, ry)
        ctx.fill()
    ctx.set_operator(cairo.OPERATOR_OVER)
    ctx.pop_group_to_source()
    ctx.paint()
    for cx, cy, rx, ry in ((160, 558 - 270, 150, 145), (930, 558 - 300, 140, 110)):
        stroke_path(ctx, lambda c, cx=cx, cy=cy, rx=rx, ry=ry: p_ellipse(c, cx, cy, rx, ry), hexc("4f9a3c"), 5)
    bush(ctx, 90, 558 - 470, 230, 110)
    bush(ctx, 300, 558 - 465, 200, 90)
    flowers(ctx, 22, 40, 120, 558, x0=360, x1=780)
    grass_tufts(ctx, 22, 40, 110, 558, x0=340, x1=800)


def ov_p2c(ctx, w, h):
    # the mango tree's canopy across the top, trunks at both sides
    for x, d in ((40, 1), (990, -1)):
        trunk(ctx, [(x - 30, 560), (x - 18, 300), (x - 26, 110)], [(x + 30, 560), (x + 18, 300), (x + 30, 110)])
        curve(ctx, [(x, 220), (x + d * 90, 160), (x + d * 180, 120)], C["trunk"], 16)
    for i, (cx, cy, cw, ch) in enumerate(((90, 90, 320, 200), (330, 60, 360, 170), (560, 70, 340, 180),
                                          (780, 60, 360, 180), (960, 100, 300, 220), (450, 120, 300, 120))):
        canopy(ctx, cx, cy, cw, ch, color=mix(C["leaf"], hexc("7cc45a"), (i % 3) / 3), seed=23 + i)
    # leafy twigs hanging lower, where the 4th and the 10th mango hang (their tops at 151, 194)
    for x, y, cw, ch, seed in ((311, 138, 120, 84, 41), (756, 168, 130, 100, 42)):
        curve(ctx, [(x - 10, y - 50), (x - 4, y - 20), (x, y + 10)], C["trunk"], 7)
        canopy(ctx, x, y, cw, ch, color=mix(C["leaf"], hexc("7cc45a"), 0.5), seed=seed)
    bush(ctx, 900, 768 - 430, 130, 90)


def ov_p3b(ctx, w, h):
    for x, y, s in ((60, 700, 220), (980, 720, 260), (240, 760, 160), (820, 770, 180)):
        bush(ctx, x, y, s, s * 0.6)
    flowers(ctx, 33, 40, 650, 768, size=(8, 13))
    for x, y in ((40, 380), (990, 420)):
        canopy(ctx, x, y, 140, 240, seed=int(x), lw=3)


def ov_p4b(ctx, w, h):
    hills(ctx, 90, 30, hexc("86c95a"), seed=44, waves=2, bottom=h)
    flowers(ctx, 44, 30, 160, h)


def ov_fg4(ctx, w, h):
    # taller grass at the sides, low where the figure stands
    for x0, x1, top in ((0, 560, 150), (820, 1024, 150)):
        bush(ctx, (x0 + x1) / 2, h - top * 0.35, x1 - x0, top * 0.7, color=hexc("6cbd4e"))
    meadow(ctx, h - 42, 8, hexc("7cc45a"), hexc("5fae45"), seed=46, waves=4, bottom=h)
    grass_tufts(ctx, 45, 60, h - 60, h, size=16)
    flowers(ctx, 45, 20, h - 50, h)


def ov_p5b(ctx, w, h):
    smooth(ctx, [(-30, h), (-30, 250), (180, 220), (260, 135), (340, 140), (420, 215), (700, 230), (1060, 190),
                 (1060, h)], hexc("f1cf8a"), lw=4, ocolor=hexc("d9a95e"))
    smooth(ctx, [(200, 200), (230, 130), (300, 115), (350, 150), (345, 210)], C["rock"], lw=4)
    smooth(ctx, [(820, 230), (860, 190), (930, 195), (950, 240)], C["rock"], lw=4)
    rnd = random.Random(55)
    for _ in range(16):
        x, y = rnd.uniform(0, W), rnd.uniform(260, h - 10)
        ellipse(ctx, x, y, rnd.uniform(6, 16), rnd.uniform(3, 7), hexc("d9a95e"), lw=0)


def ov_p6b(ctx, w, h):
    # the sand dips at the left, where the leaning date palm rises from behind the dune
    smooth(ctx, [(-30, h), (-30, 76), (70, 82), (170, 76), (250, 46), (330, 34), (700, 50), (1060, 30),
                 (1060, h)], hexc("ecc890"), lw=4, ocolor=hexc("d0a060"))
    rnd = random.Random(66)
    for _ in range(20):
        ellipse(ctx, rnd.uniform(0, W), rnd.uniform(80, h - 10), rnd.uniform(6, 14), rnd.uniform(3, 6),
                hexc("d0a060"), lw=0)


def ov_fg6(ctx, w, h):
    for x, y, rx, ry in ((60, 730, 140, 70), (980, 740, 150, 60), (300, 768, 110, 40), (760, 770, 120, 42)):
        ellipse(ctx, x, y, rx, ry, C["rock"], lw=4)
    grass_tufts(ctx, 67, 30, 700, h, color=hexc("8aa04a"), size=20)
    flowers(ctx, 67, 10, 700, h, colors=[C["yellow"], (1, 1, 1)])


def ov_p7b(ctx, w, h):
    smooth(ctx, [(700, h), (760, 300), (900, 250), (1000, 255), (1100, 300), (1100, h)], hexc("8ccf62"), lw=4)
    meadow(ctx, 445, 10, hexc("8ccf62"), hexc("6db64a"), seed=73, waves=3, bottom=h)
    for i in range(12):
        x = 20 + i * 60
        rrect(ctx, x, 380, 12, 70, 4, C["wood"], lw=2)
    line(ctx, [(10, 400), (720, 400)], C["wood"], 8)
    line(ctx, [(10, 425), (720, 425)], C["wood"], 8)
    flowers(ctx, 77, 50, 460, h)
    grass_tufts(ctx, 77, 50, 460, h)


def ov_fg7(ctx, w, h):
    bush(ctx, 70, h - 80, 220, 170)
    bush(ctx, 980, h - 70, 200, 150)
    meadow(ctx, h - 52, 8, hexc("7cc45a"), hexc("5fae45"), seed=79, waves=4, bottom=h)
    grass_tufts(ctx, 78, 50, h - 70, h, size=18)
    flowers(ctx, 78, 20, h - 55, h)


def ov_fg2(ctx, w, h):
    bush(ctx, w * 0.55, h * 0.7, w * 1.0, h * 0.55)
    flowers(ctx, 25, 10, h * 0.5, h * 0.9, x0=20, x1=w - 20)


def ov_p9b(ctx, w, h):
    ctx.push_group()
    wall(ctx, hexc("cfe6c8"), 600, hexc("c48a55"))
    # the wallpaper's stripes belong to the wall: the window is cut out after them, so the view
    # through it (the rabbit outside) stays clear
    for i in range(0, W, 64):
        line(ctx, [(i, 0), (i, 600)], hexc("bcd8b4"), 2, alpha=0.6)
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    p_rrect(ctx, 760, Y(640), 200, 240, 16)
    ctx.fill()
    ctx.set_operator(cairo.OPERATOR_OVER)
    ctx.pop_group_to_source()
    ctx.paint()
    window_frame(ctx, 760, Y(640), 200, 240)
    ellipse(ctx, 512, 690, 380, 56, hexc("9ac8e8"), lw=3)


OVERLAYS = {
    "fg1": ov_fg1, "p2b": ov_p2b, "p2c": ov_p2c, "fg2": ov_fg2, "p3b": ov_p3b, "p4b": ov_p4b,
    "fg4": ov_fg4, "p5b": ov_p5b, "p6b": ov_p6b, "fg6": ov_fg6, "p7b": ov_p7b, "fg7": ov_fg7,
    "p9b": ov_p9b,
}


@maker("overlay")
def overlay(ctx, w, h, a):
    OVERLAYS[a["scene"]](ctx, w, h)


# ---------------------------------------------------------------- previews

# Each page's preview is its own pictures, placed as on the page and scaled down.
PREVIEW = {
    1: [("gfx/SceneRead01/Background.jpg", 512, 384), ("gfx/GlowPreviewScene.png", 396, 245),
        ("gfx/NabiAdam.png", 396, 245, 0.5), ("gfx/SceneRead01/Pohon.png", 278, 393),
        ("gfx/SceneRead01/Kodok.png", 791, 338), ("gfx/SceneRead01/Foreground.png", 512, 139)],
    2: [("gfx/SceneRead02/Background01.jpg", 512, 384), ("gfx/SceneRead02/Background02.png", 512, 279),
        ("gfx/SceneRead02/Background03.png", 513, 384), ("gfx/Hawa.png", 700, 300),
        ("gfx/NabiAdam.png", 396, 300, 0.5)],
    3: [("gfx/SceneRead03/Background01.jpg", 512, 384), ("gfx/SceneRead03/Pohon.png", 547, 543),
        ("gfx/SceneRead03/Background02.png", 512, 384), ("gfx/Hawa.png", 714, 380),
        ("gfx/NabiAdam.png", 451, 388, 0.5), ("gfx/SceneRead03/BuahKuldi.png", 558, 454)],
    4: [("gfx/SceneRead04/Background.jpg", 512, 384), ("gfx/SceneRead04/Foreground02.png", 512, 215),
        ("gfx/SceneRead04/Pohon.png", 358, 384), ("gfx/SceneRead04/LafadzAllah.png", 718, 594),
        ("gfx/NabiAdam.png", 687, 245, 0.5), ("gfx/SceneRead04/Foreground.png", 512, 143)],
    5: [("gfx/SceneRead05/Background01.jpg", 512, 384), ("gfx/SceneRead05/Background02.png", 512, 221),
        ("gfx/Hawa.png", 553, 338), ("gfx/SceneRead05/Foregroundkaktus.png", 903, 136)],
    6: [("gfx/SceneRead06/Background01.jpg", 512, 384), ("gfx/SceneRead06/Background02.png", 512, 166),
        ("gfx/NabiAdam.png", 392, 450, 0.5), ("gfx/Hawa.png", 688, 450),
        ("gfx/SceneRead06/Love1.png", 553, 520)],
    7: [("gfx/SceneRead07/Background01.jpg", 512, 384), ("gfx/SceneRead07/Background02.png", 515, 370),
        ("gfx/SceneRead07/ForegroundPohon.png", 339, 387), ("gfx/NabiAdam.png", 391, 350, 0.5),
        ("gfx/Hawa.png", 280, 222), ("gfx/SceneRead07/Foreground.png", 510, 155)],
    8: [("gfx/SceneRead08/Background.jpg", 512, 384), ("gfx/SceneRead08/HawaKasur.png", 502, 279),
        ("gfx/NabiAdam.png", 679, 446, 0.5), ("gfx/Hawa.png", 440, 410),
        ("gfx/SceneRead08/HawaSelimut.png", 587, 179)],
    9: [("gfx/SceneRead09/Background01.jpg", 512, 384), ("gfx/SceneRead09/Background02.png", 512, 384),
        ("gfx/SceneRead09/LemariBuku.png", 510, 364), ("gfx/NabiAdam.png", 428, 350, 0.5),
        ("gfx/Hawa.png", 610, 350), ("gfx/SceneRead09/Anak1Cowok.png", 83, 306),
        ("gfx/SceneRead09/Anak2Cowok.png", 939, 282)],
}


@maker("preview")
def preview(ctx, w, h, a):
    from gen import manifest
    rows = {r.path: r for r in manifest.load()}
    ctx.save()
    p_rrect(ctx, 0, 0, w, h, 14)
    ctx.clip()
    ctx.scale(w / W, h / H)
    for entry in PREVIEW[int(a["page"])]:
        path, x, y = entry[:3]
        scale = entry[3] if len(entry) > 3 else 1.0
        row = rows[path]
        surface = render(row)
        fw, fh = row.frames[0][2:] if row.frames else row.size
        ctx.save()
        ctx.translate(x - fw * scale / 2, Y(y) - fh * scale / 2)
        ctx.scale(scale, scale)
        ctx.rectangle(0, 0, fw, fh)
        ctx.clip()
        ctx.set_source_surface(surface, 0, 0)
        ctx.paint()
        ctx.restore()
    ctx.restore()
    stroke_path(ctx, lambda c: p_rrect(c, 2, 2, w - 4, h - 4, 13), (1, 1, 1), 5)
    text(ctx, str(a["page"]), w - 22, h - 20, 26, (1, 1, 1), outline=C["orange"], olw=6)
