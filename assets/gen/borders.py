"""The margin of every drawing inside its picture, and the check that nothing is cut.

A picture's outer border (each frame's, on a sheet) holds no opaque pixel: the drawing ends
inside it, so that no shape is cut straight by the picture's edge. The pictures meant to
reach their edge are listed below with the sides they may touch and why.
"""

# Alpha above this is opaque: the faint ends of glows and soft shadows may reach the edge.
OPAQUE = 48
# Free space, in pixels, that a drawing keeps to each side of its picture.
MARGIN = 2

ALL = frozenset(("top", "bottom", "left", "right"))

# maker -> (the sides its pictures may fill to, why)
FILLS_FRAME_MAKERS = {
    "bg": (ALL, "backgrounds fill the screen"),
    "overlay": (ALL, "foreground and background layers of a page reach the screen's edges"),
    "panel": (ALL, "panels are cut to their frame; some slide in from the screen's edge"),
    "tile": (ALL, "letter tiles fill their frame"),
    "help": (ALL, "the help overlay dims the whole screen"),
    "rope": ({"top"}, "the rope hangs from above the screen"),
    "part": (ALL, "pieces of a figure continue under the piece joined to them"),
    "crow": (ALL, "pieces of the crow, joined under one another"),
    "sheep": (ALL, "pieces of a sheep, joined under one another"),
    "giraffe": (ALL, "pieces of the giraffe, joined under one another"),
    "tree": ({"bottom"}, "trees stand on ground below their picture"),
    "cactus": ({"bottom"}, "the cactus grows from the sand below its picture"),
}

# path -> (sides, why), for pictures whose maker draws others too
FILLS_FRAME_PATHS = {
    "gfx/SceneRead09/Anak3CewekBadan.png": (ALL, "a child's body, joined under its head"),
    "gfx/SceneRead09/Anak3CewekKepala.png": (ALL, "a child's head, joined over its body"),
    "gfx/SceneRead09/Vas2Isi.png": (ALL, "what fills the vase, inside its mouth"),
    "gfx/SceneRead09/Vas2Siput.png": (ALL, "the snail in the vase's mouth, cut by the rim"),
}


def free_sides(row):
    """The sides a row's picture may fill to."""
    if row.kind == "jpg":
        return ALL
    if row.path in FILLS_FRAME_PATHS:
        return frozenset(FILLS_FRAME_PATHS[row.path][0])
    if row.maker in FILLS_FRAME_MAKERS:
        return frozenset(FILLS_FRAME_MAKERS[row.maker][0])
    return frozenset()


def frames_of(row):
    return row.frames or [(0, 0, row.size[0], row.size[1])]


def cut_sides(alpha, frames):
    """[(frame index, side)] where a frame's outermost row or column holds an opaque pixel;
    alpha is the picture's alpha channel as rows of values (a 2D numpy array)."""
    cuts = []
    for index, (x, y, w, h) in enumerate(frames):
        frame = alpha[y:y + h, x:x + w]
        edges = {"top": frame[0], "bottom": frame[-1], "left": frame[:, 0], "right": frame[:, -1]}
        cuts += [(index, side) for side, edge in edges.items() if edge.max() > OPAQUE]
    return cuts


def faults(row, alpha):
    """What is cut in a row's picture, one text per frame and side; empty when nothing is."""
    free = free_sides(row)
    return [f"{row.path}: frame {index + 1} is cut by its {side} edge"
            for index, side in cut_sides(alpha, frames_of(row)) if side not in free]
