#!/usr/bin/python3
"""Fails when two copies of one fact of the story disagree.

The program, the asset manifest, the generator and the tests each hold some facts of the
story in their own form; this check reads every copy and compares them:

- narration: each line's voice, text and wait in the narration script
  (src/story/NarrationScript.cpp), in the manifest's narration rows (which the speech is
  made and timed from) and in the narration test's own table;
- sheets: each animation sheet's frames as a page cuts them (story::sheet in src/) and as
  the manifest lists them (which the generator draws them from);
- page layouts: each picture of a page preview the generator draws (scenes.PREVIEW) at
  the position that page's layer table gives it.
"""

import argparse
import ast
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "assets"))

STRING = r'"((?:[^"\\]|\\.)*)"'
NUMBER = r"(-?\d+(?:\.\d+)?)f?"


def unquote(text):
    return ast.literal_eval('"' + text + '"')


def script_lines(source):
    """(page, line) -> (voice, text, wait) from the program's narration table."""
    row = re.compile(r"\{\s*(\d+),\s*(\d+),\s*" + STRING + r",\s*" + STRING + r",\s*" + NUMBER + r"\s*\}")
    return {(int(m[1]), int(m[2])): (m[3], unquote(m[4]), float(m[5])) for m in row.finditer(source)}


def test_lines(source):
    """The same from the narration test's table, whose rows put the wait before the text."""
    row = re.compile(r"\{\s*(\d+),\s*(\d+),\s*" + STRING + r",\s*" + NUMBER + r",\s*" + STRING + r"\s*\}")
    return {(int(m[1]), int(m[2])): (m[3], unquote(m[5]), float(m[4])) for m in row.finditer(source)}


def manifest_lines(rows):
    """voice -> (text, wait) of the manifest's narration rows."""
    out = {}
    for r in rows:
        if r.kind == "narration":
            out[r.path[: -len(".ogg")]] = (r.description, float(r.args["wait"]))
    return out


def code_sheets(sources):
    """path -> [(x, y, w, h)] of every story::sheet(...) in the code, with where it is."""
    call = re.compile(r"sheet\(\s*" + STRING + r",\s*\{((?:\s*\{[^{}]*\},?)+)\s*\}\s*\)")
    rect = re.compile(r"\{\s*" + NUMBER + r",\s*" + NUMBER + r",\s*" + NUMBER + r",\s*" + NUMBER + r"\s*\}")
    out = []
    for name, text in sources:
        for m in call.finditer(text):
            frames = [tuple(int(float(v)) for v in r.groups()) for r in rect.finditer(m[2])]
            out.append((name, m[1], frames))
    return out


def page_layers(source):
    """(picture path, x, y) of each picture a page places: the rows of its tables (layers,
    and rows such as the hearts' that name a picture and a position), sheets by their
    constant; a figure that walks in (a kAdamWalk-like constant) also where its walk ends."""
    sheets = {m[1]: m[2] for m in re.finditer(r"constexpr story::Sheet (\w+) =\s*story::sheet\(\s*" + STRING, source)}
    walks = {m[1].lower(): (float(m[2]), float(m[3]))
             for m in re.finditer(r"constexpr Vec2 k(\w+)Walk\{\s*" + NUMBER + r",\s*" + NUMBER + r"\s*\}", source)}
    row = re.compile(r"\{\s*(?:(nullptr|&P::\w+),\s*)?(?:" + STRING + r"|(k\w+)),\s*\{\s*" + NUMBER + r",\s*"
                     + NUMBER + r"\s*\}")
    out = set()
    for m in row.finditer(source):
        picture = m[2] if m[2] is not None else sheets.get(m[3])
        if picture is None:
            continue
        if not picture.startswith(("gfx/", "native_data/")):
            picture = "gfx/" + picture
        x, y = float(m[4]), float(m[5])
        out.add((picture, x, y))
        member = (m[1] or "").lower()
        for who, (dx, dy) in walks.items():
            if member.endswith(who):
                out.add((picture, x + dx, y + dy))
    return out


