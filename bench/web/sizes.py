#!/usr/bin/env python3
"""The web site's bytes by kind against the desktop's assets: the book's pictures and
sounds as the desktop program reads them and as the site's packs hold them, the program
(raw, gzip and brotli, as a host sends it), the page, cover and icons; and each pack.

  bench/web/sizes.py [--assets build/assets] [--site build-web/site]
"""

import argparse
import sys
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(REPO / "web"))
import site_packs  # noqa: E402
KINDS = {"PNG pictures": (".png",), "JPEG pictures": (".jpg",), "sounds": (".ogg",),
         "fonts": (".ttf",)}


def kind_of(name: str) -> str:
    return next((kind for kind, endings in KINDS.items() if name.endswith(endings)), "other")


def main() -> int:
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("--assets", type=Path, default=REPO / "build" / "assets")
    p.add_argument("--site", type=Path, default=REPO / "build-web" / "site")
    args = p.parse_args()
    packs = site_packs.read_index(args.site)

    desktop, web, count = {}, {}, {}
    for pack in packs:
        for path, _, size in pack["files"]:
            kind = kind_of(path)
            desktop[kind] = desktop.get(kind, 0) + (args.assets / path).stat().st_size
            web[kind] = web.get(kind, 0) + size
            count[kind] = count.get(kind, 0) + 1
    print("| kind | files | desktop | web | web / desktop |")
    print("|---|---:|---:|---:|---:|")
    for kind in list(KINDS) + ["other"]:
        if kind in desktop:
            print(f"| {kind} | {count[kind]} | {desktop[kind] / 1e6:.2f} MB | "
                  f"{web[kind] / 1e6:.2f} MB | {web[kind] / desktop[kind]:.2f} |")
    total_d, total_w = sum(desktop.values()), sum(web.values())
    print(f"| all assets | {sum(count.values())} | {total_d / 1e6:.2f} MB | "
          f"{total_w / 1e6:.2f} MB | {total_w / total_d:.2f} |")
    print()
    print("| program | raw | gzip | brotli |")
    print("|---|---:|---:|---:|")
    for name in ("picturebook.wasm", "picturebook.js"):
        f = args.site / name
        sizes = [f.stat().st_size] + [(args.site / (name + e)).stat().st_size
                                      if (args.site / (name + e)).is_file() else 0
                                      for e in (".gz", ".br")]
        print(f"| {name} | " + " | ".join(f"{s / 1e3:.0f} kB" for s in sizes) + " |")
    page = [f for f in args.site.rglob("*") if f.is_file() and f.suffix not in
            (".gz", ".br", ".pack", ".wasm") and f.name not in ("picturebook.js", ".stamp")]
    print(f"| page, cover, icons, manifest, worker ({len(page)} files) | "
          f"{sum(f.stat().st_size for f in page) / 1e3:.0f} kB | | |")
    print()
    print("| pack | files | bytes |")
    print("|---|---:|---:|")
    for pack in packs:
        print(f"| {pack['name']} | {len(pack['files'])} | {pack['bytes'] / 1e3:.0f} kB |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
