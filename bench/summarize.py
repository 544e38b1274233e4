#!/usr/bin/env python3
"""Reads what bench/run measured and prints one table: figure, the game, the floor, the ratio,
and the target. Also writes the table as Markdown and the tick deviations for the plot."""

import csv
import json
import statistics
import sys
from pathlib import Path

out = Path(sys.argv[1])


def bench_median(file, name, field="real_time"):
    """The median over repetitions of one Google Benchmark run, in its own time unit."""
    for b in json.loads((out / file).read_text())["benchmarks"]:
        if b.get("run_name") == name and b.get("aggregate_name") == "median":
            value = b[field]
            if field.endswith("_time"):
                value *= {"ns": 1e-3, "us": 1.0, "ms": 1e3}[b["time_unit"]]  # to microseconds
            return value
    raise SystemExit(f"summarize: no median for {name} in {file}")


def hyperfine_median(name):
    """The median over every round's runs of one program, in milliseconds."""
    times = [t for f in sorted(out.glob("startup_*.json"))
             for r in json.loads(f.read_text())["results"] if r["command"] == name
             for t in r["times"]]
    if not times:
        raise SystemExit(f"summarize: no start-up figure for {name}")
    return statistics.median(times) * 1e3


def footprint(name):
    fields = dict(line.split() for line in (out / f"idle_{name}.txt").read_text().splitlines())
    f = {k: float(v) for k, v in fields.items()}
    f["cpu_percent"] = 100 * f["cpu_ns"] / f["wall_ns"]
    f["xserver_cpu_percent"] = 100 * f["xserver_cpu_ns"] / f["wall_ns"]
    return f


def periods(file):
    series = {}
    with open(out / file) as f:
        for name, _, period in csv.reader(f):
            series.setdefault(name, []).append(float(period))
    return series


ticks = periods("ticks_game.csv") | periods("ticks_floor.csv")


def deviation(name, interval):
    devs = [abs(p - interval) for p in ticks[name]]
    return statistics.median(devs), max(devs), len(devs)


rows = []  # figure, game, floor, unit, target text, met (True/False/None)


def row(figure, game, floor, unit, target="", met=None, digits=1):
    rows.append((figure, game, floor, unit, target, met, digits))


full = bench_median("board_view.json", "BM_PaintBoard/full:1")
empty = bench_median("board_view.json", "BM_PaintBoard/full:0")
fill = bench_median("board_view.json", "BM_FloorFillAndStretch")
row("compose + stretch, empty board", empty, fill, "µs")
row("compose + stretch, full board", full, fill, "µs", "< 5 x floor, < 100 µs",
    full < 5 * fill and full < 100)

key = bench_median("key_to_picture.json", "BM_KeyToPicture")
key_floor = bench_median("key_to_picture.json", "BM_FloorRepaint")
row("key to picture (OnKey + repaint)", key, key_floor, "µs")
row("  CPU time of it, the rest waits on the X server",
    bench_median("key_to_picture.json", "BM_KeyToPicture", "cpu_time"),
    bench_median("key_to_picture.json", "BM_FloorRepaint", "cpu_time"), "µs")

for name, label in (("BM_TicksRandomPlay", "random play"), ("BM_TicksNoKeys", "no keys")):
    per_s = bench_median("rules.json", name, "items_per_second")
    row(f"rule ticks per second, {label}", per_s / 1e6, None, "M/s", ">= 1 M/s", per_s >= 1e6, 2)
for arg, label in ((0, "shift"), (1, "turn")):
    ns = bench_median("rules.json", f"BM_KeyCommand/turn:{arg}") * 1e3
    row(f"key command + null redraw, {label}", ns, None, "ns")

# Start-up and memory stand against the floor window with the game's two lines of text: a window
# that shows any text pays for the font database and the text libraries, which the empty window
# does not.
start, start_text = hyperfine_median("fallorix"), hyperfine_median("floor_text")
row("start to first painted frame, against the floor with text", start, start_text, "ms",
    "<= 1.05 x floor", start <= 1.05 * start_text)
row("  against the empty window", start, hyperfine_median("floor"), "ms")
game, floor, floor_text = footprint("fallorix"), footprint("floor"), footprint("floor_text")
row("peak resident memory, against the floor with text", game["rss_kb"] / 1024,
    floor_text["rss_kb"] / 1024, "MiB", "<= 1.05 x floor",
    game["rss_kb"] <= 1.05 * floor_text["rss_kb"])
row("  against the empty window", game["rss_kb"] / 1024, floor["rss_kb"] / 1024, "MiB")
# The game's windows at the end of the run: 2 when a game ended and its box is up.
row("  game's windows up at the end of the run (2: a game ended, its box is up)",
    game.get("windows", 0), None, "", digits=0)
row("  private (anonymous), against the floor with text", game["anon_kb"] / 1024,
    floor_text["anon_kb"] / 1024, "MiB", digits=2)
row("idle CPU over 30 s, game process", game["cpu_percent"], floor["cpu_percent"], "%",
    "< 0.5 %", game["cpu_percent"] < 0.5, 3)
row("idle CPU over 30 s, X server", game["xserver_cpu_percent"],
    floor["xserver_cpu_percent"], "%", digits=3)

