#!/usr/bin/python3
"""Fails when the code names a picture, sound or font that the asset manifest does not list.

Every string literal in src/**/*.cpp and *.h that ends in .png, .jpg or .ttf, or starts with
"sfx/", is resolved the way the program loads it: bare picture names under "gfx/", names
with a folder of their own under "gfx/" too unless they begin with "gfx/" or "native_data/",
sounds with ".ogg" appended. printf and std::format fields ("%d", "%02d", "{}") match any
number, so a family such as "gfx/PreviewScene%d.jpg" must match at least one listed file.
"""

import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "assets"))


def load_paths(manifest_path):
    from gen import manifest
    return {r.path for r in manifest.load(manifest_path)}


def string_literals(source):
    """Yields (line, text, joined) of each string literal, skipping comments and chars;
    joined tells that a + follows, so the literal is the start of a name built at run time."""
    i, n, line = 0, len(source), 1
    while i < n:
        c = source[i]
        if c == "\n":
            line += 1
            i += 1
        elif source.startswith("//", i):
            j = source.find("\n", i)
            i = n if j < 0 else j
        elif source.startswith("/*", i):
            j = source.find("*/", i + 2)
            j = n if j < 0 else j + 2
            line += source.count("\n", i, j)
            i = j
        elif c == "R" and source.startswith('R"', i) and (i == 0 or not source[i - 1].isalnum()):
            m = re.match(r'R"([^(\s]*)\(', source[i:])
            if not m:
                i += 1
                continue
            end = source.find(")" + m.group(1) + '"', i)
            end = n if end < 0 else end
            body = source[i + m.end():end]
            i = end + len(m.group(1)) + 2
            yield line, body, followed_by_plus(source, i)
            line += body.count("\n")
        elif c == '"':
            j = i + 1
            buf = []
            while j < n and source[j] != '"':
                if source[j] == "\\" and j + 1 < n:
                    buf.append(source[j:j + 2])
                    j += 2
                    continue
                if source[j] == "\n":
                    break
                buf.append(source[j])
                j += 1
            i = j + 1
            yield line, "".join(buf), followed_by_plus(source, i)
        elif c == "'":
            j = i + 1
            while j < n and source[j] != "'":
                j += 2 if source[j] == "\\" else 1
            i = j + 1
        else:
            i += 1


def followed_by_plus(source, i):
    m = re.match(r"\s*\+\s*(.)", source[i:i + 200], re.S)
    return bool(m) and m.group(1) != '"'


FIELD = re.compile(r"%(0?\d*)[diu]|%c|%s|\{[^{}]*\}")


def resolve(literal):
    """The path the program asks for, or None when the literal names no asset file."""
    if literal.endswith("/"):
        return None
    if literal.startswith("sfx/"):
        return literal if literal.endswith(".ogg") else literal + ".ogg"
    if literal.endswith((".png", ".jpg")):
        if literal.startswith(("gfx/", "native_data/")):
            return literal
        return "gfx/" + literal
    if literal.endswith(".ttf"):
        return literal
    return None


def matcher(path):
    """A regular expression for a path with printf or format fields, else None."""
    if not FIELD.search(path):
        return None
    out, pos = [], 0
    for m in FIELD.finditer(path):
        out.append(re.escape(path[pos:m.start()]))
        field = m.group(0)
        if field.startswith("%") and field[-1] in "diu":
            width = m.group(1)
            out.append(r"[0-9]{%d}" % int(width) if width and width.startswith("0") else r"[0-9]+")
        elif field == "%c":
            out.append(r"[^/]")
        else:
            out.append(r"[^/]+")
        pos = m.end()
    out.append(re.escape(path[pos:]))
    return re.compile("^" + "".join(out) + "$")


def listed(path, paths):
    rx = matcher(path)
    if rx is None:
        return path in paths
    return any(rx.match(p) for p in paths)


