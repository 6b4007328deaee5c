#!/usr/bin/env python3
"""The web edition on a phone's network: headless Chromium with a cold profile, the
network emulated over the DevTools protocol (Network.emulateNetworkConditions, for the
page and for its service worker), the site served as a static host serves it (gzip for
scripts and WebAssembly, media as they are). A reader who goes straight to page 1: when
the play button can be used, when the menu runs, when page 1's first narration line
plays after the read-to-me tap, when every file is kept for offline play, and whether an
offline reload plays to page 1 with its narration. Unthrottled and slow 4G side by side.

  bench/web/network.py [--site build-web/site] [--json FILE]
"""

import argparse
import json
import sys
import threading
import time
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(REPO / "tests" / "web"))
from browser import Browser, Site  # noqa: E402

# Slow 4G: a 150 ms round trip, 1.6 Mbit/s down and 750 kbit/s up.
NETWORKS = {
    "unthrottled": None,
    "slow 4G": {"latency": 150, "downloadThroughput": 1.6e6 / 8,
                "uploadThroughput": 750e3 / 8},
}
STORY = (400, 310)      # the menu's "Cerita": the page chooser
GAMES = (628, 310)      # the menu's "Bermain": the game chooser
FIRST_GAME = (128, 384)
READ_TO_ME = (292, 80)  # "Dibacakan": read to me, from page 1
MENU_SETTLED = 11.5     # s after the start: the menu's buttons have come in


class Network:
    """The emulated network on the page and on each worker target that appears."""

    def __init__(self, browser: Browser, conditions):
        self.driver = browser.driver
        self.conditions = conditions
        self.attached = set()
        self.stopping = threading.Event()
        self.thread = None

    def command(self, conditions):
        if conditions is None:
            return {"offline": False, "latency": 0, "downloadThroughput": -1,
                    "uploadThroughput": -1}
        return {"offline": False, **conditions}

    def apply(self, conditions=None, offline=False):
        self.conditions = conditions if conditions is not None else self.conditions
        params = self.command(self.conditions)
        params["offline"] = offline
        self.driver.execute_cdp_cmd("Network.enable", {})
        self.driver.execute_cdp_cmd("Network.emulateNetworkConditions", params)
        for session in list(self.attached):
            self.send(session, "Network.enable", {})
            self.send(session, "Network.emulateNetworkConditions", params)
        self.params = params

    def send(self, session, method, params):
        message = json.dumps({"id": int(time.time() * 1000) % 100000, "method": method,
                              "params": params})
        self.driver.execute_cdp_cmd("Target.sendMessageToTarget",
                                    {"sessionId": session, "message": message})

    def watch(self):
        """Attaches to each service worker as it starts, with the same conditions."""
        def loop():
            while not self.stopping.is_set():
                try:
                    targets = self.driver.execute_cdp_cmd("Target.getTargets", {})["targetInfos"]
                    for target in targets:
                        if target["type"] != "service_worker" or target["targetId"] in self.seen:
                            continue
                        self.seen.add(target["targetId"])
                        session = self.driver.execute_cdp_cmd(
                            "Target.attachToTarget",
                            {"targetId": target["targetId"], "flatten": False})["sessionId"]
                        self.attached.add(session)
                        self.send(session, "Network.enable", {})
                        self.send(session, "Network.emulateNetworkConditions", self.params)
                except Exception:  # noqa: BLE001 - the browser may be busy or closing
                    pass
                self.stopping.wait(0.05)
        self.seen = set()
        self.thread = threading.Thread(target=loop, daemon=True)
        self.thread.start()

    def stop(self):
        self.stopping.set()
        if self.thread:
            self.thread.join(2)


def wait_play_usable(b):
    b.wait(lambda: b.js("return !!(window.picturebook && picturebook.ready && "
                        "picturebook.packs[PICTUREBOOK_PACKS[0].name] === 'in')"),
           90, "the play button")


def wait_menu_settled(b):
    b.wait(lambda: b.js("return (performance.now() - picturebook.startedAt) / 1000")
           >= MENU_SETTLED, 30, "the menu to settle")


def seconds(b, expression):
    return b.js(f"return ({expression}) / 1000")


