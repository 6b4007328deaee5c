"""Buttons, panels, headings and other text pictures."""

import math

from gen.draw import (hexc, C, lighter, darker, outline_of, p_ellipse, p_rrect, p_star, fill_shape,
                      ellipse, rrect, poly, stroke_path, line, text)
from gen.registry import maker
from gen.parts import icon, wood_board


def col(args, key="color", default="f7952b"):
    return hexc(args.get(key, default))


# ---------------------------------------------------------------- buttons

def candy_circle(ctx, cx, cy, r, color, ring=True):
    ellipse(ctx, cx, cy + r * 0.06, r, r * 0.98, darker(color, 0.35), lw=0, grad=False)
    fill_shape(ctx, lambda c: p_ellipse(c, cx, cy - r * 0.02, r * 0.94, r * 0.92), color,
               lw=max(2, r * 0.06), ocolor=outline_of(color), grad_dir="r")
    if ring:
        stroke_path(ctx, lambda c: p_ellipse(c, cx, cy - r * 0.02, r * 0.8, r * 0.78), (1, 1, 1),
                    max(1.5, r * 0.05), alpha=0.55)
    else:
        # only the ring's upper arc: the lower half of the face holds a label
        stroke_path(ctx, lambda c: c.arc(cx, cy - r * 0.02, r * 0.8, math.pi * 1.12, math.pi * 1.88), (1, 1, 1),
                    max(1.5, r * 0.05), alpha=0.55)
    ctx.set_source_rgba(1, 1, 1, 0.35)
    p_ellipse(ctx, cx - r * 0.3, cy - r * 0.45, r * 0.3, r * 0.14)
    ctx.fill()


def candy_pill(ctx, x, y, w, h, color):
    r = h / 2
    rrect(ctx, x, y + h * 0.07, w, h * 0.93, r, darker(color, 0.35), lw=0, grad=False)
    rrect(ctx, x + 2, y + 2, w - 4, h * 0.9 - 2, r, color, lw=max(2, h * 0.05), grad=True)
    stroke_path(ctx, lambda c: p_rrect(c, x + h * 0.12, y + h * 0.12, w - h * 0.24, h * 0.66, r * 0.7),
                (1, 1, 1), max(1.5, h * 0.035), alpha=0.5)
    ctx.set_source_rgba(1, 1, 1, 0.3)
    p_rrect(ctx, x + r * 0.6, y + h * 0.12, w - r * 1.2, h * 0.2, h * 0.1)
    ctx.fill()


@maker("button_icon")
def button_icon(ctx, w, h, a):
    color = col(a)
    label = a.get("label")
    r = min(w, h) / 2 - 3
    cy = h / 2
    candy_circle(ctx, w / 2, cy, r, color, ring=not label)
    if label:
        icon(ctx, a["icon"], w / 2, cy - r * 0.2, r * 0.45)
        text(ctx, label, w / 2, cy + r * 0.5, r * 0.3, (1, 1, 1), outline=darker(color, 0.5),
             olw=3, max_w=r * 1.3)
    else:
        icon(ctx, a["icon"], w / 2, cy, r * 0.52)


@maker("button_text")
def button_text(ctx, w, h, a):
    color = col(a)
    candy_pill(ctx, 3, 3, w - 6, h - 6, color)
    label = a["label"]
    ic = a.get("icon")
    lines = label.split(" ", 1) if a.get("lines") == "2" else [label]
    x0, x1 = h * 0.35, w - h * 0.35
    if a.get("badge") == "1":
        # the screen pins a badge (64 points at scale 0.65) in the top-right corner
        x1 = w - 64 * 0.65 - h * 0.08
    if ic:
        icon(ctx, ic, h * 0.52, h * 0.47, h * 0.22)
        x0 = h * 0.85
    size = h * (0.36 if len(lines) == 2 else 0.46)
    for i, ln in enumerate(lines):
        cy = h * 0.46 + (i - (len(lines) - 1) / 2) * size * 1.05
        text(ctx, ln, (x0 + x1) / 2, cy, size, (1, 1, 1), outline=darker(color, 0.5),
             olw=max(3, h * 0.06), max_w=x1 - x0, shadow=True)


@maker("button_big")
def button_big(ctx, w, h, a):
    color = col(a)
    r = min(w, h) / 2 - 4
    candy_circle(ctx, w / 2, h / 2, r, color)
    ic = a.get("icon", "none")
    if ic == "play":
        icon(ctx, "puzzle", w / 2, h * 0.4, r * 0.45)
    elif ic != "none":
        icon(ctx, ic, w / 2, h * 0.4, r * 0.45)
    text(ctx, a["label"], w / 2, h * (0.72 if ic != "none" else 0.8), r * 0.3, (1, 1, 1),
         outline=darker(color, 0.5), olw=max(3, r * 0.06), max_w=r * 1.5, shadow=True)


