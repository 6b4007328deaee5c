"""The web edition in a real browser: headless Chromium loads the built site from a local
server and plays the book through the browser's own input, as a person would.

Run by the test command (ctest: web_browser_*). The environment names the site
(PB_WEB_SITE), the desktop program for the headless driver's reference pictures
(PB_PROGRAM) and the generated assets (PB_ASSETS); pictures of every test land in
PB_WEB_TEST_OUTPUT for a person to look at.
"""

import json
import os
import shutil
import subprocess
import tempfile
import time
import unittest
import urllib.request
from pathlib import Path

import numpy as np
from PIL import Image

from browser import REPO, Browser, Site
from site_packs import read_index  # noqa: E402  (browser puts web/ on the path)

SITE = Path(os.environ.get("PB_WEB_SITE", Path(__file__).resolve().parents[2] / "build-web/site"))
PROGRAM = os.environ.get("PB_PROGRAM", "")
ASSETS = os.environ.get("PB_ASSETS", "")
OUTPUT = Path(os.environ.get("PB_WEB_TEST_OUTPUT", tempfile.gettempdir() + "/pb-web-tests"))

MENU_AT = 11.5  # s after the touch: the menu has come in and its buttons have settled


def setUpModule():
    if not (SITE / "index.html").is_file() or not (SITE / "picturebook.wasm").is_file():
        raise RuntimeError(f"no built site in {SITE}: build it with scripts/web.sh --build")
    OUTPUT.mkdir(parents=True, exist_ok=True)


def site_packs(folder: Path) -> list:
    """The site's pack index (packs.js): [{name, url, bytes, files: [[path, at, size]]}]."""
    return read_index(folder)


def difference(a: Image.Image, b: Image.Image):
    """Mean absolute difference per channel (0-255) and the share of pixels whose largest
    channel difference is over 64."""
    x = np.asarray(a, dtype=np.int16)
    y = np.asarray(b, dtype=np.int16)
    d = np.abs(x - y)
    return float(d.mean()), float((d.max(axis=2) > 64).mean())


def headless_screenshot(script: str, name: str, size=None) -> Image.Image:
    """The headless driver's picture of a moment: the same drawing code as the window."""
    if not PROGRAM:
        raise unittest.SkipTest("PB_PROGRAM names no desktop program for reference pictures")
    folder = Path(tempfile.mkdtemp(prefix="pb-headless-"))
    shot = folder / f"{name}.png"
    (folder / "script.txt").write_text(script + f"\nscreenshot {shot}\n")
    command = [PROGRAM, "--headless", "--script", str(folder / "script.txt"),
               "--trace", str(folder / "trace.jsonl"), "--seed", "1"]
    if ASSETS:
        command += ["--assets", ASSETS]
    if size:
        command += ["--size", f"{size[0]}x{size[1]}"]
    subprocess.run(command, check=True, timeout=120)
    image = Image.open(shot).convert("RGB")
    shutil.copy(shot, OUTPUT / f"{name}-headless.png")
    shutil.rmtree(folder, ignore_errors=True)
    return image


class BrowserCase(unittest.TestCase):
    """One fresh browser (a first visit) and the site served, per test."""

    browser_args = ()
    window = (1024, 768, 1.0)

    def setUp(self):
        self.site = Site(SITE).start()
        self.addCleanup(self.site.stop)
        w, h, scale = self.window
        self.browser = Browser(w, h, scale, extra=self.browser_args)
        self.addCleanup(self.browser.close)
        self.addCleanup(self.keep_evidence)

    def keep_evidence(self):
        name = self.id().split(".")[-1]
        try:
            self.browser.page_screenshot().save(OUTPUT / f"{name}.png")
            (OUTPUT / f"{name}-trace.json").write_text(json.dumps(self.browser.trace(), indent=1))
            (OUTPUT / f"{name}-console.txt").write_text("\n".join(self.browser.console()))
        except Exception:  # noqa: BLE001 - evidence is best effort
            pass

    def to_menu(self, query=""):
        b = self.browser
        b.open(self.site.url + query)
        b.play()
        b.wait_running("SceneMenu", 40)
        b.wait(lambda: b.js("return (performance.now() - picturebook.startedAt) / 1000") >= MENU_AT,
               20, "the menu to settle")


