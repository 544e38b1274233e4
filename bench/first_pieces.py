#!/usr/bin/env python3
"""How evenly the page deals the first piece of a page's first game: loads the site N times in
one browser (each load starts the game afresh) and counts the first piece's shape, read from the
board as it shows; also the median time from each load's start to its first board. The browser is the page tests' (FALLORIX_BROWSER picks the engine).
  bench/first_pieces.py SITE [N]"""

import statistics
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "web"))
import browser  # noqa: E402


def turns(cells):
    """The cells in each of their four turns, each moved to the top left."""
    out = []
    for _ in range(4):
        top, left = min(r for r, _ in cells), min(c for _, c in cells)
        out.append(frozenset((r - top, c - left) for r, c in cells))
        cells = [(c, -r) for r, c in cells]
    return out


# The eight shapes as drawn on the board; the two of each mirrored pair by which way they lean.
SHAPES = {}
for name, cells in {"bar": [(0, 0), (0, 1), (0, 2), (0, 3)], "square": [(0, 0), (0, 1), (1, 0), (1, 1)],
                    "domino": [(0, 0), (0, 1)], "T": [(0, 0), (0, 1), (0, 2), (1, 1)],
                    "skew leaning left": [(0, 0), (0, 1), (1, 1), (1, 2)],
                    "skew leaning right": [(0, 1), (0, 2), (1, 0), (1, 1)],
                    "hook to the left": [(0, 0), (1, 0), (1, 1), (1, 2)],
                    "hook to the right": [(0, 2), (1, 0), (1, 1), (1, 2)]}.items():
    for turned in turns(cells):
        SHAPES[turned] = name

site_dir, loads = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 100
site = browser.Site(site_dir)
page = browser.Page()
counts = {}
first_boards = []
try:
    for _ in range(loads):
        page.open(site.url)
        page.wait_for("performance.getEntriesByName('fallorix-first-board').length > 0")
        first_boards.append(page.js(
            "return performance.getEntriesByName('fallorix-first-board')[0].startTime;"))
        cells = [(r, c) for r, line in enumerate(page.picture().board())
                 for c, mark in enumerate(line) if mark == "#"]
        name = SHAPES.get(turns(cells)[0], "unreadable")
        counts[name] = counts.get(name, 0) + 1
finally:
    page.close()
    site.stop()
for name, n in sorted(counts.items(), key=lambda item: -item[1]):
    print("%-20s %3d  %4.1f %%" % (name, n, 100 * n / loads))
print("%s %s: first board %.0f ms after the load's start (median of %d)" % (
    page.engine, getattr(page, "version", ""), statistics.median(first_boards), loads))
print("shapes seen: %d of 8; most common %.1f %%" % (
    len(set(counts) - {"unreadable"}), 100 * max(counts.values()) / loads))
