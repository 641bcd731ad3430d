#!/usr/bin/python3
"""What velmora.exe asks of Wine's server until its first paint, beside the
bare window: a count that, unlike a time, does not move with the machine.

On a virtual machine each request the server must wake up for is dear, and
the start-up rows of `make bench` swing from run to run; these counts show
what a change really removed. Runs the prefix's server with its request
trace (wineserver -d1), launches each program as bench.py does, and counts
the requests of each program's main thread from its start until it first
asks for its update region (its first BeginPaint), by kind.

    tests/bench/requests.py [--launches N] [--all]
"""

import argparse
import collections
import re
import sys
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
REPO = HERE.parents[1]
sys.path.insert(0, str(REPO / "tests" / "e2e"))

import bench  # noqa: E402
from harness import Session  # noqa: E402
from xwatch import Watcher  # noqa: E402

REQUEST = re.compile(r"^([0-9a-f]{4,8}): (\w+)\( ", re.M)  # a request; replies read "name() = "


def until_first_paint(trace):
    """The requests of the launch's main thread until its first paint, by kind."""
    requests = REQUEST.findall(trace)
    if not requests:
        return collections.Counter()
    main_thread = collections.Counter(tid for tid, _ in requests).most_common(1)[0][0]
    kinds = [kind for tid, kind in requests if tid == main_thread]
    end = kinds.index("get_update_region") if "get_update_region" in kinds else len(kinds)
    return collections.Counter(kinds[:end])


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--launches", type=int, default=3, help="counted launches of each (default 3)")
    parser.add_argument("--all", action="store_true", help="list every kind, not only those that differ")
    args = parser.parse_args()
    programs = [bench.VELMORA, bench.BARE]
    counts = {p: [] for p in programs}
    with Session("requests") as session:
        log_path = session.dir / "server.log"
        with open(log_path, "wb") as log:
            session.trace_server(log)
            watcher = Watcher(session.display.name)
            try:
                for p in programs:  # Wine's first start of each loads what later ones find warm
                    bench.launch(session, watcher, p)
                for _ in range(args.launches):
                    for p in programs:
                        log.flush()
                        start = log_path.stat().st_size
                        bench.launch(session, watcher, p)
                        time.sleep(0.2)
                        with open(log_path, "rb") as trace:
                            trace.seek(start)
                            counts[p].append(until_first_paint(trace.read().decode(errors="replace")))
            finally:
                watcher.close()

    def typical(p, kind=None):
        # The median launch: a launch now and then takes a request more or less.
        values = sorted(sum(c.values()) if kind is None else c[kind] for c in counts[p])
        return values[len(values) // 2]

    ours, bare = programs
    print(f"{'requests until the first paint':40} {typical(ours):>11} {typical(bare):>11} {typical(ours) - typical(bare):+6}")
    kinds = set().union(*counts[ours], *counts[bare])
    for kind in sorted(kinds, key=lambda k: (typical(bare, k) - typical(ours, k), k)):
        a, b = typical(ours, kind), typical(bare, kind)
        if a != b or args.all:
            print(f"  {kind:38} {a:>11} {b:>11} {a - b:+6}")


if __name__ == "__main__":
    main()
