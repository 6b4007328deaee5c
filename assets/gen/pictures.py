"""Turns a manifest row into a PNG or JPEG file with its drawer."""

from PIL import Image

from gen import makers  # noqa: F401  (registers every drawer)
from gen.render import render, to_image


def make(row, target):
    surface = render(row)
    if row.kind == "jpg":
        img = to_image(surface)
        bg = Image.new("RGB", img.size, (255, 255, 255))
        bg.paste(img, mask=img.split()[3])
        bg.save(target, "JPEG", quality=90, optimize=False)
    else:
        to_image(surface).save(target, "PNG", optimize=False)
