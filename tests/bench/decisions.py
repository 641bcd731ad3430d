#!/usr/bin/python3
"""`make bench`, hostile pictures: the slowest decision over the heaviest pictures Velmora takes, and those just beyond.

One Xvfb and Wine prefix of the end-to-end harness; velmora.exe (x86_64)
runs, and each picture is handed to it by a second start, as "Open with"
does. The time runs from that start until the program's box shows: the
question for a picture it takes, the message for one it refuses. A 1-pixel
GIF handed over the same way is the floor (the second start and the box
themselves), and each row is a picture's median over the runs less the
floor's. Then the heaviest GIF it takes is put in the messenger's folder and
"Ver fondo actual" is timed from the click until the viewer shows. Goal:
every figure at most a second.

    tests/bench/decisions.py [--runs N]
"""

import argparse
import statistics
import subprocess
import sys
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
REPO = HERE.parents[1]
sys.path.insert(0, str(REPO / "tests" / "e2e"))

from harness import Session  # noqa: E402
from harness.message_box import read_box  # noqa: E402
from harness.program import Program  # noqa: E402
from test_checked_whole import with_comment  # noqa: E402
from test_picture_gate import gif_of_frames  # noqa: E402

GOAL_S = 1.0
RESOLUTION_S = 0.05
TITLE = "Velmora"
VIEWER = "Imagen de fondo"
SCANS_TOOL = REPO / "build" / "native" / "tests" / "e2e" / "velmora_e2e_scans_jpeg"


def noise_gif(path, width, height):
    subprocess.run(["convert", "-size", f"{width}x{height}", "xc:", "+noise", "Random", "-colors", "256",
                    f"gif:{path}"], check=True)


def scans_jpeg(path, width, height, scans):
    subprocess.run([str(SCANS_TOOL), str(width), str(height), str(scans), str(path)], check=True, timeout=300)


def tiny_gif():
    return gif_of_frames(1)


# name, how it is made into path, what Velmora does with it
PICTURES = [
    ("GIF 2896 × 2896 of random pixels (8.4 MP)", lambda p: noise_gif(p, 2896, 2896), "asked"),
    ("GIF 2896 × 2897", lambda p: noise_gif(p, 2896, 2897), "refused"),
    ("GIF of 4096 frames, 4 blocks before each", lambda p: p.write_bytes(gif_of_frames(4096, controls=4)), "asked"),
    ("GIF of 4097 frames", lambda p: p.write_bytes(gif_of_frames(4097)), "refused"),
    # The 1-pixel GIF has a sub-block of its own, its graphic control.
    ("GIF with 1 MB of comment in 16384 sub-blocks",
     lambda p: p.write_bytes(with_comment(tiny_gif(), 16383, 64)), "asked"),
    ("GIF with 16385 sub-blocks of comment", lambda p: p.write_bytes(with_comment(tiny_gif(), 16384, 64)),
     "refused"),
    ("GIF with 1 MB and 255 bytes of comment", lambda p: p.write_bytes(with_comment(tiny_gif(), 4113)), "refused"),
    ("GIF with 63 MB of comment in 258 000 sub-blocks",
     lambda p: p.write_bytes(with_comment(tiny_gif(), 258_000)), "refused"),
    ("JPEG 1024 × 768 of 64 scans", lambda p: scans_jpeg(p, 1024, 768, 64), "asked"),
    ("JPEG 1024 × 768 of 65 scans", lambda p: scans_jpeg(p, 1024, 768, 65), "refused"),
    ("JPEG 50 MP of 2112 scans", lambda p: scans_jpeg(p, 8660, 5773, 2112), "refused"),
]
# Shown by "Ver fondo actual": the heaviest of those it takes.
VIEWED = [0, 2, 4]


