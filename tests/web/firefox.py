"""The page in headless Firefox ESR, driven over WebDriver BiDi with the client in bidi.py.
What BiDi cannot emulate (a touch screen, a dark or forced-colours desktop) comes from the
profile's preferences: a page asked for other preferences starts a fresh browser with them."""

import base64
import os
import re
import shutil
import subprocess
import tempfile

import bidi
import browser

# Quiet and quick: no first-run pages, updates, reports or lookups on the network, and scroll
# bars that take no room, as Chromium's are hidden.
_PREFERENCES = {
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.page": 0,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.aboutwelcome.enabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.update.disabledForTesting": True,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "browser.safebrowsing.downloads.enabled": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "extensions.update.enabled": False,
    "services.settings.server": "data:,",
    "widget.gtk.overlay-scrollbars.enabled": True,
    "ui.useOverlayScrollbars": 1,
}

# Classic scroll bars, which take room from the page as on a desktop.
_SCROLL_BARS = {"widget.gtk.overlay-scrollbars.enabled": False, "ui.useOverlayScrollbars": 0}

# A touch screen: the only pointer a coarse one without hover, and touch events on.
_TOUCH = {"ui.primaryPointerCapabilities": 1, "ui.allPointerCapabilities": 1,
          "dom.w3c_touch_events.enabled": 1}

_MEDIA = {  # the media features the tests ask for, as preferences
    ("prefers-color-scheme", "dark"): {"layout.css.prefers-color-scheme.content-override": 0},
    ("forced-colors", "active"): {"browser.display.document_color_use": 2},
}


def _user_js(preferences):
    return "".join("user_pref(%s, %s);\n" % (_js_value(k), _js_value(v))
                   for k, v in preferences.items())


def _js_value(value):
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, int):
        return str(value)
    return '"%s"' % value.replace("\\", "\\\\").replace('"', '\\"')


