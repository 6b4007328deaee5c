"""The web edition's asset packs: the book's files in stages, one pack per screen in the
order a reader is likely to go. The first packs hold what the splash needs (with what
the book's shared code names), then the menu's; then page 1 and its sounds, the next pages, the ending,
the games and the side screens; last whatever no screen's code names.

A screen's files are the asset names in its sources, read as the asset check reads them
(tests/assets/check_sources.py): a file named by several screens goes with the first of
them in the reading order. A pack is the files' bytes one after the other; the index says
where each lies."""

import hashlib
import json
import os
import re
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "tests" / "assets"))

import check_sources  # noqa: E402

# (pack, screens whose files it holds), in the reading order.
STAGES = [
    ("splash", ["SceneSplash"]),
    ("menu", ["SceneMenu"]),
    ("page1", ["SceneRead01"]),
    ("page2", ["SceneRead02"]),
    ("page3", ["SceneRead03"]),
    ("page4", ["SceneRead04"]),
    ("page5", ["SceneRead05"]),
    ("page6", ["SceneRead06"]),
    ("page7", ["SceneRead07"]),
    ("page8", ["SceneRead08"]),
    ("page9", ["SceneRead09"]),
    ("ending", ["SceneTamat"]),
    ("games", ["SceneGame01", "SceneGame02", "SceneGame03", "SceneGame04", "SceneResult"]),
    ("more", ["ScenePersetujuan", "SceneSetting", "SceneMore", "SceneBye"]),
]
REST = "rest"
# Files that belong to one page by their name: the narration of page NN.
BY_NAME = [(re.compile(r"^sfx/vid(\d\d)[a-z]\.ogg$"), lambda m: f"SceneRead{m.group(1)}")]
# Files that the shared code names but the first screen does not play: with the menu.
PLACED = {"fonts/Arial.ttf": "menu", "sfx/theme.ogg": "menu"}
SOURCE_ENDINGS = (".cpp", ".h")


def files_named_in(text: str, listed: set) -> set:
    found = set()
    for _, literal, _ in check_sources.string_literals(text):
        path = check_sources.resolve(literal)
        if not path:
            continue
        rx = check_sources.matcher(path)
        if rx is None:
            if path in listed:
                found.add(path)
        else:
            found.update(p for p in listed if rx.match(p))
    return found


def screen_files(src: Path, listed: set) -> tuple[dict, set]:
    """({screen: files its sources name}, files named outside any screen's folder). The
    other sources of a screen's folder count for every screen there; a folder named after a
    screen ("scenes/menu") counts for that screen."""
    own, helpers, folder_of = {}, {}, {}
    for root, _, names in os.walk(src):
        for name in sorted(names):
            if not name.endswith(SOURCE_ENDINGS):
                continue
            found = files_named_in((Path(root) / name).read_text(errors="replace"), listed)
            stem = Path(name).stem
            if stem.startswith("Scene"):
                own.setdefault(stem, set()).update(found)
                folder_of[stem] = root
            else:
                helpers.setdefault(root, set()).update(found)
    table = {screen: set(files) for screen, files in own.items()}
    by_lower = {screen.lower(): screen for screen in own}
    common = set()
    for folder, files in helpers.items():
        named = by_lower.get("scene" + os.path.basename(folder).lower())
        beside = [s for s in own if folder_of[s] == folder]
        if named:
            table[named] |= files
        elif beside:
            for screen in beside:
                table[screen] |= files
        else:
            common |= files
    return table, common


def owners(src: Path, assets: list[str]) -> tuple[dict, dict, set]:
    """({file: its pack}, {screen: files it needs}, files the shared code names)."""
    listed = set(assets)
    table, common = screen_files(src, listed)
    owner = dict((path, pack) for path, pack in PLACED.items() if path in listed)
    for path in sorted(listed):
        for rx, screen_of in BY_NAME:
            m = rx.match(path)
            if m:
                screen = screen_of(m)
                for files in table.values():  # a page's narration is that page's alone
                    files.discard(path)
                table.setdefault(screen, set()).add(path)
                owner[path] = next((pack for pack, screens in STAGES if screen in screens), REST)
        if path in common:
            owner.setdefault(path, STAGES[0][0])
    for pack, screens in STAGES:
        for screen in screens:
            for path in table.get(screen, ()):
                owner.setdefault(path, pack)
    for path in listed:
        owner.setdefault(path, REST)
    return owner, table, common


def plan(src: Path, assets: list[str]) -> list[tuple[str, list[str]]]:
    """[(pack, its files)] in loading order; every asset in exactly one pack."""
    owner, _, _ = owners(src, assets)
    order = [pack for pack, _ in STAGES] + [REST]
    packs = [(pack, sorted(p for p in owner if owner[p] == pack)) for pack in order]
    return [(pack, files) for pack, files in packs if files]


def screen_needs(src: Path, assets: list[str]) -> dict[str, list[str]]:
    """{screen: the packs that hold its files}, in loading order. Every screen needs the
    shared code's files too (the font, the buttons' sound)."""
    owner, table, common = owners(src, assets)
    order = [pack for pack, _ in STAGES] + [REST]
    shared = {owner[p] for p in common} | {owner[p] for p in PLACED if p in owner}
    needs = {}
    for _, screens in STAGES:
        for screen in screens:
            held = shared | {owner[p] for p in table.get(screen, ())}
            needs[screen] = [pack for pack in order if pack in held]
    return needs


def read_index(site: Path) -> list:
    """The pack index a site's packs.js holds: [{name, url, bytes, files: [[path, at, size]]}]."""
    text = (site / "packs.js").read_text()
    start = text.index("PICTUREBOOK_PACKS = ") + len("PICTUREBOOK_PACKS = ")
    return json.loads(text[start:text.index(";\n", start)])


def write_pack(out: Path, folder: str, pack: str, files: list[tuple[str, bytes]]) -> dict:
    """Writes the pack as folder/NAME.HASH.pack (a new edition gets new names, so that no
    cache along the way can hand out an old one) and returns its index entry."""
    blob = bytearray()
    index = []
    for path, data in files:
        index.append([path, len(blob), len(data)])
        blob += data
    digest = hashlib.sha256(blob).hexdigest()[:12]
    name = f"{folder}/{pack}.{digest}.pack"
    (out / name).parent.mkdir(parents=True, exist_ok=True)
    (out / name).write_bytes(bytes(blob))
    return {"name": pack, "url": name, "bytes": len(blob), "files": index}