class CoverTest(BrowserCase):
    def test_cover_touched_with_a_finger_starts_the_splash_then_the_menu(self):
        b = self.browser
        b.open(self.site.url)
        b.wait_ready()
        # The cover: the title, a big play button, the book not yet shown, no sound yet.
        self.assertTrue(b.js("return document.getElementById('cover').offsetHeight > 0"))
        self.assertTrue(b.js("return document.getElementById('cover-title').naturalWidth > 0"))
        self.assertFalse(b.js("return document.getElementById('play').disabled"))
        self.assertEqual(b.js("return getComputedStyle(document.getElementById('canvas'))"
                              ".visibility"), "hidden")
        self.assertEqual(b.trace(), [])
        self.assertEqual(b.js("return typeof picturebook.audioContext"), "undefined")
        b.page_screenshot().save(OUTPUT / "cover.png")

        # A finger on the play button: touch events, as a phone sends them.
        x, y = b.js("var r = document.getElementById('play').getBoundingClientRect();"
                    "return [r.left + r.width / 2, r.top + r.height / 2];")
        b.touch("touchStart", [(0, (x, y))])
        b.touch("touchEnd", [])
        b.wait(lambda: b.js("return picturebook.started"), 10, "the touch to start the book")

        # Sound was allowed by the touch; the splash starts at once, its timings hold.
        b.wait(lambda: b.js("return picturebook.audioContext.state") == "running", 10,
               "the audio context to run")
        splash = b.wait_event("replace", 10, to="SceneSplash")
        self.assertLess(splash["t"], 1.0)
        self.assertEqual(splash["transition"], "none")
        b.wait_running("SceneSplash", 5)
        self.assertEqual(b.events("effect", op="play")[0]["name"], "sfx/kavroworks.ogg")
        self.assertFalse(b.js("return document.getElementById('cover').offsetHeight > 0"))
        self.assertEqual(b.js("return getComputedStyle(document.getElementById('canvas'))"
                              ".visibility"), "visible")
        self.assertGreater(b.js("return picturebook.firstFrameMs"), 0)
        brand = b.wait_event("effect", 15, op="play", name="sfx/lulo.ogg")
        # The splash's timings start at the touch: the maker's picture shows 4 s.
        self.assertGreaterEqual(brand["t"], 3.9)
        b.page_screenshot().save(OUTPUT / "splash.png")

        menu = b.wait_event("replace", 20, to="SceneMenu")
        self.assertEqual(menu["transition"], "fade")
        self.assertGreaterEqual(menu["t"], 9.3)  # the splash lasts 9.4 s
        b.wait_running("SceneMenu", 10)
        music = b.wait_event("music", 10, op="play")
        self.assertEqual(music["name"], "sfx/theme.ogg")
        self.assertTrue(music["loop"])
        b.wait(lambda: "sfx/theme.ogg" in b.js("return picturebook.sounding()"), 5,
               "the theme to sound")
        self.assertEqual(b.errors(), [])


class PictureTest(BrowserCase):
    # The program's clock as the headless driver's: 1/60 s a frame, seed 1, held at 12 s.
    QUERY = "?step=frame&seed=1&hold=720"

    def held_menu(self):
        b = self.browser
        b.open(self.site.url + self.QUERY)
        b.play()
        b.wait(lambda: b.frames() >= 720, 240, "720 frames")
        time.sleep(0.3)
        self.assertEqual(b.frames(), 720)
        return b.program_screenshot()

    def test_menu_matches_the_headless_driver_at_the_same_moment(self):
        reference = headless_screenshot("wait 12", "menu")
        web = self.held_menu()
        web.save(OUTPUT / "menu-web.png")
        self.assertEqual(web.size, (1024, 768))
        mean, far = difference(web, reference)
        # The two renderers sample pictures differently at their edges (SDL's software
        # renderer against WebGL's bilinear filter) and rasterise text with different
        # libraries: small differences along edges, nothing moved or missing.
        self.assertLess(mean, 5.0, f"mean difference {mean:.2f}")
        self.assertLess(far, 0.03, f"{far:.1%} of the pixels differ by more than 64")
        # The canvas fills the window: what the page shows is the program's frame.
        shown = self.browser.page_screenshot()
        self.assertEqual(shown.size, (1024, 768))
        mean, far = difference(shown, web)
        self.assertLess(mean, 1.0)

    def test_a_dense_wide_screen_is_filled_exactly_and_sharply(self):
        b = self.browser
        b.size(800, 500, 2.0)  # 800 x 500 CSS pixels at a device pixel ratio of 2
        web = self.held_menu()
        self.assertEqual(b.js("var c = document.getElementById('canvas');"
                              "return [c.width, c.height, c.clientWidth, c.clientHeight];"),
                         [1600, 1000, 800, 500])
        self.assertEqual(web.size, (1600, 1000))
        web.save(OUTPUT / "menu-web-1600x1000.png")
        reference = headless_screenshot("wait 12", "menu-1600x1000", size=(1600, 1000))
        mean, far = difference(web, reference)
        self.assertLess(mean, 5.0, f"mean difference {mean:.2f}")
        self.assertLess(far, 0.03, f"{far:.1%} of the pixels differ by more than 64")


class PictureDecodingTest(BrowserCase):
    """Browsers whose own decoding of pictures is missing or fails: the pictures are
    decoded by the program itself and the menu is drawn as the headless driver draws it."""

    BROWSERS = {
        "makes no bitmaps": "window.createImageBitmap = undefined;",
        "has no workers and refuses every file":
            "window.Worker = undefined; window.createImageBitmap = function () {"
            " return Promise.reject(new DOMException('cannot', 'InvalidStateError')); };",
    }

    def test_the_menu_is_drawn_whatever_the_browsers_decoding_does(self):
        reference = headless_screenshot("wait 12", "menu")
        for case, stub in self.BROWSERS.items():
            with self.subTest(case):
                b = Browser()
                try:
                    b.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                             {"source": stub})
                    b.open(self.site.url + PictureTest.QUERY)
                    b.play()
                    b.wait(lambda: b.frames() >= 720, 240, "720 frames")
                    web = b.program_screenshot()
                    web.save(OUTPUT / f"menu-web-{case.replace(' ', '-')}.png")
                    mean, far = difference(web, reference)
                    self.assertLess(mean, 5.0, f"mean difference {mean:.2f}")
                    self.assertLess(far, 0.03, f"{far:.1%} of the pixels differ by more than 64")
                    stats = b.js("return picturebook.stats")
                    self.assertGreater(stats["textures"], 0)
                    self.assertGreater(stats["pictureBytes"], 0)
                    self.assertEqual(b.errors(), [])
                finally:
                    b.close()