for series, floor_series, interval, label in (
        ("game_800", "floor_precise_800", 800, "tick period"),
        ("game_70", "floor_precise_70", 70, "soft-drop period")):
    med, worst, n = deviation(series, interval)
    fmed, fworst, _ = deviation(floor_series, interval)
    row(f"{label} vs {interval} ms, median |dev| ({n})", med, fmed, "ms", "<= 1 ms", med <= 1, 3)
    row(f"{label} vs {interval} ms, worst |dev|", worst, fworst, "ms", digits=3)
# Qt's default timer, for comparison: why the game's fall timer is a precise one.
for interval in (800, 70):
    med, worst, n = deviation(f"floor_coarse_{interval}", interval)
    row(f"bare coarse timer at {interval} ms, median |dev|", None, med, "ms", digits=3)
    row(f"bare coarse timer at {interval} ms, worst |dev|", None, worst, "ms", digits=3)

# The web build, when bench/run could build and measure it.
web_file = out / "web.json"
if web_file.exists():
    web = json.loads(web_file.read_text())
    files = web["files"]
    total = sum(f["gzip"] for f in files.values()) / 1024
    first = sum(f["gzip"] for f in files.values() if f["first_visit"]) / 1024
    row("web: the whole site, gzipped", total, None, "KB", "<= 100 KB", total <= 100)
    row("  of it, what the page fetches on a first visit", first, None, "KB")
    for name, f in sorted(files.items(), key=lambda item: -item[1]["gzip"]):
        row(f"  {name} ({f['bytes'] / 1024:.1f} KB as stored)", f["gzip"] / 1024, None, "KB")
    frame = statistics.median(web["first_frame_ms"]["game"])
    frame_floor = statistics.median(web["first_frame_ms"]["floor"])
    row("web: navigation start to the first painted board", frame, frame_floor, "ms",
        "<= 1.10 x floor", frame <= 1.10 * frame_floor)
    if "first_contentful_paint_ms" in web:
        paint = {k: statistics.median(v) for k, v in web["first_contentful_paint_ms"].items()}
        row("  the browser's first contentful paint", paint["game"], paint["floor"], "ms",
            "<= 1.05 x floor", paint["game"] <= 1.05 * paint["floor"])
    for step, ms in sorted(web["first_frame_steps_ms"].items(), key=lambda item: item[1]):
        row(f"  {step}", ms, None, "ms")
    redraw = statistics.median(web["redraw_ms"])
    row("web: redraw (a shift, compose, put on the canvas)", redraw, None, "ms", "< 0.5 ms",
        redraw < 0.5, 3)
    for key, interval, label in (("tick_periods_ms", 800, "tick period"),
                                 ("drop_periods_ms", 70, "soft-drop period")):
        periods = web[key]
        med = statistics.median(periods)
        row(f"web: {label}, median of {len(periods)}", med, None, "ms",
            f"within 1 ms of {interval}", abs(med - interval) <= 1, 1)
    cpu = web["renderer_idle_cpu_percent"]
    row("web: renderer's idle CPU over 30 s", cpu, None, "%", "< 0.5 %", cpu < 0.5, 3)


def fmt(value, digits):
    return "—" if value is None else f"{value:.{digits}f}"


header = ("figure", "Fallorix", "floor", "ratio", "unit", "target", "met")
table = []
for figure, game, floor, unit, target, met, digits in rows:
    ratio = f"{game / floor:.2f}" if game is not None and floor else "—"
    table.append((figure, fmt(game, digits), fmt(floor, digits), ratio, unit, target,
                  "" if met is None else ("yes" if met else "NO")))

widths = [max(len(r[i]) for r in [header, *table]) for i in range(len(header))]
for r in [header, tuple("-" * w for w in widths), *table]:
    print("  ".join(c.ljust(w) if i == 0 or i >= 4 else c.rjust(w)
                    for i, (c, w) in enumerate(zip(r, widths))))

machine = (out / "machine.txt").read_text().strip() if (out / "machine.txt").exists() else ""
with open(out / "table.md", "w") as f:
    if machine:
        f.write(f"Measured on {machine}.\n\n")
    f.write("| " + " | ".join(header) + " |\n|" + "---|" * len(header) + "\n")
    for r in table:
        cells = [c.replace("|", "\\|") for c in r]
        if cells[0].startswith("  "):
            cells[0] = "&nbsp;&nbsp;" + cells[0].lstrip()
        f.write("| " + " | ".join(cells) + " |\n")

# Signed deviations per tick, one column per series, for the plot.
with open(out / "tick_deviations.dat", "w") as f:
    names = [("game_800", 800), ("game_70", 70), ("floor_precise_800", 800),
             ("floor_coarse_800", 800)]
    f.write("# index " + " ".join(n for n, _ in names) + "\n")
    for i in range(max(len(ticks[n]) for n, _ in names)):
        cells = [f"{ticks[n][i] - iv:.4f}" if i < len(ticks[n]) else "NaN" for n, iv in names]
        f.write(f"{i + 1} " + " ".join(cells) + "\n")

missed = [r[0] for r in rows if r[5] is False]
print(f"\ntargets missed: {len(missed)}" + "".join(f"\n  {m}" for m in missed))
