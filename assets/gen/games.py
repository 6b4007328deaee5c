"""Pictures of the mini games and the parental gate."""

import cairo

from gen.draw import (hexc, C, lighter, darker, p_ellipse, p_rrect, fill_shape, ellipse, rrect,
                      poly, stroke_path, line, curve, text)
from gen.registry import maker, draw_maker
from gen.parts import bush, imp
from gen.mascot import mascot


# ---------------------------------------------------------------- tap-tap

@maker("bush")
def bush_picture(ctx, w, h, a):
    # a full, flat-bottomed bush: a figure resting behind it stays hidden. The leaves are drawn
    # for a bush 120 high whose top stays about 30 below the picture's centre line + 60; the picture is
    # taller by "low" at both ends, and the bush's foot reaches down to its bottom edge, so that a
    # figure resting behind it (its bottom 71.5 below the bush's centre) is covered whole
    color = hexc("5cb85c")
    low = (h - 120) / 2
    rrect(ctx, w * 0.08, low + 60, w * 0.84, h - 4 - (low + 60), 24, darker(color, 0.08), lw=0)
    bush(ctx, w / 2, low + 68, w * 0.98, 88, color=color)


@maker("enemy")
def enemy(ctx, w, h, a):
    imp(ctx, w / 2, h * 0.58, min(w, h) * 0.4, mood="grin" if a["frame"] == 0 else "hit")


@maker("help")
def help_overlay(ctx, w, h, a):
    ctx.set_source_rgba(0, 0, 0, 0.25)
    ctx.paint()
    rrect(ctx, 192, 214, 640, 340, 40, (1, 1, 1), lw=6, ocolor=C["orange"], grad=False)
    text(ctx, "Sentuh si nakal!", 512, 262, 46, C["orange"], max_w=580)
    imp(ctx, 372, 400, 62)
    mascot(ctx, 652, 405, 60)
    for cx, ok in ((372, True), (652, False)):
        r = 26
        ellipse(ctx, cx + 60, 470, r, r, C["green"] if ok else C["red"], lw=3)
        if ok:
            line(ctx, [(cx + 48, 470), (cx + 57, 480), (cx + 73, 458)], (1, 1, 1), 6)
        else:
            line(ctx, [(cx + 50, 460), (cx + 70, 480)], (1, 1, 1), 6)
            line(ctx, [(cx + 70, 460), (cx + 50, 480)], (1, 1, 1), 6)
    text(ctx, "Jangan sentuh Lulo ya!", 512, 520, 34, hexc("6a4a30"), max_w=580)


# ---------------------------------------------------------------- things used by the games and the gate

def fish(ctx, cx, cy, s, color=None):
    color = color or C["orange"]
    poly(ctx, [(cx - s * 0.6, cy), (cx - s * 1.05, cy - s * 0.45), (cx - s * 1.0, cy + s * 0.45)],
         darker(color, 0.1), lw=3)
    ellipse(ctx, cx, cy, s * 0.75, s * 0.48, color, lw=3, shine=True)
    poly(ctx, [(cx - s * 0.1, cy - s * 0.45), (cx + s * 0.2, cy - s * 0.75), (cx + s * 0.3, cy - s * 0.42)],
         darker(color, 0.1), lw=3)
    for i in range(3):
        stroke_path(ctx, lambda c, i=i: c.arc(cx - s * 0.25 + i * s * 0.2, cy, s * 0.2, -0.9, 0.9), lighter(color, 0.5), 2)
    ellipse(ctx, cx + s * 0.42, cy - s * 0.1, s * 0.1, s * 0.1, (1, 1, 1), lw=2, ocolor=C["dark"], grad=False)
    ellipse(ctx, cx + s * 0.44, cy - s * 0.1, s * 0.05, s * 0.05, C["dark"], lw=0)
    curve(ctx, [(cx + s * 0.55, cy + s * 0.15), (cx + s * 0.62, cy + s * 0.2), (cx + s * 0.7, cy + s * 0.14)],
          C["dark"], 2)