class TourTest(BrowserCase):
    STOPS = 12  # through a page turn and back to the menu

    def test_the_tour_replayed_frame_by_frame_matches_the_headless_tour(self):
        if not PROGRAM:
            self.skipTest("PB_PROGRAM names no desktop program for the headless tour")
        folder = Path(tempfile.mkdtemp(prefix="pb-tour-"))
        self.addCleanup(shutil.rmtree, folder, True)
        command = [PROGRAM, "--tour", str(folder)] + (["--assets", ASSETS] if ASSETS else [])
        subprocess.run(command, check=True, timeout=180, stdout=subprocess.DEVNULL)
        lines = (folder / "tour.txt").read_text().splitlines()
        shots = [i for i, line in enumerate(lines) if line.startswith("screenshot ")]
        lines = lines[:shots[self.STOPS - 1] + 1]

        b = self.browser
        b.open(self.site.url + "?step=frame&seed=1&hold=1")
        b.play()
        seen = []

        def compare(path, frame):
            web = b.program_screenshot()
            name = Path(path).stem
            web.save(OUTPUT / f"tour-{name}-web.png")
            # The tour names its screenshots in its folder, where it runs.
            mean, far = difference(web, Image.open(folder / path).convert("RGB"))
            seen.append((name, frame, round(mean, 2), round(far, 4)))
            self.assertLess(mean, 5.0, f"{name}: mean difference {mean:.2f}")
            self.assertLess(far, 0.03, f"{name}: {far:.1%} of the pixels differ by more than 64")

        b.replay(lines, compare)
        (OUTPUT / "tour-differences.json").write_text(json.dumps(seen, indent=1))
        self.assertEqual(len(seen), self.STOPS)
        self.assertEqual(b.errors(), [])


class StoryTest(BrowserCase):
    def test_the_story_button_and_read_to_me_reach_page_one_with_its_narration(self):
        b = self.browser
        self.to_menu()
        b.tap(400, 310)  # "Cerita": the page chooser
        time.sleep(1.5)
        b.tap(292, 80)  # "Dibacakan": read to me, from page 1
        b.wait_event("replace", 10, to="SceneRead01")
        b.wait_running("SceneRead01", 10)
        narration = b.wait_event("effect", 10, op="play", name="sfx/vid01a.ogg")
        self.assertFalse(narration["loop"])
        b.wait(lambda: "sfx/vid01a.ogg" in b.js("return picturebook.sounding()"), 5,
               "the narration to sound")
        t0 = b.js("return picturebook.audioContext.currentTime")
        time.sleep(0.5)
        self.assertGreater(b.js("return picturebook.audioContext.currentTime"), t0)
        self.assertEqual(b.events("music", op="play")[-1]["name"], "sfx/Shared/BS1.ogg")
        b.page_screenshot().save(OUTPUT / "page-1.png")
        self.assertEqual(b.errors(), [])

    def test_the_page_music_dips_under_a_line_and_comes_back_after_it(self):
        b = self.browser
        self.to_menu()
        b.tap(400, 310)  # "Cerita": the page chooser
        time.sleep(1.5)
        b.tap(732, 80)  # "Baca sendiri": reading by oneself, the voice toggle at hand
        b.wait_running("SceneRead01", 10)
        music = "sfx/Shared/BS1.ogg"
        line = b.wait_event("effect", 10, op="play", name="sfx/vid01a.ogg")
        dip = b.wait_event("music", 5, op="gain")
        self.assertEqual(dip["gain"], 0.5)
        self.assertLess(abs(dip["t"] - line["t"]), 0.1)
        b.wait(lambda: b.js("return picturebook.gainOf(arguments[0])", music) is not None, 5,
               "the music to sound")
        b.wait(lambda: abs(b.js("return picturebook.gainOf(arguments[0])", music) - 0.5) < 0.01, 2,
               "the music to slide down to half")
        time.sleep(1.0)
        b.tap(870, 590)  # the voice off, in the middle of the line
        stop = b.wait_event("effect", 5, op="stop", id=line["id"])
        back = b.wait_event("music", 5, op="gain", gain=1)
        self.assertEqual(back["gain"], 1)
        self.assertAlmostEqual(back["t"] - stop["t"], 0.5, delta=0.15)
        b.wait(lambda: abs(b.js("return picturebook.gainOf(arguments[0])", music) - 1) < 0.01, 2,
               "the music to come back")
        self.assertEqual(b.errors(), [])


class LateFilesTest(BrowserCase):
    """A reader ahead of the network: page 1's pack is held back by the server."""

    def setUp(self):
        self.site = Site(SITE, held="/packs/page1.").start()
        self.addCleanup(self.site.stop)
        self.browser = Browser(*self.window)
        self.addCleanup(self.browser.close)
        self.addCleanup(self.keep_evidence)

    def test_a_page_whose_files_are_on_their_way_waits_then_plays_with_its_narration(self):
        b = self.browser
        self.to_menu()
        b.tap(400, 310)  # "Cerita"
        time.sleep(1.5)
        b.tap(292, 80)  # "Dibacakan"
        waits = lambda: [e for e in b.js("return picturebook.loads") if e["ev"] == "wait"]
        b.wait(lambda: waits(), 10, "page 1 to wait for its pack")
        self.assertEqual(waits()[0]["screen"], "SceneRead01")
        self.assertIn("page1", waits()[0]["packs"])
        time.sleep(1.0)
        b.page_screenshot().save(OUTPUT / "waiting-for-page-1.png")
        self.assertEqual(b.events("replace", to="SceneRead01"), [])
        frames = b.frames()
        time.sleep(0.3)
        self.assertGreater(b.frames(), frames, "the menu goes on under the sign")

        self.site.release()
        shown = b.wait_event("replace", 20, to="SceneRead01")
        b.wait_running("SceneRead01", 10)
        narration = b.wait_event("effect", 10, op="play", name="sfx/vid01a.ogg")
        b.wait(lambda: "sfx/vid01a.ogg" in b.js("return picturebook.sounding()"), 5,
               "the narration to sound")
        self.assertLess(narration["t"] - shown["t"], 3.0)
        self.assertEqual([e["screen"] for e in b.js("return picturebook.loads")
                          if e["ev"] == "shown"], ["SceneRead01"])
        self.assertEqual(b.errors(), [])


