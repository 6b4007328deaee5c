#!/usr/bin/python3
"""Generates the whole asset pack (pictures, sounds, fonts) listed in manifest.tsv.

    generate.py --out DIR [--jobs N] [--only SUBSTRING]... [--stamp FILE]

Same manifest and sources give the same bytes: random sources are seeded per file,
PNG files carry no time, and every OGG stream gets a serial derived from its name.
"""

import argparse
import os
import sys
import time
import traceback
from concurrent.futures import ProcessPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from gen import manifest  # noqa: E402

# Rough cost of each kind, so the slow files start first and the pool stays busy.
COST = {"music": 50, "narration": 8, "voice": 3, "jpg": 4, "effect": 2, "sheet": 1, "png": 1}


def make_one(row, out_dir):
    from gen import pictures, sounds, fonts
    path = row.path
    target = os.path.join(out_dir, row.path)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    try:
        if row.is_picture:
            pictures.make(row, target)
        elif row.is_sound:
            sounds.make(row, target)
        else:
            fonts.make(row, target)
    except Exception:
        return path, traceback.format_exc()
    return path, None


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", required=True)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--only", action="append", default=[])
    ap.add_argument("--stamp")
    opts = ap.parse_args()

    started = time.monotonic()
    rows = manifest.load()
    if opts.only:
        rows = [r for r in rows if any(s in r.path for s in opts.only)]
    rows.sort(key=lambda r: -COST.get(r.kind, 1))
    failures = []
    with ProcessPoolExecutor(max_workers=max(1, opts.jobs)) as pool:
        futures = [pool.submit(make_one, r, opts.out) for r in rows]
        for fut in futures:
            path, error = fut.result()
            if error:
                failures.append((path, error))
    for path, error in failures:
        print(f"asset generation failed: {path}\n{error}", file=sys.stderr)
    print(f"assets: {len(rows) - len(failures)} of {len(rows)} files in "
          f"{time.monotonic() - started:.1f} s -> {opts.out}")
    if failures:
        return 1
    if opts.stamp:
        with open(opts.stamp, "w") as f:
            f.write("ok\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