# ---------------------------------------------------------------- panels

@maker("panel")
def panel(ctx, w, h, a):
    style = a["style"]
    if style in ("board", "dialog"):
        wood_board(ctx, 4, 4, w - 8, h - 8, 40, hexc("f7b24a"), C["cream"])
        if style == "board":
            for cx in (40, w - 40):
                ellipse(ctx, cx, 40, 14, 14, C["red"], lw=2)
    elif style == "tab":
        rrect(ctx, -60, 8, w + 56, h - 16, (h - 16) / 2, hexc("f7b24a"), lw=4)
        rrect(ctx, -60, 18, w + 36, h - 36, (h - 36) / 2, C["cream"], lw=2, ocolor=hexc("e0a040"))
    elif style == "story":
        # the page's four lines keep 8 px or more inside the border: the panel's top meets the
        # screen's top, and no inner frame runs through the text
        rrect(ctx, 4, 6, w - 8, h - 8, 26, hexc("e9c98f"), lw=0, grad=False, alpha=0.6)
        rrect(ctx, 3, 1.75, w - 6, h - 8, 26, hexc("fff6e0"), lw=3.5, ocolor=hexc("c99a55"))
    elif style == "slots":
        rrect(ctx, 4, 4, w - 8, h - 8, 30, hexc("bfe3f7"), lw=4, ocolor=hexc("4d8fd6"))
        for i in range(3):
            cx = w / 2 + (i - 1) * 220
            rrect(ctx, cx - 78, h / 2 - 78, 156, 156, 24, (1, 1, 1), lw=3, ocolor=hexc("8fbfe0"),
                  grad=False)
            text(ctx, "?", cx, h / 2, 90, hexc("d6e8f5"))
    elif style in ("score", "timer"):
        rrect(ctx, 4, 8, w - 8, h - 16, (h - 16) / 2, hexc("fff4dc"), lw=4, ocolor=hexc("c98a3a"))
        cx = (h - 16) / 2 + 4
        if style == "score":
            fill_shape(ctx, lambda c: p_star(c, cx + 6, h / 2, 30, 13), C["yellow"], lw=3)
        else:
            ellipse(ctx, cx + 6, h / 2, 28, 28, (1, 1, 1), lw=4, ocolor=C["red"], grad=False)
            line(ctx, [(cx + 6, h / 2), (cx + 6, h / 2 - 18)], C["dark"], 3.5)
            line(ctx, [(cx + 6, h / 2), (cx + 18, h / 2 + 4)], C["dark"], 3.5)
    elif style == "inner":
        rrect(ctx, 4, 4, w - 8, h - 8, 36, hexc("ffe7b8"), lw=3, ocolor=hexc("e0a85a"))
    elif style == "shapes":
        rrect(ctx, 6, 6, w - 12, h - 12, 34, hexc("fff4dc"), lw=5, ocolor=hexc("9b6a43"))
        stroke_path(ctx, lambda c: p_rrect(c, 18, 18, w - 36, h - 36, 26), hexc("e6c48a"), 3)
    elif style == "picture":
        wood_board(ctx, 4, 4, w - 8, h - 8, 30, hexc("7cc45a"), (1, 1, 1))


# ---------------------------------------------------------------- text pictures

@maker("heading")
def heading(ctx, w, h, a):
    color = col(a)
    big = a.get("big") == "1"
    if big:
        # a ribbon banner with notched tails behind both ends
        for d in (-1, 1):
            xe = w / 2 + d * (w / 2 - 70)
            poly(ctx, [(xe, h * 0.3), (xe + d * 62, h * 0.3), (xe + d * 40, h * 0.6), (xe + d * 62, h * 0.92),
                       (xe, h * 0.92)], darker(color, 0.15), lw=3)
        rrect(ctx, 50, h * 0.12, w - 100, h * 0.7, 24, color, lw=4)
        stroke_path(ctx, lambda c: p_rrect(c, 62, h * 0.12 + 10, w - 124, h * 0.7 - 20, 18), (1, 1, 1), 3,
                    alpha=0.6)
        text(ctx, a["text"], w / 2, h * 0.47, h * 0.46, (1, 1, 1), outline=darker(color, 0.45), olw=8,
             max_w=w - 160, shadow=True)
        return
    if not big:
        rrect(ctx, 6, 10, w - 12, h - 20, (h - 20) / 2, (1, 1, 1), lw=4, ocolor=color, grad=False)
        for cx in (h * 0.45, w - h * 0.45):
            fill_shape(ctx, lambda c, cx=cx: p_star(c, cx, h / 2, h * 0.2, h * 0.09), C["yellow"], lw=2)
    size = h * (0.62 if big else 0.5)
    text(ctx, a["text"], w / 2, h / 2, size, color, outline=(1, 1, 1) if big else None,
         olw=10 if big else 0, max_w=w - (40 if big else h * 1.3), shadow=big)


