#!/usr/bin/env python3
"""Picture decoding in headless Chromium (WebGL on SwiftShader), on the book's own pictures:
createImageBitmap on the file's bytes then texImage2D, against stb_image in Web Workers then
texImage2D. Prints the main thread's time per picture, each screen's and the whole time, the
long tasks, and the renderer's and the GPU process's memory peaks above their start; with
--verify, how far the texels of the two roads differ."""

import argparse
import json
import os
import statistics
import sys
import tempfile
import threading
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
REPO = HERE.parents[2]
sys.path.insert(0, str(REPO / "tests" / "web"))
from browser import Browser, Site  # noqa: E402


def rss_kb(pid):
    try:
        for line in Path(f"/proc/{pid}/status").read_text().splitlines():
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    except OSError:
        pass
    return 0


def chromium_processes(root_pid):
    """The renderer and GPU processes under the browser that chromedriver started."""
    children = {}
    for d in Path("/proc").iterdir():
        if not d.name.isdigit():
            continue
        try:
            ppid = int((d / "stat").read_text().rsplit(")", 1)[1].split()[1])
            cmd = (d / "cmdline").read_bytes().replace(b"\0", b" ").split()  # retitled: one string
        except (OSError, IndexError, ValueError):
            continue
        children.setdefault(ppid, []).append((int(d.name), cmd))
    found, todo = {}, [root_pid]
    while todo:
        for pid, cmd in children.get(todo.pop(), []):
            todo.append(pid)
            kinds = [a.decode(errors="replace") for a in cmd if a.startswith(b"--type=")]
            if kinds and kinds[0] in ("--type=renderer", "--type=gpu-process"):
                if b"--extension-process" not in cmd:
                    found.setdefault(kinds[0][7:], []).append(pid)
    return found


class Sampler:
    def __init__(self, pids):
        self.pids = pids
        self.base = {k: sum(rss_kb(p) for p in v) for k, v in pids.items()}
        self.peak = dict(self.base)
        self.running = True
        self.thread = threading.Thread(target=self.loop, daemon=True)
        self.thread.start()

    def loop(self):
        while self.running:
            for k, v in self.pids.items():
                self.peak[k] = max(self.peak[k], sum(rss_kb(p) for p in v))
            time.sleep(0.02)

    def stop(self):
        self.running = False
        self.thread.join()
        return {k: (self.peak[k] - self.base[k]) / 1024 for k in self.base}


def one_run(url, method, workers, throttle, verify=False):
    b = Browser()
    try:
        if throttle > 1:
            b.driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": throttle})
        b.open("about:blank")
        pids = chromium_processes(b.driver.service.process.pid)
        query = f"?method={method}&workers={workers}" + ("&verify=1" if verify else "")
        b.open(url + "decode.html" + query)
        pids = chromium_processes(b.driver.service.process.pid)
        sampler = Sampler(pids)
        result = b.wait(lambda: b.js("return window.decodeResult || null"), 900, "the decoding")
        result["memoryMb"] = sampler.stop()
        if "error" in result:
            raise RuntimeError(result["error"])
        return result
    finally:
        b.close()


def summary(runs):
    main = [p["mainMs"] for r in runs for p in r["pictures"]]
    upload = [p["uploadMs"] for r in runs for p in r["pictures"]]
    over = sum(1 for r in runs for t in r["longTasks"] if t > 50)
    return {
        "mainMedianMs": statistics.median(main),
        "mainP95Ms": sorted(main)[int(0.95 * (len(main) - 1))],
        "mainMaxMs": max(main),
        "mainSumMs": statistics.median(sum(p["mainMs"] for p in r["pictures"]) for r in runs),
        "uploadMedianMs": statistics.median(upload),
        "askSumMs": statistics.median(sum(p["askMs"] for p in r["pictures"]) for r in runs),
        "uploadSumMs": statistics.median(sum(p["uploadMs"] for p in r["pictures"]) for r in runs),
        "worstScreenMs": statistics.median(max(g["ms"] for g in r["groups"]) for r in runs),
        "totalMs": statistics.median(r["totalMs"] for r in runs),
        "startMs": statistics.median(r["startMs"] for r in runs),
        "longTasksOver50": over / len(runs),
        "longestTaskMs": max((max(r["longTasks"], default=0) for r in runs)),
        "rendererPeakMb": statistics.median(r["memoryMb"].get("renderer", 0) for r in runs),
        "gpuPeakMb": statistics.median(r["memoryMb"].get("gpu-process", 0) for r in runs),
    }


