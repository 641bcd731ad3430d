#!/usr/bin/python3
"""`make bench`: how light velmora.exe starts, side by side with a bare window.

One run of this script starts its own Xvfb and Wine prefix (the end-to-end
harness's), warms Wine up, then launches velmora.exe and the bare window of
tests/bench/bare in turn, several times, alternating which goes first. For
each launch it takes the time until the window is mapped and until its first
paint shows (a pixel of the window takes its painted colour), the CPU time the
process used until then, and its peak memory (VmHWM). Then it counts the CPU ticks each uses while
idle, runs the repaint counter on the test backend, and reads the executables'
sizes. It prints one table and exits non-zero when a figure misses its goal.

Other work on the machine stretches single launches: each ratio is the
median of the ratios of the rounds' two launches, one after the other, so
that a slow moment weighs on both; and the CPU time, which waiting for a
processor does not add to, shows what each program itself costs. The load average before and
after is printed with the table; re-run when it was high.

    tests/bench/bench.py [--runs N]
"""

import argparse
import datetime
import os
import statistics
import subprocess
import sys
import time
from dataclasses import dataclass
from pathlib import Path

HERE = Path(__file__).resolve().parent
REPO = HERE.parents[1]
sys.path.insert(0, str(REPO / "tests" / "e2e"))

from commands import LATER_USES, CommandBench, paired_ratio  # noqa: E402
from harness import Session  # noqa: E402
from xwatch import Watcher  # noqa: E402

CLIENT_SIZE = (475, 236)  # the main window's client area, pixels
PROBE = (200, 9)  # a window pixel both programs paint: velmora's title bar
SETTLE = 0.5  # seconds after the first paint before reading the peak memory
IDLE = 5  # seconds of idling whose CPU ticks are counted
MIB = 1024 * 1024

PAINT_RATIO_GOAL = 1.05
CPU_RATIO_GOAL = 1.05
MEMORY_RATIO_GOAL = 1.10
# The picture decoders built in (libjpeg-turbo, libpng, zlib, libwebp) are
# about 0.85 MiB of it.
SIZE_GOAL = 2 * MIB


@dataclass(frozen=True)
class Program:
    name: str
    exe: Path
    painted: int  # 0xRRGGBB at PROBE once the window has painted


VELMORA = Program("velmora.exe", REPO / "build" / "windows" / "velmora.exe", 0x395962)
BARE = Program("bare window", REPO / "build" / "windows" / "velmora_bare_window.exe", 0xFFFFFF)


@dataclass
class Launch:
    mapped_ms: float
    painted_ms: float
    cpu_ms: float  # CPU time of all its threads until the first paint
    peak_mb: float
    idle_ticks: int | None = None


def status_kb(pid, field):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    raise RuntimeError(f"no {field} for pid {pid}")