def run(site_folder: Path, name: str, conditions, offline_check: bool) -> dict:
    site = Site(site_folder).start()
    b = Browser(page_load="none")
    network = Network(b, conditions)
    figures = {"network": name}
    try:
        network.apply()
        network.watch()
        b.open(site.url)
        wait_play_usable(b)
        figures["programReadyS"] = seconds(b, "picturebook.readyAt")
        figures["playUsableS"] = seconds(
            b, "Math.max(picturebook.readyAt, picturebook.loads.filter(function (e) {"
               " return e.name === PICTUREBOOK_PACKS[0].name && !e.failed; })[0].t * 1000)")
        figures["bytesBeforePlay"] = b.js(
            "return performance.getEntriesByType('resource').concat("
            "performance.getEntriesByType('navigation')).filter(function (e) {"
            " return e.responseEnd <= Math.max(picturebook.readyAt, picturebook.loads[0].t * 1000); })"
            ".reduce(function (n, e) { return n + (e.transferSize || e.encodedBodySize || 0); }, 0)")
        b.driver.find_element("id", "play").click()
        b.wait(lambda: b.js("return picturebook.started"), 30, "the book to start")
        figures["startAfterTouchMs"] = b.js("return picturebook.startedAt - picturebook.touchedAt")
        menu = b.wait_running("SceneMenu", 90)
        figures["menuRunsS"] = menu["t"]
        wait_menu_settled(b)
        b.tap(*STORY)
        time.sleep(1.5)
        tapped = b.js("return (performance.now() - picturebook.startedAt) / 1000")
        b.tap(*READ_TO_ME)
        narration = b.wait_event("effect", 90, op="play", name="sfx/vid01a.ogg")
        figures["narrationAfterTapS"] = round(narration["t"] - tapped, 3)
        b.wait(lambda: b.js("return !!picturebook.offlineReady"), 180, "the offline copy")
        figures["allKeptS"] = seconds(b, "picturebook.offlineAt")
        figures["errors"] = b.errors()
        figures["packs"] = b.js("return picturebook.loads")
        if offline_check:
            site.stop()
            network.apply(offline=True)
            b.open(site.url)
            b.play()
            b.wait_running("SceneMenu", 60)
            wait_menu_settled(b)
            b.tap(*STORY)
            time.sleep(1.5)
            b.tap(*READ_TO_ME)
            b.wait_event("effect", 30, op="play", name="sfx/vid01a.ogg")
            figures["offlineReloadReadsPage1"] = True
            figures["offlineErrors"] = b.errors()
    finally:
        network.stop()
        b.close()
        site.stop()
    return figures


def run_ahead(site_folder: Path, conditions) -> dict:
    """A reader ahead of the network: straight from the menu to the first game, whose pack
    comes after every page's. The game waits under the loading sign for its packs."""
    site = Site(site_folder).start()
    b = Browser(page_load="none")
    network = Network(b, conditions)
    try:
        network.apply()
        network.watch()
        b.open(site.url)
        wait_play_usable(b)
        b.driver.find_element("id", "play").click()
        b.wait_running("SceneMenu", 90)
        wait_menu_settled(b)
        b.tap(*GAMES)
        time.sleep(1.5)
        b.tap(*FIRST_GAME)
        game = b.wait_running("SceneGame01", 120)
        loads = b.js("return picturebook.loads")
        waited = [e for e in loads if e["ev"] == "shown" and e["screen"] == "SceneGame01"]
        return {"waitedS": waited[0]["waited"] if waited else 0.0, "gameRunsS": game["t"],
                "errors": b.errors(), "loads": loads}
    finally:
        network.stop()
        b.close()
        site.stop()


def site_sizes(folder: Path) -> dict:
    files = [f for f in folder.rglob("*") if f.is_file() and not f.name.endswith((".gz", ".br"))
             and f.name != ".stamp"]
    return {"files": len(files), "bytes": sum(f.stat().st_size for f in files)}


def main() -> int:
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("--site", type=Path, default=REPO / "build-web" / "site")
    p.add_argument("--json", type=Path)
    args = p.parse_args()
    results = {"site": site_sizes(args.site), "runs": []}
    for name, conditions in NETWORKS.items():
        figures = run(args.site, name, conditions, offline_check=conditions is not None)
        results["runs"].append(figures)
        print(f"{name:12} play usable {figures['playUsableS']:.2f} s "
              f"(program {figures['programReadyS']:.2f} s, {figures['bytesBeforePlay'] / 1e3:.0f} kB), "
              f"start {figures['startAfterTouchMs']:.0f} ms after the touch, "
              f"menu at {figures['menuRunsS']:.2f} s, page 1 narration "
              f"{figures['narrationAfterTapS']:.2f} s after the tap, all kept at "
              f"{figures['allKeptS']:.1f} s, errors {len(figures['errors'])}"
              + (", offline reload reads page 1" if figures.get("offlineReloadReadsPage1") else ""),
              flush=True)
    base, slow = results["runs"]
    results["menuLaterS"] = round(slow["menuRunsS"] - base["menuRunsS"], 3)
    results["narrationLaterS"] = round(slow["narrationAfterTapS"] - base["narrationAfterTapS"], 3)
    print(f"slow 4G against unthrottled: menu {results['menuLaterS']:+.2f} s, page 1's "
          f"narration {results['narrationLaterS']:+.2f} s")
    ahead = run_ahead(args.site, NETWORKS["slow 4G"])
    results["ahead"] = ahead
    print(f"slow 4G, straight to the first game: it waited {ahead['waitedS']:.1f} s for its packs "
          f"under the loading sign, errors {len(ahead['errors'])}")
    if args.json:
        args.json.write_text(json.dumps(results, indent=1))
    return 0


if __name__ == "__main__":
    sys.exit(main())
