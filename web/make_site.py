#!/usr/bin/env python3
"""Assembles the web edition's static site: the page, the program, the book's assets in
packs (web encodings, staged in reading order), the cover pictures and the icons (made
from the book's own pictures), the web app manifest, the service worker with the list of
every file it keeps for offline play, and compressed twins (.gz, .br) of the text files
for hosts that serve them."""

import argparse
import gzip
import hashlib
import json
import os
import shutil
import sys
from pathlib import Path

from PIL import Image

import site_packs
import web_encodings

PROGRAM = ["picturebook.js", "picturebook.wasm"]
# The cover shows before the program has loaded: a few of the book's pictures, as files
# the browser decodes itself (so WebP whatever the program reads).
COVER = {
    "background.webp": ("gfx/BackgroundMenu.jpg", {"quality": 70}),
    "title.webp": ("gfx/Title.png", {"lossless": True}),
    "lulo.webp": ("gfx/LuloChara.png", {"quality": 85, "alpha_quality": 100}),
}
# What a static host compresses; pictures, sounds and packs go as they are.
COMPRESSED = (".js", ".wasm", ".css", ".html", ".webmanifest", ".json", ".svg", ".txt")
SITE_ONLY = (".stamp",)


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


def screenshot(assets: Path, size=(1024, 768)) -> Image.Image:
    """The menu's look for the install dialog: its sky, the title and the mascot."""
    shot = Image.open(assets / "gfx/BackgroundMenu.jpg").convert("RGB").resize(size, Image.LANCZOS)
    for name, height, at in (("gfx/Title.png", 0.42, (0.5, 0.3)),
                             ("gfx/LuloChara.png", 0.45, (0.2, 0.72))):
        piece = Image.open(assets / name).convert("RGBA")
        scale = size[1] * height / piece.height
        piece = piece.resize((round(piece.width * scale), round(piece.height * scale)),
                             Image.LANCZOS)
        shot.paste(piece, (round(size[0] * at[0] - piece.width / 2),
                           round(size[1] * at[1] - piece.height / 2)), piece)
    return shot


def asset_files(assets: Path) -> list[str]:
    """The book's files as the program names them; its icons are the site's, not the book's."""
    return sorted(str(f.relative_to(assets)).replace(os.sep, "/") for f in assets.rglob("*")
                  if f.is_file() and f.name not in SITE_ONLY and
                  not str(f.relative_to(assets)).startswith("icons"))


def encoded(assets: Path, path: str, webp: bool, cache: Path | None) -> bytes:
    """The web encoding of an asset, kept in `cache` by the digest of its bytes."""
    data = (assets / path).read_bytes()
    if cache is None:
        return web_encodings.encode(path, data, webp)
    key = hashlib.sha256(data + path.encode() + (b"webp" if webp else b"")).hexdigest()
    kept = cache / key
    if kept.is_file():
        return kept.read_bytes()
    smaller = web_encodings.encode(path, data, webp)
    cache.mkdir(parents=True, exist_ok=True)
    kept.write_bytes(smaller)
    return smaller


def write_twins(out: Path, files: list[str]) -> None:
    try:
        import brotli
    except ImportError:
        brotli = None
    for name in files:
        if not name.endswith(COMPRESSED):
            continue
        data = (out / name).read_bytes()
        (out / (name + ".gz")).write_bytes(gzip.compress(data, 9, mtime=0))
        if brotli:
            (out / (name + ".br")).write_bytes(brotli.compress(data, quality=11))


def main() -> int:
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("--page", type=Path, required=True, help="the page's source folder")
    p.add_argument("--program", type=Path, required=True, help="folder of picturebook.js/.wasm")
    p.add_argument("--assets", type=Path, required=True, help="the generated asset folder")
    p.add_argument("--src", type=Path, required=True, help="the book's sources (screens)")
    p.add_argument("--out", type=Path, required=True)
    p.add_argument("--cache", type=Path, help="a folder keeping the web encodings")
    p.add_argument("--webp", action="store_true", help="the program reads WebP pictures")
    p.add_argument("--stamp", type=Path)
    args = p.parse_args()

    out = args.out
    if out.exists():
        shutil.rmtree(out)
    (out / "cover").mkdir(parents=True)
    (out / "icons").mkdir()

    for f in sorted(args.page.iterdir()):
        if f.is_file() and f.name not in ("sw.js", "packs.js"):
            shutil.copy2(f, out / f.name)
    for name in PROGRAM:
        shutil.copy2(args.program / name, out / name)
    for name, (source, options) in COVER.items():
        Image.open(args.assets / source).save(out / "cover" / name, "WEBP", method=6, **options)
    screenshot(args.assets).save(out / "cover/screenshot-wide.webp", "WEBP", quality=80)

    # The book's files in packs, in the order a reader goes.
    index = []
    for pack, names in site_packs.plan(args.src, asset_files(args.assets)):
        files = [(name, encoded(args.assets, name, args.webp, args.cache)) for name in names]
        index.append(site_packs.write_pack(out, "packs", pack, files))
    (out / "packs.js").write_text(
        "// Generated with the site: the book's packs in loading order.\n"
        "var PICTUREBOOK_PACKS = " + json.dumps(index, separators=(",", ":")) + ";\n"
        "// The packs each screen's files are in: a screen waits for them.\n"
        "var PICTUREBOOK_SCREENS = " +
        json.dumps(site_packs.screen_needs(args.src, asset_files(args.assets)),
                   separators=(",", ":")) + ";\n")

    # The tab's icon: small, so that the manifest's own are the only large ones fetched.
    icons = {"icon-48.png": (48, False), "icon-192.png": (192, False),
             "icon-512.png": (512, False),
             # A home-screen icon on an iPhone or iPad: a full square, the system rounds it.
             "icon-180.png": (180, True), "icon-maskable-512.png": (512, True)}
    for name, (size, maskable) in icons.items():
        (out / "icons" / name).write_bytes(
            web_encodings.smallest_png(icon(args.assets, size, maskable), any_palette=True))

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
                                                          json.dumps(files, indent=2))
    (out / "sw.js").write_text(worker)

    files.append("sw.js")
    write_twins(out, files)
    total = sum((out / name).stat().st_size for name in files)
    packed = sum(pack["bytes"] for pack in index)
    print(f"site: {len(files)} files, {total / 1e6:.2f} MB ({packed / 1e6:.2f} MB in "
          f"{len(index)} packs), version {version} in {out}")
    if args.stamp:
        args.stamp.write_text(version + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
