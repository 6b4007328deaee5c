#!/usr/bin/python3
"""Checks a generated asset pack against the manifest.

Every listed file exists; pictures have the listed size and format (JPEG for ".jpg", PNG with
an alpha channel for ".png"); every sheet frame lies inside its picture; no drawing is cut by
its picture's edge, but those the generator lists as filling their frame; sounds are OGG
Vorbis; each narration voice ends before its line's wait runs out, and each short voice with
a wait (the exit screen's goodbye) before its screen moves on; music loops last 20 to 40 s;
fonts are TrueType or OpenType files.

The sounds' loudness (EBU R128, ffmpeg's ebur128 filter) keeps the mix: the narration at
-16 LUFS +-1.5, its lines within 2 LU of each other; the page music at least 12 LU under the
narration's median, the menu theme and the end song at least 6 LU under; every other sound
(effects and short voices) from 10 LU under to 3 LU over it, a sound shorter than half a
second by its loudest momentary figure; no true peak over -1 dBFS.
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

from gen import audio, borders, manifest  # noqa: E402
from gen import loudness  # noqa: E402

NARRATION_LUFS = (-17.5, -14.5)
NARRATION_SPREAD = 2.0     # LU between the loudest and the quietest line
UNDER_NARRATION = {"bed": 12.0, "song": 6.0}  # at least this many LU under its median
EFFECT_RANGE = (-10.0, 3.0)  # LU from the narration's median
PEAK_LIMIT = -1.0          # dBFS, true peak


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
            if want == "PNG" and img.size == (w, h) and not problems:
                alpha = np.asarray(img.convert("RGBA"))[:, :, 3]
                problems += [f.split(": ", 1)[1] for f in borders.faults(row, alpha)]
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


def measure_sounds(rows, pack):
    """The loudness of every sound of the pack that can be read, by path."""
    from concurrent.futures import ThreadPoolExecutor
    sound_rows = [r for r in rows if r.is_sound and os.path.isfile(os.path.join(pack, r.path))]

    def one(row):
        try:
            return row.path, loudness.measure(os.path.join(pack, row.path))
        except ValueError:
            return row.path, None  # reported by check_row
    with ThreadPoolExecutor(max_workers=4) as pool:
        return {path: figures for path, figures in pool.map(one, sound_rows) if figures}


def loudness_problems(rows, figures):
    """(path, problem) for every sound outside its loudness range; `figures` holds each
    sound's loudness.Loudness by path."""
    problems = []
    narration = {r.path: figures[r.path].integrated for r in rows
                 if r.loudness_role == "narration" and r.path in figures}
    if not narration:
        return [("narration", "no narration to measure the mix by")]
    median = float(np.median(list(narration.values())))
    quietest, loudest = min(narration.values()), max(narration.values())
    for row in rows:
        if row.path not in figures:
            continue
        f = figures[row.path]
        role = row.loudness_role
        if f.true_peak > PEAK_LIMIT:
            problems.append((row.path, f"true peak {f.true_peak:.1f} dBFS, over {PEAK_LIMIT:.0f} dBFS"))
        if role == "narration":
            lo, hi = NARRATION_LUFS
            if not lo <= f.integrated <= hi:
                problems.append((row.path, f"narration at {f.integrated:.1f} LUFS, want {lo} to {hi}"))
            if loudest - quietest > NARRATION_SPREAD and f.integrated in (quietest, loudest):
                problems.append((row.path, f"narration at {f.integrated:.1f} LUFS: the lines spread "
                                 f"{loudest - quietest:.1f} LU, want at most {NARRATION_SPREAD}"))
        elif role in UNDER_NARRATION:
            under = UNDER_NARRATION[role]
            if f.integrated > median - under:
                problems.append((row.path, f"music at {f.integrated:.1f} LUFS, want {median - under:.1f} "
                                 f"or less ({under:.0f} LU under the narration's {median:.1f})"))
        else:
            lo, hi = median + EFFECT_RANGE[0], median + EFFECT_RANGE[1]
            what = "loudest moment" if f.seconds < loudness.SHORT_SOUND else "sound"
            if not lo <= f.level <= hi:
                problems.append((row.path, f"{what} at {f.level:.1f} LUFS, want {lo:.1f} to {hi:.1f} "
                                 f"(beside the narration's {median:.1f})"))
    return problems