def hand_over(session, first, main_window, path):
    """(seconds until the box showed, "asked" or "refused"); the box answered so that nothing is written."""
    started = time.monotonic()
    second = session.launch(args=[path])
    box = first.wait_window(TITLE, exclude={main_window}, timeout=60)
    took = time.monotonic() - started
    second.wait_exit(timeout=30)
    _, buttons = read_box(session)
    outcome = "asked" if "No" in buttons else "refused"
    session.settle(0.2)
    session.key("n" if outcome == "asked" else "Return")
    first.wait_no_window(box, timeout=10)
    return took, outcome


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--runs", type=int, default=5, help="hand-overs of each picture (default 5)")
    args = parser.parse_args()
    made = REPO / "build" / "bench" / "decisions"
    made.mkdir(parents=True, exist_ok=True)
    files = []
    for i, (name, make, _) in enumerate(PICTURES):
        path = made / f"{i:02d}{'.jpg' if name.startswith('JPEG') else '.gif'}"
        if not path.exists():
            print(f"  making {name}", file=sys.stderr)
            partial = path.with_name(path.name + ".tmp")
            make(partial)
            partial.rename(path)
        files.append(path)
    floor_path = made / "floor.gif"
    floor_path.write_bytes(tiny_gif())

    rows = []
    with Session("decisions") as session:
        background = session.add_messenger("C:\\msn\\") / "lvback.gif"
        background.write_bytes(tiny_gif())
        folder = session.host_path("C:\\fotos")
        folder.mkdir(exist_ok=True)
        for path in files + [floor_path]:
            (folder / path.name).write_bytes(path.read_bytes())
        first = Program(session)
        main_window = first.main_window
        program = first.program
        # Wine's first start of a second copy loads what later ones find warm.
        hand_over(session, program, main_window, "C:\\fotos\\floor.gif")
        floor = []
        times = {i: [] for i in range(len(PICTURES))}
        seen = {i: set() for i in range(len(PICTURES))}
        for run in range(args.runs):
            floor.append(hand_over(session, program, main_window, "C:\\fotos\\floor.gif")[0])
            for i, (name, _, _) in enumerate(PICTURES):
                took, outcome = hand_over(session, program, main_window, f"C:\\fotos\\{files[i].name}")
                times[i].append(took)
                seen[i].add(outcome)
                print(f"  run {run + 1} {name}: {outcome} in {took:.2f} s", file=sys.stderr)
        base = statistics.median(floor)
        for i, (name, _, expected) in enumerate(PICTURES):
            told = "/".join(sorted(seen[i]))
            rows.append((f"{name}, {told}" + ("" if told == expected else f" (NOT {expected})"),
                         max(0.0, statistics.median(times[i]) - base), told == expected))
        for i in VIEWED:
            background.write_bytes(files[i].read_bytes())
            viewed = []
            for _ in range(args.runs):
                started = time.monotonic()
                first.run(Program.VER_FONDO_ACTUAL)
                viewer = first.other_window(VIEWER, timeout=60)
                viewed.append(time.monotonic() - started)
                session.key("Escape")
                program.wait_no_window(viewer, timeout=10)
                first.wait_returned(timeout=10)
            rows.append((f"{PICTURES[i][0]}, shown by \"Ver fondo actual\"", statistics.median(viewed), True))

    print(f"\nSlowest decision over hostile pictures, under Wine (x86_64), median of {args.runs}; the floor "
          f"(a second start handing over a 1-pixel GIF, until its question) {base:.2f} s is taken off each "
          "hand-over.\n")
    header = ("Picture", "seconds", "goal", "met")
    # Each look for a window costs an xdotool run of a few hundredths of a
    # second: below that, a decision cannot be told from the floor's.
    table = [(name, f"{seconds:.2f}" if seconds >= RESOLUTION_S else f"< {RESOLUTION_S:.2f}", f"≤ {GOAL_S:.1f}",
              "yes" if seconds <= GOAL_S and right else "NO")
             for name, seconds, right in rows]
    slowest = max(rows, key=lambda r: r[1])
    met = slowest[1] <= GOAL_S and all(right for _, _, right in rows)
    table.append((f"slowest decision over hostile pictures ({slowest[0]})", f"{slowest[1]:.2f}", f"≤ {GOAL_S:.1f}",
                  "yes" if met else "NO"))
    widths = [max(len(r[i]) for r in table + [header]) for i in range(len(header))]
    for r in [header, tuple("-" * w for w in widths)] + table:
        print("| " + " | ".join(cell.ljust(w) for cell, w in zip(r, widths)) + " |")
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
