"""The mascot, logos, titles, glows, particles and the cards around them."""

import math

import cairo

from gen.draw import (hexc, C, lighter, darker, p_ellipse, p_star, fill_shape, ellipse, rrect, poly,
                      cloud, line, curve, glow, face, text, text_extents)
from gen.registry import maker, draw_maker
from gen.parts import bush, bush_front, imp, shape_thing, icon, wood_board, kavro_emblem
from gen.mascot import mascot, mascot_at, eye_pair


@maker("mascot")
def mascot_picture(ctx, w, h, a):
    # The eye sheet sits at (160, 230) from the lower-left corner, i.e. (160, h - 230) here.
    # head radius 70, so the eye sheet (98 x 73) covers the face
    r = 70.0
    mascot_at(ctx, 160 + 0.09 * r, (h - 230) + 0.14 * r, r, eyes=a.get("eyes") != "0", reach=True)


@maker("mascot_eyes")
def mascot_eyes(ctx, w, h, a):
    eye_pair(ctx, w / 2, h / 2, w * 0.96, closed=a["frame"] == 1)


@maker("lulo_small")
def lulo_small(ctx, w, h, a):
    hit = a["frame"] == 1
    mascot(ctx, w / 2, h * 0.56, min(w, h) * 0.36, mood="dizzy" if hit else "smile", wave=not hit)
    if hit:
        for i in range(3):
            fill_shape(ctx, lambda c, i=i: p_star(c, w * (0.25 + 0.25 * i), h * 0.1, 7, 3), C["yellow"],
                       lw=1.5)


@maker("glow")
def glow_picture(ctx, w, h, a):
    cx, cy, r = w / 2, h / 2, min(w, h) / 2
    n = 16
    for i in range(n):
        a0 = i * 2 * math.pi / n
        g = cairo.RadialGradient(cx, cy, r * 0.1, cx, cy, r)
        g.add_color_stop_rgba(0, 1, 0.95, 0.6, 0.75 if i % 2 == 0 else 0.5)
        g.add_color_stop_rgba(1, 1, 0.85, 0.3, 0)
        ctx.set_source(g)
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, r, a0 - 0.09, a0 + 0.09)
        ctx.close_path()
        ctx.fill()
    glow(ctx, cx, cy, r * 0.62, (1, 0.95, 0.7), 0.9)


@maker("rope")
def rope(ctx, w, h, a):
    hang = float(a.get("hang", h))
    ctx.rectangle(w / 2 - 4, 0, 8, hang)
    ctx.set_source_rgb(*hexc("b07a45"))
    ctx.fill()
    for y in range(0, int(hang), 10):
        line(ctx, [(w / 2 - 4, y), (w / 2 + 4, y + 6)], hexc("8a5a30"), 2)


@maker("brandstar")
def brandstar(ctx, w, h, a):
    cx, cy, r = w / 2, h / 2 + 4, min(w, h) / 2 - 8
    fill_shape(ctx, lambda c: p_star(c, cx, cy, r, r * 0.55), C["yellow"], lw=5, grad_dir="r",
               ocolor=hexc("d99a1a"))
    face(ctx, cx, cy + r * 0.05, r * 0.42)


