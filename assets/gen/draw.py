"""Drawing helpers shared by every picture: soft outlined shapes, gradients, text."""

import math
import random

import cairo

FONT_COMIC = "Comic Neue"
FONT_ARIAL = "Liberation Sans"

# Warm picture-book palette, (r, g, b) in 0..1.
def hexc(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


C = {
    "sky": hexc("8fd3f4"), "sky_top": hexc("5fb7ea"), "cloud": hexc("ffffff"),
    "grass": hexc("7cc45a"), "grass_dark": hexc("4f9a3c"), "grass_light": hexc("a8dc78"),
    "leaf": hexc("5cb85c"), "leaf_dark": hexc("3e8e41"), "trunk": hexc("9b6a43"),
    "trunk_dark": hexc("7a4f2e"), "sand": hexc("f1cf8a"), "sand_dark": hexc("d9a95e"),
    "water": hexc("6cc3e8"), "water_dark": hexc("3f9fcf"), "orange": hexc("f7952b"),
    "yellow": hexc("ffd64a"), "gold": hexc("f5c242"), "red": hexc("e8524a"),
    "pink": hexc("f59bb5"), "purple": hexc("9a78c9"), "blue": hexc("4d8fd6"),
    "brown": hexc("a5714a"), "cream": hexc("fff4dc"), "white": (1, 1, 1),
    "skin": hexc("f3c9a0"), "skin_dark": hexc("e0a878"), "dark": hexc("4a3a30"),
    "grey": hexc("a8a8b0"), "rock": hexc("b9a48e"), "wood": hexc("c48a55"),
    "wall": hexc("f3dcb4"), "teal": hexc("3fb8a8"), "green": hexc("58b947"),
}


def mix(a, b, t):
    return tuple(a[i] * (1 - t) + b[i] * t for i in range(3))


def lighter(c, t=0.3):
    return mix(c, (1, 1, 1), t)


def darker(c, t=0.4):
    return mix(c, (0, 0, 0), t)


def outline_of(c):
    return mix(darker(c, 0.45), hexc("5a3a28"), 0.35)


def new_surface(w, h):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))
    return s, cairo.Context(s)


# ---------------------------------------------------------------- paths

def p_ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(max(rx, 0.01), max(ry, 0.01))
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.close_path()