def check(src, manifest_rows, narration_test, previews):
    faults = []
    with open(os.path.join(src, "story", "NarrationScript.cpp"), encoding="utf-8") as f:
        program = script_lines(f.read())
    with open(narration_test, encoding="utf-8") as f:
        tested = test_lines(f.read())
    listed = manifest_lines(manifest_rows)
    if len(program) != 36:
        faults.append(f"narration script: {len(program)} lines read, want 36")
    if tested != program:
        for key in sorted(set(tested) | set(program)):
            if tested.get(key) != program.get(key):
                faults.append(f"narration {key}: script {program.get(key)}, test {tested.get(key)}")
    for key, (voice, text, wait) in sorted(program.items()):
        if voice not in listed:
            faults.append(f"narration {key}: {voice}.ogg is not in the manifest")
        elif listed[voice] != (text, wait):
            faults.append(f"narration {key}: script says {(text, wait)}, manifest {listed[voice]}")
    for voice in sorted(set(listed) - {v for v, _, _ in program.values()}):
        faults.append(f"manifest narration {voice}.ogg is in no line of the script")

    sources = []
    for folder, _, files in os.walk(src):
        for name in sorted(files):
            if name.endswith((".cpp", ".h")):
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    sources.append((os.path.relpath(os.path.join(folder, name), src), f.read()))
    by_path = {r.path: r for r in manifest_rows}
    sheets = code_sheets(sources)
    if not sheets:
        faults.append("no story::sheet found in the code")
    for where, path, frames in sheets:
        row = by_path.get(path)
        if row is None:
            faults.append(f"{where}: sheet {path} is not in the manifest")
        elif [tuple(fr) for fr in row.frames] != frames:
            faults.append(f"{where}: {path} cut as {frames}, the manifest has {row.frames}")

    for page, entries in sorted(previews.items()):
        name = os.path.join(src, "story", f"SceneRead{page:02d}.cpp")
        with open(name, encoding="utf-8") as f:
            layers = page_layers(f.read())
        for entry in entries:
            path, x, y = entry[:3]
            if (path, float(x), float(y)) not in layers:
                near = sorted((lx, ly) for p, lx, ly in layers if p == path)
                faults.append(f"preview of page {page}: {path} at {(x, y)}, the page has it at {near or 'no place'}")
    return faults


def self_test():
    script = '{1, 1, "sfx/vid01a", "A \\"b\\".", 5},\n{8, 2, "sfx/vid08b", "C", 5.1f},'
    assert script_lines(script) == {(1, 1): ("sfx/vid01a", 'A "b".', 5.0), (8, 2): ("sfx/vid08b", "C", 5.1)}
    assert test_lines('{1, 1, "sfx/vid01a", 5, "A"},') == {(1, 1): ("sfx/vid01a", "A", 5.0)}
    found = code_sheets([("x.cpp", 'story::sheet("gfx/A.png", {{0, 0, 10, 20}, {10, 0, 10, 20}});')])
    assert found == [("x.cpp", "gfx/A.png", [(0, 0, 10, 20), (10, 0, 10, 20)])], found
    page = ('constexpr story::Sheet kKodok =\n    story::sheet("gfx/S/Kodok.png", {{0, 0, 1, 1}});\n'
            '{nullptr, "S/Bg.jpg", {512, 384}},\n{&P::kodok, kKodok, {791, 338}},')
    assert page_layers(page) == {("gfx/S/Bg.jpg", 512.0, 384.0), ("gfx/S/Kodok.png", 791.0, 338.0)}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--manifest", required=True)
    ap.add_argument("--src", required=True)
    ap.add_argument("--narration-test", required=True)
    args = ap.parse_args()
    self_test()

    from gen import manifest
    from gen import scenes
    faults = check(args.src, manifest.load(args.manifest), args.narration_test, scenes.PREVIEW)
    for f in faults:
        print(f, file=sys.stderr)
    if faults:
        print(f"story facts: {len(faults)} copies disagree", file=sys.stderr)
        return 1
    print("story facts: narration, sheets and previews agree in every copy")
    return 0


if __name__ == "__main__":
    sys.exit(main())