class FirefoxPage(browser.Page):
    engine = "firefox"

    def __init__(self, url=None, window=(800, 900), scale_factor=1, scroll_bars=False):
        self.scroll_bars = scroll_bars
        self.viewport = {"width": window[0], "height": window[1] - browser.WINDOW_BARS}
        self.window = dict(self.viewport)
        self.ratio = scale_factor
        self.preferences = {}
        self.preload = []
        self.process = None
        self._launch()
        if url:
            self.open(url)

    def _launch(self):
        self.folder = tempfile.mkdtemp(prefix="fallorix-firefox-")
        profile = os.path.join(self.folder, "profile")
        os.mkdir(profile)
        with open(os.path.join(profile, "user.js"), "w") as f:
            f.write(_user_js({**_PREFERENCES, **(_SCROLL_BARS if self.scroll_bars else {}),
                              **self.preferences}))
        log = os.path.join(self.folder, "stderr")
        with open(log, "w") as err:
            self.process = subprocess.Popen(
                ["firefox-esr", "--headless", "--no-remote", "--remote-debugging-port=0",
                 "--profile", profile, "about:blank"],
                stdout=subprocess.DEVNULL, stderr=err, stdin=subprocess.DEVNULL,
                env=dict(os.environ, MOZ_HEADLESS_WIDTH=str(self.window["width"]),
                         MOZ_HEADLESS_HEIGHT=str(self.window["height"] + browser.WINDOW_BARS)))
        # The browser names its free port on its standard error once it listens.
        address = browser.wait_until(lambda: self._listening(log), 30,
                                     lambda: "Firefox never listened:\n" + open(log).read())
        self.bidi = bidi.Connection(address + "/session")
        self.version = self.bidi.command("session.new", capabilities={})[
            "capabilities"]["browserVersion"]
        self.errors = []
        self.bidi.on("log.entryAdded", self._logged)
        self.bidi.command("session.subscribe", events=["log.entryAdded"])
        self.context = self.bidi.command("browsingContext.getTree")["contexts"][0]["context"]
        self.spare = None
        self._set_viewport()
        for source in self.preload:
            self._add_preload(source)

    def _listening(self, log):
        if self.process.poll() is not None:
            raise AssertionError("Firefox ended at its start:\n" + open(log).read())
        found = re.search(r"WebDriver BiDi listening on (ws://\S+)", open(log).read())
        return found and found.group(1)

    def _logged(self, entry):
        if entry.get("level") == "error":
            self.errors.append({"level": "SEVERE", "message": entry.get("text"),
                                "source": entry.get("source", {}).get("context")})

    def _set_viewport(self):
        self.bidi.command("browsingContext.setViewport", context=self.context,
                          viewport=self.viewport, devicePixelRatio=self.ratio)

    def _restart_with(self, preferences):
        if preferences == self.preferences:
            return
        self.close()
        self.preferences = preferences
        self._launch()

    def close(self):
        try:
            self.bidi.command("session.end", timeout=5)
        except bidi.BiDiError:
            pass
        self.bidi.close()
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)

    def navigate(self, url, wait=True):
        self.bidi.command("browsingContext.navigate", context=self.context, url=url,
                          wait="complete" if wait else "none")

    def reload(self):
        self.bidi.command("browsingContext.reload", context=self.context, wait="complete")

    def js(self, script, *args):
        answer = self.bidi.command(
            "script.callFunction", functionDeclaration="function () {\n%s\n}" % script,
            arguments=[bidi.serialize(a) for a in args], target={"context": self.context},
            awaitPromise=True, resultOwnership="none")
        if answer["type"] == "exception":
            details = answer["exceptionDetails"]
            raise AssertionError("the page's script failed: %s\n%s" % (
                details.get("text"), script))
        return bidi.deserialize(answer["result"])

    def _perform(self, actions):
        self.bidi.command("input.performActions", context=self.context, actions=actions)

    def key(self, name, repeat=False, up=True):
        # A key pressed again before it is let go is a repeat, as WebDriver dispatches it.
        self._perform(browser.w3c_key_actions(name, up=up))

    def key_up(self, name):
        self._perform(browser.w3c_key_actions(name, down=False))

    def capture(self, element, left, top, width, height):
        taken = self.bidi.command(
            "browsingContext.captureScreenshot", context=self.context, origin="viewport",
            format={"type": "image/png"},
            clip={"type": "box", "x": left, "y": top, "width": width, "height": height})
        return base64.b64decode(taken["data"]), left, top

    def console_errors(self):
        return list(self.errors)

    def emulate_device(self, width, height, ratio, touch=False):
        preferences = {k: v for k, v in self.preferences.items() if k not in _TOUCH}
        self._restart_with({**preferences, **(_TOUCH if touch else {})})
        self.viewport, self.ratio = {"width": width, "height": height}, ratio
        self._set_viewport()

    def emulate_media(self, features):
        touch = {k: v for k, v in self.preferences.items() if k in _TOUCH}
        media = {}
        for feature in features:
            media.update(_MEDIA[feature["name"], feature["value"]])
        self._restart_with({**touch, **media})

    def accessibility_tree(self):
        self.cannot("BiDi gives no accessibility tree, only nodes found by role and name")

    def set_window_size(self, width, height):
        # A headless window stays the size it started; its viewport is what the page sees.
        self.viewport = {"width": width, "height": height - browser.WINDOW_BARS}
        self._set_viewport()

    def hide(self):
        # Headless Firefox minimises no window: a tab in front of the page hides it as well.
        self.spare = self.bidi.command("browsingContext.create", type="tab")["context"]

    def show(self):
        self.bidi.command("browsingContext.activate", context=self.context)
        if self.spare:
            self.bidi.command("browsingContext.close", context=self.spare)
            self.spare = None

    def add_script_on_new_document(self, source):
        self.preload.append(source)
        self._add_preload(source)

    def _add_preload(self, source):
        self.bidi.command("script.addPreloadScript",
                          functionDeclaration="function () {\n%s\n}" % source)

    def _pointer(self, kind, actions):
        self._perform([{"type": "pointer", "id": kind, "parameters": {"pointerType": kind},
                        "actions": actions}])

    def click(self, element):
        box = self.js("var r = document.getElementById(arguments[0]).getBoundingClientRect();"
                      "return [r.left, r.top, r.right, r.bottom];", element)
        x, y = round((box[0] + box[2]) / 2), round((box[1] + box[3]) / 2)
        self._pointer("mouse", [{"type": "pointerMove", "x": x, "y": y},
                                {"type": "pointerDown", "button": 0},
                                {"type": "pointerUp", "button": 0}])

    def touch(self, x, y, kind):
        if kind == "cancel":
            # The finger is lifted first, so that the page holds nothing for what comes next.
            self._pointer("touch", [{"type": "pointerUp", "button": 0}])
            self.cannot("WebDriver BiDi cannot cancel a touch")
        if kind == "end":
            self._pointer("touch", [{"type": "pointerUp", "button": 0}])
        else:
            self._pointer("touch", [{"type": "pointerMove", "x": round(x), "y": round(y)},
                                    {"type": "pointerDown", "button": 0}])
