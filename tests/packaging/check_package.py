#!/usr/bin/python3
"""Builds the Debian package with scripts/package.sh, unpacks it into a scratch root and
checks it as installed: the program runs its tour from there without --assets, every
screenshot is made, no asset is missing, the pack is whole, the menu entry, the icons,
the AppStream metadata and the manual page are valid, and lintian finds nothing but what
a locally built package cannot avoid.

    check_package.py --source DIR --work DIR [--assets DIR]
"""

import argparse
import configparser
import glob
import json
import os
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

from PIL import Image

# What lintian reports for any package built outside Debian's archive.
#   initial-upload-closes-no-bugs: a first upload to Debian closes its "intent to package"
#   bug in the changelog; a package built here has no such bug to close.
LINTIAN_UNAVOIDABLE = ["initial-upload-closes-no-bugs"]

failures = []


def fail(message):
    failures.append(message)
    print(f"FAIL: {message}")


def run(cmd, **kw):
    print("+ " + " ".join(cmd), flush=True)
    return subprocess.run(cmd, text=True, capture_output=True, **kw)


def must(cmd, what, **kw):
    result = run(cmd, **kw)
    if result.returncode != 0:
        fail(f"{what}: exit {result.returncode}\n{result.stdout}{result.stderr}")
    return result


def provide_dependencies(root, depends):
    """Links into the scratch root the host's files of the packages the package depends
    on, for every link of the package that points outside what it ships itself; each such
    file must belong to a package named in Depends."""
    names = {d.strip().split(" ")[0] for d in depends.split(",") if d.strip()}
    for path in glob.glob(os.path.join(root, "**"), recursive=True):
        if not os.path.islink(path):
            continue
        target = os.path.normpath(os.path.join(os.path.dirname(path), os.readlink(path)))
        if os.path.exists(target):
            continue
        host = "/" + os.path.relpath(target, root)
        owner = subprocess.run(["dpkg-query", "-S", host], text=True, capture_output=True)
        package = owner.stdout.split(":")[0] if owner.returncode == 0 else None
        if package not in names:
            fail(f"{os.path.relpath(path, root)} points at {host}, which no package of "
                 f"Depends holds (held by: {package})")
            continue
        os.makedirs(os.path.dirname(target), exist_ok=True)
        os.symlink(host, target)


def check_tour(root, work):
    tour = os.path.join(work, "tour")
    shutil.rmtree(tour, ignore_errors=True)
    program = os.path.join(root, "usr/bin/picturebook")
    if os.path.exists(os.path.join(root, "usr/bin/assets")):
        fail("the package puts assets beside the program")
    # Headless: no display is used, and none may be needed.
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    must([program, "--tour", tour], "the installed program's tour", env=env, cwd=work)
    with open(os.path.join(tour, "tour.txt"), encoding="utf-8") as f:
        # Named in the tour's folder, where the tour runs.
        shots = [os.path.join(tour, line.split(" ", 1)[1].strip())
                 for line in f if line.startswith("screenshot ")]
    if len(shots) < 10:
        fail(f"the tour names only {len(shots)} screenshots")
    for shot in shots:
        if not os.path.isfile(shot):
            fail(f"screenshot missing: {shot}")
            continue
        with Image.open(shot) as img:
            if img.format != "PNG" or img.size != (1024, 768):
                fail(f"{shot}: {img.format} {img.size[0]}x{img.size[1]}, want PNG 1024x768")
            elif img.convert("L").getextrema()[0] == img.convert("L").getextrema()[1]:
                fail(f"{shot}: one flat colour")
    assets = 0
    with open(os.path.join(tour, "trace.jsonl"), encoding="utf-8") as f:
        for line in f:
            event = json.loads(line)
            if event["ev"] == "asset":
                assets += 1
                if not event["found"]:
                    fail(f"asset missing in the installed program: {event['path']}")
            elif event["ev"] == "error":
                fail(f"error in the installed program's tour: {event['message']}")
    if assets < 50:
        fail(f"the tour asked for only {assets} assets")
    print(f"tour: {len(shots)} screenshots, {assets} assets asked for")
    return tour


def check_desktop_entry(root, sizes):
    entries = glob.glob(os.path.join(root, "usr/share/applications/*.desktop"))
    if len(entries) != 1:
        fail(f"want one desktop entry, found {entries}")
        return None
    entry = entries[0]
    must(["desktop-file-validate", entry], "desktop-file-validate")
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str
    parser.read(entry, encoding="utf-8")
    fields = parser["Desktop Entry"]
    if not os.path.isfile(os.path.join(root, "usr/bin", fields["Exec"].split()[0])):
        fail(f"Exec={fields['Exec']} is not a program of the package")
    icon = fields["Icon"]
    for size in sizes:
        png = os.path.join(root, f"usr/share/icons/hicolor/{size}x{size}/apps/{icon}.png")
        if not os.path.isfile(png):
            fail(f"icon missing: {os.path.relpath(png, root)}")
            continue
        with Image.open(png) as img:
            if img.size != (size, size) or img.mode != "RGBA":
                fail(f"{png}: {img.mode} {img.size}, want RGBA {size}x{size}")
    if not os.path.isfile(os.path.join(root, f"usr/share/icons/hicolor/scalable/apps/{icon}.svg")):
        fail("the scalable icon is missing")
    return os.path.basename(entry)