class SoundLettingGoTest(BrowserCase):
    def read_to_me(self):
        b = self.browser
        self.to_menu()
        b.tap(400, 310)  # "Cerita"
        time.sleep(1.5)
        b.tap(292, 80)  # "Dibacakan": the pages read themselves
        b.wait_running("SceneRead01", 10)

    def test_the_sounds_of_pages_left_behind_are_let_go_and_ended_voices_forgotten(self):
        b = self.browser
        self.read_to_me()
        b.wait_event("effect", 30, op="play", name="sfx/vid01b.ogg")
        # The first line has ended by itself: the page's voice table has let it go.
        voices, sounding = b.js("return [picturebook.stats.voices, picturebook.sounding()]")
        self.assertNotIn("sfx/vid01a.ogg", sounding)
        self.assertEqual(voices, len(sounding))

        b.wait_running("SceneRead02", 60)
        b.wait_event("effect", 20, op="play", name="sfx/vid02a.ogg")
        held = b.js("return picturebook.soundsHeld()")
        self.assertEqual([n for n in held if n.startswith("sfx/vid01")], [], held)
        self.assertIn("sfx/vid02a.ogg", held)
        self.assertNotIn("sfx/theme.ogg", held)  # the menu's music, replaced by the page's
        self.assertEqual(b.errors(), [])


class SoundDecodingTest(BrowserCase):
    """The browser's decoding of a sound that fails, or never answers: the narration is
    decoded by the program itself when it is to play, the music when the browser refuses
    or keeps it waiting too long."""

    BROWSERS = {
        "refuses": "function (data, ok, fail) {"
                   " var e = new DOMException('cannot', 'EncodingError');"
                   " if (fail) setTimeout(function () { fail(e); }, 0);"
                   " return Promise.reject(e); }",
        "never answers": "function () { return new Promise(function () {}); }",
    }

    def test_the_narration_sounds_on_time_whatever_the_browsers_decoding_does(self):
        for case, stub in self.BROWSERS.items():
            with self.subTest(case):
                b = Browser()
                try:
                    b.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {
                        "source": f"BaseAudioContext.prototype.decodeAudioData = {stub};"})
                    b.open(self.site.url)
                    b.play()
                    b.wait_running("SceneMenu", 40)
                    b.tap(400, 310)  # "Cerita"
                    time.sleep(1.5)
                    b.tap(292, 80)  # "Dibacakan"
                    b.wait_event("effect", 20, op="play", name="sfx/vid01a.ogg")
                    b.wait(lambda: "sfx/vid01a.ogg" in b.js("return picturebook.sounding()"),
                           1, "the narration to sound")
                    # The music waits for the browser, then no longer than 2 s.
                    b.wait(lambda: "sfx/Shared/BS1.ogg" in
                           b.js("return picturebook.sounding()"), 5, "the page's music")
                    self.assertEqual(b.errors(), [])
                finally:
                    b.close()


class GameTest(BrowserCase):
    HOME = (901, 206)
    PLACES = [(208, 622), (621, 663), (388, 401), (698, 333), (127, 185)]

    def test_a_shape_dragged_onto_its_silhouette_is_placed(self):
        b = self.browser
        self.to_menu()
        b.tap(628, 310)  # "Bermain": the game chooser
        time.sleep(1.5)
        b.tap(640, 384)  # the shape game
        b.wait_running("SceneGame03", 10)
        time.sleep(1.0)
        # The shape waiting at home fits one of the five silhouettes: try each in turn; a
        # wrong one sends it home with a sound, the right one takes it.
        for attempt, (x, y) in enumerate(self.PLACES, start=1):
            b.drag(*self.HOME, x, y)
            time.sleep(0.8)
            if b.events("effect", op="play", name="sfx/star.ogg"):
                break
        self.assertEqual(len(b.events("effect", op="play", name="sfx/star.ogg")), 1)
        self.assertEqual(len(b.events("effect", op="play", name="sfx/wrong.ogg")), attempt - 1)
        b.page_screenshot().save(OUTPUT / "shape-game.png")
        self.assertEqual(b.errors(), [])