def write_ogg(target, seconds):
    """A real Ogg Vorbis file of a quiet tone `seconds` long, made as the generator makes its
    sounds, so that it is measured the same way."""
    t = np.arange(int(seconds * audio.RATE)) / audio.RATE
    wav = target + ".wav"
    audio.write_wav(wav, 0.2 * np.sin(2 * np.pi * 440 * t))
    audio.encode(wav, target, os.path.basename(target))
    os.remove(wav)


def write_picture(target, size, boxes):
    """A PNG of the given size, transparent but for opaque rectangles (x0, y0, x1, y1)."""
    alpha = np.zeros((size[1], size[0]), np.uint8)
    for x0, y0, x1, y1 in boxes:
        alpha[y0:y1, x0:x1] = 255
    rgba = np.dstack([np.full_like(alpha, 200)] * 3 + [alpha])
    Image.fromarray(rgba, "RGBA").save(target)


def picture_cases():
    """The border check on made-up pictures: a drawing cut by an edge fails, unless its
    maker is listed as filling that side of its frame."""
    cases = [  # maker, size, frames, opaque boxes, passes
        ("fruit", (40, 30), [], [(3, 3, 37, 27)], True),
        ("fruit", (40, 30), [], [(3, 0, 37, 27)], False),       # cut at the top
        ("fruit", (40, 30), [], [(3, 3, 40, 27)], False),       # cut at the right
        ("lotus", (80, 30), [(0, 0, 40, 30), (40, 0, 40, 30)], [(3, 3, 37, 27), (43, 3, 80, 27)],
         False),                                                # the second frame's right edge
        ("lotus", (80, 30), [(0, 0, 40, 30), (40, 0, 40, 30)], [(3, 3, 37, 27), (43, 3, 77, 27)],
         True),
        ("overlay", (40, 30), [], [(0, 0, 40, 30)], True),      # fills its frame
        ("tree", (40, 30), [], [(3, 3, 37, 30)], True),         # stands below its picture
        ("tree", (40, 30), [], [(3, 0, 37, 30)], False),        # but its crown ends inside
    ]
    failures = []
    with tempfile.TemporaryDirectory() as pack:
        for number, (maker, size, frames, boxes, passes) in enumerate(cases):
            row = manifest.Row(path=f"case{number}.png", kind="sheet" if frames else "png",
                               size=size, frames=frames, maker=maker)
            write_picture(os.path.join(pack, row.path), size, boxes)
            problems = check_row(row, pack)
            if (not problems) != passes:
                failures.append(f"{maker} {size} {boxes}: problems {problems}, want "
                                f"{'none' if passes else 'some'}")
    return failures


def self_test():
    """The voice-length checks on made-up files: a goodbye that outlasts its screen fails;
    and the border check on made-up pictures."""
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
    failures += loudness_self_test()
    return failures + picture_cases() + generator_cases()