def moon(ctx, cx, cy, s):
    ctx.push_group()
    fill_shape(ctx, lambda c: p_ellipse(c, cx, cy, s, s), C["yellow"], lw=3)
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    p_ellipse(ctx, cx + s * 0.55, cy - s * 0.25, s * 0.8, s * 0.8)
    ctx.fill()
    ctx.pop_group_to_source()
    ctx.paint()
    ellipse(ctx, cx - s * 0.5, cy + s * 0.05, s * 0.08, s * 0.08, C["dark"], lw=0)
    curve(ctx, [(cx - s * 0.6, cy + s * 0.35), (cx - s * 0.45, cy + s * 0.42), (cx - s * 0.32, cy + s * 0.36)],
          C["dark"], 2.5)


def thing(ctx, kind, x, y, w, h):
    s = min(w, h)
    cx, cy = x + w / 2, y + h / 2
    if kind == "apple":
        draw_maker(ctx, "fruit", x + w * 0.1, y + h * 0.1, w * 0.8, h * 0.8, kind="apple")
    elif kind == "fish":
        fish(ctx, cx + s * 0.05, cy, s * 0.4)
    elif kind == "star":
        draw_maker(ctx, "brandstar", x + w * 0.05, y + h * 0.05, w * 0.9, h * 0.9)
    elif kind == "flower":
        draw_maker(ctx, "flower", x + w * 0.15, y + h * 0.02, w * 0.7, h * 0.96, color="f59bb5")
    elif kind == "moon":
        moon(ctx, cx, cy, s * 0.4)
    elif kind == "turtle":
        draw_maker(ctx, "turtle", x, y + h * 0.15, w, h * 0.7)
    elif kind == "mushroom":
        draw_maker(ctx, "mushroom", x + w * 0.05, y + h * 0.05, w * 0.9, h * 0.9, color="e8524a")
    elif kind == "squirrel":
        draw_maker(ctx, "squirrel", x + w * 0.1, y + h * 0.1, w * 0.8, h * 0.8, pose="sit")
    elif kind == "raccoon":
        draw_maker(ctx, "raccoon", x + w * 0.2, y + h * 0.02, w * 0.6, h * 0.96)
    elif kind == "bird":
        draw_maker(ctx, "bird", x + w * 0.05, y + h * 0.1, w * 0.9, h * 0.8, color="4d8fd6", pose="perch")
    elif kind == "mango":
        draw_maker(ctx, "fruit", x + w * 0.18, y + h * 0.05, w * 0.64, h * 0.9, kind="mango")
    elif kind == "grapes":
        draw_maker(ctx, "fruit", x + w * 0.15, y + h * 0.05, w * 0.7, h * 0.9, kind="grapes")
    elif kind == "beetle":
        draw_maker(ctx, "beetle", x, y + h * 0.1, w, h * 0.8)
    elif kind == "chameleon":
        draw_maker(ctx, "chameleon", x - w * 0.05, y + h * 0.15, w * 1.1, h * 0.7)


@maker("shape")
def shape(ctx, w, h, a):
    kind = a["kind"]
    if a.get("silhouette") == "1":
        ctx.push_group()
        thing(ctx, kind, 6, 6, w - 12, h - 12)
        pattern = ctx.pop_group()
        ctx.set_source_rgba(*hexc("5a5068"), 0.75)
        ctx.mask(pattern)
        stroke_path(ctx, lambda c: p_rrect(c, 3, 3, w - 6, h - 6, 24), (1, 1, 1), 3, alpha=0.6)
    else:
        thing(ctx, kind, 6, 6, w - 12, h - 12)


@maker("word_pic")
def word_pic(ctx, w, h, a):
    thing(ctx, a["thing"], 10, 10, w - 20, h - 20)


@maker("gate_thing")
def gate_thing(ctx, w, h, a):
    if a.get("button") == "1":
        ellipse(ctx, w / 2, h / 2 + 3, w / 2 - 3, h / 2 - 4, hexc("8fbfe0"), lw=0, grad=False)
        ellipse(ctx, w / 2, h / 2, w / 2 - 4, h / 2 - 6, (1, 1, 1), lw=4, ocolor=C["blue"], grad=False)
        thing(ctx, a["thing"], w * 0.18, h * 0.16, w * 0.64, h * 0.64)
    else:
        # an answer fills its slot's white card, so the empty slot's "?" does not show through
        rrect(ctx, 1, 1, w - 2, h - 2, 22, (1, 1, 1), lw=0, grad=False)
        thing(ctx, a["thing"], 6, 6, w - 12, h - 12)
