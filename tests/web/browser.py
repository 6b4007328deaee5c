"""Helpers of the web edition's browser tests: the site served from a local server,
headless Chromium (Debian's, through chromium-driver and Selenium) and the book's trace
in the page (window.picturebook.trace)."""

import base64
import io
import os
import shutil
import socket
import sys
import tempfile
import threading
import time
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

REPO = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(REPO / "web"))
import serve  # noqa: E402  (the site's own server)

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
DESIGN_W, DESIGN_H = 1024, 768


def free_port() -> int:
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class _HoldingHandler(serve.Handler):
    """Answers a request whose path holds the server's `held` text only once `release`
    is set (a file slow to arrive)."""

    def send_head(self):
        if self.server.held and self.server.held in self.path:
            self.server.release.wait(120)
        return super().send_head()


class Site:
    """The site folder served at http://127.0.0.1:PORT/ until stopped. With `held`, the
    files whose path holds that text wait for release()."""

    def __init__(self, folder: Path, port: int = 0, max_age=None, held=None):
        self.folder = folder
        self.port = port or free_port()
        self.max_age = max_age
        self.held = held
        self.released = threading.Event()
        self.server = None
        self.thread = None

    def release(self):
        self.released.set()

    def start(self):
        self.server = serve.make_server(self.folder, "127.0.0.1", self.port, quiet=True,
                                        max_age=self.max_age, handler_class=_HoldingHandler)
        self.server.held = self.held
        self.server.release = self.released
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()
        return self

    def stop(self):
        self.released.set()
        if self.server:
            self.server.shutdown()
            self.server.server_close()
            self.server = None

    @property
    def url(self) -> str:
        return f"http://127.0.0.1:{self.port}/"


