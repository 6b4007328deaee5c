#!/usr/bin/env python3
"""The web edition's figures, in headless Chromium (WebGL on SwiftShader): the drawing
benchmark's scene frame time, the site's download size, and the time from the play
button's touch to the first drawn frame (a first visit and a second one, with the
service worker's copy)."""

import argparse
import gzip
import json
import statistics
import sys
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parents[1] / "tests" / "web"))
from browser import Browser, Site  # noqa: E402


def download_size(site: Path):
    groups = {"WebAssembly": [".wasm"], "script": [".js"], "packs": [".pack"]}
    sizes = {name: [0, 0] for name in list(groups) + ["page, pictures, manifest"]}
    for f in sorted(site.rglob("*")):
        if not f.is_file() or f.name == ".stamp" or f.suffix in (".gz", ".br"):
            continue
        raw = f.read_bytes()
        group = next((g for g, ext in groups.items() if f.suffix in ext),
                     "page, pictures, manifest")
        sizes[group][0] += len(raw)
        sizes[group][1] += len(gzip.compress(raw, 9))
    return sizes


def frame_time(root_url: str, frames: int, rounds: int):
    b = Browser()
    try:
        b.open(root_url + f"bench/bench.html?frames={frames}&rounds={rounds}")
        result = b.wait(lambda: b.js("return window.benchResult || null"), 600,
                        "the benchmark")
        return result["frameMs"], result["drawCalls"]
    finally:
        b.close()


def first_frames(root_url: str, visits: int):
    first, second = [], []
    for _ in range(visits):
        b = Browser()
        try:
            for times in (first, second):
                b.open(root_url + "site/")
                b.play()
                ms = b.wait(lambda: b.js("return picturebook.firstFrameMs || null"), 60,
                            "the first frame")
                times.append(ms)
                b.wait(lambda: b.js("return !!picturebook.offlineReady"), 60, "the offline copy")
        finally:
            b.close()
    return first, second


def main() -> int:
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("--build-web", type=Path, default=HERE.parents[1] / "build-web")
    p.add_argument("--frames", type=int, default=200)
    p.add_argument("--rounds", type=int, default=8)
    p.add_argument("--visits", type=int, default=5)
    p.add_argument("--json", type=Path, help="also write the figures here")
    args = p.parse_args()

    site = Site(args.build_web).start()
    try:
        sizes = download_size(args.build_web / "site")
        total = [sum(v[0] for v in sizes.values()), sum(v[1] for v in sizes.values())]
        print("site download (build-web/site): bytes as files / gzip -9 as a server may send")
        for name, (raw, packed) in sizes.items():
            print(f"  {name:26s} {raw / 1e6:7.2f} MB  {packed / 1e6:7.2f} MB")
        print(f"  {'total':26s} {total[0] / 1e6:7.2f} MB  {total[1] / 1e6:7.2f} MB")

        first, second = first_frames(site.url, args.visits)
        print(f"play button to first frame: first visit {statistics.median(first):.0f} ms, "
              f"second visit (offline copy) {statistics.median(second):.0f} ms "
              f"(medians of {args.visits})")

        ms, calls = frame_time(site.url, args.frames, args.rounds)
        print(f"web frame (Chromium, WebGL on SwiftShader): {ms:.3f} ms, {calls} draw calls")
        if args.json:
            args.json.write_text(json.dumps({
                "sizes": sizes, "firstFrameMs": first, "secondVisitFirstFrameMs": second,
                "webFrameMs": ms, "drawCalls": calls}))
    finally:
        site.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