def check_tree(src, paths):
    missing = []
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".cpp", ".h", ".hpp", ".cc")):
                continue
            full = os.path.join(root, name)
            with open(full, encoding="utf-8", errors="replace") as f:
                text = f.read()
            for line, literal, joined in string_literals(text):
                if joined and literal.startswith("sfx/"):
                    # "sfx/result" + n: some listed sound must begin so
                    if not any(p.startswith(literal) for p in paths):
                        missing.append(f"{os.path.relpath(full, src)}:{line}: \"{literal}\" + ... begins no file")
                    continue
                path = resolve(literal)
                if path and not listed(path, paths):
                    missing.append(f"{os.path.relpath(full, src)}:{line}: \"{literal}\" -> {path}")
    return missing


def self_test(paths):
    cases = [  # literal, resolved path, listed in the pack
        ("ButtonClose.png", "gfx/ButtonClose.png", True),
        ("SceneRead01/Background.jpg", "gfx/SceneRead01/Background.jpg", True),
        ("gfx/SceneRead01/Kodok.png", "gfx/SceneRead01/Kodok.png", True),
        ("native_data/MoreApps/AdColor.png", "native_data/MoreApps/AdColor.png", True),
        ("gfx/PreviewScene%d.jpg", "gfx/PreviewScene%d.jpg", True),
        ("SceneRead02/BuahMangga%02d.png", "gfx/SceneRead02/BuahMangga%02d.png", True),
        ("sfx/touch", "sfx/touch.ogg", True),
        ("sfx/vid0{}{}", "sfx/vid0{}{}.ogg", True),
        ("sfx/Shared/BS%d", "sfx/Shared/BS%d.ogg", True),
        ("fonts/comic.ttf", "fonts/comic.ttf", True),
        ("Kodok.png", "gfx/Kodok.png", False),
        ("sfx/nothing", "sfx/nothing.ogg", False),
        ("gfx/PreviewScene%02d.jpg", "gfx/PreviewScene%02d.jpg", False),
        ("SceneRead01/", None, None),
        ("Screenshot Captured", None, None),
    ]
    failures = []
    for literal, want, present in cases:
        got = resolve(literal)
        if got != want:
            failures.append(f"resolve({literal!r}) = {got!r}, want {want!r}")
        elif got is not None and listed(got, paths) != present:
            failures.append(f"{literal!r}: listed = {not present}, want {present}")
    code = ('auto a = "x.png"; // "gone.png"\n/* "old.png" */ auto b = R"(raw.png)"; char c = \'"\';\n'
            'auto d = "q\\"uote.png"; auto e = "sfx/result" + std::to_string(n); auto f = "a" + "b";')
    got = [(t, j) for _, t, j in string_literals(code)]
    want = [("x.png", False), ("raw.png", False), ('q\\"uote.png', False), ("sfx/result", True),
            ("a", False), ("b", False)]
    if got != want:
        failures.append(f"string_literals found {got}")
    # a whole tree: one good and two unknown names, found with their lines
    import tempfile
    with tempfile.TemporaryDirectory() as tmp:
        os.makedirs(os.path.join(tmp, "story"))
        with open(os.path.join(tmp, "story", "Page.cpp"), "w") as f:
            f.write('auto a = "ButtonHome.png";\nauto b = "Nope.png";\nauto c = "sfx/nothing" + id;\n')
        found = check_tree(tmp, paths)
    if len(found) != 2 or ":2:" not in found[0] or ":3:" not in found[1]:
        failures.append(f"check_tree reported {found}")
    return failures


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--manifest", required=True)
    ap.add_argument("--src")
    ap.add_argument("--self-test", action="store_true")
    o = ap.parse_args()
    paths = load_paths(o.manifest)
    problems = self_test(paths) if o.self_test else check_tree(o.src, paths)
    for p in problems:
        print(("self-test: " if o.self_test else "not in the asset manifest: ") + p)
    print(f"{'names' if o.self_test else 'sources'}: {0 if problems else 1} passed, "
          f"{1 if problems else 0} failed")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
