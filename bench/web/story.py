#!/usr/bin/env python3
"""The web edition's memory and smoothness over the whole automatic story, in headless
Chromium (WebGL on SwiftShader, 1024 x 768), tried as a reader would: the cover touched,
the menu, "Cerita", "Dibacakan", the nine pages read themselves and the end screen goes
back to the menu. Played twice: at the machine's speed, and with the page's CPU slowed
four times (Emulation.setCPUThrottlingRate) from the menu on.

Prints, for each run: the picture bytes (window.picturebook.stats) at the menu, their peak
and where they end after the story; the animation frames longer than 50 ms around each
screen change (requestAnimationFrame intervals, from the change to 1 s after the new screen
runs); the main thread's long tasks (over 50 ms) at each page turn; the GPU process's
resident memory (the process found through the DevTools protocol) at the menu and at its
peak; and the decoded sound bytes held, at most."""

import argparse
import json
import sys
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parents[1] / "tests" / "web"))
sys.path.insert(0, str(HERE))
from browser import Browser, Site  # noqa: E402
from devtools import BrowserTarget, resident_mb  # noqa: E402

MENU_AT = 11.5  # s after the touch: the menu has settled
AFTER_CHANGE = 1.0  # s after the new screen runs that still count as its change

RECORDER = """
window.__bench = { frames: [], long: [] };
(function frame(t) { __bench.frames.push(t); requestAnimationFrame(frame); })(0);
try {
  new PerformanceObserver(function (list) {
    list.getEntries().forEach(function (e) { __bench.long.push([e.startTime, e.duration]); });
  }).observe({ type: 'longtask', buffered: true });
} catch (e) { __bench.noLongTasks = true; }
"""


def stats(b):
    return b.js("return Object.assign({}, picturebook.stats)")


def play_story(site_url, throttle, timeout=420):
    b = Browser()
    target = BrowserTarget(b.driver)
    try:
        b.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": RECORDER})
        b.open(site_url)
        b.play()
        b.wait_running("SceneMenu", 60)
        b.wait(lambda: b.js("return (performance.now() - picturebook.startedAt) / 1000") >= MENU_AT,
               30, "the menu to settle")
        if throttle > 1:
            b.driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": throttle})
        gpu = target.gpu_process()
        time.sleep(1.0)
        menu = stats(b)
        menu_gpu = resident_mb(gpu)
        story_from = b.js("return (performance.now() - picturebook.startedAt) / 1000")
        b.tap(400, 310)  # "Cerita": the page chooser
        time.sleep(1.5)
        b.tap(292, 80)  # "Dibacakan": the pages read themselves
        samples = []
        end = time.time() + timeout
        back = None
        while time.time() < end:
            s = stats(b)
            s["gpuMb"] = resident_mb(gpu)
            s["t"] = b.js("return (performance.now() - picturebook.startedAt) / 1000")
            samples.append(s)
            if back is None:
                for e in b.events("running", scene="SceneMenu"):
                    if e["t"] > story_from + 5:
                        back = e["t"]
            if back is not None and s["t"] > back + 4:
                break
            time.sleep(0.25)
        if back is None:
            raise AssertionError("the story did not come back to the menu")
        trace = b.trace()
        started = b.js("return picturebook.startedAt")
        recorded = b.js("return window.__bench")
        errors = [e["message"] for e in trace if e["ev"] == "error"]
        return {"menu": menu, "menuGpuMb": menu_gpu, "samples": samples, "trace": trace,
                "startedAt": started, "frames": recorded["frames"], "long": recorded["long"],
                "storyFrom": story_from, "back": back, "errors": errors,
                "finalStats": stats(b)}
    finally:
        target.close()
        b.close()


def screen_changes(run):
    """(screen, window start, window end) in the page's milliseconds for each change."""
    t0 = run["startedAt"]
    changes = []
    pending = None
    for e in run["trace"]:
        if e["t"] < run["storyFrom"]:
            continue
        if e["ev"] == "replace":
            pending = (e["to"], e["t"])
        elif e["ev"] == "running" and pending:
            changes.append((pending[0], t0 + pending[1] * 1000,
                            t0 + (e["t"] + AFTER_CHANGE) * 1000))
            pending = None
    return changes