def cpu_ms(pid):
    total = 0
    for task in Path(f"/proc/{pid}/task").iterdir():
        try:
            total += int((task / "schedstat").read_text().split()[0])  # ns on the CPU
        except (OSError, ValueError):
            pass  # a thread that just ended
    return total / 1e6


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat", "rb") as f:
        fields = f.read().rsplit(b")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime, all threads


def launch(session, watcher, program, idle=False):
    watcher.drain()
    start = time.monotonic()
    running = session.launch(program.exe)
    try:
        window = watcher.wait_mapped(CLIENT_SIZE, timeout=30)
        if window is None:
            raise RuntimeError(f"{program.name} showed no {CLIENT_SIZE[0]} x {CLIENT_SIZE[1]} window")
        mapped = time.monotonic()
        if not watcher.wait_pixel(window, *PROBE, program.painted, timeout=10):
            raise RuntimeError(f"{program.name} never painted #{program.painted:06x} at {PROBE}")
        painted = time.monotonic()
        used = cpu_ms(running.pid)
        time.sleep(SETTLE)
        result = Launch((mapped - start) * 1000, (painted - start) * 1000, used,
                        status_kb(running.pid, "VmHWM") / 1024)
        if idle:
            before = cpu_ticks(running.pid)
            time.sleep(IDLE)
            result.idle_ticks = cpu_ticks(running.pid) - before
        return result
    finally:
        running.kill()
        if "window" in locals() and window:
            watcher.wait_destroyed(window, timeout=10)
        time.sleep(0.2)  # lets the prefix's server finish with the ended process


def repaint_counts():
    counter = REPO / "build" / "native" / "tests" / "bench" / "velmora_bench_repaints"
    out = subprocess.run([str(counter)], check=True, capture_output=True, text=True).stdout
    return {name: int(value) for name, value in (line.split() for line in out.splitlines())}


def kib(path):
    return os.path.getsize(path) / 1024


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    # Single rounds swing by a third either way on a shared machine, and the
    # median of 21 moved by some 0.07 from run to run, more than some goals'
    # margins: twice the rounds narrow that.
    parser.add_argument("--runs", type=int, default=41, help="launches of each program (default 41)")
    parser.add_argument("--command-runs", type=int, default=15,
                        help="launches of velmora.exe and of each floor for the commands (default 15)")
    args = parser.parse_args()

    velmora, bare = VELMORA, BARE
    for p in (velmora, bare):
        if not p.exe.is_file():
            sys.exit(f"{p.exe} is missing: run `make bench`, which builds it")

    load_before = os.getloadavg()[0]
    runs = {velmora: [], bare: []}
    with Session("bench") as session:
        watcher = Watcher(session.display.name)
        try:
            for p in (bare, velmora):  # Wine's first start of each loads what later ones find warm
                launch(session, watcher, p)
            for i in range(args.runs):
                order = (bare, velmora) if i % 2 == 0 else (velmora, bare)
                for p in order:
                    runs[p].append(launch(session, watcher, p))
                    print(f"  run {i + 1} {p.name:12} mapped {runs[p][-1].mapped_ms:6.0f} ms  painted "
                          f"{runs[p][-1].painted_ms:6.0f} ms  cpu {runs[p][-1].cpu_ms:6.1f} ms  "
                          f"peak {runs[p][-1].peak_mb:5.1f} MB", file=sys.stderr)
            idle = {p: launch(session, watcher, p, idle=True).idle_ticks for p in (bare, velmora)}
            commands = CommandBench(session, watcher, REPO, REPO / "build" / "bench").run(
                args.command_runs, lambda line: print(line, file=sys.stderr))
        finally:
            watcher.close()
    counts = repaint_counts()

    def median(p, field):
        return statistics.median(getattr(r, field) for r in runs[p])

    def ratio(field):
        return paired_ratio([getattr(r, field) for r in runs[velmora]], [getattr(r, field) for r in runs[bare]])

    def spread(p, field):
        values = [getattr(r, field) for r in runs[p]]
        return f"{min(values):.0f}–{max(values):.0f}"

    sizes = {
        "x86_64": (REPO / "build" / "windows" / "velmora.exe", REPO / "build" / "windows" / "velmora_bare_window.exe"),
        "i686": (REPO / "build" / "windows-x86" / "velmora.exe",
                 REPO / "build" / "windows-x86" / "velmora_bare_window.exe"),
    }
    misses = []
    rows = []

    def row(figure, ours, theirs, ratio, goal, met):
        rows.append((figure, ours, theirs, ratio, goal, "yes" if met else "NO"))
        if not met:
            misses.append(figure)

    paint_ratio = ratio("painted_ms")
    row("launch to first paint, ms (median, range)", f"{median(velmora, 'painted_ms'):.0f} ({spread(velmora, 'painted_ms')})",
        f"{median(bare, 'painted_ms'):.0f} ({spread(bare, 'painted_ms')})", f"{paint_ratio:.2f}",
        f"≤ {PAINT_RATIO_GOAL:.2f}", paint_ratio <= PAINT_RATIO_GOAL)
    map_ratio = ratio("mapped_ms")
    cpu_ratio = ratio("cpu_ms")
    row("CPU time until the first paint, ms (median)", f"{median(velmora, 'cpu_ms'):.1f}",
        f"{median(bare, 'cpu_ms'):.1f}", f"{cpu_ratio:.2f}", f"≤ {CPU_RATIO_GOAL:.2f}", cpu_ratio <= CPU_RATIO_GOAL)
    rows.append(("launch to window mapped, ms (median)", f"{median(velmora, 'mapped_ms'):.0f}",
                 f"{median(bare, 'mapped_ms'):.0f}", f"{map_ratio:.2f}", "", ""))
    memory_ratio = ratio("peak_mb")
    row("peak memory (VmHWM), MB (median)", f"{median(velmora, 'peak_mb'):.1f}", f"{median(bare, 'peak_mb'):.1f}",
        f"{memory_ratio:.2f}", f"≤ {MEMORY_RATIO_GOAL:.2f}", memory_ratio <= MEMORY_RATIO_GOAL)
    row(f"CPU ticks while idle for {IDLE} s", str(idle[velmora]), str(idle[bare]), "", "0", idle[velmora] == 0)
    row("repaints for a repeated hover report (test backend)", str(counts["hover_repeated_repaints"]), "", "", "0",
        counts["hover_repeated_repaints"] == 0)
    row("repaints for one drag step (test backend)",
        f"{counts['drag_step_repaints']} ({counts['drag_step_moves']} native move)", "", "", "≤ 1",
        counts["drag_step_repaints"] <= 1 and counts["drag_step_moves"] == 1)
    CommandBench.rows(commands, row)
    for arch, (ours, theirs) in sizes.items():
        row(f"executable, {arch}, KiB", f"{kib(ours):.0f}", f"{kib(theirs):.0f}", "", f"≤ {SIZE_GOAL // 1024}",
            os.path.getsize(ours) <= SIZE_GOAL)

    today = datetime.date.today().isoformat()
    print(f"Measured {today}: {args.runs} alternating launches of each under one warm Wine, in its own Xvfb, "
          f"and {args.command_runs} of each for the commands, each timing a command's first use and "
          f"{LATER_USES} more, whose median is the launch's \"again\"; "
          f"load average {load_before:.1f} before, {os.getloadavg()[0]:.1f} after. Each ratio is the median "
          f"of the ratios of the two launches of each round.\n")
    header = ("Figure", "velmora.exe", "bare window or floor", "ratio", "goal", "met")
    widths = [max(len(r[i]) for r in rows + [header]) for i in range(len(header))]
    for r in [header, tuple("-" * w for w in widths)] + rows:
        print("| " + " | ".join(cell.ljust(w) for cell, w in zip(r, widths)) + " |")
    if misses:
        print(f"\nMissed: {'; '.join(misses)}")
        return 1
    print("\nEvery goal met.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
