"""The game's page for the browser tests, in Chromium, Firefox or WebKitGTK: a private HTTP
server for the site, a fresh browser profile, real key events, and the form read back from
screenshots. What reaches each browser is in its own module (chromium.py, firefox.py,
webkit.py); what is read from the page is written once, here."""

import base64
import functools
import hashlib
import importlib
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
import unittest
import zlib

# The form's geometry, in its own pixels: the board panel and the bands of the two labels.
PANEL = (20, 15, 144, 214)
CLIENT = (184, 244)
FACE, HIGHLIGHT, SHADOW, DARK = (192, 192, 192), (255, 255, 255), (128, 128, 128), (0, 0, 0)

KEYS = {  # key, code, Windows key code: what the browsers need to make a real key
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


def decode_png(data, crop=None):
    """The pixels of an 8-bit RGB or RGBA PNG as (width, height, rows of (r, g, b)), or of the
    part of it within `crop` (left, top, right, bottom in its pixels) if asked."""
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
    x0, y0, x1, y1 = crop or (0, 0, width, height)
    x1, y1 = min(x1, width), min(y1, height)
    rows, prev = [], bytearray(stride)
    for y in range(y1):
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
        if y >= y0:
            part = line[x0 * channels:x1 * channels]
            rows.append(list(zip(part[0::channels], part[1::channels], part[2::channels])))
        prev = line
    return x1 - x0, y1 - y0, rows


class Picture:
    """A screenshot of the form, in the form's own pixels from its top left."""

    def __init__(self, png, left, top, scale, crop=None):
        self.png = png
        self.width, self.height, self.rows = decode_png(png, crop)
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
    """The page in one browser with a fresh profile: the engine FALLORIX_BROWSER names
    (chromium, firefox or webkit; chromium when unset). Each engine's module implements the
    methods that reach the browser; what is read from the page is written once, here."""

    engine = None

    def __new__(cls, *args, **kwargs):
        if cls is Page:
            cls = engine_page(os.environ.get("FALLORIX_BROWSER", "chromium"))
        return super().__new__(cls)

    def open(self, url):
        self.navigate(url)
        self.wait_for("document.getElementById('form').hidden === false || "
                      "document.getElementById('trouble').hidden === false")

    def wait_for(self, condition, timeout=10.0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.js("return !!(" + condition + ");"):
                return
            time.sleep(0.02)
        raise AssertionError("the page never showed: " + condition)

    def picture(self):
        """The form as it is on the screen now, captured alone."""
        return self.picture_of("form", CLIENT[0])

    def picture_of(self, element, width, rows=None):
        """The element with that id (or the first that CSS selector finds), `width` of its own
        pixels wide, as it is on the screen now (its top `rows` of them alone if asked).
        The shot starts on a whole CSS pixel, which the browsers' captures want, and the picture
        on the element's first device pixel within it. The element's box is read again after
        the shot, and the shot taken again if the page laid it out anew meanwhile (after a
        resize, say), so the picture is of where the element was."""
        where = ("var r = (document.getElementById(arguments[0]) ||"
                 "         document.querySelector(arguments[0])).getBoundingClientRect();"
                 "return [r.left, r.top, r.right, r.bottom, devicePixelRatio];")

        def shot():
            box = self.js(where, element)
            ratio = box[4]
            left, top = (_device_whole(box[i], ratio) for i in (0, 1))
            bottom = box[1] + (box[2] - box[0]) / width * rows if rows else box[3]
            right, bottom = math.ceil(box[2]), math.ceil(bottom)
            png, shot_left, shot_top = self.capture(element, left, top, right - left,
                                                    bottom - top)
            if self.js(where, element) != box:
                return None
            # Where the engine shot more than was asked, the picture is of what was asked.
            crop = [round((x - origin) * ratio) for x, origin in
                    ((left, shot_left), (top, shot_top), (right, shot_left), (bottom, shot_top))]
            return Picture(png, round((box[0] - left) * ratio), round((box[1] - top) * ratio),
                           round((box[2] - box[0]) * ratio / width), crop)
        return wait_until(shot, 5, "the %s never stood still for a picture" % element)

    def score(self):
        return self.js("return document.getElementById('score').textContent;")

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

    def screenshot(self):
        """The viewport as it is on the screen now, as PNG bytes."""
        width, height = self.js("return [innerWidth, innerHeight];")
        return self.capture(None, 0, 0, width, height)[0]

    def set_window_state(self, state):
        """Hides ("minimized") or shows again ("normal") the page as a switch to another app
        does, and waits until the page knows."""
        if state == "minimized":
            self.hide()
        else:
            self.show()
        self.wait_for("document.visibilityState === '%s'" %
                      ("hidden" if state == "minimized" else "visible"))

    def touch_box(self, box, kind):
        """A finger put down ("start") in the middle of `box` (left, top, right, bottom in CSS
        pixels), lifted from it ("end"), or its touch taken over by the browser for a gesture
        of its own ("cancel")."""
        self.touch((box[0] + box[2]) / 2, (box[1] + box[3]) / 2, kind)

    def zoom_in(self):
        """One step of the browser's own zoom, as Ctrl and + give it: in WebKit only, where the
        zoom leaves the device pixel ratio as it was; the other engines' zoom changes the ratio,
        which the fit's tests at each ratio already cover."""
        self.cannot("its zoom is a change of the device pixel ratio, tested as such")

    def engine_at_least(self, engine, *version):
        """Whether this is that engine at that version or a later one."""
        mine = tuple(int(part) for part in str(getattr(self, "version", "0")).split(".")
                     if part.isdigit())[:len(version)]
        return self.engine == engine and mine >= version

    def cannot(self, why):
        """Skips the test that asked for what this engine cannot do, saying why."""
        raise unittest.SkipTest("%s: %s" % (self.engine, why))

    # What each engine's module implements, in CSS pixels of the viewport where a place is
    # asked for:
    #   close(), navigate(url, wait=True), reload(), js(script, *args)
    #   key(name, repeat=False, up=True), key_up(name)
    #   capture(element, left, top, width, height) -> (png, left, top): a shot of at least
    #     that rectangle (or of the element), and where the shot begins
    #   console_errors(): the page's errors and console.error messages so far
    #   emulate_device(width, height, ratio, touch=False): a viewport of that size and device
    #     pixel ratio, with a touch screen or not
    #   emulate_media(features): [{"name": "prefers-color-scheme", "value": "dark"}, ...]
    #   accessibility_tree(): the accessibility nodes as the DevTools protocol gives them
    #   set_window_size(width, height), hide(), show(): as a desktop resizes, minimises
    #     and restores the browser's window
    #   add_script_on_new_document(source): runs before the page's own scripts from the next
    #     navigation on
    #   click(element): a mouse click in the middle of the element with that id
    #   touch(x, y, kind): a finger put down at (x, y) ("start"), lifted ("end") or its touch
    #     cancelled ("cancel")
    # Each takes url, window, scale_factor and scroll_bars (the browser's classic scroll bars,
    # which take room from the page as in a desktop window; none that take room otherwise).


ENGINES = {"chromium": ("chromium", "ChromiumPage"), "firefox": ("firefox", "FirefoxPage"),
           "webkit": ("webkit", "WebKitPage")}


def engine_page(name):
    if name not in ENGINES:
        raise ValueError("FALLORIX_BROWSER is %r, not one of %s" % (name, ", ".join(ENGINES)))
    module, cls = ENGINES[name]
    return getattr(importlib.import_module(module), cls)


# Chromium's headless window keeps this much of its height for its own bars: the other engines
# show the page in a viewport of the size Chromium's window of the same size gives it.
WINDOW_BARS = 143


def w3c_key_actions(name, down=True, up=True):
    """The W3C WebDriver key actions for a key of KEYS: its modifiers held around it."""
    key, _, _, *held = KEYS[name]
    modifiers = [_W3C_MODIFIERS[bit] for bit in (8, 2, 1, 4) if held and held[0] & bit]
    value = _W3C_KEYS.get(key, key)
    actions = [{"type": "keyDown", "value": m} for m in modifiers]
    if down:
        actions.append({"type": "keyDown", "value": value})
    if up:
        actions.append({"type": "keyUp", "value": value})
        actions += [{"type": "keyUp", "value": m} for m in reversed(modifiers)]
    return [{"type": "key", "id": "keyboard", "actions": actions}]


_W3C_KEYS = {"Pause": "\ue00b", "ArrowLeft": "\ue012", "ArrowUp": "\ue013",
             "ArrowRight": "\ue014", "ArrowDown": "\ue015", "Enter": "\ue007",
             "Escape": "\ue00c", "Tab": "\ue004"}
_W3C_MODIFIERS = {1: "\ue00a", 2: "\ue009", 4: "\ue03d", 8: "\ue008"}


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
    """A mixin for unittest.TestCase: the test bed served and open in a fresh browser for each
    test, with the first game started. FALLORIX_TESTBED names the test bed's folder,
    FALLORIX_SITE the site's."""

    folder_variable = "FALLORIX_TESTBED"
    window = (800, 900)
    scale_factor = 1
    scroll_bars = False

    def setUp(self):
        self.site = Site(os.environ[self.folder_variable])
        self.addCleanup(self.site.stop)
        self.page = Page(window=self.window, scale_factor=self.scale_factor,
                         scroll_bars=self.scroll_bars)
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
