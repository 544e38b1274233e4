"""The page in WebKitGTK's MiniBrowser, driven by WebKitWebDriver on a private Xvfb display.
GDK_SCALE gives the device pixel ratio, a whole number that holds for the browser's life: a
page asked for another ratio starts a fresh browser with it."""

import os
import shutil
import socket
import subprocess
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.remote.command import Command
from selenium.webdriver.webkitgtk.options import Options

import browser

MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"

# The page's errors and console.error messages from the moment it is read: WebKitWebDriver has
# no log of its own to ask for.
_WATCH_ERRORS = """
if (!window.pageErrors) {
  window.pageErrors = [];
  var error = console.error;
  console.error = function () {
    pageErrors.push([...arguments].map(String).join(' '));
    return error.apply(console, arguments);
  };
  addEventListener('error', e => pageErrors.push(String(e.message)));
  addEventListener('unhandledrejection', e => pageErrors.push(String(e.reason)));
}
"""


def _free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class WebKitPage(browser.Page):
    engine = "webkit"

    def __init__(self, url=None, window=(800, 900), scale_factor=1, scroll_bars=False):
        if scroll_bars:
            self.cannot("WebKitGTK's scroll bars under Xvfb lie over the page and take no room")
        self.viewport = (window[0], window[1] - browser.WINDOW_BARS)
        self.ratio = self._whole(scale_factor)
        self.driver = self.service = self.display = None
        try:
            self._launch()
        except BaseException:  # a skip too: what was started goes with the page
            self.close()
            raise
        if url:
            self.open(url)

    def _whole(self, ratio):
        if ratio != int(ratio):
            self.cannot("GDK_SCALE, its device pixel ratio, is a whole number, not %s" % ratio)
        return int(ratio)

    def _launch(self):
        self.folder = tempfile.mkdtemp(prefix="fallorix-webkit-")
        # A screen large enough for the largest viewport the tests ask for at this ratio.
        read, write = os.pipe()
        self.display = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-nolisten", "tcp", "-screen", "0",
             "%dx%dx24" % (2000 * self.ratio, 1200 * self.ratio)],
            pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            raise AssertionError("Xvfb gave no display")
        self.display_name = ":" + number
        env = dict(os.environ, DISPLAY=":" + number, GDK_BACKEND="x11",
                   GDK_SCALE=str(self.ratio), HOME=self.folder,
                   XDG_CACHE_HOME=os.path.join(self.folder, "cache"),
                   XDG_DATA_HOME=os.path.join(self.folder, "data"))
        env.pop("WAYLAND_DISPLAY", None)
        port = _free_port()
        self.service = subprocess.Popen(["/usr/bin/WebKitWebDriver", "--port=%d" % port],
                                        env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        browser.wait_until(lambda: self._answers(port), 10, "WebKitWebDriver never listened")
        options = Options()
        options.binary_location = MINIBROWSER
        options.add_argument("--automation")
        self.driver = webdriver.Remote(command_executor="http://127.0.0.1:%d" % port,
                                       options=options)
        self.version = self.driver.capabilities.get("browserVersion")
        self._fit_viewport(*self.viewport)

    def _answers(self, port):
        if self.service.poll() is not None:
            raise AssertionError("WebKitWebDriver ended at its start")
        try:
            socket.create_connection(("127.0.0.1", port), 1).close()
            return True
        except OSError:
            return False

    def _fit_viewport(self, width, height):
        """The window sized so that the page's viewport is `width` x `height`."""
        self.driver.set_window_rect(width=width, height=height + 40)
        inner = self.js("return [innerWidth, innerHeight];")
        if inner != [width, height]:
            rect = self.driver.get_window_rect()
            self.driver.set_window_rect(width=rect["width"] + width - inner[0],
                                        height=rect["height"] + height - inner[1])
            inner = self.js("return [innerWidth, innerHeight];")
        if inner != [width, height]:
            self.cannot("MiniBrowser's window gives no viewport of %d x %d (it gave %d x %d)"
                        % (width, height, *inner))

    def close(self):
        try:
            if self.driver:
                self.driver.quit()
        finally:
            for process in (self.service, self.display):
                if process is None:
                    continue
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
            shutil.rmtree(self.folder, ignore_errors=True)

    def navigate(self, url, wait=True):
        if not wait:
            # A hidden page's load may never finish: the script that leaves it to load.
            self.js("location.href = arguments[0];", url)
            return
        self.driver.get(url)
        self._watch()

    def _watch(self):
        try:
            self.js(_WATCH_ERRORS)
        except Exception:  # a page that is not the game's, such as about:blank
            pass

    def reload(self):
        self.driver.refresh()
        self._watch()

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def _perform(self, actions):
        self.driver.execute(Command.W3C_ACTIONS, {"actions": actions})

    def key(self, name, repeat=False, up=True):
        if repeat:
            self.cannot("WebKitWebDriver drops a second press of a held key: no key repeats")
        self._perform(browser.w3c_key_actions(name, up=up))

    def key_up(self, name):
        self._perform(browser.w3c_key_actions(name, down=False))

    def capture(self, element, left, top, width, height):
        # WebKitWebDriver shoots the whole viewport or an element drawn alone, without what
        # lies behind it: the viewport it is. Its shot is of the last frame painted, which may
        # be older than the page's last change: two frames first, so the shot shows what the
        # page shows now.
        self.js("return new Promise(done => requestAnimationFrame("
                "  () => requestAnimationFrame(done)));")
        return self.driver.get_screenshot_as_png(), 0, 0

    def console_errors(self):
        return [{"level": "SEVERE", "message": m}
                for m in self.js("return window.pageErrors || [];")]

    def emulate_device(self, width, height, ratio, touch=False):
        if touch:
            self.cannot("WebKitGTK under Xvfb has no touch device")
        ratio = self._whole(ratio)
        self.viewport = (width, height)
        if ratio != self.ratio:
            self.close()
            self.ratio = ratio
            self._launch()
        else:
            self._fit_viewport(width, height)

    def emulate_media(self, features):
        self.cannot("WebKitWebDriver emulates no media features")

    def accessibility_tree(self):
        self.cannot("WebKitWebDriver gives no accessibility tree")

    def set_window_size(self, width, height):
        self._fit_viewport(width, height - browser.WINDOW_BARS)

    def hide(self):
        self.driver.minimize_window()

    def show(self):
        self._fit_viewport(*self.viewport)

    def add_script_on_new_document(self, source):
        self.cannot("WebKitWebDriver runs no script before the page's own")

    def click(self, element):
        box = self.js("var r = document.getElementById(arguments[0]).getBoundingClientRect();"
                      "return [r.left, r.top, r.right, r.bottom];", element)
        x, y = round((box[0] + box[2]) / 2), round((box[1] + box[3]) / 2)
        self._perform([{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                        "actions": [{"type": "pointerMove", "x": x, "y": y},
                                    {"type": "pointerDown", "button": 0},
                                    {"type": "pointerUp", "button": 0}]}])

    def touch(self, x, y, kind):
        self.cannot("WebKitGTK under Xvfb has no touch device")

    def zoom_in(self):
        # The browser's own zoom, as a player's Ctrl and + give it: WebKitWebDriver has no call
        # for it, so the keys go to the browser's window through the display.
        env = dict(os.environ, DISPLAY=self.display_name)
        windows = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "MiniBrowser"],
                                 env=env, capture_output=True, text=True).stdout.split()
        if not windows:
            raise AssertionError("no MiniBrowser window on the display")
        subprocess.run(["xdotool", "windowfocus", "--sync", windows[-1]], env=env,
                       stderr=subprocess.DEVNULL, check=False)
        subprocess.run(["xdotool", "key", "ctrl+plus"], env=env, check=True)