class Browser:
    """Headless Chromium with a fresh profile (a first visit), WebGL on SwiftShader."""

    def __init__(self, width=DESIGN_W, height=DESIGN_H, scale=1.0, extra=(), profile=None,
                 page_load="normal"):
        self.profile = profile or tempfile.mkdtemp(prefix="pb-chromium-")
        self.own_profile = profile is None
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        args = ["--headless", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--mute-audio",
                f"--window-size={width},{height}", f"--user-data-dir={self.profile}"]
        if os.geteuid() == 0:
            args.append("--no-sandbox")  # Chromium's sandbox refuses to run as root
        for a in list(args) + list(extra):
            options.add_argument(a)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        options.page_load_strategy = page_load
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        self.driver.set_script_timeout(30)
        self.size(width, height, scale)
        self.seen = 0

    def size(self, width, height, scale=1.0, mobile=False):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": scale, "mobile": mobile})

    def close(self):
        try:
            self.driver.quit()
        finally:
            if self.own_profile:
                shutil.rmtree(self.profile, ignore_errors=True)

    # ---- the page ----
    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def open(self, url):
        self.seen = 0
        self.driver.get(url)

    def wait(self, predicate, timeout, what):
        end = time.time() + timeout
        while True:
            value = predicate()
            if value:
                return value
            if time.time() > end:
                raise AssertionError(f"timed out after {timeout} s waiting for {what}")
            time.sleep(0.1)

    def wait_ready(self, timeout=60):
        return self.wait(lambda: self.js("return !!(window.picturebook && picturebook.ready)"),
                         timeout, "the program to load")

    def play(self):
        """Clicks the cover's play button (a user gesture, as the page needs)."""
        self.wait_ready()
        self.driver.find_element("id", "play").click()

    def trace(self):
        return self.js("return window.picturebook ? picturebook.trace : []") or []

    def events(self, ev=None, **fields):
        out = []
        for e in self.trace():
            if ev is not None and e.get("ev") != ev:
                continue
            if all(e.get(k) == v for k, v in fields.items()):
                out.append(e)
        return out

    def wait_event(self, ev, timeout=30, after=None, **fields):
        def found():
            for e in self.events(ev, **fields):
                if after is None or e["t"] >= after:
                    return e
            return None
        return self.wait(found, timeout, f"a {ev} event with {fields}")

    def wait_running(self, scene, timeout=40):
        return self.wait_event("running", timeout, scene=scene)

    def frames(self):
        return self.js("return picturebook.frames()")

    def errors(self):
        return [e["message"] for e in self.events("error")]

    # ---- input, as a person gives it: through the browser's own input pipeline ----
    def css_point(self, x, y):
        w, h = self.js("var r = document.getElementById('canvas').getBoundingClientRect();"
                       "return [r.width, r.height];")
        return x * w / DESIGN_W, (DESIGN_H - y) * h / DESIGN_H

    def mouse(self, kind, x, y, buttons=1):
        cx, cy = self.css_point(x, y)
        self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
            "type": kind, "x": cx, "y": cy, "button": "left", "buttons": buttons,
            "clickCount": 1})

    def tap(self, x, y):
        """A click of the mouse at a design point."""
        self.mouse("mouseMoved", x, y, 0)
        self.mouse("mousePressed", x, y)
        self.mouse("mouseReleased", x, y, 0)

    def drag(self, x1, y1, x2, y2, steps=18, seconds=0.3):
        self.mouse("mouseMoved", x1, y1, 0)
        self.mouse("mousePressed", x1, y1)
        for i in range(1, steps + 1):
            k = i / steps
            self.mouse("mouseMoved", x1 + (x2 - x1) * k, y1 + (y2 - y1) * k)
            time.sleep(seconds / steps)
        self.mouse("mouseReleased", x2, y2, 0)

    def touch(self, kind, points):
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
            "type": kind, "touchPoints": [{"x": x, "y": y, "id": i} for i, (x, y) in points]})

    def key(self, key, code):
        for kind in ("keyDown", "keyUp"):
            self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
                "type": kind, "key": key, "code": code,
                "windowsVirtualKeyCode": {"Escape": 27, "Backspace": 8}[key]})

    # ---- the headless driver's scripts, frame by frame ----
    def hold_at(self, frame, timeout=120):
        """Runs the book on its fixed clock up to `frame` and holds it there."""
        self.js("Module.ccall('pb_test_clock', null, ['number', 'number', 'number'],"
                " [1 / 60, arguments[0], -1]);", frame)
        self.wait(lambda: self.frames() >= frame, timeout, f"frame {frame}")

    def replay(self, lines, on_screenshot):
        """Plays a driver script (wait, tap, key back, screenshot) as the driver would: each
        command at its frame, the input through the page's own entry points. The page
        must have been opened with ?step=frame&seed=N&hold=1 and its book started."""
        self.wait(lambda: self.frames() >= 1, 20, "the first frame")
        frame = 0
        for line in lines:
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            command = words[0]
            if command == "wait":
                frame += round(float(words[1]) * 60)
                self.hold_at(frame)
            elif command == "tap":
                x, y = float(words[1]), float(words[2])
                self.js("Module._pb_input_pointer(0, arguments[0], arguments[1], 1024, 768);"
                        "Module._pb_input_pointer(2, arguments[0], arguments[1], 1024, 768);",
                        x, DESIGN_H - y)
            elif command == "key" and words[1] == "back":
                self.js("Module._pb_input_back();")
            elif command == "screenshot":
                on_screenshot(words[1], frame)
            elif command in ("dump", "quit"):
                continue
            else:
                raise AssertionError(f"the replay does not know '{line}'")

    # ---- pictures ----
    def program_screenshot(self):
        """The program's own frame (drawn now, read back from WebGL) as PIL image."""
        from PIL import Image
        data = self.js("return picturebook.screenshot()")
        if not data:
            raise AssertionError("the page made no screenshot")
        return Image.open(io.BytesIO(base64.b64decode(data.split(",", 1)[1]))).convert("RGB")

    def page_screenshot(self):
        """What the browser shows, from its compositor."""
        from PIL import Image
        return Image.open(io.BytesIO(self.driver.get_screenshot_as_png())).convert("RGB")

    def console(self):
        try:
            return [entry["message"] for entry in self.driver.get_log("browser")]
        except Exception:  # noqa: BLE001 - the log is a help, not a need
            return []
