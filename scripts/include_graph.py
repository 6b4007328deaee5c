#!/usr/bin/env python3
"""The structure of the code drawn from its includes, and its check.

Every source file of engine/ and src/ belongs to a folder (a module); an include of a
file of another module is an arrow between the two. The modules stand in layers,
lowest first; an arrow may only run down (to a lower layer), never up nor sideways,
and so the graph has no circle.

    scripts/include_graph.py            # checks; prints each fault, exits 1 on any
    scripts/include_graph.py --print    # also prints every arrow with its count
    scripts/include_graph.py --dot      # the graph for Graphviz
"""

import argparse
import os
import re
import sys

# Lowest first. Modules on one line are peers: neither may include the other.
LAYERS = [
    ["engine/base"],
    ["engine/services"],
    ["engine/core"],
    ["engine/backends/headless", "engine/backends/sdl", "engine/backends/web"],
    ["src/shared"],
    ["src/scenes"],
    ["src/story", "src/games"],
    ["src/app"],
]

SOURCE_ROOTS = ["engine", "src"]
# Include roots the build gives: the repository and src/.
INCLUDE_ROOTS = ["", "src"]
SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def module_of(path):
    """The module of a repository path: the layer entry it lies in, or None."""
    best = None
    for layer in LAYERS:
        for module in layer:
            if path == module or path.startswith(module + "/"):
                if best is None or len(module) > len(best):
                    best = module
    return best


def rank_of(module):
    for i, layer in enumerate(LAYERS):
        if module in layer:
            return i
    raise KeyError(module)


def resolve(root, including, name):
    """The repository path an include names, or None for a file outside the tree."""
    candidates = [os.path.join(os.path.dirname(including), name)]
    candidates += [os.path.join(r, name) for r in INCLUDE_ROOTS]
    for c in candidates:
        c = os.path.normpath(c)
        if os.path.isfile(os.path.join(root, c)):
            return c
    return None


def arrows(root):
    """(from module, to module, file, include) for every include across modules."""
    found = []
    unplaced = []
    for source_root in SOURCE_ROOTS:
        for folder, _, files in os.walk(os.path.join(root, source_root)):
            for f in sorted(files):
                if not f.endswith(SUFFIXES):
                    continue
                path = os.path.relpath(os.path.join(folder, f), root)
                here = module_of(path)
                if here is None:
                    unplaced.append(path)
                    continue
                with open(os.path.join(root, path), encoding="utf-8") as text:
                    for m in INCLUDE.finditer(text.read()):
                        target = resolve(root, path, m.group(1))
                        if target is None:
                            continue
                        there = module_of(target)
                        if there is not None and there != here:
                            found.append((here, there, path, m.group(1)))
    return found, unplaced


def circles(edges):
    """The strongly connected groups of more than one module (Tarjan)."""
    graph = {}
    for a, b in edges:
        graph.setdefault(a, set()).add(b)
        graph.setdefault(b, set())
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for v in sorted(graph):
        if v not in index:
            visit(v)
    return groups


def faults_of(found, unplaced):
    faults = [f"{p}: in no module of the layers" for p in unplaced]
    for here, there, path, name in found:
        if rank_of(there) >= rank_of(here):
            way = "sideways" if rank_of(there) == rank_of(here) else "up"
            faults.append(f'{path}: #include "{name}" runs {way} ({here} -> {there})')
    for group in circles({(a, b) for a, b, _, _ in found}):
        faults.append("circle between " + ", ".join(group))
    return faults


def self_test():
    """The checker finds an upward arrow, a sideways one and a circle."""
    found = [
        ("src/scenes", "src/story", "src/scenes/A.cpp", "story/B.h"),
        ("src/story", "src/scenes", "src/story/B.cpp", "scenes/A.h"),
        ("src/story", "src/games", "src/story/C.cpp", "games/D.h"),
        ("engine/core", "engine/base", "engine/core/E.h", "engine/base/F.h"),
    ]
    faults = faults_of(found, [])
    assert any("runs up" in f and "src/scenes/A.cpp" in f for f in faults), faults
    assert any("runs sideways" in f for f in faults), faults
    assert any(f.startswith("circle between src/scenes, src/story") for f in faults), faults
    assert not any("engine/core/E.h" in f for f in faults), faults
    assert module_of("engine/backends/sdl/X.cpp") == "engine/backends/sdl"
    assert module_of("tests/x.cpp") is None


def graph_arguments(doc):
    """The options of a graph check: --root, --print and --dot."""
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), ".."))
    parser.add_argument("--print", action="store_true", help="print every arrow")
    parser.add_argument("--dot", action="store_true", help="print the graph for Graphviz")
    return parser.parse_args()


def main():
    args = graph_arguments(__doc__)
    self_test()

    found, unplaced = arrows(os.path.abspath(args.root))
    counts = {}
    for a, b, _, _ in found:
        counts[(a, b)] = counts.get((a, b), 0) + 1
    if args.dot:
        print("digraph includes {\n  rankdir=BT;")
        for (a, b), n in sorted(counts.items()):
            print(f'  "{a}" -> "{b}" [label="{n}"];')
        print("}")
    elif args.print:
        for (a, b), n in sorted(counts.items(), key=lambda e: (-rank_of(e[0][0]), e[0])):
            print(f"{a:28} -> {b:28} {n:4} includes")

    faults = faults_of(found, unplaced)
    for f in faults:
        print(f, file=sys.stderr)
    if faults:
        print(f"{len(faults)} faults in the include graph", file=sys.stderr)
        return 1
    print(f"include graph: {len(counts)} arrows between {len(LAYERS)} layers, all pointing down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