@maker("textblock")
def textblock(ctx, w, h, a):
    lines = a["lines"].split("|")
    sizes = [float(s) for s in a.get("size", "40").split(",")]
    color = col(a)
    top, bottom = 8, h - 8
    if a.get("plate"):  # a badge plate, for headings that sit on a panel's border
        # "gap": points of the picture left clear below the plate (for what stands under it)
        bottom = h - max(8, int(a.get("gap", 8)))
        rrect(ctx, 8, top, w - 16, bottom - top, (bottom - top) / 2, (1, 1, 1), lw=5, ocolor=color, grad=False)
    total = sum(sizes[min(i, len(sizes) - 1)] * 1.2 for i in range(len(lines)))
    y = (top + bottom - total) / 2
    for i, ln in enumerate(lines):
        s = sizes[min(i, len(sizes) - 1)]
        text(ctx, ln, w / 2, y + s * 0.6, s, color if i == 0 else darker(color, 0.2),
             outline=(1, 1, 1), olw=6, max_w=w - 20)
        y += s * 1.2


@maker("textline")
def textline(ctx, w, h, a):
    if a.get("bg") == "1":
        rrect(ctx, 2, 2, w - 4, h - 4, (h - 4) / 2, (0, 0, 0), lw=0, grad=False, alpha=0.35)
    text(ctx, a["text"], w / 2, h / 2, float(a.get("size", 24)), col(a), bold=False, max_w=w - 24)


@maker("badge")
def badge(ctx, w, h, a):
    # the disc sits low in its picture: pinned 5 points above a button at the screen's top,
    # it still ends below the screen's edge
    r = min(w, h) / 2 - 6
    cx, cy = w / 2, h / 2 + 3
    cols = [C["red"], C["orange"], C["yellow"], C["green"], C["blue"], C["purple"]]
    for i, c in enumerate(cols):
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, r, i * math.pi / 3, (i + 1) * math.pi / 3)
        ctx.close_path()
        ctx.set_source_rgb(*c)
        ctx.fill()
    stroke_path(ctx, lambda c: c.arc(cx, cy, r, 0, 2 * math.pi), (1, 1, 1), 3)
    ellipse(ctx, cx, cy, r * 0.62, r * 0.62, (1, 1, 1), lw=0, grad=False)
    text(ctx, a.get("text", "Ad"), cx, cy, r * 0.75, C["dark"], max_w=r * 1.1)


@maker("star")
def star(ctx, w, h, a):
    gold = a.get("gold") == "1"
    color = C["gold"] if gold else hexc("c8c2bc")
    r = min(w, h) / 2 - 4
    fill_shape(ctx, lambda c: p_star(c, w / 2, h / 2 + 3, r, r * 0.48), color, lw=4,
               ocolor=hexc("c98a1a") if gold else hexc("9c958f"), shine=gold)
    if gold:
        ctx.set_source_rgba(1, 1, 1, 0.6)
        p_ellipse(ctx, w * 0.42, h * 0.38, r * 0.1, r * 0.16)
        ctx.fill()


@maker("feedback")
def feedback(ctx, w, h, a):
    color = col(a)
    size = h * (0.75 if a.get("small") == "1" else 0.62)
    text(ctx, a["text"], w / 2, h / 2, size, color, outline=(1, 1, 1), olw=8, max_w=w - 10,
         shadow=True)


@maker("bar")
def bar(ctx, w, h, a):
    rrect(ctx, 2, 2, w - 4, h - 4, (h - 4) / 2, col(a), lw=2)


@maker("tile")
def tile(ctx, w, h, a):
    letter = a["letter"]
    hues = [C["orange"], C["blue"], C["green"], C["purple"], C["red"], C["teal"]]
    color = hues[(ord(letter) - 45) % len(hues)]
    rrect(ctx, 3, 6, w - 6, h - 8, 14, darker(color, 0.35), lw=0, grad=False)
    rrect(ctx, 3, 2, w - 6, h - 9, 14, color, lw=3)
    rrect(ctx, 9, 7, w - 18, h - 22, 10, lighter(color, 0.85), lw=0, grad=False)
    text(ctx, letter, w / 2, h / 2 - 2, h * 0.62, darker(color, 0.3))


@maker("gate_text")
def gate_text(ctx, w, h, a):
    # the plate keeps clear of the top of its picture, where the gate's title plate ends, and
    # its word is in the book's rounded font like every other label
    top = 14
    rrect(ctx, 4, top, w - 8, h - 4 - top, 18, (1, 1, 1), lw=3, ocolor=C["blue"], grad=False)
    text(ctx, a["text"].upper(), w / 2, (top + h - 4) / 2, h * 0.5, hexc("35557a"), max_w=w - 30)