def bubbly(ctx, word, cx, cy, size, colors, wobble=True):
    """Big round letters, each in its own colour, with a white rim and a soft shadow."""
    widths = []
    for ch in word:
        ctx.select_font_face("Comic Neue", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
        ctx.set_font_size(size)
        widths.append(ctx.text_extents(ch).x_advance)
    total = sum(widths)
    x = cx - total / 2
    for i, ch in enumerate(word):
        dy = (math.sin(i * 1.7) * size * 0.06) if wobble else 0
        text(ctx, ch, x + widths[i] / 2, cy + dy, size, colors[i % len(colors)], outline=(1, 1, 1),
             olw=size * 0.16, shadow=True)
        x += widths[i]


@maker("logo")
def logo(ctx, w, h, a):
    kind = a["kind"]
    rainbow = [C["red"], C["orange"], C["green"], C["blue"], C["purple"]]
    if kind == "lulo":
        bubbly(ctx, "Lulo", w / 2, h * 0.4, h * 0.55, rainbow)
        rrect(ctx, w * 0.2, h * 0.68, w * 0.6, h * 0.24, h * 0.12, C["red"], lw=3)
        text(ctx, "Kisah Nabi", w / 2, h * 0.8, h * 0.15, (1, 1, 1), max_w=w * 0.55)
    elif kind == "lulosmall":
        bubbly(ctx, "Lulo", w / 2, h / 2, h * 0.7, rainbow)
    elif kind == "kavro":
        kavro_emblem(ctx, w / 2, h * 0.42, h * 0.34)
        text(ctx, "KavroWorks", w / 2, h * 0.88, h * 0.16, (1, 1, 1), outline=hexc("35557a"), olw=3)


@maker("title")
def title(ctx, w, h, a):
    cloud(ctx, w / 2, h * 0.55, w * 0.95, h * 0.8, color=(1, 1, 1), lw=5, seed=3,
          ocolor=hexc("9fd4f0"))
    text(ctx, "Kisah", w / 2, h * 0.3, h * 0.22, C["orange"], outline=(1, 1, 1), olw=6)
    text(ctx, a.get("text", "Nabi Adam & Hawa"), w / 2, h * 0.6, h * 0.36, hexc("3a8d3a"),
         outline=(1, 1, 1), olw=12, max_w=w * 0.86, shadow=True)
    for cx, cy, s in ((w * 0.1, h * 0.3, 16), (w * 0.9, h * 0.35, 20), (w * 0.84, h * 0.82, 12)):
        fill_shape(ctx, lambda c, cx=cx, cy=cy, s=s: p_star(c, cx, cy, s, s * 0.45), C["yellow"], lw=2)


@maker("sparkle")
def sparkle(ctx, w, h, a):
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 1
    color = hexc(a.get("color", "ffffff"))
    kind = a["kind"]
    glow(ctx, cx, cy, r, lighter(color, 0.5), 0.7)
    if kind == "star":
        fill_shape(ctx, lambda c: p_star(c, cx, cy, r * 0.85, r * 0.4), lighter(color, 0.3), lw=0)
    elif kind == "crystal":
        poly(ctx, [(cx, cy - r * 0.9), (cx + r * 0.45, cy), (cx, cy + r * 0.9), (cx - r * 0.45, cy)],
             lighter(color, 0.4), lw=0)
    else:
        pts = []
        for i in range(8):
            rr = r * (0.9 if i % 2 == 0 else 0.22)
            ang = i * math.pi / 4 - math.pi / 2
            pts.append((cx + rr * math.cos(ang), cy + rr * math.sin(ang)))
        poly(ctx, pts, lighter(color, 0.4), lw=0)
    glow(ctx, cx, cy, r * 0.35, (1, 1, 1), 1.0)


@maker("loader")
def loader(ctx, w, h, a):
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 10
    for i in range(12):
        ang = i * math.pi / 6
        ctx.set_source_rgba(1, 1, 1, 0.25 + 0.75 * i / 11)
        p_ellipse(ctx, cx + r * math.cos(ang), cy + r * math.sin(ang), 7, 7)
        ctx.fill()


@maker("icon_more")
def icon_more(ctx, w, h, a):
    ic = a["icon"]
    colors = {"book": C["orange"], "star": C["blue"], "heart": C["purple"]}
    ellipse(ctx, w / 2, h / 2, w / 2 - 4, h / 2 - 4, lighter(colors[ic], 0.5), lw=3,
            ocolor=colors[ic])
    icon(ctx, ic, w / 2, h / 2, w * 0.28, color=(1, 1, 1) if ic == "book" else C["yellow"])


@maker("end_card")
def end_card(ctx, w, h, a):
    wood_board(ctx, 4, 4, w - 8, h - 8, 40, hexc("f7b24a"), C["cream"])
    rainbow = [C["red"], C["orange"], C["green"], C["blue"], C["purple"]]
    # the mascot stands left of the words, its waving arm clear of the lines
    mascot(ctx, w * 0.18, h * 0.58, h * 0.22)
    bubbly(ctx, "Tamat", w * 0.62, h * 0.3, h * 0.25, rainbow)
    text(ctx, "Terima kasih sudah membaca!", w * 0.62, h * 0.55, h * 0.075, hexc("6a4a30"), max_w=w * 0.54)
    text(ctx, "Sampai jumpa di kisah berikutnya", w * 0.62, h * 0.66, h * 0.06, hexc("8a6a50"),
         max_w=w * 0.54)
    for cx, cy in ((w * 0.35, h * 0.18), (w * 0.9, h * 0.2), (w * 0.88, h * 0.82), (w * 0.4, h * 0.84)):
        fill_shape(ctx, lambda c, cx=cx, cy=cy: p_star(c, cx, cy, 18, 8), C["yellow"], lw=2)


@maker("sticker_offer")
def sticker_offer(ctx, w, h, a):
    rrect(ctx, 6, 6, w - 12, h - 12, 30, (1, 1, 1), lw=4, ocolor=C["green"], grad=False)
    text(ctx, "Dapatkan Stiker", w / 2, h * 0.13, h * 0.1, C["green"], max_w=w - 40)
    text(ctx, "Lulo!", w / 2, h * 0.25, h * 0.1, C["orange"], max_w=w - 40)
    moods = ["smile", "closed", "smile"]
    r = min(52, w * 0.14)  # three medallions side by side, clear of the card's edge
    for i in range(3):
        cx = w * (0.2 + 0.3 * i)
        ellipse(ctx, cx, h * 0.6, r, r, lighter(C["blue"], 0.8), lw=3, ocolor=(1, 1, 1), grad=False)
        mascot(ctx, cx, h * 0.62, 34 * r / 52, mood=moods[i], wave=i == 1)
    text(ctx, "untuk obrolanmu", w / 2, h * 0.88, h * 0.065, hexc("6a4a30"), max_w=w - 40)


@maker("game_card")
def game_card(ctx, w, h, a):
    color = hexc(a["color"])
    rrect(ctx, 6, 10, w - 12, h - 14, 36, darker(color, 0.35), lw=0, grad=False)
    rrect(ctx, 6, 4, w - 12, h - 16, 36, color, lw=4)
    rrect(ctx, 22, 20, w - 44, h * 0.62, 26, lighter(color, 0.75), lw=2, grad=False)
    g = a["game"]
    cx, cy = w / 2, 20 + h * 0.31
    # the pictures inside are drawn for a window 256 wide, scaled to the card's own
    k = min(1.0, (w - 44) / 256, (h * 0.62) / 236)
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(k, k)
    ctx.translate(-cx, -cy)
    if g == "1":
        for who, x, outfit in (("male", cx - 100, 2), ("female", cx + 2, 1)):
            for k in (0, outfit):
                draw_maker(ctx, "dress", x, cy - 98, 98, 192 if who == "male" else 180, scale=0.41,
                                 who=who, outfit=k)
    elif g == "2":
        bush(ctx, cx, cy + 55, 200, 100)
        imp(ctx, cx, cy - 10, 52, mood="grin")
        bush_front(ctx, cx, cy + 55, 200, 100)
    elif g == "3":
        shape_thing(ctx, "star", cx - 50, cy - 30, 40, C["yellow"])
        shape_thing(ctx, "star", cx + 50, cy + 40, 40, hexc("5a5068"))
        curve(ctx, [(cx - 20, cy), (cx + 10, cy + 10), (cx + 25, cy + 30)], (1, 1, 1), 5)
    else:
        for i, ch in enumerate("ABC"):
            hue = [C["orange"], C["blue"], C["green"]][i]
            rrect(ctx, cx - 100 + i * 70, cy - 30 + (i % 2) * 20, 60, 60, 12, hue, lw=3)
            text(ctx, ch, cx - 70 + i * 70, cy + (i % 2) * 20, 40, (1, 1, 1))
    ctx.restore()
    # every card's label at one size; a label too wide for the card goes on two lines
    size, room = min(h * 0.09, 32), w - 60
    words = a["label"].split()
    lines = [a["label"]]
    if text_extents(ctx, a["label"], size).x_advance > room and len(words) > 1:
        half = (len(words) + 1) // 2
        lines = [" ".join(words[:half]), " ".join(words[half:])]
    step = size * 1.05
    for i, label in enumerate(lines):
        text(ctx, label, w / 2, h * 0.845 + (i - (len(lines) - 1) / 2) * step, size, (1, 1, 1),
             outline=darker(color, 0.5), olw=6, max_w=room, shadow=True)
