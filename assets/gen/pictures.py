"""Turns a manifest row into a PNG or JPEG file with its drawer."""

import numpy as np
from PIL import Image

from gen import borders, makers  # noqa: F401  (makers registers every drawer)
from gen.render import render, to_image


class CutPicture(ValueError):
    """A drawing runs past its picture's edge and would show cut straight."""


def check_borders(row, surface):
    faults = borders.faults(row, np.asarray(to_image(surface))[:, :, 3])
    if faults:
        raise CutPicture("; ".join(faults))


def make(row, target):
    surface = render(row)
    check_borders(row, surface)
    if row.kind == "jpg":
        img = to_image(surface)
        bg = Image.new("RGB", img.size, (255, 255, 255))
        bg.paste(img, mask=img.split()[3])
        bg.save(target, "JPEG", quality=90, optimize=False)
    else:
        to_image(surface).save(target, "PNG", optimize=False)
