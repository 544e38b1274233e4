"""The game's page in headless Chromium for the browser tests: a private HTTP server for the
site, a fresh browser profile, real key events through the DevTools protocol, and the form read
back from screenshots."""

import base64
import functools
import hashlib
import math
import operator
import http.server
import os
import re
import shutil
import socketserver
import struct
import tempfile
import threading
import time
import zlib

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

# The form's geometry, in its own pixels: the board panel and the bands of the two labels.
PANEL = (20, 15, 144, 214)
CLIENT = (184, 244)
FACE, HIGHLIGHT, SHADOW, DARK = (192, 192, 192), (255, 255, 255), (128, 128, 128), (0, 0, 0)

KEYS = {  # key, code, Windows key code: what the DevTools protocol needs to make a real key
    "Pause": ("Pause", "Pause", 19),
    "Left": ("ArrowLeft", "ArrowLeft", 37),
    "Up": ("ArrowUp", "ArrowUp", 38),
    "Right": ("ArrowRight", "ArrowRight", 39),
    "Down": ("ArrowDown", "ArrowDown", 40),
    "Enter": ("Enter", "Enter", 13),
    "Escape": ("Escape", "Escape", 27),
    "Tab": ("Tab", "Tab", 9),
    "Shift+Tab": ("Tab", "Tab", 9, 8),
    "a": ("a", "KeyA", 65),
    "Space": (" ", "Space", 32),
    "p": ("p", "KeyP", 80),
    "P": ("P", "KeyP", 80, 8),  # and the DevTools modifiers held: Alt 1, Ctrl 2, Meta 4, Shift 8
    "Ctrl+P": ("p", "KeyP", 80, 2),
    "Alt+P": ("p", "KeyP", 80, 1),
    "Meta+P": ("p", "KeyP", 80, 4),
    "Ctrl+Shift+P": ("P", "KeyP", 80, 10),
    "Ctrl+Pause": ("Pause", "Pause", 19, 2),
    "Alt+Pause": ("Pause", "Pause", 19, 1),
    "Ctrl+Left": ("ArrowLeft", "ArrowLeft", 37, 2),
    "Alt+Right": ("ArrowRight", "ArrowRight", 39, 1),
    "Meta+Up": ("ArrowUp", "ArrowUp", 38, 4),
    "Ctrl+a": ("a", "KeyA", 65, 2),
}


class _Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json"}

    def log_message(self, *args):
        pass


class _Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


class Site:
    """Serves one folder on 127.0.0.1 at a free port until stopped."""

    def __init__(self, folder):
        handler = functools.partial(_Quiet, directory=folder)
        self.server = _Server(("127.0.0.1", 0), handler)
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


def decode_png(data):
    """The pixels of an 8-bit RGB or RGBA PNG as (width, height, rows of (r, g, b))."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, color = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and color in (2, 6), "screenshot PNG of an unexpected kind"
            channels = 3 if color == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if kind == 2:  # the previous row added: what the browser's quick capture writes
            line = bytearray(map((255).__and__, map(operator.add, line, prev)))
            kind = 0
        for i in range(stride if kind else 0):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(list(zip(line[0::channels], line[1::channels], line[2::channels])))
        prev = line
    return width, height, rows


class Picture:
    """A screenshot of the form, in the form's own pixels from its top left."""

    def __init__(self, png, left, top, scale):
        self.png = png
        self.width, self.height, self.rows = decode_png(png)
        self.left, self.top, self.scale = left, top, scale

    def at(self, x, y):
        return self.rows[self.top + y * self.scale][self.left + x * self.scale]

    def panel_at(self, x, y):
        return self.at(PANEL[0] + x, PANEL[1] + y)

    def board(self):
        """The board as 15 strings of 10 characters from the top: '#' where a cell shows a
        raised button's lit top edge, '.' where it is plain face. The picture of 140 x 210 is
        shrunk into 138 x 208 on the panel; a cell's top edge is looked for on the first two
        pixel rows where the shrinking can put it, across the middle of the cell."""
        lines = []
        for r in range(15):
            line = ""
            for c in range(10):
                x0, x1 = 2 + 14 * c * 138 // 140, 2 + (14 * c + 13) * 138 // 140
                y0 = 2 + 14 * r * 208 // 210
                lit = {x for y in (y0, y0 + 1) for x in range(x0 + 2, x1 - 1)
                       if self.panel_at(x, y) == HIGHLIGHT}
                line += "#" if len(lit) >= x1 - x0 - 4 else "."
            lines.append(line)
        return lines

    def save(self, path):
        with open(path, "wb") as f:
            f.write(self.png)


