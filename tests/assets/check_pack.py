#!/usr/bin/python3
"""Checks a generated asset pack against the manifest.

Every listed file exists; pictures have the listed size and format (JPEG for ".jpg", PNG with
an alpha channel for ".png"); every sheet frame lies inside its picture; sounds are OGG
Vorbis; each narration voice ends before its line's wait runs out; music loops last 20 to
40 s; fonts are TrueType or OpenType files.
"""

import argparse
import os
import subprocess
import sys

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "assets"))

from gen import manifest  # noqa: E402
from gen import sounds  # noqa: E402


def ogg_duration(path):
    """Seconds of an Ogg Vorbis sound, measured as the generator measures its sounds (sox)."""
    with open(path, "rb") as f:
        if f.read(4) != b"OggS":
            raise ValueError("not an Ogg stream")
    try:
        seconds = sounds.duration(path)
    except (subprocess.CalledProcessError, ValueError) as e:
        raise ValueError(f"unreadable sound: {e}") from e
    if seconds <= 0:
        raise ValueError("empty stream")
    return seconds


def check_row(row, pack):
    path = os.path.join(pack, row.path)
    if not os.path.isfile(path):
        return ["missing"]
    problems = []
    if row.is_picture:
        w, h = row.size
        for x, y, fw, fh in row.frames:
            if x < 0 or y < 0 or fw <= 0 or fh <= 0 or x + fw > w or y + fh > h:
                problems.append(f"frame {(x, y, fw, fh)} outside {w}x{h}")
        with Image.open(path) as img:
            if img.size != (w, h):
                problems.append(f"size {img.size[0]}x{img.size[1]}, listed {w}x{h}")
            want = "JPEG" if row.path.endswith(".jpg") else "PNG"
            if img.format != want:
                problems.append(f"format {img.format}, want {want}")
            if want == "PNG" and img.mode != "RGBA":
                problems.append(f"mode {img.mode}, want RGBA")
    elif row.is_sound:
        try:
            seconds = ogg_duration(path)
        except ValueError as e:
            return [str(e)]
        if row.kind == "narration" and seconds >= float(row.args["wait"]):
            problems.append(f"voice lasts {seconds:.2f} s, its line waits {row.args['wait']} s")
        song = row.args.get("song", "")
        if song == "theme" or song.startswith("bs"):
            if not 20 <= seconds <= 40:
                problems.append(f"loop lasts {seconds:.1f} s, want 20 to 40 s")
    elif row.kind == "font":
        with open(path, "rb") as f:
            magic = f.read(4)
        if magic not in (b"\x00\x01\x00\x00", b"OTTO", b"true"):
            problems.append("not a TrueType or OpenType font")
    return problems


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--manifest", required=True)
    ap.add_argument("--pack", required=True)
    o = ap.parse_args()
    rows = manifest.load(o.manifest)
    failed = 0
    for row in rows:
        problems = check_row(row, o.pack)
        for p in problems:
            print(f"{row.path}: {p}")
        failed += bool(problems)
    print(f"pack: {len(rows) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
