#!/usr/bin/env python3
"""Assembles the web edition's static site: the page, the program, the cover pictures and
the icons (made from the book's own pictures), the web app manifest and the service
worker with the list of every file it keeps for offline play."""

import argparse
import hashlib
import json
import os
import shutil
import sys
from pathlib import Path

from PIL import Image

PROGRAM = ["picturebook.js", "picturebook.wasm", "picturebook.data"]
# The cover shows before the program has loaded: a few of the book's pictures, as files.
COVER = {
    "background.jpg": "gfx/BackgroundMenu.jpg",
    "title.png": "gfx/Title.png",
    "lulo.png": "gfx/LuloChara.png",
}


def drawn_icon(assets: Path, size: int, maskable: bool) -> Image.Image:
    """The mascot on the menu's sky: a square cut from the middle of the background,
    the mascot standing in it (inside the safe circle for a maskable icon)."""
    background = Image.open(assets / "gfx/BackgroundMenu.jpg").convert("RGB")
    side = min(background.size)
    left = (background.width - side) // 2
    square = background.crop((left, 0, left + side, side)).resize((size, size), Image.LANCZOS)
    mascot = Image.open(assets / "gfx/LuloChara.png").convert("RGBA")
    room = size * (0.62 if maskable else 0.8)
    scale = room / max(mascot.size)
    mascot = mascot.resize((max(1, round(mascot.width * scale)), max(1, round(mascot.height * scale))),
                           Image.LANCZOS)
    at = ((size - mascot.width) // 2, (size - mascot.height) // 2 + round(size * 0.03))
    square.paste(mascot, at, mascot)
    return square


def icon(assets: Path, size: int, maskable: bool) -> Image.Image:
    """The program's icon as the asset generator draws it (icons/picturebook-512.png), the
    one the desktop package installs; a maskable icon has it inside the safe circle on a
    full square of its tile's blue. Without the generator's icon, one drawn from the
    book's pictures."""
    generated = assets / "icons/picturebook-512.png"
    if not generated.is_file():
        return drawn_icon(assets, size, maskable)
    tile = Image.open(generated).convert("RGBA")
    if not maskable:
        return tile.resize((size, size), Image.LANCZOS)
    blue = tile.getpixel((tile.width // 8, tile.height // 2))[:3]
    square = Image.new("RGBA", (size, size), blue + (255,))
    inner = tile.resize((round(size * 0.78),) * 2, Image.LANCZOS)
    at = (size - inner.width) // 2
    square.paste(inner, (at, at), inner)
    return square


def main() -> int:
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("--page", type=Path, required=True, help="the page's source folder")
    p.add_argument("--program", type=Path, required=True, help="folder of picturebook.js/.wasm/.data")
    p.add_argument("--assets", type=Path, required=True, help="the generated asset folder")
    p.add_argument("--out", type=Path, required=True)
    p.add_argument("--stamp", type=Path)
    args = p.parse_args()

    out = args.out
    if out.exists():
        shutil.rmtree(out)
    (out / "cover").mkdir(parents=True)
    (out / "icons").mkdir()

    for f in sorted(args.page.iterdir()):
        if f.is_file() and f.name != "sw.js":
            shutil.copy2(f, out / f.name)
    for name in PROGRAM:
        shutil.copy2(args.program / name, out / name)
    for name, source in COVER.items():
        shutil.copy2(args.assets / source, out / "cover" / name)

    icon(args.assets, 192, False).save(out / "icons/icon-192.png", optimize=True)
    icon(args.assets, 512, False).save(out / "icons/icon-512.png", optimize=True)
    # A home-screen icon on an iPhone or iPad: a full square, the system rounds it.
    icon(args.assets, 180, True).save(out / "icons/icon-180.png", optimize=True)
    icon(args.assets, 512, True).save(out / "icons/icon-maskable-512.png", optimize=True)

    # Every file the book needs, offline: the service worker keeps them all. Its version
    # is a digest of them, so a new build replaces what a browser kept.
    files = sorted(str(f.relative_to(out)).replace(os.sep, "/") for f in out.rglob("*")
                   if f.is_file())
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode())
        digest.update(hashlib.sha256((out / name).read_bytes()).digest())
    version = digest.hexdigest()[:16]
    worker = (args.page / "sw.js").read_text()
    worker = worker.replace("@VERSION@", version).replace("@FILES@",
                                                          json.dumps(["./"] + files, indent=2))
    (out / "sw.js").write_text(worker)

    total = sum((out / name).stat().st_size for name in files)
    print(f"site: {len(files) + 1} files, {total / 1e6:.1f} MB, version {version} in {out}")
    if args.stamp:
        args.stamp.write_text(version + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
