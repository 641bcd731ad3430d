#!/usr/bin/python3
"""Where velmora.exe's start goes, beside the bare window's: the start-up
breakdown of the README's bench section.

Launches the time-stamped builds (velmora_stages.exe and
velmora_bare_stages.exe, built by the windows preset) in turn under one warm
Wine in its own Xvfb, as bench.py does, and prints for each stamp the median
and mean since the process was created, in wall time and in the process's
CPU time (which Wine counts in steps of a few milliseconds, hence the means).

    tests/bench/stages/stages.py [--runs N]
"""

import argparse
import collections
import statistics
import sys
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
REPO = HERE.parents[2]
sys.path.insert(0, str(REPO / "tests" / "e2e"))
sys.path.insert(0, str(REPO / "tests" / "bench"))

from harness import Session  # noqa: E402
from xwatch import Watcher  # noqa: E402

CLIENT_SIZE = (475, 236)
PROBE = (200, 9)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--runs", type=int, default=21)
    args = parser.parse_args()
    build = REPO / "build" / "windows"
    programs = {"velmora.exe": (build / "velmora_stages.exe", 0x395962),
                "bare window": (build / "velmora_bare_stages.exe", 0xFFFFFF)}
    stamps = {name: collections.defaultdict(list) for name in programs}
    with Session("stages") as session:
        watcher = Watcher(session.display.name)
        try:
            for i in range(args.runs + 1):
                for name in (list(programs) if i % 2 else list(reversed(programs))):
                    exe, painted = programs[name]
                    log = session.dir / "stages.txt"
                    log.unlink(missing_ok=True)
                    watcher.drain()
                    program = session.launch(exe)
                    window = watcher.wait_mapped(CLIENT_SIZE, timeout=30)
                    if window is None or not watcher.wait_pixel(window, *PROBE, painted, timeout=10):
                        raise RuntimeError(f"{exe.name} did not paint")
                    time.sleep(0.3)
                    program.kill()
                    watcher.wait_destroyed(window, timeout=10)
                    time.sleep(0.2)
                    if i == 0:
                        continue  # Wine's first start of each loads what later ones find warm
                    seen = set()
                    for line in log.read_text().splitlines():
                        stage, wall, cpu = line.split()
                        if stage not in seen:
                            seen.add(stage)
                            stamps[name][stage].append((float(wall) / 1000, float(cpu) / 1000))
        finally:
            watcher.close()
    for name, stages in stamps.items():
        print(f"{name}: stage, wall ms median / mean, CPU ms median / mean since the process was created")
        for stage, values in sorted(stages.items(), key=lambda kv: statistics.mean(v[0] for v in kv[1])):
            wall = [v[0] for v in values]
            cpu = [v[1] for v in values]
            print(f"  {stage:45} {statistics.median(wall):6.1f} / {statistics.mean(wall):6.1f}"
                  f"   {statistics.median(cpu):6.1f} / {statistics.mean(cpu):6.1f}")


if __name__ == "__main__":
    main()
