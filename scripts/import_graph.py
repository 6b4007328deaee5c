#!/usr/bin/env python3
"""The import graph of the asset generator's Python, and its check.

Every module of assets/gen is a node; an import of another module of the package (at the
top of a file or inside a function, where a circle hides best) is an arrow. The graph may
have no circle: the drawing helpers lie below the drawers, the drawers below the registry's
one list of them.

    scripts/import_graph.py             # checks; prints each circle, exits 1 on any
    scripts/import_graph.py --print     # also prints every arrow
    scripts/import_graph.py --dot       # the graph for Graphviz
"""

import ast
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from include_graph import circles, graph_arguments  # noqa: E402

PACKAGE = "gen"
PACKAGE_DIR = os.path.join("assets", "gen")


def imported(tree, here):
    """(module, line) for each module of the package that a parsed file imports."""
    found = []
    for node in ast.walk(tree):
        if isinstance(node, ast.Import):
            for alias in node.names:
                parts = alias.name.split(".")
                if parts[0] == PACKAGE and len(parts) > 1:
                    found.append((parts[1], node.lineno))
        elif isinstance(node, ast.ImportFrom):
            if node.level:
                base = [] if node.level > 1 else [PACKAGE]
                base += (node.module or "").split(".") if node.module else []
            else:
                base = (node.module or "").split(".")
            if base[:1] != [PACKAGE]:
                continue
            if len(base) > 1:
                found.append((base[1], node.lineno))
            else:
                # from gen import a, b: each name is a module of the package
                found += [(alias.name, node.lineno) for alias in node.names]
    return [(m, line) for m, line in found if m != here]


def arrows(root):
    """(from module, to module, file, line) for every import inside the package."""
    folder = os.path.join(root, PACKAGE_DIR)
    modules = {f[:-3] for f in os.listdir(folder) if f.endswith(".py") and f != "__init__.py"}
    found = []
    for module in sorted(modules):
        path = os.path.join(PACKAGE_DIR, module + ".py")
        with open(os.path.join(root, path), encoding="utf-8") as text:
            tree = ast.parse(text.read(), path)
        for target, line in imported(tree, module):
            if target in modules:
                found.append((module, target, path, line))
    return modules, found


def faults_of(found):
    return ["circle between " + ", ".join(group)
            for group in circles({(a, b) for a, b, _, _ in found})]


def self_test():
    """The checker sees imports of every form, inside functions too, and finds a circle."""
    tree = ast.parse("import gen.draw\nfrom gen import ui, scenes\nfrom gen.registry import maker\n"
                     "from . import brand\nimport os\nfrom PIL import Image\n"
                     "def f():\n    from gen.things import canopy\n")
    names = sorted(m for m, _ in imported(tree, "scenes"))
    assert names == ["brand", "draw", "registry", "things", "ui"], names
    found = [("brand", "games", "b.py", 1), ("games", "brand", "g.py", 1), ("games", "draw", "g.py", 2)]
    assert faults_of(found) == ["circle between brand, games"], faults_of(found)
    assert faults_of(found[2:]) == []


def main():
    args = graph_arguments(__doc__)
    self_test()

    modules, found = arrows(os.path.abspath(args.root))
    if args.dot:
        print("digraph imports {\n  rankdir=BT;")
        for a, b in sorted({(a, b) for a, b, _, _ in found}):
            print(f'  "{a}" -> "{b}";')
        print("}")
    elif args.print:
        for a, b, path, line in found:
            print(f"{a:10} -> {b:10} {path}:{line}")

    faults = faults_of(found)
    for f in faults:
        print(f, file=sys.stderr)
        members = set(f.split("circle between ")[1].split(", "))
        for a, b, path, line in found:
            if a in members and b in members:
                print(f"  {path}:{line} imports {b}", file=sys.stderr)
    if faults:
        print(f"{len(faults)} circles in the generator's imports", file=sys.stderr)
        return 1
    arrows_count = len({(a, b) for a, b, _, _ in found})
    print(f"generator imports: {arrows_count} arrows between {len(modules)} modules, no circle")
    return 0


if __name__ == "__main__":
    sys.exit(main())