def loudness_self_test():
    """The measure on a known tone, and the loudness ranges on made-up figures."""
    failures = []
    with tempfile.TemporaryDirectory() as pack:
        # a 997 Hz sine of peak 0.1 (-20 dBFS) is -23.0 LUFS by the standard's weighting
        t = np.arange(int(3 * audio.RATE)) / audio.RATE
        wav = os.path.join(pack, "tone.wav")
        audio.write_wav(wav, 0.1 * np.sin(2 * np.pi * 997 * t), level=None)
        figures = loudness.measure(wav)
        if abs(figures.integrated + 23.0) > 0.3 or abs(figures.true_peak + 20.0) > 0.3:
            failures.append(f"tone measured {figures}, want -23.0 LUFS and -20 dBFS")

    def fig(lufs, peak=-3.0, seconds=2.0, momentary=None):
        return loudness.Loudness(lufs, peak, lufs + 2 if momentary is None else momentary, seconds)

    lines = [manifest.Row(path=f"vid{i}.ogg", kind="narration", args={"wait": "5"}) for i in range(3)]
    bed = manifest.Row(path="bed.ogg", kind="music", args={"song": "bs1"})
    song = manifest.Row(path="theme.ogg", kind="music", args={"song": "theme"})
    effect = manifest.Row(path="tap.ogg", kind="effect")
    rows = lines + [bed, song, effect]
    good = {"vid0.ogg": fig(-16), "vid1.ogg": fig(-16.5), "vid2.ogg": fig(-15.5),
            "bed.ogg": fig(-29), "theme.ogg": fig(-23), "tap.ogg": fig(-20)}
    cases = [  # what, changed figures, the path that must be named (None: none)
        ("a mix in range", {}, None),
        ("a line too quiet", {"vid1.ogg": fig(-18.0)}, "vid1.ogg"),
        ("lines spread 2.6 LU", {"vid1.ogg": fig(-17.3), "vid2.ogg": fig(-14.7)}, "vid2.ogg"),
        ("a bed 10 LU under the voice", {"bed.ogg": fig(-26)}, "bed.ogg"),
        ("the theme 4 LU under", {"theme.ogg": fig(-20)}, "theme.ogg"),
        ("an effect blasting 8 LU over", {"tap.ogg": fig(-8)}, "tap.ogg"),
        ("an effect barely heard", {"tap.ogg": fig(-27)}, "tap.ogg"),
        ("a short click judged by its loudest moment",
         {"tap.ogg": fig(-70, seconds=0.1, momentary=-19)}, None),
        ("a short click too loud", {"tap.ogg": fig(-70, seconds=0.1, momentary=-11)}, "tap.ogg"),
        ("a peak over -1 dBFS", {"vid0.ogg": fig(-16, peak=-0.4)}, "vid0.ogg"),
    ]
    for what, changed, named in cases:
        problems = loudness_problems(rows, {**good, **changed})
        paths = {path for path, _ in problems}
        if (named is None and problems) or (named is not None and named not in paths):
            failures.append(f"loudness, {what}: problems {problems}, want "
                            f"{'none' if named is None else named}")
    return failures


def generator_cases():
    """The generator gives a drawing that runs past its picture a margin inside it, and
    refuses a picture that is still cut."""
    import cairo
    from gen import pictures, registry

    @registry.maker("test_past_edges")
    def past_edges(ctx, w, h, a):
        ctx.rectangle(-10, -5, w + 20, h + 10)
        ctx.set_source_rgb(0.8, 0.2, 0.2)
        ctx.fill()

    failures = []
    row = manifest.Row(path="case.png", kind="png", size=(60, 40), maker="test_past_edges")
    alpha = np.asarray(pictures.to_image(pictures.render(row)))[:, :, 3]
    inner = alpha[borders.MARGIN + 1:-borders.MARGIN - 1, borders.MARGIN + 1:-borders.MARGIN - 1]
    if borders.faults(row, alpha) or inner.min() < 255:
        failures.append("a drawing past its edges was not fitted a margin inside its picture")
    cut = cairo.ImageSurface(cairo.FORMAT_ARGB32, 60, 40)
    ctx = cairo.Context(cut)
    ctx.rectangle(20, 10, 40, 20)
    ctx.set_source_rgb(0.8, 0.2, 0.2)
    ctx.fill()
    try:
        pictures.check_borders(row, cut)
        failures.append("a picture cut by its right edge was not refused")
    except pictures.CutPicture as e:
        if "right edge" not in str(e):
            failures.append(f"the cut picture was refused for another reason: {e}")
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
    problems = {row.path: check_row(row, o.pack) for row in rows}
    for path, problem in loudness_problems(rows, measure_sounds(rows, o.pack)):
        problems.setdefault(path, []).append(problem)
    failed = 0
    for path, found in problems.items():
        for p in found:
            print(f"{path}: {p}")
        failed += bool(found)
    print(f"pack: {len(problems) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