def check_metainfo(root, tour, entry):
    files = glob.glob(os.path.join(root, "usr/share/metainfo/*.metainfo.xml"))
    if len(files) != 1:
        fail(f"want one metainfo file, found {files}")
        return
    must(["appstreamcli", "validate", "--no-net", "--pedantic", files[0]], "appstreamcli validate")
    must(["appstreamcli", "validate-tree", "--no-net", root], "appstreamcli validate-tree")
    component = ET.parse(files[0]).getroot()
    if component.findtext("launchable") != entry:
        fail(f"the metadata launches {component.findtext('launchable')}, the entry is {entry}")
    for tag in ("summary", "description", "content_rating", "languages"):
        if component.find(tag) is None:
            fail(f"the metadata has no <{tag}>")
    rating = component.find("content_rating")
    if rating is not None and not rating.get("type", "").startswith("oars-"):
        fail("the content rating is not OARS")
    images = component.findall("screenshots/screenshot/image")
    if not images:
        fail("the metadata names no screenshot")
    for image in images:
        name = image.text.strip().rsplit("/", 1)[-1]
        shot = os.path.join(tour, name)
        if not os.path.isfile(shot):
            fail(f"the metadata's screenshot {name} is not one the tour takes")
            continue
        with Image.open(shot) as img:
            if img.size != (int(image.get("width")), int(image.get("height"))):
                fail(f"{name}: {img.size}, the metadata says {image.get('width')}x{image.get('height')}")


def check_manual(root, program):
    pages = glob.glob(os.path.join(root, "usr/share/man/man6/picturebook.6.gz"))
    if not pages:
        fail("the manual page is missing")
        return
    env = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80", MAN_KEEP_FORMATTING="")
    result = must(["man", "--warnings", "-E", "UTF-8", "-l", pages[0]], "man", env=env)
    if result.stderr.strip():
        fail(f"man warns about the page:\n{result.stderr}")
    text = result.stdout.replace("\u2010", "-")
    helped = set(re.findall(r"(?<![\w-])--?[a-z][a-z0-9-]*", run([program, "--help"]).stdout))
    for option in sorted(helped):
        if option not in text:
            fail(f"the manual page does not explain {option}")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--source", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--assets")
    ap.add_argument("--icon-sizes", default="16,22,24,32,48,64,128,256,512")
    ap.add_argument("--jobs", type=int, default=4)
    o = ap.parse_args()
    work = os.path.abspath(o.work)
    os.makedirs(work, exist_ok=True)
    out = os.path.join(work, "packages")

    cmd = ["bash", os.path.join(o.source, "scripts/package.sh"), "--no-install-deps",
           "--build-dir", os.path.join(work, "tree"), "--out", out, "--jobs", str(o.jobs)]
    if o.assets:
        cmd += ["--assets", o.assets]
    built = run(cmd, cwd=o.source)
    if built.returncode != 0:
        print(built.stdout[-6000:], built.stderr[-6000:])
        fail("scripts/package.sh failed")
        return 1
    debs = glob.glob(os.path.join(out, "picturebook_*.deb"))
    if len(debs) != 1:
        fail(f"want one picturebook_*.deb in {out}, found {debs}")
        return 1
    deb = debs[0]
    print(f"package: {deb}")

    lint = run(["lintian", "--fail-on", "error,warning", "--suppress-tags",
                ",".join(LINTIAN_UNAVOIDABLE), deb])
    findings = [l for l in lint.stdout.splitlines() if re.match(r"^[EW]: ", l)]
    if lint.returncode != 0 or findings:
        fail("lintian:\n" + lint.stdout + lint.stderr)

    version = run(["dpkg-deb", "-f", deb, "Version"]).stdout.strip()
    depends = run(["dpkg-deb", "-f", deb, "Depends"]).stdout.strip()
    if not re.search(r"\blibsdl2-2\.0-0 \(>= ", depends):
        fail(f"the dependencies do not come from the linked libraries: {depends}")

    root = os.path.join(work, "root")
    shutil.rmtree(root, ignore_errors=True)
    must(["dpkg", "-x", deb, root], "dpkg -x")
    provide_dependencies(root, depends)
    program = os.path.join(root, "usr/bin/picturebook")

    shown = run([program, "--version"]).stdout.strip()
    if shown != "picturebook " + version.split("-")[0]:
        fail(f"--version says '{shown}', the package is {version}")

    tour = check_tour(root, work)
    must([sys.executable, os.path.join(o.source, "tests/assets/check_pack.py"), "--manifest",
          os.path.join(o.source, "assets/manifest.tsv"), "--pack",
          os.path.join(root, "usr/share/picturebook")], "the installed pack against the manifest")
    entry = check_desktop_entry(root, [int(s) for s in o.icon_sizes.split(",")])
    check_metainfo(root, tour, entry)
    check_manual(root, program)
    doc = os.path.join(root, "usr/share/doc/picturebook")
    for name in ("copyright", "changelog.Debian.gz"):
        if not os.path.isfile(os.path.join(doc, name)):
            fail(f"usr/share/doc/picturebook/{name} is missing")
    if not glob.glob(os.path.join(doc, "LICENSE-*")):
        fail("the fonts' licences are missing from usr/share/doc/picturebook")

    print(f"package check: {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