def figures(run):
    frames = run["frames"]
    intervals = [(b, b - a) for a, b in zip(frames, frames[1:]) if a > 0]
    per_change = []
    for screen, start, stop in screen_changes(run):
        slow = [d for t, d in intervals if start <= t <= stop + 50 and d > 50]
        longest = max((d for t, d in intervals if start <= t <= stop + 50), default=0)
        tasks = [d for t, d in run["long"] if start <= t <= stop]
        per_change.append({"to": screen, "framesOver50": len(slow), "worstFrameMs": longest,
                           "longTasks": len(tasks), "longestTaskMs": max(tasks, default=0)})
    in_changes = [(start, stop + 50) for _, start, stop in screen_changes(run)]
    story = [(t, d) for t, d in intervals
             if run["startedAt"] + run["storyFrom"] * 1000 <= t <= run["startedAt"] + run["back"] * 1000]
    between = [d for t, d in story if not any(a <= t <= b for a, b in in_changes)]
    pb = [s["pictureBytes"] for s in run["samples"] if s.get("pictureBytes") is not None]
    menu_pb = run["menu"].get("pictureBytes")
    last = run["samples"][-1]
    return {
        "changes": per_change,
        "framesOver50AtChanges": sum(c["framesOver50"] for c in per_change),
        "framesBetweenChanges": len(between),
        "framesOver50BetweenChanges": sum(1 for d in between if d > 50),
        "worstFrameAtChangesMs": max((c["worstFrameMs"] for c in per_change), default=0),
        "longTasksAtPageTurns": sum(c["longTasks"] for c in per_change
                                    if c["to"].startswith(("SceneRead", "SceneTamat"))),
        "longestTaskAtPageTurnsMs": max((c["longestTaskMs"] for c in per_change
                                         if c["to"].startswith(("SceneRead", "SceneTamat"))),
                                        default=0),
        "menuPictureMb": menu_pb / 1e6 if menu_pb is not None else None,
        "peakPictureAboveMenuMb": (max(pb) - menu_pb) / 1e6 if pb and menu_pb is not None else None,
        "endPictureAboveMenuMb": ((last["pictureBytes"] - menu_pb) / 1e6
                                  if menu_pb is not None and last.get("pictureBytes") is not None
                                  else None),
        "menuGpuMb": run["menuGpuMb"],
        "peakGpuAboveMenuMb": max(s["gpuMb"] for s in run["samples"]) - run["menuGpuMb"],
        "endGpuAboveMenuMb": last["gpuMb"] - run["menuGpuMb"],
        "peakSoundMb": max(s.get("soundBytes") or 0 for s in run["samples"]) / 1e6,
        "endSoundMb": (last.get("soundBytes") or 0) / 1e6,
        "framesOver50msStat": run["finalStats"].get("framesOver50ms"),
        "texturesAtMenu": run["menu"].get("textures"),
        "texturesAtEnd": last.get("textures"),
        "errors": run["errors"],
    }


def show(name, f):
    def mb(v):
        return "n/a" if v is None else f"{v:.1f} MB"
    print(f"== {name}")
    print(f"  picture bytes: menu {mb(f['menuPictureMb'])}, peak +{mb(f['peakPictureAboveMenuMb'])}"
          f" above it, after the story {mb(f['endPictureAboveMenuMb'])} from it"
          f" (textures {f['texturesAtMenu']} at the menu, {f['texturesAtEnd']} at the end)")
    print(f"  frames over 50 ms at the {len(f['changes'])} screen changes: "
          f"{f['framesOver50AtChanges']} (worst {f['worstFrameAtChangesMs']:.0f} ms); "
          f"stats.framesOver50ms over the run: {f['framesOver50msStat']}")
    print(f"  between the changes (the machine's own share): {f['framesOver50BetweenChanges']} of "
          f"{f['framesBetweenChanges']} frames over 50 ms")
    for c in f["changes"]:
        print(f"    to {c['to']:14s} worst frame {c['worstFrameMs']:6.1f} ms, "
              f"{c['framesOver50']} over 50 ms; long tasks {c['longTasks']}"
              f" (longest {c['longestTaskMs']:.0f} ms)")
    print(f"  long tasks at page turns: {f['longTasksAtPageTurns']} "
          f"(longest {f['longestTaskAtPageTurnsMs']:.0f} ms)")
    print(f"  GPU process: {f['menuGpuMb']:.0f} MB at the menu, peak +{f['peakGpuAboveMenuMb']:.0f} MB,"
          f" after the story +{f['endGpuAboveMenuMb']:.0f} MB")
    print(f"  decoded sounds held: at most {f['peakSoundMb']:.1f} MB, "
          f"after the story {f['endSoundMb']:.1f} MB")
    if f["errors"]:
        print(f"  errors: {f['errors']}")


def main() -> int:
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("--build-web", type=Path, default=HERE.parents[1] / "build-web")
    p.add_argument("--throttle", type=int, nargs="*", default=[1, 4])
    p.add_argument("--json", type=Path, help="also write the figures (and the raw runs) here")
    args = p.parse_args()
    site = Site(args.build_web / "site").start()
    out = {}
    try:
        for throttle in args.throttle:
            run = play_story(site.url, throttle)
            f = figures(run)
            show(f"CPU {'as it is' if throttle == 1 else f'slowed {throttle} times'}", f)
            out[f"cpu/{throttle}"] = {"figures": f, "samples": run["samples"]}
            sys.stdout.flush()
    finally:
        site.stop()
    if args.json:
        args.json.write_text(json.dumps(out, indent=1))
    return 0


if __name__ == "__main__":
    sys.exit(main())