def p_rrect(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def p_poly(ctx, pts):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def p_smooth(ctx, pts, closed=True, tension=0.5):
    """Catmull-Rom spline through the points."""
    n = len(pts)
    if n < 3:
        p_poly(ctx, pts)
        return
    ctx.move_to(*pts[0])
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = pts[(i - 1) % n] if closed or i > 0 else pts[i]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if closed or i + 2 < n else pts[(i + 1) % n]
        t = tension / 3.0 * 2
        c1 = (p1[0] + (p2[0] - p0[0]) * t / 2, p1[1] + (p2[1] - p0[1]) * t / 2)
        c2 = (p2[0] - (p3[0] - p1[0]) * t / 2, p2[1] - (p3[1] - p1[1]) * t / 2)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    if closed:
        ctx.close_path()


def p_star(ctx, cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    p_poly(ctx, pts)


def p_heart(ctx, cx, cy, s):
    ctx.move_to(cx, cy + s * 0.9)
    ctx.curve_to(cx - s * 1.3, cy + s * 0.1, cx - s * 0.9, cy - s * 0.95, cx, cy - s * 0.35)
    ctx.curve_to(cx + s * 0.9, cy - s * 0.95, cx + s * 1.3, cy + s * 0.1, cx, cy + s * 0.9)
    ctx.close_path()


# ---------------------------------------------------------------- painting

def line_width_for(ctx, default=3.0):
    return default


def fill_shape(ctx, path, color, outline=True, lw=3.0, grad=True, ocolor=None,
               alpha=1.0, grad_dir="v", shine=False):
    """Builds the path with `path(ctx)`, fills it with a soft gradient and strokes it."""
    ctx.new_path()
    path(ctx)
    x0, y0, x1, y1 = ctx.fill_extents()
    if grad and x1 > x0 and y1 > y0:
        if grad_dir == "v":
            g = cairo.LinearGradient(0, y0, 0, y1)
        elif grad_dir == "r":
            cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
            g = cairo.RadialGradient(cx - (x1 - x0) * 0.15, cy - (y1 - y0) * 0.2, 0,
                                     cx, cy, max(x1 - x0, y1 - y0) * 0.7)
        else:
            g = cairo.LinearGradient(x0, 0, x1, 0)
        top, bottom = lighter(color, 0.28), darker(color, 0.06)
        if grad_dir == "v" and ctx.get_matrix().yy < 0:
            top, bottom = bottom, top
        g.add_color_stop_rgba(0, *top, alpha)
        g.add_color_stop_rgba(1, *bottom, alpha)
        ctx.set_source(g)
    else:
        ctx.set_source_rgba(*color, alpha)
    if outline and lw > 0:
        ctx.fill_preserve()
        ctx.set_source_rgba(*(ocolor or outline_of(color)), alpha)
        ctx.set_line_width(lw)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.stroke()
    else:
        ctx.fill()
    if shine and x1 > x0:
        w, h = x1 - x0, y1 - y0
        ctx.save()
        ctx.new_path()
        path(ctx)
        ctx.clip()
        ctx.set_source_rgba(1, 1, 1, 0.35 * alpha)
        p_ellipse(ctx, x0 + w * 0.35, y0 + h * 0.28, w * 0.16, h * 0.1)
        ctx.fill()
        ctx.restore()


def ellipse(ctx, cx, cy, rx, ry, color, **kw):
    fill_shape(ctx, lambda c: p_ellipse(c, cx, cy, rx, ry), color, **kw)


def rrect(ctx, x, y, w, h, r, color, **kw):
    fill_shape(ctx, lambda c: p_rrect(c, x, y, w, h, r), color, **kw)


def poly(ctx, pts, color, **kw):
    fill_shape(ctx, lambda c: p_poly(c, pts), color, **kw)


def smooth(ctx, pts, color, **kw):
    fill_shape(ctx, lambda c: p_smooth(c, pts), color, **kw)


def merged(ctx, paths, color, lw=3.0, ocolor=None, grad=True, alpha=1.0):
    """Several shapes filled as one, with a single outline around their union; with alpha
    below 1 the whole shape is see-through as one, its inner outlines never show."""
    oc = ocolor or outline_of(color)
    ctx.push_group()
    if lw > 0:
        for p in paths:
            ctx.new_path()
            p(ctx)
            ctx.set_source_rgb(*oc)
            ctx.set_line_width(lw * 2)
            ctx.set_line_join(cairo.LINE_JOIN_ROUND)
            ctx.stroke()
    ctx.new_path()
    for p in paths:
        p(ctx)
    x0, y0, x1, y1 = ctx.fill_extents()
    if grad and y1 > y0:
        g = cairo.LinearGradient(0, y0, 0, y1)
        top, bottom = lighter(color, 0.25), darker(color, 0.08)
        if ctx.get_matrix().yy < 0:
            top, bottom = bottom, top
        g.add_color_stop_rgb(0, *top)
        g.add_color_stop_rgb(1, *bottom)
        source = g
    else:
        source = cairo.SolidPattern(*color)
    # each shape filled on its own: shapes drawn in opposite directions leave no hole
    for p in paths:
        ctx.new_path()
        p(ctx)
        ctx.set_source(source)
        ctx.fill()
    ctx.pop_group_to_source()
    ctx.paint_with_alpha(alpha)


def cloud(ctx, cx, cy, w, h, color=None, lw=3.0, seed=1, alpha=1.0, ocolor=None):
    rnd = random.Random(seed)
    color = color or C["cloud"]
    paths = []
    n = max(3, int(w / h * 2.2))
    for i in range(n):
        t = (i + 0.5) / n
        x = cx - w / 2 + t * w
        r = h * (0.32 + 0.22 * math.sin(t * math.pi)) * (0.9 + 0.2 * rnd.random())
        y = cy + h * 0.12 - r * 0.5 * math.sin(t * math.pi)
        paths.append(lambda c, x=x, y=y, r=r: p_ellipse(c, x, y, r, r))
    paths.append(lambda c: p_rrect(c, cx - w / 2 + h * 0.2, cy - h * 0.05, w - h * 0.4, h * 0.4,
                                   h * 0.2))
    merged(ctx, paths, color, lw=lw, alpha=alpha, ocolor=ocolor or lighter(C["sky_top"], 0.2))


def stroke_path(ctx, path, color, lw, alpha=1.0, cap=cairo.LINE_CAP_ROUND):
    ctx.new_path()
    path(ctx)
    ctx.set_source_rgba(*color, alpha)
    ctx.set_line_width(lw)
    ctx.set_line_cap(cap)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()


def line(ctx, pts, color, lw, alpha=1.0):
    def p(c):
        c.move_to(*pts[0])
        for q in pts[1:]:
            c.line_to(*q)
    stroke_path(ctx, p, color, lw, alpha)


def curve(ctx, pts, color, lw, alpha=1.0):
    stroke_path(ctx, lambda c: p_smooth(c, pts, closed=False), color, lw, alpha)


def glow(ctx, cx, cy, r, color, alpha=0.8):
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    g.add_color_stop_rgba(0, *color, alpha)
    g.add_color_stop_rgba(0.5, *color, alpha * 0.35)
    g.add_color_stop_rgba(1, *color, 0)
    ctx.set_source(g)
    ctx.new_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.fill()


def vgrad_rect(ctx, x, y, w, h, stops):
    g = cairo.LinearGradient(0, y, 0, y + h)
    for t, col in stops:
        if len(col) == 4:
            g.add_color_stop_rgba(t, *col)
        else:
            g.add_color_stop_rgb(t, *col)
    ctx.set_source(g)
    ctx.rectangle(x, y, w, h)
    ctx.fill()


# ---------------------------------------------------------------- faces

def face(ctx, cx, cy, s, mood="smile", blush=True, eyes=True, eye_gap=0.36):
    """A simple picture-book face: two dots and a smile, s is the head radius."""
    dark = C["dark"]
    if eyes:
        for dx in (-eye_gap, eye_gap):
            if mood == "closed":
                curve(ctx, [(cx + dx * s - s * 0.1, cy - s * 0.05), (cx + dx * s, cy + s * 0.03),
                            (cx + dx * s + s * 0.1, cy - s * 0.05)], dark, max(1.5, s * 0.06))
            elif mood == "dizzy":
                d = s * 0.09
                line(ctx, [(cx + dx * s - d, cy - s * 0.1 - d), (cx + dx * s + d, cy - s * 0.1 + d)],
                     dark, max(1.5, s * 0.06))
                line(ctx, [(cx + dx * s - d, cy - s * 0.1 + d), (cx + dx * s + d, cy - s * 0.1 - d)],
                     dark, max(1.5, s * 0.06))
            else:
                ctx.set_source_rgb(*dark)
                p_ellipse(ctx, cx + dx * s, cy - s * 0.08, s * 0.085, s * 0.11)
                ctx.fill()
                ctx.set_source_rgb(1, 1, 1)
                p_ellipse(ctx, cx + dx * s + s * 0.03, cy - s * 0.12, s * 0.03, s * 0.03)
                ctx.fill()
    if blush:
        ctx.set_source_rgba(*C["pink"], 0.55)
        for dx in (-0.55, 0.55):
            p_ellipse(ctx, cx + dx * s, cy + s * 0.2, s * 0.14, s * 0.09)
            ctx.fill()
    if mood in ("smile", "closed"):
        curve(ctx, [(cx - s * 0.2, cy + s * 0.24), (cx, cy + s * 0.38), (cx + s * 0.2, cy + s * 0.24)],
              dark, max(1.5, s * 0.06))
    elif mood == "open":
        ellipse(ctx, cx, cy + s * 0.32, s * 0.14, s * 0.12, C["red"], lw=max(1.5, s * 0.05))
    elif mood == "oh":
        ellipse(ctx, cx, cy + s * 0.32, s * 0.08, s * 0.1, darker(C["red"], 0.3), lw=0)
    elif mood == "dizzy":
        curve(ctx, [(cx - s * 0.2, cy + s * 0.32), (cx - s * 0.07, cy + s * 0.26),
                    (cx + s * 0.07, cy + s * 0.36), (cx + s * 0.2, cy + s * 0.3)], dark,
              max(1.5, s * 0.06))


# ---------------------------------------------------------------- text

def text_extents(ctx, s, size, font=FONT_COMIC, bold=True):
    ctx.select_font_face(font, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    return ctx.text_extents(s)


def text(ctx, s, cx, cy, size, color, font=FONT_COMIC, bold=True, outline=None, olw=0,
         max_w=None, shadow=False, align="center"):
    """Draws one line of text centred on (cx, cy), shrinking it to fit max_w."""
    ext = text_extents(ctx, s, size, font, bold)
    if max_w and ext.x_advance > max_w:
        size = size * max_w / ext.x_advance
        ext = text_extents(ctx, s, size, font, bold)
    fe = ctx.font_extents()
    if align == "center":
        x = cx - ext.x_advance / 2
    elif align == "left":
        x = cx
    else:
        x = cx - ext.x_advance
    y = cy + (fe[0] - fe[1]) / 2 - fe[0] * 0.05
    if shadow:
        ctx.move_to(x + size * 0.04, y + size * 0.06)
        ctx.text_path(s)
        ctx.set_source_rgba(0, 0, 0, 0.25)
        ctx.fill()
    if outline and olw > 0:
        ctx.move_to(x, y)
        ctx.text_path(s)
        ctx.set_source_rgb(*outline)
        ctx.set_line_width(olw)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke()
    ctx.move_to(x, y)
    ctx.text_path(s)
    ctx.set_source_rgb(*color)
    ctx.fill()
    return size


# ---------------------------------------------------------------- scene coordinates

class Window:
    """Maps design points (origin bottom-left, y up) of a picture placed at pos with the
    given anchor onto its own pixels, so parts of one creature can be drawn together."""

    def __init__(self, ctx, w, h, pos, anchor=(0.5, 0.5)):
        x0 = pos[0] - anchor[0] * w
        ytop = pos[1] + (1 - anchor[1]) * h
        ctx.translate(-x0, ytop)
        ctx.scale(1, -1)
