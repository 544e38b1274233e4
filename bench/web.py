#!/usr/bin/env python3
"""The web build's figures for bench/run: the site's size, the first frame in headless Chromium
beside a floor page, a redraw inside the page, the tick and soft-drop periods, and the renderer's
idle CPU. Writes one JSON file.
  bench/web.py SITE FLOOR_DIR OUT.json"""

import functools
import gzip
import json
import os
import shutil
import statistics
import sys
import tempfile
import threading
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "web"))
import browser  # noqa: E402
from browser import Page  # noqa: E402

site_dir, floor_dir, out_file = Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3])
result = {}

# Both pages served from one folder: the site as built, and the floor page beside it with the
# style sheet that the game's page carries inline.
root = Path(tempfile.mkdtemp(prefix="fallorix-web-bench-"))
shutil.copytree(site_dir, root, dirs_exist_ok=True)
for f in floor_dir.iterdir():
    shutil.copy(f, root / f.name)
shutil.copy(Path(__file__).resolve().parent.parent / "window" / "web" / "page.css", root)


class KeepAlive(browser._Quiet):
    """HTTP/1.1 with its connections kept open, as a real host serves a site: the browser asks
    for a page's files over the few connections it already has instead of one new one a file.
    Each answer goes out as it is written, as a host's does: the body would otherwise wait on
    a connection kept open for the browser to acknowledge the headers, up to 40 ms."""
    protocol_version = "HTTP/1.1"
    disable_nagle_algorithm = True


class Site:
    """Serves `folder` on 127.0.0.1 at a free port, a thread for each connection."""

    def __init__(self, folder):
        handler = functools.partial(KeepAlive, directory=folder)
        self.server = browser._Server(("127.0.0.1", 0), handler)
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


site = Site(str(root))


def write_result():
    """Writes what has been measured so far, so that a run stopped later keeps it."""
    out_file.write_text(json.dumps(result, indent=1))


def first_frame(page, path, marks=None, paints=None):
    """Milliseconds from navigation start to the page's first frame with its board; with
    `marks`, also appends when the page had arrived and been read, when the game was ready and
    when it painted its first board; with `paints`, appends the browser's own first contentful
    paint, which both pages have at their first frame with the canvas and the two lines."""
    page.driver.get(site.url + path)
    page.wait_for("performance.getEntriesByName('fallorix-first-frame').length > 0")
    if paints is not None:
        page.wait_for("performance.getEntriesByName('first-contentful-paint').length > 0")
        paints.append(page.js(
            "return performance.getEntriesByName('first-contentful-paint')[0].startTime;"))
    if marks is not None:
        marks.append(page.js("""
            const at = n => (performance.getEntriesByName(n)[0] || {startTime: 0}).startTime;
            const page = performance.getEntriesByType('navigation')[0];
            return {'the page arrived': page.responseEnd,
                    'game ready': at('fallorix-ready'),
                    'first board painted': at('fallorix-first-board'),
                    'the page read': page.domInteractive};"""))
    return page.js("return performance.getEntriesByName('fallorix-first-frame')[0].startTime;")


# The first visit: what the browser fetched, each file's bytes and gzipped bytes.
page = Page()
try:
    first_frame(page, "")
    loaded = page.js("return performance.getEntriesByType('resource').map(e => e.name);")
    names = sorted({"index.html"} | {n.rsplit("/", 1)[-1] for n in loaded if n.startswith(site.url)})
    files = {}
    for f in sorted(site_dir.iterdir()):
        raw = f.read_bytes()
        files[f.name] = {"bytes": len(raw), "gzip": len(gzip.compress(raw, 9)),
                         "first_visit": f.name in names}
    result["files"] = files
    write_result()
finally:
    page.close()

# First frame: a fresh browser for every run, so every run is a first visit; the game's page and
# the floor page in turn.
frames, marks, paints = {"game": [], "floor": []}, [], {"game": [], "floor": []}
for _ in range(20):
    for name, path in (("game", ""), ("floor", "floor.html")):
        page = Page()
        try:
            frames[name].append(first_frame(page, path, marks if name == "game" else None,
                                            paints[name]))
        finally:
            page.close()
result["first_frame_ms"] = frames
result["first_contentful_paint_ms"] = paints
result["first_frame_steps_ms"] = {k: statistics.median(m[k] for m in marks) for k in marks[0]}
write_result()

# A game with no key pressed can end while its ticks are counted: the game-over box then holds
# the timer, and the count would never be reached. Such a page is measured again from the start,
# up to ATTEMPTS times: the pieces stack in the middle columns, and about every other page's game
# ends within the 45 or so ticks counted.
ATTEMPTS = 8
OPEN_BOX = "document.getElementById('message').open"


class GameEnded(Exception):
    pass