def wait_until(condition, timeout, message):
    """Calls `condition` until it gives something true, and returns that; fails with `message`
    (or what `message()` says) once `timeout` seconds have gone without."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() >= deadline:
            raise AssertionError(message() if callable(message) else message)
        time.sleep(0.02)


def assert_a_row_every_70_ms(test, ticks, first_down, stopped):
    """Fails `test` unless the fall ticks between the first Down and the pause at `stopped` come
    a row every 70 ms of the page's own clock, give or take one for the timer's jitter."""
    held = stopped - first_down
    rows = len([t for t in ticks if t > first_down])
    test.assertGreaterEqual(rows, int(held / 70) - 1, "in %.0f ms" % held)
    test.assertLessEqual(rows, int(held / 70) + 1, "in %.0f ms" % held)


def _device_whole(css, ratio):
    """The nearest CSS pixel at or before `css` that is a whole device pixel too."""
    start = math.floor(css)
    for whole in range(start, start - 64, -1):
        if abs(whole * ratio - round(whole * ratio)) < 1e-6:
            return whole
    return start


class Page:
    """One headless Chromium with a fresh profile, showing the page at `url`."""

    def __init__(self, url=None, window=(800, 900), scale_factor=1):
        self.profile = tempfile.mkdtemp(prefix="fallorix-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for arg in ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                    "--disable-background-networking", "--disable-component-update",
                    "--disable-sync", "--user-data-dir=" + self.profile,
                    "--window-size=%d,%d" % window,
                    "--force-device-scale-factor=%s" % scale_factor,
                    "--hide-scrollbars"]:
            options.add_argument(arg)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")  # Chromium's sandbox refuses to run as root
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        if url:
            self.open(url)

    def open(self, url):
        self.driver.get(url)
        self.wait_for("document.getElementById('form').hidden === false || "
                      "document.getElementById('trouble').hidden === false")

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def wait_for(self, condition, timeout=10.0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.js("return !!(" + condition + ");"):
                return
            time.sleep(0.02)
        raise AssertionError("the page never showed: " + condition)

    def key(self, name, repeat=False, up=True):
        key, code, vk, *held = KEYS[name]
        modifiers = held[0] if held else 0
        event = {"key": key, "code": code, "windowsVirtualKeyCode": vk,
                 "nativeVirtualKeyCode": vk, "autoRepeat": repeat, "modifiers": modifiers}
        text = key if len(key) == 1 and not modifiers & 7 else ""
        self.driver.execute_cdp_cmd("Input.dispatchKeyEvent",
                                    {**event, "type": "keyDown" if text else "rawKeyDown",
                                     "text": text})
        if up:
            self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {**event, "type": "keyUp"})

    def key_up(self, name):
        key, code, vk, *_ = KEYS[name]
        self.driver.execute_cdp_cmd("Input.dispatchKeyEvent",
                                    {"type": "keyUp", "key": key, "code": code,
                                     "windowsVirtualKeyCode": vk, "nativeVirtualKeyCode": vk})

    def picture(self):
        """The form as it is on the screen now, captured alone."""
        return self.picture_of("form", CLIENT[0])

    def picture_of(self, element, width, rows=None):
        """The element with that id, `width` of its own pixels wide, as it is on the screen now
        (its top `rows` of them alone if asked).
        The shot starts on a whole CSS pixel, which the browser's capture wants, and the picture
        on the element's first device pixel within it. The element's box is read again after
        the shot, and the shot taken again if the page laid it out anew meanwhile (after a
        resize, say), so the picture is of where the element was."""
        where = ("var r = document.getElementById(arguments[0]).getBoundingClientRect();"
                 "return [r.left, r.top, r.right, r.bottom, devicePixelRatio];")

        def shot():
            box = self.js(where, element)
            ratio = box[4]
            left, top = (_device_whole(box[i], ratio) for i in (0, 1))
            bottom = box[1] + (box[2] - box[0]) / width * rows if rows else box[3]
            taken = self.driver.execute_cdp_cmd("Page.captureScreenshot", {
                "format": "png", "captureBeyondViewport": False, "optimizeForSpeed": True,
                "clip": {"x": left, "y": top, "width": math.ceil(box[2]) - left,
                         "height": math.ceil(bottom) - top, "scale": 1}})
            if self.js(where, element) != box:
                return None
            return Picture(base64.b64decode(taken["data"]), round((box[0] - left) * ratio),
                           round((box[1] - top) * ratio), round((box[2] - box[0]) * ratio / width))
        return wait_until(shot, 5, "the %s never stood still for a picture" % element)

    def score(self):
        return self.js("return document.getElementById('score').textContent;")

    def console_errors(self):
        return [e for e in self.driver.get_log("browser") if e["level"] == "SEVERE"]

    def play(self, *lines):
        """Test bed only: plays the steps of a scripted game, one a line."""
        script = "\n".join(lines)
        failed = self.js("""
            const text = new TextEncoder().encode(arguments[0] + '\\0');
            const at = Module._malloc(text.length);
            new Uint8Array(Module.memory.buffer).set(text, at);
            const failed = Module._fallorix_test_Play(at);
            Module._free(at);
            return failed;""", script)
        assert failed == 0, f"the test bed did not take the script:\n{script}"

    def restore(self, rows, shape, rotation, col, row):
        """Test bed only: prepares the board and the falling piece."""
        self.play(f"restore {shape} {rotation} {col} {row} {'/'.join(rows)}")

    def queue_piece(self, shape, rotation):
        self.play(f"piece {shape} {rotation}")

    def now(self):
        """The page's own clock, in milliseconds."""
        return self.js("return performance.now();")

    def wait_for_time(self, ms):
        """Waits until the page's own clock reads `ms`: an interval measured where the game runs,
        which a stall of the test's own process cannot shorten."""
        self.wait_for("performance.now() >= %r" % ms, max(0.0, (ms - self.now()) / 1000) + 10)

    def record_ticks(self):
        """From now on the page keeps the time of each fall tick and each game key the game
        takes, in its own clock's milliseconds; ticks() and keys() read them."""
        self.js(_RECORD_TICKS)

    def ticks(self):
        return self.js("return gameRecord.ticks;")

    def keys(self, name=None):
        """The game keys taken as (browser's key name, time), or the times of those named `name`
        (a name of KEYS or the browser's)."""
        taken = [(GAME_KEYS[index], at) for index, at in self.js("return gameRecord.keys;")]
        if name is None:
            return taken
        name = KEYS[name][0] if name in KEYS else name
        return [at for key, at in taken if key == name]


