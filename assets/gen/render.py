"""Paints a manifest row's picture with its drawer, one frame after another."""

import random
import zlib

import cairo
from PIL import Image

from gen import borders
from gen.registry import drawer


def seed_for(path, frame=0):
    return zlib.crc32(f"{path}#{frame}".encode())


# Figures drawn a little larger than their pictures: they are shrunk about their feet (the
# bottom centre) until nothing sticks out of a frame, one scale for every frame of a sheet.
FITTED_MAKERS = {"rabbit", "chameleon", "frog", "bush"}


def on_feet(row):
    if row.maker == "child":
        return "_" not in row.args.get("kind", "")
    return row.maker in FITTED_MAKERS


def _draw_frame(fn, row, ctx, index, count, fw, fh):
    args = dict(row.args)
    args["frame"] = index
    args["frames"] = count
    args["path"] = row.path
    random.seed(seed_for(row.path, index))
    fn(ctx, fw, fh, args)


def _drawn_box(fn, row, index, count, fw, fh):
    """Where a frame's drawing reaches, in frame pixels (it may lie outside the frame)."""
    pad_x, pad_y = fw // 2 + 2, fh // 2 + 2
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, fw + 2 * pad_x, fh + 2 * pad_y)
    ctx = cairo.Context(surface)
    ctx.translate(pad_x, pad_y)
    _draw_frame(fn, row, ctx, index, count, fw, fh)
    surface.flush()
    opaque = to_image(surface).split()[3].point(lambda v: 255 if v > borders.OPAQUE else 0)
    box = opaque.getbbox()
    if box is None:
        return None
    return box[0] - pad_x, box[1] - pad_y, box[2] - pad_x, box[3] - pad_y


def fit(fn, row, frames):
    """(scale, lift) that keep every frame's drawing a margin inside the sides it may not
    fill: scaled about the frame's centre, or about its feet and lifted for a standing
    figure; one fit for every frame of a sheet."""
    held = borders.ALL - borders.free_sides(row)
    if not held:
        return 1.0, 0.0
    m = borders.MARGIN
    feet = on_feet(row)
    scale, below = 1.0, None
    for index, (_, _, fw, fh) in enumerate(frames):
        box = _drawn_box(fn, row, index, len(frames), fw, fh)
        if box is None:
            continue
        x0, y0, x1, y1 = box
        ax, ay = fw / 2, (fh if feet else fh / 2)
        if "left" in held and x0 < m:
            scale = min(scale, (ax - m) / (ax - x0))
        if "right" in held and x1 > fw - m:
            scale = min(scale, (fw - m - ax) / (x1 - ax))
        if "top" in held and y0 < m:
            scale = min(scale, (ay - m) / (ay - y0))
        if "bottom" in held and y1 > fh - m:
            if feet:
                below = y1 - ay if below is None else max(below, y1 - ay)
            else:
                scale = min(scale, (fh - m - ay) / (y1 - ay))
    lift = 0.0
    if below is not None:
        lift = scale * below + m
        for index, (_, _, fw, fh) in enumerate(frames):
            box = _drawn_box(fn, row, index, len(frames), fw, fh)
            if box is not None and "top" in held:
                scale = min(scale, (fh - lift - m) / (fh - box[1]))
        lift = scale * below + m
    return scale, lift


def render(row):
    fn = drawer(row.maker)
    w, h = row.size
    frames = row.frames or [(0, 0, w, h)]
    scale, lift = fit(fn, row, frames)
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(surface)
    for index, (fx, fy, fw, fh) in enumerate(frames):
        ctx.save()
        ctx.rectangle(fx, fy, fw, fh)
        ctx.clip()
        ctx.translate(fx, fy)
        if scale < 1.0 or lift > 0:
            ay = fh if on_feet(row) else fh / 2
            ctx.translate(fw / 2, ay - lift)
            ctx.scale(scale, scale)
            ctx.translate(-fw / 2, -ay)
        _draw_frame(fn, row, ctx, index, len(frames), fw, fh)
        ctx.restore()
    surface.flush()
    return surface


def to_image(surface):
    w, h = surface.get_width(), surface.get_height()
    data = bytes(surface.get_data())
    img = Image.frombuffer("RGBA", (w, h), data, "raw", "BGRa", surface.get_stride(), 1)
    return img
