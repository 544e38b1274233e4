"""The page in headless Chromium through chromedriver, with keys, touches, device metrics and
screenshots through the DevTools protocol."""

import base64
import os
import shutil
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains

import browser
from browser import KEYS


class ChromiumPage(browser.Page):
    engine = "chromium"

    def __init__(self, url=None, window=(800, 900), scale_factor=1, scroll_bars=False):
        self.profile = tempfile.mkdtemp(prefix="fallorix-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for arg in (["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                    "--disable-background-networking", "--disable-component-update",
                    "--disable-sync", "--user-data-dir=" + self.profile,
                    "--window-size=%d,%d" % window,
                    "--force-device-scale-factor=%s" % scale_factor]
                    + ([] if scroll_bars else ["--hide-scrollbars"])):
            options.add_argument(arg)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")  # Chromium's sandbox refuses to run as root
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.version = self.driver.capabilities.get("browserVersion")
        if url:
            self.open(url)

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    def cdp(self, command, params=None):
        return self.driver.execute_cdp_cmd(command, params or {})

    def navigate(self, url, wait=True):
        if wait:
            self.driver.get(url)
        else:
            self.cdp("Page.navigate", {"url": url})

    def reload(self):
        self.driver.refresh()

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def key(self, name, repeat=False, up=True):
        key, code, vk, *held = KEYS[name]
        modifiers = held[0] if held else 0
        event = {"key": key, "code": code, "windowsVirtualKeyCode": vk,
                 "nativeVirtualKeyCode": vk, "autoRepeat": repeat, "modifiers": modifiers}
        # Enter types a carriage return, as a keyboard's does: a button activates on it.
        text = "\r" if key == "Enter" else key if len(key) == 1 and not modifiers & 7 else ""
        self.cdp("Input.dispatchKeyEvent",
                 {**event, "type": "keyDown" if text else "rawKeyDown", "text": text})
        if up:
            self.cdp("Input.dispatchKeyEvent", {**event, "type": "keyUp"})

    def key_up(self, name):
        key, code, vk, *_ = KEYS[name]
        self.cdp("Input.dispatchKeyEvent", {"type": "keyUp", "key": key, "code": code,
                                            "windowsVirtualKeyCode": vk,
                                            "nativeVirtualKeyCode": vk})

    def capture(self, element, left, top, width, height):
        taken = self.cdp("Page.captureScreenshot", {
            "format": "png", "captureBeyondViewport": False, "optimizeForSpeed": True,
            "clip": {"x": left, "y": top, "width": width, "height": height, "scale": 1}})
        return base64.b64decode(taken["data"]), left, top

    def console_errors(self):
        return [e for e in self.driver.get_log("browser") if e["level"] == "SEVERE"]

    def emulate_device(self, width, height, ratio, touch=False):
        self.cdp("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": touch})
        self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": touch, "maxTouchPoints": 5})

    def emulate_media(self, features):
        self.cdp("Emulation.setEmulatedMedia", {"features": features})

    def accessibility_tree(self):
        return self.cdp("Accessibility.getFullAXTree")["nodes"]

    def set_window_size(self, width, height):
        self.driver.set_window_rect(width=width, height=height)

    def _window_state(self, state):
        window = self.cdp("Browser.getWindowForTarget")
        self.cdp("Browser.setWindowBounds", {"windowId": window["windowId"],
                                             "bounds": {"windowState": state}})

    def hide(self):
        self._window_state("minimized")

    def show(self):
        self._window_state("normal")

    def add_script_on_new_document(self, source):
        self.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": source})

    def click(self, element):
        found = self.driver.find_element("id", element)
        ActionChains(self.driver).move_to_element(found).click().perform()

    def touch(self, x, y, kind):
        points = [{"x": x, "y": y, "id": 1}] if kind == "start" else []
        self.cdp("Input.dispatchTouchEvent",
                 {"type": {"start": "touchStart", "end": "touchEnd", "cancel": "touchCancel"}[kind],
                  "touchPoints": points})
