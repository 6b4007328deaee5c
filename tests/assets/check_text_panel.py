#!/usr/bin/python3
"""Fails when a story line comes closer than 8 pixels to the text panel's border.

A page shows its four narration lines as labels centred on their places over the panel
picture (src/story/StoryPage.cpp). Each line's ink is measured with the pack's font at the
labels' size: a label's box is the font's ascent and descent high, centred on its place,
its baseline the ascent below the box's top. The panel's clear inside is found in the
generated picture itself: from the panel's middle outwards, up to the first drawn line.
"""

import argparse
import os
import re
import sys
import tempfile

import numpy as np
from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from check_story import NUMBER, script_lines  # noqa: E402

MARGIN = 8
DESIGN_HEIGHT = 768
# The border's colour of the made-up panels of the self test.
BORDER = (0xC9, 0x9A, 0x55)
# A change of colour between two neighbouring pixels that only a drawn line makes.
STEP = 24


def layout(source):
    """The panel's picture, its place and the four lines' places (text shown), and the
    labels' font and size, from the page's source."""
    place = lambda name: tuple(float(v) for v in re.search(
        r"constexpr Placement " + name + r"\s*\{\{\s*" + NUMBER + r",\s*" + NUMBER, source).groups())
    block = re.search(r"kLinePlaces\[4\] = \{(.*?)\};", source, re.S)[1]
    lines = [(float(x), float(y)) for x, y in re.findall(r"\{\{\s*" + NUMBER + r",\s*" + NUMBER + r"\s*\}", block)]
    picture = re.search(r'kPanelPicture = "([^"]+)"', source)[1]
    font = re.search(r'kLineFont = "([^"]+)"', source)[1]
    size = float(re.search(r"kLineFontSize = " + NUMBER, source)[1])
    return picture, place("kPanelPlace"), lines, font, size


def border_box(picture):
    """(left, top, right, bottom) of the panel's clear inside, in picture pixels: from the
    middle outwards, up to the first line drawn on the panel (its border, or any frame
    inside it), found as a sharp step of colour."""
    rgb = np.asarray(picture.convert("RGB")).astype(int)
    h, w = rgb.shape[:2]
    cy, cx = h // 2, w // 2

    def first_step(pixels):
        steps = np.abs(np.diff(pixels, axis=0)).sum(axis=1)
        return int(np.argmax(steps > STEP)) if (steps > STEP).any() else len(pixels) - 1

    left = cx - first_step(rgb[cy, cx::-1])
    right = cx + first_step(rgb[cy, cx:])
    top = cy - first_step(rgb[cy::-1, cx])
    bottom = cy + first_step(rgb[cy:, cx])
    return left, top, right, bottom


def ink_box(font, text, cx, cy):
    """(left, top, right, bottom) of a label's ink on the screen (y down), centred on the
    design point (cx, cy) (y up)."""
    ascent, descent = font.getmetrics()
    top = DESIGN_HEIGHT - cy - (ascent + descent) / 2
    width = font.getlength(text)
    x0, y0, x1, y1 = font.getbbox(text, anchor="ls")
    baseline = top + ascent
    left = cx - width / 2
    return left + x0, baseline + y0, left + x1, baseline + y1


def faults_of(picture, place, line_places, font, texts):
    """One text for each line of each page that comes closer than MARGIN to the border."""
    w, h = picture.size
    px, py = place[0] - w / 2, DESIGN_HEIGHT - place[1] - h / 2
    left, top, right, bottom = border_box(picture)
    inner = (px + left, py + top, px + right, py + bottom)
    faults = []
    for (page, number), text in sorted(texts.items()):
        x, y = line_places[number - 1]
        x0, y0, x1, y1 = ink_box(font, text, x, y)
        gaps = {"left": x0 - inner[0], "top": y0 - inner[1], "right": inner[2] - x1,
                "bottom": inner[3] - y1}
        for side, gap in gaps.items():
            if gap < MARGIN:
                faults.append(f"page {page} line {number}: {gap:.1f} px from the panel's {side} border")
    return faults


def panel(size, border_top):
    """A made-up panel picture: cream, with a 4 px border whose top edge is at border_top."""
    w, h = size
    image = Image.new("RGBA", size, (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    draw.rounded_rectangle((2, border_top, w - 3, h - 7), 20, fill=(255, 246, 224, 255),
                           outline=BORDER + (255,), width=4)
    return image


def self_test(font_path):
    """A line placed high over a panel whose border sits low fails; the same line over a
    panel that gives it room passes."""
    font = ImageFont.truetype(font_path, 20)
    texts = {(1, 1): "Nabi Adam adalah manusia pertama"}
    places = [(300, 747)]
    failures = []
    cramped = faults_of(panel((600, 124), 6), (300, 704), places, font, texts)
    if not any("top border" in f for f in cramped):
        failures.append(f"a line 5 px under the border passed: {cramped}")
    roomy = faults_of(panel((600, 128), 0), (300, 704), places, font, texts)
    if roomy:
        failures.append(f"a line with room failed: {roomy}")
    return failures


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--pack", required=True)
    ap.add_argument("--src", required=True)
    o = ap.parse_args()
    with open(os.path.join(o.src, "story", "StoryPage.cpp"), encoding="utf-8") as f:
        picture_name, place, line_places, font_name, size = layout(f.read())
    font_path = os.path.join(o.pack, font_name)
    problems = self_test(font_path)
    for p in problems:
        print(f"self-test: {p}")
    with open(os.path.join(o.src, "story", "NarrationScript.cpp"), encoding="utf-8") as f:
        texts = {key: text for key, (_, text, _) in script_lines(f.read()).items()}
    with Image.open(os.path.join(o.pack, "gfx", picture_name)) as picture:
        faults = faults_of(picture.copy(), place, line_places, ImageFont.truetype(font_path, round(size)), texts)
    for f in faults:
        print(f)
    print(f"story text: {len(texts)} lines, {len(faults)} closer than {MARGIN} px to the panel's border")
    return 1 if faults or problems else 0


if __name__ == "__main__":
    sys.exit(main())
