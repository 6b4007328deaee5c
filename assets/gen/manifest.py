"""Reads the asset manifest: one row per file the book names."""

import os
from dataclasses import dataclass, field

MANIFEST = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                        "manifest.tsv")

PICTURE_KINDS = ("png", "jpg", "sheet")
SOUND_KINDS = ("effect", "voice", "narration", "music")


@dataclass
class Row:
    path: str
    kind: str
    size: tuple = None          # (w, h) for pictures
    frames: list = field(default_factory=list)  # [(x, y, w, h)] for sheets
    maker: str = ""
    args: dict = field(default_factory=dict)
    description: str = ""

    @property
    def is_picture(self):
        return self.kind in PICTURE_KINDS

    @property
    def is_sound(self):
        return self.kind in SOUND_KINDS

    @property
    def loudness_role(self):
        """What a sound is in the mix: "narration", "voice" (a short spoken word), "bed" (the
        music under a page), "song" (the menu theme and the end song) or "effect"."""
        if self.kind in ("narration", "voice"):
            return self.kind
        song = self.args.get("song", "")
        if song.startswith("bs"):
            return "bed"
        if song:
            return "song"
        return "effect"


def parse_args(text):
    args = {}
    if text in ("", "-"):
        return args
    for part in text.split(";"):
        if not part:
            continue
        key, _, value = part.partition("=")
        args[key.strip()] = value
    return args


def load(path=MANIFEST):
    rows = []
    header = None
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            cells = line.split("\t")
            if header is None:
                header = cells
                continue
            if len(cells) != len(header):
                raise ValueError(f"{path}:{number}: expected {len(header)} columns, got {len(cells)}")
            rec = dict(zip(header, cells))
            row = Row(path=rec["path"], kind=rec["kind"], maker=rec["maker"],
                      args=parse_args(rec["args"]), description=rec["description"])
            if rec["size"] != "-":
                w, h = rec["size"].split("x")
                row.size = (int(w), int(h))
            if rec["frames"] != "-":
                row.frames = [tuple(int(v) for v in fr.split(",")) for fr in rec["frames"].split()]
            rows.append(row)
    return rows