# The game's keys by the browser's names, in the order the window gives them to the page: a key
# reaches the game as its place on this list.
GAME_KEYS = ("Pause", "p", "P", "ArrowLeft", "ArrowUp", "ArrowRight", "ArrowDown")

# The page calls the game's entries through Module each time, so wrapping them sees every tick of
# the fall timer and every key the page passes on, whether from the keyboard or a touch control;
# a key is kept when the game says it took it.
_RECORD_TICKS = """
if (!window.gameRecord) {
  var tick = Module._fallorix_tick, keyDown = Module._fallorix_key_down;
  Module._fallorix_tick = function () {
    gameRecord.ticks.push(performance.now());
    tick();
  };
  Module._fallorix_key_down = function (index, ctrlAltOrMeta) {
    var at = performance.now(), taken = keyDown(index, ctrlAltOrMeta);
    if (taken) gameRecord.keys.push([index, at]);
    return taken;
  };
}
window.gameRecord = {ticks: [], keys: []};
"""


# Boards for the test bed, 15 rows of 10 from the top.
EMPTY = ["." * 10] * 15

SHOTS = os.environ.get("FALLORIX_SHOTS")  # where to keep the screenshots looked at, if anywhere


class PageTest:
    """A mixin for unittest.TestCase: the test bed served and open in a fresh Chromium for each
    test, with the first game started. FALLORIX_TESTBED names the test bed's folder,
    FALLORIX_SITE the site's."""

    folder_variable = "FALLORIX_TESTBED"
    window = (800, 900)
    scale_factor = 1

    def setUp(self):
        self.site = Site(os.environ[self.folder_variable])
        self.page = Page(window=self.window, scale_factor=self.scale_factor)
        self.addCleanup(self.site.stop)
        self.addCleanup(self.page.close)

    def open(self, suffix=""):
        """Opens the page and waits until the first board and then the form's two lines show."""
        self.page.open(self.site.url + suffix)
        self.page.wait_for("performance.getEntriesByName('fallorix-first-board').length > 0")
        self.page.wait_for("!document.getElementById('score').hidden && "
                           "!document.getElementById('credit').hidden")

    def serve_site_that_cannot_start(self):
        """A copy of the site whose page carries WebAssembly that no browser can compile, served
        without its service worker, as a first visit finds it; both go at the end of the test."""
        folder = tempfile.mkdtemp(prefix="fallorix-site-")
        self.addCleanup(shutil.rmtree, folder, True)
        shutil.copytree(os.environ["FALLORIX_SITE"], folder, dirs_exist_ok=True)
        page = os.path.join(folder, "index.html")
        with open(page, encoding="utf-8") as f:
            text = f.read()
        # The script that carries the WebAssembly as base64 gets three zero bytes in its place,
        # and the page's policy that script's new hash.
        early = next((s for s in re.findall(r"<script>(.*?)</script>", text, re.S)
                      if "new WebAssembly.Module(" in s), None)
        assert early, "the page carries no script that compiles its WebAssembly"
        code = re.search(r"[\"']([A-Za-z0-9+/=]{1000,})[\"']", early)
        assert code, "the script carries no WebAssembly"
        damaged = early.replace(code.group(1), "AAAA")
        digest = lambda script: base64.b64encode(
            hashlib.sha256(script.encode("utf-8")).digest()).decode()
        assert digest(early) in text
        damaged = text.replace(early, damaged).replace(digest(early), digest(damaged))
        with open(page, "w", encoding="utf-8") as f:
            f.write(damaged)
        os.remove(os.path.join(folder, "sw.js"))  # a fresh visit, nothing cached
        site = Site(folder)
        self.addCleanup(site.stop)
        return site

    def keep(self, picture, name):
        if SHOTS:
            os.makedirs(SHOTS, exist_ok=True)
            picture.save(os.path.join(SHOTS, name))

    def assertNoConsoleErrors(self):
        self.assertEqual(self.page.console_errors(), [])

    def piece_rows(self, picture):
        """The board rows that show a button."""
        return [r for r, line in enumerate(picture.board()) if "#" in line]

    def wait_for_board(self, board, timeout=5.0):
        deadline = time.monotonic() + timeout
        seen = None
        while time.monotonic() < deadline:
            seen = self.page.picture().board()
            if seen == board:
                return
            time.sleep(0.05)
        self.assertEqual(seen, board, "the board never showed as expected")
