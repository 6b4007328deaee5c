#!/usr/bin/python3
"""Draws the program's icon: Lulo the mascot over an open picture book, on a night-blue tile.

    icons.py --out DIR [--sizes 16,22,24,32,48,64,128,256,512]

Writes DIR/picturebook-N.png (square, RGBA) for every size and DIR/picturebook.svg, the
same drawing as a scalable picture. The desktop package installs them into the hicolor
icon theme; the web edition may take them for its manifest. Sizes up to 32 show Lulo's
head alone, so the face stays readable; larger ones show Lulo holding the book.
Same sources give the same bytes.
"""

import argparse
import math
import os
import sys

import cairo
from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from gen.draw import C, hexc, lighter, darker, p_rrect, p_star, fill_shape  # noqa: E402
from gen.mascot import mascot_at  # noqa: E402

SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)
MASTER = 1024          # every PNG is drawn at this size, then scaled down
SMALL = 32             # up to this size: the head alone
NIGHT_TOP = hexc("2f3f8f")
NIGHT_BOTTOM = hexc("6d7fd6")
PAGE = hexc("fffaf0")
COVER = hexc("e8524a")


def tile(ctx, s):
    """The rounded tile every icon sits on, with a few stars; returns its inset."""
    inset = s * 0.06
    side = s - 2 * inset
    ctx.new_path()
    p_rrect(ctx, inset, inset, side, side, side * 0.22)
    g = cairo.LinearGradient(0, inset, 0, inset + side)
    g.add_color_stop_rgb(0, *NIGHT_TOP)
    g.add_color_stop_rgb(1, *NIGHT_BOTTOM)
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_source_rgb(*darker(NIGHT_TOP, 0.35))
    ctx.set_line_width(s * 0.016)
    ctx.stroke()
    return inset


def stars(ctx, s, points):
    for x, y, r in points:
        fill_shape(ctx, lambda c, x=x, y=y, r=r: p_star(c, x * s, y * s, r * s, r * s * 0.45),
                   C["yellow"], lw=s * 0.006, ocolor=hexc("d99a1a"))


def book(ctx, s):
    """An open book lying in front of the mascot, its pages fanning out from the spine."""
    cx, top, bottom = s * 0.5, s * 0.66, s * 0.86
    half = s * 0.36
    lw = s * 0.012
    # the cover under the pages
    ctx.new_path()
    ctx.move_to(cx, bottom + s * 0.02)
    ctx.curve_to(cx - half * 0.4, bottom - s * 0.03, cx - half * 0.8, bottom - s * 0.02,
                 cx - half - s * 0.02, bottom + s * 0.01)
    ctx.line_to(cx - half - s * 0.02, top + s * 0.02)
    ctx.line_to(cx + half + s * 0.02, top + s * 0.02)
    ctx.line_to(cx + half + s * 0.02, bottom + s * 0.01)
    ctx.curve_to(cx + half * 0.8, bottom - s * 0.02, cx + half * 0.4, bottom - s * 0.03,
                 cx, bottom + s * 0.02)
    ctx.close_path()
    ctx.set_source_rgb(*COVER)
    ctx.fill_preserve()
    ctx.set_source_rgb(*darker(COVER, 0.45))
    ctx.set_line_width(lw)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()
    # two pages, each a gentle curve from the spine
    for d in (-1, 1):
        def page(c, d=d):
            c.move_to(cx, top + s * 0.03)
            c.curve_to(cx + d * half * 0.35, top - s * 0.04, cx + d * half * 0.75, top - s * 0.03,
                       cx + d * half, top - s * 0.01)
            c.line_to(cx + d * half, bottom - s * 0.03)
            c.curve_to(cx + d * half * 0.75, bottom - s * 0.05, cx + d * half * 0.35,
                       bottom - s * 0.06, cx, bottom)
            c.close_path()
        fill_shape(ctx, page, PAGE, lw=lw, ocolor=hexc("b08a60"), grad_dir="h")
        # lines of text on each page
        ctx.set_source_rgba(*hexc("b9a48e"), 0.9)
        ctx.set_line_width(s * 0.012)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        for i in range(3):
            y = top + s * (0.045 + 0.045 * i)
            x0, x1 = cx + d * half * 0.18, cx + d * half * (0.8 if i < 2 else 0.55)
            ctx.move_to(x0, y)
            ctx.curve_to(x0 + (x1 - x0) * 0.3, y - s * 0.012, x0 + (x1 - x0) * 0.7, y - s * 0.01, x1,
                         y - s * 0.004)
            ctx.stroke()
    # the spine's shadow
    ctx.set_source_rgba(*hexc("8a6a50"), 0.55)
    ctx.set_line_width(s * 0.01)
    ctx.move_to(cx, top + s * 0.035)
    ctx.line_to(cx, bottom - s * 0.005)
    ctx.stroke()


def draw_large(ctx, s):
    inset = tile(ctx, s)
    ctx.save()
    ctx.new_path()
    p_rrect(ctx, inset, inset, s - 2 * inset, s - 2 * inset, (s - 2 * inset) * 0.22)
    ctx.clip()
    glow = cairo.RadialGradient(s * 0.5, s * 0.42, 0, s * 0.5, s * 0.42, s * 0.42)
    glow.add_color_stop_rgba(0, 1, 0.92, 0.6, 0.45)
    glow.add_color_stop_rgba(1, 1, 0.92, 0.6, 0)
    ctx.set_source(glow)
    ctx.paint()
    stars(ctx, s, ((0.2, 0.22, 0.05), (0.82, 0.2, 0.04), (0.86, 0.5, 0.03), (0.14, 0.52, 0.028)))
    # Lulo stands behind the book, which hides the feet and the belly
    mascot_at(ctx, s * 0.48, s * 0.34, s * 0.16, wave=False)
    ctx.restore()
    book(ctx, s)


def draw_small(ctx, s):
    inset = tile(ctx, s)
    ctx.save()
    ctx.new_path()
    p_rrect(ctx, inset, inset, s - 2 * inset, s - 2 * inset, (s - 2 * inset) * 0.22)
    ctx.clip()
    # the head fills the tile; the body below it is cut off by the tile's edge
    mascot_at(ctx, s * 0.5, s * 0.56, s * 0.33, wave=False)
    ctx.restore()


def render(draw, size):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    draw(cairo.Context(surface), size)
    surface.flush()
    img = Image.frombuffer("RGBA", (size, size), bytes(surface.get_data()), "raw", "BGRa",
                           surface.get_stride(), 1)
    return img.copy()


def write_svg(path, draw):
    # The SVG surface writes as it draws; the file is finished when the surface is.
    surface = cairo.SVGSurface(path, MASTER, MASTER)
    surface.set_document_unit(cairo.SVGUnit.PX)
    draw(cairo.Context(surface), MASTER)
    surface.finish()


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", required=True)
    ap.add_argument("--sizes", default=",".join(str(s) for s in SIZES))
    opts = ap.parse_args()
    sizes = [int(v) for v in opts.sizes.split(",") if v]
    os.makedirs(opts.out, exist_ok=True)
    masters = {}
    for size in sizes:
        draw = draw_small if size <= SMALL else draw_large
        if draw not in masters:
            masters[draw] = render(draw, MASTER)
        icon = masters[draw].resize((size, size), Image.LANCZOS)
        icon.save(os.path.join(opts.out, f"picturebook-{size}.png"), "PNG", optimize=True)
    write_svg(os.path.join(opts.out, "picturebook.svg"), draw_large)
    print(f"icons: {len(sizes)} sizes and a scalable picture -> {opts.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
