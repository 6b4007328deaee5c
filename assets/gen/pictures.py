"""Turns a manifest row into a PNG or JPEG file with its drawer."""

import random
import zlib

import cairo
from PIL import Image

MAKERS = {}


def maker(name):
    """Registers a drawer: fn(ctx, w, h, args) paints one picture or one sheet frame."""
    def register(fn):
        MAKERS[name] = fn
        return fn
    return register


def _load_makers():
    from gen import brand, ui, scenes, figures, animals, things, games  # noqa: F401


def seed_for(path, frame=0):
    return zlib.crc32(f"{path}#{frame}".encode())


def render(row):
    _load_makers()
    fn = MAKERS[row.maker]
    w, h = row.size
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(surface)
    frames = row.frames or [(0, 0, w, h)]
    for index, (fx, fy, fw, fh) in enumerate(frames):
        ctx.save()
        ctx.rectangle(fx, fy, fw, fh)
        ctx.clip()
        ctx.translate(fx, fy)
        args = dict(row.args)
        args["frame"] = index
        args["frames"] = len(frames)
        args["path"] = row.path
        random.seed(seed_for(row.path, index))
        fn(ctx, fw, fh, args)
        ctx.restore()
    surface.flush()
    return surface


def to_image(surface):
    w, h = surface.get_width(), surface.get_height()
    data = bytes(surface.get_data())
    img = Image.frombuffer("RGBA", (w, h), data, "raw", "BGRa", surface.get_stride(), 1)
    return img


def make(row, target):
    surface = render(row)
    if row.kind == "jpg":
        img = to_image(surface)
        bg = Image.new("RGB", img.size, (255, 255, 255))
        bg.paste(img, mask=img.split()[3])
        bg.save(target, "JPEG", quality=90, optimize=False)
    else:
        to_image(surface).save(target, "PNG", optimize=False)
