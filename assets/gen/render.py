"""Paints a manifest row's picture with its drawer, one frame after another."""

import random
import zlib

import cairo
from PIL import Image

from gen.registry import drawer


def seed_for(path, frame=0):
    return zlib.crc32(f"{path}#{frame}".encode())


# Figures drawn a little larger than their pictures: they are shrunk about their feet (the
# bottom centre) until nothing sticks out of a frame, one scale for every frame of a sheet.
FITTED_MAKERS = {"rabbit", "chameleon", "frog", "bush"}


def fitted(row):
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


def _fit_scale(fn, row, frames):
    scale = 1.0
    for index, (_, _, fw, fh) in enumerate(frames):
        pad_x, pad_y = fw // 2, fh // 2
        surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, fw + 2 * pad_x, fh + pad_y)
        ctx = cairo.Context(surface)
        ctx.translate(pad_x, pad_y)
        _draw_frame(fn, row, ctx, index, len(frames), fw, fh)
        surface.flush()
        box = to_image(surface).split()[3].point(lambda v: 255 if v > 8 else 0).getbbox()
        if box is None:
            continue
        left, top, right = pad_x - box[0], pad_y - box[1], box[2] - pad_x - fw
        half = fw / 2
        if left > 0:
            scale = min(scale, (half - 1) / (half + left))
        if right > 0:
            scale = min(scale, (half - 1) / (half + right))
        if top > 0:
            scale = min(scale, (fh - 1) / (fh + top))
    return scale


def render(row):
    fn = drawer(row.maker)
    w, h = row.size
    frames = row.frames or [(0, 0, w, h)]
    scale = _fit_scale(fn, row, frames) if fitted(row) else 1.0
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(surface)
    for index, (fx, fy, fw, fh) in enumerate(frames):
        ctx.save()
        ctx.rectangle(fx, fy, fw, fh)
        ctx.clip()
        ctx.translate(fx, fy)
        if scale < 1.0:
            ctx.translate(fw / 2, fh)
            ctx.scale(scale, scale)
            ctx.translate(-fw / 2, -fh)
        _draw_frame(fn, row, ctx, index, len(frames), fw, fh)
        ctx.restore()
    surface.flush()
    return surface


def to_image(surface):
    w, h = surface.get_width(), surface.get_height()
    data = bytes(surface.get_data())
    img = Image.frombuffer("RGBA", (w, h), data, "raw", "BGRa", surface.get_stride(), 1)
    return img
