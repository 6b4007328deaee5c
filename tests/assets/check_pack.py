#!/usr/bin/python3
"""Checks a generated asset pack against the manifest.

Every listed file exists; pictures have the listed size and format (JPEG for ".jpg", PNG with
an alpha channel for ".png"); every sheet frame lies inside its picture; sounds are OGG
Vorbis; each narration voice ends before its line's wait runs out, and each short voice with
a wait (the exit screen's goodbye) before its screen moves on; music loops last 20 to 40 s;
fonts are TrueType or OpenType files.
"""

import argparse
import os
import subprocess
import sys
import tempfile

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "assets"))

from gen import manifest  # noqa: E402
from gen import audio  # noqa: E402


def ogg_duration(path):
    """Seconds of an Ogg Vorbis sound, measured as the generator measures its sounds (sox)."""
    with open(path, "rb") as f:
        if f.read(4) != b"OggS":
            raise ValueError("not an Ogg stream")
    try:
        seconds = audio.duration(path)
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
        if row.kind == "voice" and "wait" in row.args and seconds >= float(row.args["wait"]):
            problems.append(f"voice lasts {seconds:.2f} s, its screen moves on after {row.args['wait']} s")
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


def write_ogg(target, seconds):
    """A real Ogg Vorbis file of a quiet tone `seconds` long, made as the generator makes its
    sounds, so that it is measured the same way."""
    t = np.arange(int(seconds * audio.RATE)) / audio.RATE
    wav = target + ".wav"
    audio.write_wav(wav, 0.2 * np.sin(2 * np.pi * 440 * t))
    audio.encode(wav, target, os.path.basename(target))
    os.remove(wav)


def self_test():
    """The voice-length checks on made-up files: a goodbye that outlasts its screen fails."""
    cases = [  # kind, args, seconds, passes
        ("voice", {"text": "Dadah!", "wait": "2.0"}, 1.8, True),
        ("voice", {"text": "Dadah!", "wait": "2.0"}, 2.41, False),
        ("voice", {"text": "Dadah!"}, 2.41, True),
        ("narration", {"wait": "5"}, 4.8, True),
        ("narration", {"wait": "5"}, 5.2, False),
    ]
    failures = []
    with tempfile.TemporaryDirectory() as pack:
        for number, (kind, args, seconds, passes) in enumerate(cases):
            row = manifest.Row(path=f"case{number}.ogg", kind=kind, args=args)
            write_ogg(os.path.join(pack, row.path), seconds)
            problems = check_row(row, pack)
            if (not problems) != passes:
                failures.append(f"{kind} {args} of {seconds} s: problems {problems}, want "
                                f"{'none' if passes else 'one'}")
    return failures


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--manifest")
    ap.add_argument("--pack")
    ap.add_argument("--self-test", action="store_true")
    o = ap.parse_args()
    if o.self_test:
        problems = self_test()
        for p in problems:
            print(f"self-test: {p}")
        print(f"pack checks: {0 if problems else 1} passed, {1 if problems else 0} failed")
        return 1 if problems else 0
    if not o.manifest or not o.pack:
        ap.error("--manifest and --pack are needed")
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
