#!/usr/bin/python3
"""Checks that `picturebook --help` lists every option the program's sources accept, and
that the manual page (packaging/picturebook.6.in) names exactly the options of --help.

    check_options.py --program FILE --source DIR
"""

import argparse
import glob
import os
import re
import subprocess
import sys

# An option as the sources spell it: a string literal such as "--tour".
SOURCE_OPTION = re.compile(r'"(--[a-z][a-z0-9-]*)"')
# An option in running text: not part of a longer word.
TEXT_OPTION = re.compile(r"(?<![\w-])(--?[a-z][a-z0-9-]*)")
# Where the command line is read: the program's start-up and the engine's backends.
SOURCES = ("src/app/*.cpp", "engine/backends/*/*.cpp")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--source", required=True)
    o = ap.parse_args()

    accepted = {}
    for pattern in SOURCES:
        for path in glob.glob(os.path.join(o.source, pattern)):
            with open(path, encoding="utf-8") as f:
                for option in SOURCE_OPTION.findall(f.read()):
                    accepted.setdefault(option, os.path.relpath(path, o.source))

    result = subprocess.run([o.program, "--help"], text=True, capture_output=True)
    problems = []
    if result.returncode != 0:
        problems.append(f"--help exits with {result.returncode}")
    helped = set(TEXT_OPTION.findall(result.stdout))
    if any(len(line) > 80 for line in result.stdout.splitlines()):
        problems.append("--help has lines longer than 80 columns")

    with open(os.path.join(o.source, "packaging/picturebook.6.in"), encoding="utf-8") as f:
        page = f.read()
    # roff: "\-" is a minus; comment lines say nothing to the reader.
    page = "\n".join(l for l in page.splitlines() if not l.startswith('.\\"')).replace("\\-", "-")
    explained = set(TEXT_OPTION.findall(page))

    for option, path in sorted(accepted.items()):
        if option not in helped:
            problems.append(f"{path} reads {option}, which --help does not list")
    for option in sorted(helped - explained):
        problems.append(f"--help lists {option}, which the manual page does not explain")
    for option in sorted(explained - helped):
        problems.append(f"the manual page explains {option}, which --help does not list")

    version = subprocess.run([o.program, "--version"], text=True, capture_output=True)
    if version.returncode != 0 or not re.fullmatch(r"picturebook \d+\.\d+\.\d+\n", version.stdout):
        problems.append(f"--version says {version.stdout!r} (exit {version.returncode})")

    for p in problems:
        print(p)
    print(f"options: {len(accepted)} in the sources, {len(helped)} in --help, "
          f"{len(explained)} in the manual page; {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