def main() -> int:
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("--build-web", type=Path, default=REPO / "build-web")
    p.add_argument("--assets", type=Path, default=REPO / "build" / "assets")
    p.add_argument("--runs", type=int, default=3)
    p.add_argument("--workers", type=int, default=2)
    p.add_argument("--throttle", type=int, nargs="*", default=[1, 4])
    p.add_argument("--verify", action="store_true")
    p.add_argument("--methods", nargs="*", default=["bitmap", "bitmapworker", "stb"])
    p.add_argument("--webp", type=int, metavar="QUALITY",
                   help="the pictures made WebP first (at this quality; stb_image reads none)")
    p.add_argument("--json", type=Path, help="also write the figures here")
    args = p.parse_args()

    folder = Path(tempfile.mkdtemp(prefix="pb-decode-"))
    for f in (args.build_web / "bench" / "decode").iterdir():
        os.symlink(f.resolve(), folder / f.name)
    groups = {}
    if args.webp is None:
        os.symlink(args.assets.resolve() / "gfx", folder / "gfx")
    for f in sorted((args.assets / "gfx").rglob("*")):
        if f.suffix.lower() in (".png", ".jpg", ".jpeg"):
            rel = f.relative_to(args.assets)
            if args.webp is not None:
                from PIL import Image
                rel = rel.with_suffix(".webp")
                (folder / rel).parent.mkdir(parents=True, exist_ok=True)
                Image.open(f).save(folder / rel, quality=args.webp, method=4)
            group = rel.parts[1] if len(rel.parts) > 2 else "shared"
            groups.setdefault(group, []).append(str(rel))
    (folder / "pictures.json").write_text(json.dumps(
        {"groups": [{"name": k, "pictures": v} for k, v in groups.items()]}))
    count = sum(len(v) for v in groups.values())
    print(f"{count} pictures in {len(groups)} groups (folders of gfx/)")

    site = Site(folder).start()
    figures = {}
    try:
        if args.verify:
            r = one_run(site.url, "stb", args.workers, 1, verify=True)
            worst = max(r["compare"], key=lambda c: c["max"])
            png = [c for c in r["compare"] if c["name"].endswith(".png")]
            jpg = [c for c in r["compare"] if not c["name"].endswith(".png")]
            figures["verify"] = {
                "pngMax": max(c["max"] for c in png), "pngAlphaMax": max(c["alphaMax"] for c in png),
                "jpgMax": max((c["max"] for c in jpg), default=0),
                "jpgMeanMax": max((c["mean"] for c in jpg), default=0),
                "allSameSize": all(c["sameSize"] for c in r["compare"]), "worst": worst}
            print("texels, createImageBitmap against stb_image:", json.dumps(figures["verify"]))
        for throttle in args.throttle:
            for method in args.methods:
                runs = [one_run(site.url, method, args.workers, throttle) for _ in range(args.runs)]
                s = summary(runs)
                figures[f"{method}@{throttle}x"] = s
                print(f"{method:12s} CPU/{throttle}: main thread per picture median "
                      f"{s['mainMedianMs']:.2f} ms, p95 {s['mainP95Ms']:.2f}, max "
                      f"{s['mainMaxMs']:.1f}; all pictures {s['mainSumMs']:.0f} ms on the main "
                      f"thread, {s['totalMs']:.0f} ms in all (worst screen {s['worstScreenMs']:.0f} ms, "
                      f"start {s['startMs']:.0f} ms); long tasks > 50 ms {s['longTasksOver50']:.1f} "
                      f"(longest {s['longestTaskMs']:.0f} ms); peak above start: renderer "
                      f"{s['rendererPeakMb']:.0f} MB, GPU process {s['gpuPeakMb']:.0f} MB",
                      flush=True)
    finally:
        site.stop()
    if args.json:
        args.json.write_text(json.dumps(figures, indent=1))
    return 0


if __name__ == "__main__":
    sys.exit(main())
