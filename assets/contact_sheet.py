#!/usr/bin/python3
"""Contact sheets of the generated pictures, for a look at the whole pack.

    contact_sheet.py PACK_DIR OUT_PREFIX [--only SUBSTRING] [--cell 160] [--cols 8]
"""

import argparse
import os
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen import manifest  # noqa: E402


def checker(w, h, s=10):
    img = Image.new("RGB", (w, h), (235, 235, 235))
    d = ImageDraw.Draw(img)
    for y in range(0, h, s):
        for x in range((y // s) % 2 * s, w, 2 * s):
            d.rectangle([x, y, x + s - 1, y + s - 1], fill=(205, 205, 205))
    return img


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("pack")
    ap.add_argument("out")
    ap.add_argument("--only", action="append", default=[])
    ap.add_argument("--cell", type=int, default=160)
    ap.add_argument("--cols", type=int, default=8)
    ap.add_argument("--rows", type=int, default=6)
    o = ap.parse_args()
    rows = [r for r in manifest.load() if r.is_picture]
    if o.only:
        rows = [r for r in rows if any(s in r.path for s in o.only)]
    per = o.cols * o.rows
    cell, label = o.cell, 14
    for page in range(0, len(rows), per):
        sheet = Image.new("RGB", (o.cols * cell, o.rows * (cell + label)), (255, 255, 255))
        d = ImageDraw.Draw(sheet)
        for i, r in enumerate(rows[page:page + per]):
            x, y = (i % o.cols) * cell, (i // o.cols) * (cell + label)
            img = Image.open(os.path.join(o.pack, r.path)).convert("RGBA")
            img.thumbnail((cell - 6, cell - 6))
            bg = checker(img.width, img.height)
            bg.paste(img, mask=img.split()[3])
            sheet.paste(bg, (x + (cell - img.width) // 2, y + (cell - img.height) // 2))
            d.text((x + 3, y + cell), os.path.basename(r.path)[:24], fill=(0, 0, 0))
        name = f"{o.out}{page // per + 1:02d}.png"
        sheet.save(name)
        print(name)


if __name__ == "__main__":
    main()