def wait_for_ticks(page, count, since, timeout):
    """Waits until the page has recorded `count` ticks from the one whose index in benchTicks
    the JS expression `since` gives; False when `timeout` seconds pass first."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        seen, ended = page.js(f"return [benchTicks.length - ({since}), {OPEN_BOX}];")
        if ended:
            raise GameEnded()
        if seen >= count:
            return True
        time.sleep(0.05)
    return False


def measure_in_page(page):
    first_frame(page, "")
    # A redraw: one shift of the piece and its new picture composed and put on the canvas,
    # timed over batches of 100 (the page's clock is coarse), Left and Right in turn, each a key
    # event as the page's listener gets it.
    per_redraw = page.js("""
        const shifts = ['ArrowLeft', 'ArrowRight'].map(key => new KeyboardEvent('keydown', {key}));
        const batches = [];
        for (let b = 0; b < 30; ++b) {
          const t0 = performance.now();
          for (let i = 0; i < 100; ++i) document.dispatchEvent(shifts[i % 2]);
          batches.push((performance.now() - t0) / 100);
        }
        return batches;""")

    # Ticks as the page's timer delivers them: while Down repeats every 30 ms (up to 22 ticks or
    # 4 s, before the stack grows), then 20 periods with no key. The page's timer calls the game's
    # entry on Module, where a wrapper records each tick.
    page.js("""
        window.benchTicks = [];
        const tick = Module._fallorix_tick;
        Module._fallorix_tick = function () {
          benchTicks.push(performance.now());
          return tick.apply(this, arguments);
        };
        window.benchDown = setInterval(() => document.dispatchEvent(
            new KeyboardEvent('keydown', {key: 'ArrowDown', bubbles: true})), 30);""")
    wait_for_ticks(page, 22, "0", 4)
    drop = page.js("clearInterval(benchDown); const t = benchTicks; benchTicks = []; return t;")
    # The soft-dropped piece goes on falling every 70 ms until it settles, and the next piece
    # restarts the countdown at 800 ms: the periods with no key are counted from that settling,
    # the first tick followed by a period longer than halfway between the two intervals.
    page.js("""
        window.benchSettled = () => {
          const i = benchTicks.findIndex((t, n) => n + 1 < benchTicks.length &&
                                                   benchTicks[n + 1] - t > 435);
          return i < 0 ? benchTicks.length : i;
        };""")
    if not wait_for_ticks(page, 22, "benchSettled()", 40):
        raise AssertionError("the page's timer gave fewer than 22 ticks in 40 s with no key "
                             "pressed: %s" % page.js("return benchTicks.length;"))
    fall = page.js("return benchTicks.slice(benchSettled());")
    return per_redraw, drop, fall


page = None
try:
    for attempt in range(1, ATTEMPTS + 1):
        page = Page()
        try:
            per_redraw, drop, fall = measure_in_page(page)
            break
        except GameEnded:
            print(f"bench/web.py: the game ended while its ticks were counted (attempt {attempt} "
                  f"of {ATTEMPTS}); measuring a fresh page", file=sys.stderr)
            page.close()
            page = None
    else:
        raise AssertionError(f"the game ended while its ticks were counted, {ATTEMPTS} times over")
    result["redraw_ms"] = per_redraw
    result["tick_periods_ms"] = [b - a for a, b in zip(fall[1:], fall[2:22])]
    result["drop_periods_ms"] = [b - a for a, b in zip(drop[1:], drop[2:])]
    write_result()

    # The renderer's CPU time over 30 s with no key pressed, from the scheduler's accounting:
    # the busiest renderer process of this browser is the page's.
    def renderers():
        """The renderer processes among the descendants of this page's driver."""
        parent = {}
        for proc in Path("/proc").iterdir():
            if proc.name.isdigit():
                try:
                    parent[proc.name] = (proc / "stat").read_text().rsplit(")", 1)[1].split()[1]
                except OSError:
                    pass
        family, grew = {str(page.driver.service.process.pid)}, True
        while grew:
            more = {p for p, pp in parent.items() if pp in family} - family
            family |= more
            grew = bool(more)
        found = []
        for pid in family:
            try:
                if b"--type=renderer" in Path(f"/proc/{pid}/cmdline").read_bytes():
                    found.append(pid)
            except OSError:
                pass
        return found

    def cpu(pid):
        try:
            return int(Path(f"/proc/{pid}/schedstat").read_text().split()[0])
        except OSError:
            return 0

    pids = renderers()
    c0 = {p: cpu(p) for p in pids}
    t0 = time.monotonic_ns()
    time.sleep(30)
    t1 = time.monotonic_ns()
    used = max((cpu(p) - c0[p] for p in pids), default=0)
    result["renderer_idle_cpu_percent"] = 100 * used / (t1 - t0)
    result["renderers"] = len(pids)
    write_result()
finally:
    if page is not None:
        page.close()
    site.stop()
    shutil.rmtree(root, ignore_errors=True)