class StoreTest(BrowserCase):
    def test_the_music_switch_stays_off_after_a_reload(self):
        b = self.browser
        self.to_menu()
        b.wait_event("music", 10, op="play", name="sfx/theme.ogg")
        b.tap(765, 715)  # the music switch
        stored = b.wait_event("store", 5, key="MUSIC")
        self.assertIs(stored["value"], False)
        b.wait_event("music", 5, op="stop")
        self.assertIn("b\tMUSIC\tfalse", b.js("return localStorage.getItem('picturebook.store')"))

        b.driver.refresh()
        b.seen = 0
        b.play()
        b.wait_running("SceneMenu", 40)
        time.sleep(3.0)  # past the moment the theme would start (headless: 2.2 s in)
        self.assertEqual(b.events("music", op="play"), [])
        self.assertEqual(b.events("store"), [])
        self.assertNotIn("sfx/theme.ogg", b.js("return picturebook.sounding()"))

    def test_a_corrupt_stored_value_gives_the_defaults_and_one_error(self):
        b = self.browser
        b.open(self.site.url)
        b.wait_ready()
        b.js("localStorage.setItem('picturebook.store', 'picturebook-store 1\\nb\\tMUSIC\\tmaybe\\n');"
             "localStorage.setItem('someone.else', 'kept');")
        b.driver.refresh()
        b.play()
        b.wait_running("SceneSplash", 10)
        errors = b.errors()
        self.assertEqual(len(errors), 1, errors)
        self.assertIn("corrupt", errors[0])
        self.assertEqual(b.js("return localStorage.getItem('picturebook.store.corrupt-1')"),
                         "picturebook-store 1\nb\tMUSIC\tmaybe\n")
        self.assertEqual(b.js("return localStorage.getItem('someone.else')"), "kept")
        b.wait_running("SceneMenu", 40)
        b.wait_event("music", 10, op="play", name="sfx/theme.ogg")  # the default: music on


    def test_a_damaged_stored_value_keeps_the_settings_that_can_be_read(self):
        b = self.browser
        b.open(self.site.url)
        b.wait_ready()
        damaged = "picturebook-store 1\nb\tMUSIC\tfalse\nq\tbroken\nend\n"
        b.js("localStorage.setItem('picturebook.store', arguments[0]);", damaged)
        b.driver.refresh()
        b.play()
        b.wait_running("SceneMenu", 40)
        errors = b.errors()
        self.assertEqual(len(errors), 1, errors)
        self.assertIn("kept the one setting", errors[0])
        self.assertEqual(b.js("return localStorage.getItem('picturebook.store.corrupt-1')"),
                         damaged)
        # Written back at once: the next visit has it without any setting written.
        self.assertEqual(b.js("return localStorage.getItem('picturebook.store')"),
                         "picturebook-store 1\nb\tMUSIC\tfalse\nend\n")
        self.assertEqual(b.events("store"), [])
        time.sleep(3.0)  # past the moment the theme would start: the music stays off
        self.assertEqual(b.events("music", op="play"), [])

    def test_a_damaged_stored_value_in_a_full_storage_keeps_its_settings(self):
        b = self.browser
        b.open(self.site.url)
        b.wait_ready()
        # Too long for a copy beside it once the storage is filled up to its quota.
        damaged = "picturebook-store 1\nb\tMUSIC\tfalse\nq\tbroken\n" + "x" * 100000 + "\nend\n"
        filled = b.js("""
            localStorage.setItem('picturebook.store', arguments[0]);
            let size = 1 << 20, n = 0;
            while (size >= 16) {
                try { localStorage.setItem('filler.' + n, 'f'.repeat(size)); n++; }
                catch (e) { size >>= 1; }
            }
            return n;""", damaged)
        self.assertGreater(filled, 0)
        b.driver.refresh()
        b.play()
        b.wait_running("SceneMenu", 40)
        errors = b.errors()
        self.assertEqual(len(errors), 1, errors)
        self.assertIn("could not keep a copy of it (the storage is full)", errors[0])
        self.assertIn("written back in its place", errors[0])
        self.assertIsNone(b.js("return localStorage.getItem('picturebook.store.corrupt-1')"))
        self.assertEqual(b.js("return localStorage.getItem('picturebook.store')"),
                         "picturebook-store 1\nb\tMUSIC\tfalse\nend\n")
        self.assertEqual(b.js("return localStorage.getItem('filler.0').length"), 1 << 20)
        time.sleep(3.0)  # the music stays off
        self.assertEqual(b.events("music", op="play"), [])


class OfflineTest(BrowserCase):
    def test_the_browser_finds_the_book_installable(self):
        b = self.browser
        b.open(self.site.url)
        b.wait_ready()
        b.wait(lambda: b.js("return !!navigator.serviceWorker.controller"), 30,
               "the service worker to control the page")
        errors = b.driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})
        self.assertEqual(errors.get("installabilityErrors"), [])

    def test_a_second_visit_with_the_server_stopped_still_plays(self):
        b = self.browser
        b.open(self.site.url)
        b.wait_ready()
        b.wait(lambda: b.js("return !!picturebook.offlineReady"), 60, "the offline copy")
        kept = b.driver.execute_async_script(
            "var done = arguments[arguments.length - 1];"
            "caches.keys().then(function (names) {"
            "  return caches.open(names.filter(function (n) { return n.indexOf('picturebook-') === 0; })[0]);"
            "}).then(function (c) { return c.keys(); })"
            ".then(function (keys) { done(keys.map(function (k) { return k.url; })); });")
        for name in ["index.html", "picturebook.wasm", "picturebook.js", "packs.js",
                     "manifest.webmanifest", "icons/icon-192.png"] + \
                [pack["url"] for pack in site_packs(SITE)]:
            self.assertIn(self.site.url + name, kept)

        self.site.stop()
        with self.assertRaises(OSError):
            urllib.request.urlopen(self.site.url, timeout=2)
        b.open(self.site.url)
        b.play()
        b.wait_running("SceneMenu", 40)
        b.wait_event("music", 10, op="play", name="sfx/theme.ogg")
        self.assertEqual(b.errors(), [])
        self.assertIsNone(b.js("return picturebook.problem || null"))


class UpdateTest(BrowserCase):
    """A new edition on a server that lets browsers keep files an hour, as static hosts
    commonly do: the returning reader's next start runs the new edition whole."""

    def edition(self, name: str, page_change: str = "", asset: str = "") -> Path:
        """A site built anew from the sources (the program as built): `page_change` added to
        page.js, `asset` (a picture) drawn over with a red square."""
        if not ASSETS:
            raise unittest.SkipTest("PB_ASSETS names no generated assets to build a site from")
        work = Path(tempfile.mkdtemp(prefix=f"pb-edition-{name}-"))
        self.addCleanup(shutil.rmtree, work, True)
        page = work / "page"
        shutil.copytree(REPO / "web/page", page)
        if page_change:
            with open(page / "page.js", "a") as f:
                f.write(page_change)
        assets = work / "assets"
        shutil.copytree(ASSETS, assets, symlinks=True)
        if asset:
            picture = Image.open(assets / asset).convert("RGBA")
            picture.paste((255, 0, 0, 255), (0, 0, picture.width // 2, picture.height // 2))
            picture.save(assets / asset)
        out = work / "site"
        subprocess.run(["/usr/bin/python3", str(REPO / "web/make_site.py"), "--page", str(page),
                        "--program", str(SITE), "--assets", str(assets), "--src",
                        str(REPO / "src"), "--cache", str(REPO / "build-web/web-encodings"),
                        "--out", str(out)], check=True, timeout=300,
                       env={**os.environ, "PYTHONDONTWRITEBYTECODE": "1"})
        return out

    def serve(self, folder: Path, port: int):
        self.site.stop()
        self.site = Site(folder, port, max_age=3600).start()

    def kept(self):
        """{address: bytes as text of a digest} of every kept file, per cache name."""
        return self.browser.driver.execute_async_script(
            "var done = arguments[arguments.length - 1];"
            "caches.keys().then(function (names) {"
            "  return Promise.all(names.map(function (name) {"
            "    return caches.open(name).then(function (c) { return c.keys().then(function (keys) {"
            "      return Promise.all(keys.map(function (k) { return c.match(k).then(function (r) {"
            "        return r.arrayBuffer(); }).then(function (b) {"
            "        return crypto.subtle.digest('SHA-256', b); }).then(function (d) {"
            "        return [k.url, Array.from(new Uint8Array(d)).map(function (x) {"
            "          return ('0' + x.toString(16)).slice(-2); }).join('')]; }); }));"
            "    }); }).then(function (files) { return [name, files]; });"
            "  }));"
            "}).then(done);")

    def assert_whole(self, folder: Path):
        import hashlib
        editions = self.kept()
        self.assertEqual(len(editions), 1, [name for name, _ in editions])
        files = dict(editions[0][1])
        for url, digest in files.items():
            name = url[len(self.site.url):] or "index.html"
            self.assertEqual(digest, hashlib.sha256((folder / name).read_bytes()).hexdigest(),
                             f"{name} is not the served edition's")
        return files

    def test_a_rebuilt_site_reaches_a_returning_reader_whole_on_the_next_start(self):
        port = self.site.port
        first = self.edition("a")
        second = self.edition("b", page_change="\nwindow.picturebookEdition = 'b';\n",
                              asset="gfx/SceneRead01/Pohon.png")
        self.serve(first, port)
        b = self.browser
        b.open(self.site.url)
        b.wait(lambda: b.js("return !!picturebook.offlineReady"), 90, "the first edition kept")
        self.assert_whole(first)
        old_packs = {p["url"] for p in site_packs(first)}

        # The new edition on the server; browsers may keep the old files an hour.
        self.serve(second, port)
        for visit in range(4):
            b.open(self.site.url)
            if b.js("return window.picturebookEdition || null") == "b":
                break
            time.sleep(3)
        b.wait(lambda: b.js("return window.picturebookEdition || null") == "b", 60,
               "the new edition on the next start")
        b.wait(lambda: b.js("return !!picturebook.offlineReady"), 90, "the new edition kept")
        files = self.assert_whole(second)
        new_packs = {p["url"] for p in site_packs(second)}
        self.assertEqual(len(new_packs - old_packs), 1, "one changed picture, one new pack")
        for url in new_packs:
            self.assertIn(self.site.url + url, files)

        # With the server gone, the new edition plays.
        self.site.stop()
        b.open(self.site.url)
        self.assertEqual(b.js("return window.picturebookEdition || null"), "b")
        b.play()
        b.wait_running("SceneMenu", 40)
        self.assertEqual(b.errors(), [])


class FaultTest(BrowserCase):
    def broken_site(self, picture: str, content: bytes = b"") -> Path:
        """A copy of the site whose packed picture file is overwritten with `content`,
        then zeros."""
        folder = Path(tempfile.mkdtemp(prefix="pb-site-"))
        self.addCleanup(shutil.rmtree, folder, True)
        shutil.copytree(SITE, folder, dirs_exist_ok=True)
        where = [(pack["url"], at, size) for pack in site_packs(folder)
                 for path, at, size in pack["files"] if path == picture]
        self.assertEqual(len(where), 1, f"{picture} is not in one pack")
        url, start, size = where[0]
        with open(folder / url, "r+b") as data:
            data.seek(start)
            self.assertLessEqual(len(content), size)
            data.write(content + b"\0" * (size - len(content)))
        return folder

    def test_a_broken_picture_is_logged_and_the_book_goes_on(self):
        self.site.stop()
        self.site = Site(self.broken_site("gfx/LogoLulo.png")).start()
        b = self.browser
        self.to_menu()
        errors = b.errors()
        self.assertTrue(any("gfx/LogoLulo.png" in e for e in errors), errors)
        missing = b.events("asset", kind="texture", path="gfx/LogoLulo.png")
        self.assertEqual([e["found"] for e in missing], [False])
        before = b.frames()
        b.wait(lambda: b.frames() > before + 10, 20, "the book to go on")
        b.tap(400, 310)  # the menu still answers
        b.wait_event("effect", 5, op="play", name="sfx/touch.ogg", after=MENU_AT)

    def test_a_jpeg_declaring_too_many_huffman_codes_is_refused_before_decoding(self):
        # One table of 257 codes: the picture decoder would index past its own tables.
        table = bytes([0x00, 255, 2] + [0] * 14) + bytes(257)
        hostile = (bytes([0xFF, 0xD8, 0xFF, 0xC4]) + (len(table) + 2).to_bytes(2, "big") +
                   table + bytes([0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x02, 0x00, 0x02, 0x01,
                                  0x01, 0x11, 0x00, 0xFF, 0xD9]))
        self.site.stop()
        self.site = Site(self.broken_site("gfx/BackgroundMenu.jpg", hostile)).start()
        b = self.browser
        self.to_menu()
        errors = b.errors()
        self.assertTrue(any("gfx/BackgroundMenu.jpg" in e and "Huffman" in e for e in errors),
                        errors)
        b.tap(400, 310)  # the menu still answers
        b.wait_event("effect", 5, op="play", name="sfx/touch.ogg", after=MENU_AT)


class NoWebGlTest(BrowserCase):
    browser_args = ("--disable-webgl", "--disable-3d-apis")

    def test_a_browser_without_webgl_is_told_so(self):
        b = self.browser
        b.open(self.site.url)
        b.wait(lambda: b.js("return picturebook.problem || null"), 20, "the problem")
        self.assertEqual(b.js("return picturebook.problem"), "webgl")
        self.assertTrue(b.js("return !document.getElementById('problem').hidden"))
        self.assertIn("WebGL", b.js("return document.getElementById('problem').innerText"))


class NoWebAssemblyTest(BrowserCase):
    def test_a_browser_without_webassembly_is_told_so(self):
        b = self.browser
        # Chromium cannot be started without WebAssembly: the page is opened as in a
        # browser that has none.
        b.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                 {"source": "delete window.WebAssembly;"})
        b.open(self.site.url)
        b.wait(lambda: b.js("return picturebook.problem || null"), 20, "the problem")
        self.assertEqual(b.js("return picturebook.problem"), "wasm")
        self.assertIn("WebAssembly", b.js("return document.getElementById('problem').innerText"))


class LifecycleTest(BrowserCase):
    def test_escape_backspace_and_the_browser_back_are_the_back_key(self):
        b = self.browser
        self.to_menu()
        url = b.driver.current_url
        count = lambda: len(b.events("effect", op="play", name="sfx/touch.ogg"))  # noqa: E731
        b.key("Escape", "Escape")  # the exit dialog opens...
        b.wait(lambda: count() == 1, 5, "the dialog to open")
        time.sleep(1.2)
        b.key("Backspace", "Backspace")  # ...and closes
        b.wait(lambda: count() == 2, 5, "the dialog to close")
        time.sleep(1.2)
        b.driver.back()  # the browser's back: the dialog again, and the page stays
        b.wait(lambda: count() == 3, 5, "the browser's back to act")
        time.sleep(0.5)
        self.assertEqual(b.driver.current_url, url)
        self.assertEqual(b.js("return document.getElementById('canvas').isConnected"), True)
        before = b.frames()
        time.sleep(0.5)
        self.assertGreater(b.frames(), before)

    def test_a_hidden_page_pauses_the_music_and_shown_again_resumes_it(self):
        b = self.browser
        self.to_menu()
        b.wait(lambda: "sfx/theme.ogg" in b.js("return picturebook.sounding()"), 10, "the theme")

        def visibility(state):
            b.js("Object.defineProperty(document, 'visibilityState', {value: arguments[0], "
                 "configurable: true}); document.dispatchEvent(new Event('visibilitychange'));",
                 state)
        visibility("hidden")
        b.wait_event("music", 5, op="pause")
        b.wait_event("render", 5, op="stop")
        self.assertNotIn("sfx/theme.ogg", b.js("return picturebook.sounding()"))
        frames = b.frames()
        time.sleep(0.5)
        self.assertEqual(b.frames(), frames)  # the book stands still
        visibility("visible")
        b.wait_event("music", 5, op="resume")
        b.wait_event("render", 5, op="start")
        b.wait(lambda: "sfx/theme.ogg" in b.js("return picturebook.sounding()"), 5,
               "the theme again")
        time.sleep(0.3)
        self.assertGreater(b.frames(), frames)

    def test_the_review_button_opens_a_new_tab_and_exit_says_goodbye(self):
        b = self.browser
        self.to_menu()
        b.key("Escape", "Escape")
        time.sleep(1.6)
        b.tap(512, 180)  # the review button of the exit dialog
        b.wait_event("host", 5, op="showRate")
        opened = b.wait(lambda: b.js("return picturebook.opened || null"), 5, "a new tab")
        self.assertEqual(opened, ["https://kavroworks.example/apps/adam-dan-hawa/review"])
        book = b.driver.current_window_handle
        b.wait(lambda: len(b.driver.window_handles) == 2, 5, "the second tab")
        # The new tab hides the book (it waits in the background); back to the book.
        b.wait_event("render", 5, op="stop")
        b.driver.switch_to.window([h for h in b.driver.window_handles if h != book][0])
        b.driver.close()
        b.driver.switch_to.window(book)
        b.wait_event("render", 10, op="start")
        # The page leaves for its goodbye as soon as the book has ended: the host events
        # are kept where the goodbye page can still read them.
        b.js("picturebook.onTrace = function (e) {"
             "  if (e.ev === 'host' || e.ev === 'running') sessionStorage.setItem("
             "    'pb-test', (sessionStorage.getItem('pb-test') || '') + JSON.stringify(e) + '\\n');"
             "};")
        b.tap(125, 715)  # the exit button
        b.wait(lambda: b.driver.current_url.endswith("/goodbye.html"), 15, "the goodbye page")
        self.assertIn("Sampai jumpa", b.js("return document.body.innerText"))
        kept = [json.loads(line) for line in
                b.js("return sessionStorage.getItem('pb-test')").splitlines()]
        self.assertEqual([(e["ev"], e.get("scene", e.get("op"))) for e in kept],
                         [("running", "SceneBye"), ("host", "exit")])


class WebViewTest(BrowserCase):
    def test_the_more_apps_page_is_an_iframe_over_the_canvas(self):
        b = self.browser
        self.to_menu()
        b.tap(100, 110)  # the more-stories button
        b.wait_running("SceneMore", 5)
        address = "https://apps.kavroworks.example/brand/lulo"
        self.assertEqual([e["op"] for e in b.events("webview")], ["create", "load"])
        self.assertEqual(b.events("webview", op="load")[0]["url"], address)
        frame = b.js("var f = document.querySelector('iframe.pb-webview');"
                     "if (!f) return null; var r = f.getBoundingClientRect();"
                     "return {src: f.src, sandbox: f.getAttribute('sandbox'),"
                     " left: f.style.left, top: f.style.top, width: f.style.width,"
                     " height: f.style.height};")
        self.assertIsNotNone(frame)
        self.assertEqual(frame["src"], address)
        self.assertNotIn("allow-top-navigation", frame["sandbox"])
        self.assertEqual([frame[k] for k in ("left", "top", "width", "height")],
                         ["0px", "0px", "1024px", "768px"])  # the page's frame: the canvas
        # The catalogue's host cannot be reached here: the page reports the failure.
        box = b.wait_event("messagebox", 30)
        self.assertEqual(box["title"], "Connection Failed")
        self.assertTrue(b.js("return !!document.querySelector('.pb-message')"))
        b.key("Escape", "Escape")
        b.wait_running("SceneMenu", 5)
        self.assertEqual(b.events("webview")[-1], {**b.events("webview")[-1], "op": "remove"})
        self.assertIsNone(b.js("return document.querySelector('iframe.pb-webview')"))


    def test_a_catalogue_of_the_books_own_site_loads_and_its_links_are_asked_about(self):
        # The catalogue on the book's own server (a loopback catalogue host may be plain
        # http): the frame loads it, and the page sees its links before they are followed.
        folder = Path(tempfile.mkdtemp(prefix="pb-site-"))
        self.addCleanup(shutil.rmtree, folder, True)
        shutil.copytree(SITE, folder, dirs_exist_ok=True)
        (folder / "brand/lulo").mkdir(parents=True)
        (folder / "brand/lulo/index.html").write_text(
            "<!doctype html><title>Apps</title><h1>More stories</h1>"
            "<a id='app' href='https://apps.example/one'>One</a>"
            "<a id='close' href='lulo-close://menu'>Close</a>")
        self.site.stop()
        self.site = Site(folder).start()
        b = self.browser
        b.open(self.site.url)
        b.wait_ready()
        b.js("Module.FS.writeFile('/assets/host.ini', arguments[0]);",
             f"catalogue = http://127.0.0.1:{self.site.port}\n")
        b.play()
        b.wait_running("SceneMenu", 40)
        b.wait(lambda: b.js("return (performance.now() - picturebook.startedAt) / 1000") >= MENU_AT,
               20, "the menu to settle")
        b.tap(100, 110)
        b.wait_running("SceneMore", 5)
        address = f"http://127.0.0.1:{self.site.port}/brand/lulo"
        self.assertEqual(b.events("webview", op="load")[0]["url"], address)
        # Loaded: the loader goes and the frame shows the page.
        b.wait(lambda: b.js("var f = document.querySelector('iframe.pb-webview');"
                            "return !!f && f.style.display === 'block';"), 20, "the page shown")
        self.assertEqual(b.events("messagebox"), [])
        self.assertIn("More stories",
                      b.js("return document.querySelector('iframe.pb-webview')"
                           ".contentDocument.body.innerText"))
        # A link on the page: asked about, opened in a new tab, the page starts again.
        book = b.driver.current_window_handle
        b.js("document.querySelector('iframe.pb-webview').contentDocument"
             ".getElementById('app').click();")
        decided = b.wait_event("webview", 5, op="decide")
        self.assertEqual((decided["url"], decided["allow"]), ("https://apps.example/one", False))
        opened = b.wait_event("host", 5, op="openURL")
        self.assertEqual(opened["args"], ["https://apps.example/one"])
        self.assertEqual(b.js("return picturebook.opened"), ["https://apps.example/one"])
        for handle in b.driver.window_handles:
            if handle != book:
                b.driver.switch_to.window(handle)
                b.driver.close()
        b.driver.switch_to.window(book)
        b.wait(lambda: len(b.events("webview", op="load")) == 2, 10, "the page loaded anew")
        b.wait(lambda: b.js("var f = document.querySelector('iframe.pb-webview');"
                            "return !!f && f.style.display === 'block' &&"
                            " !!f.contentDocument.getElementById('close');"), 20,
               "the page shown again")
        # Its close link, with the exit marker: back to the menu.
        b.js("document.querySelector('iframe.pb-webview').contentDocument"
             ".getElementById('close').click();")
        b.wait_running("SceneMenu", 10)
        self.assertIsNone(b.js("return document.querySelector('iframe.pb-webview')"))
        self.assertEqual(b.errors(), [])


if __name__ == "__main__":
    unittest.main()
