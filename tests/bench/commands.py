"""The commands half of `make bench`: what the user waits for after a click,
in velmora.exe and in each command's floor, under the session of bench.py.

Each floor (tests/bench/floors) shows a window where the main window would
be and, when it is clicked there, does only the system work its command
cannot avoid. Each launch of a program times its command's first use and the
next LATER_USES ones, whose median is the launch's "again"; velmora.exe and
the floor take turns, as in the start-up half.

- "Ver fondo actual": from the click on its tile until the viewer shows the
  picture (a pixel of a block of one colour in the picture, read in the
  viewer's client area). Floor: the file read, decoded by OleLoadPicture and
  painted in a tool window of its size.
- "Cambiar fondo": from the click until the open-file dialog has drawn
  itself (a few pixels of it take the colours they settle on, learnt from
  each program's warm-up launch). Floor: GetOpenFileNameW with the same
  request, OLE started first as the dialog needs.
- Replacing a 5 MB picture: from Return in the dialog until the messenger's
  picture is the new file, renamed into place; the first time with the copy
  of the messenger's own picture kept in the documents folder. Floor: every
  frame of the chosen GIF decoded by giflib's own reader (DGifSlurp), then
  CopyFileW of the kept copy on first use, CopyFileW of the chosen file
  beside the picture and MoveFileExW over it, each copy put on the disk
  (FlushFileBuffers) before the rename, as the program must.
- A 24-megapixel photo opened with velmora.exe: from the main window's first
  paint until the question about it, the GIF made of it (fitted to 1024 x
  683) before it is asked, and from Yes until the messenger's picture is
  that GIF.
  Floor: GDI+ only decoding the same file (velmora_bench_gdiplus_gif
  --decode, timed inside its process), what a program that leaves its
  decoding to the system waits at least. Goal: at most half of it.
- A hover from one tile to the next until the new tile's border shows, and
  a drag step until the window shows at its new place: within one frame.
"""

import shutil
import statistics
import subprocess
import time
from dataclasses import dataclass, field
from pathlib import Path

from harness.program import BORDER, MAIN_WINDOW, PANEL, TILES, tile_centre  # noqa: E402

FRAME_MS = 1000 / 60
COMMAND_RATIO_GOAL = 1.10
VIEW_SIZES = ((100, 100), (2000, 1500))
BLOCK = (20, 20, 80, 80)  # picture pixels of one colour, left top right bottom
VIEW_PROBE = (50, 50)  # in the block
BIG_PICTURE = (2000, 1880)  # random pixels: a GIF of about 5 MB
# A 24-megapixel photo, as a phone takes it: a painting of mate-backgrounds
# scaled to 6000 x 4000 (the quality bench's own large picture).
PHOTO_SOURCE = "/usr/share/backgrounds/mate/abstract/Elephants_5640x3172.jpg"
PHOTO_SIZE = (6000, 4000)
PHOTO_FIGURE = "photo 24 MP to a 1024 x 683 lvback.gif"
PHOTO_RATIO_GOAL = 0.5
MAIN_PAINTED = 0x395962  # velmora.exe's title bar at PROBE once painted
FLOOR_PAINTED = 0xFFFFFF
PROBE = (200, 9)
BORDER_RGB = int(BORDER[1:], 16)
DRAG_STEP = (9, 6)
HOVER_REPEATS = 4
DRAG_STEPS = 4
# Uses after the first in each launch: a single use swings by a fifth with
# the machine, and the rows compare medians.
LATER_USES = 3


def _picture(path, width, height, block):
    """A GIF of random pixels, with a block of one colour when block; returns its colour there."""
    if not path.exists():
        args = ["convert", "-size", f"{width}x{height}", "xc:", "+noise", "Random"]
        if block:
            left, top, right, bottom = BLOCK
            args += ["-fill", "#3080c0", "-draw", f"rectangle {left},{top} {right - 1},{bottom - 1}"]
        args += ["-colors", "256", f"gif:{path}.tmp"]
        subprocess.run(args, check=True)
        Path(f"{path}.tmp").rename(path)
    if not block:
        return None
    out = subprocess.run(["convert", str(path), "-format", f"%[hex:p{{{VIEW_PROBE[0]},{VIEW_PROBE[1]}}}]", "info:"],
                         check=True, capture_output=True, text=True).stdout
    return int(out.strip()[:6], 16)


def paired_ratio(ours, theirs):
    """The median of the ratios of the two programs' values of each round.

    The two launches of a round come one after the other, so that a slow
    moment of the machine (it swings by a fifth from second to second here)
    weighs on both: the ratio of the medians mixes the slow rounds of one
    with the quick ones of the other."""
    if len(ours) != len(theirs):
        return statistics.median(ours) / statistics.median(theirs)
    return statistics.median(a / b for a, b in zip(ours, theirs))


@dataclass
class Timings:
    values: dict = field(default_factory=dict)  # figure -> list of ms, one a launch
    _launch: dict = field(default_factory=dict)  # figure -> ms of the launch under way

    def add(self, figure, ms):
        self.values.setdefault(figure, []).append(ms)

    def add_later(self, figure, ms):
        """One of a launch's later uses; end_launch records their median."""
        self._launch.setdefault(figure, []).append(ms)

    def end_launch(self):
        # The later uses of one launch are one measurement repeated: their
        # median is the launch's figure, paired with the other program's.
        for figure, values in self._launch.items():
            self.add(figure, statistics.median(values))
        self._launch.clear()

    def median(self, figure):
        return statistics.median(self.values[figure])

    def spread(self, figure):
        v = self.values[figure]
        return f"{min(v):.0f}–{max(v):.0f}"


class CommandBench:
    def __init__(self, session, watcher, repo, cache):
        self.session = session
        self.watcher = watcher
        build = repo / "build" / "windows"
        self.velmora = build / "velmora.exe"
        self.viewer_floor = build / "velmora_viewer_floor.exe"
        self.dialog_floor = build / "velmora_dialog_floor.exe"
        self.gdiplus = build / "velmora_bench_gdiplus_gif.exe"
        cache.mkdir(parents=True, exist_ok=True)
        self.messenger = session.add_messenger("C:\\msn\\")
        self.background = self.messenger / "lvback.gif"
        self.views = {size: (cache / f"view-{size[0]}x{size[1]}.gif",
                             _picture(cache / f"view-{size[0]}x{size[1]}.gif", *size, True)) for size in VIEW_SIZES}
        pictures = session.host_path("C:\\pics\\")
        pictures.mkdir(parents=True, exist_ok=True)
        for name in ("cinco.gif", "otro.gif"):
            source = cache / f"big-{name}"
            _picture(source, *BIG_PICTURE, False)
            shutil.copyfile(source, pictures / name)
        self.big = {name: pictures / name for name in ("cinco.gif", "otro.gif")}
        photo = cache / "photo-24mp.jpg"
        if not photo.exists():
            subprocess.run(["convert", PHOTO_SOURCE, "-resize", "%dx%d!" % PHOTO_SIZE, "-quality", "92",
                            str(photo)], check=True)
        shutil.copyfile(photo, pictures / "foto.jpg")
        self.original = cache / "view-100x100.gif"
        self.kept = session.documents() / "Velmora"
        self.dialog_look = {}
        self.times = Timings()

    # One program of the session: started, its main window (or the floor's) painted.

    def _start(self, exe, args=(), settle=True):
        """Returns once the main window is painted, and, when settle, a moment
        later, so that what it does after its first paint is not timed."""
        # Away from where the window comes, so that it starts as the others did.
        self.watcher.move(0, 0)
        painted = MAIN_PAINTED if exe == self.velmora else FLOOR_PAINTED
        for attempt in range(2):  # a start Wine loses now and then is not what is measured
            self.watcher.drain()
            program = self.session.launch(exe, args=args)
            window = self.watcher.wait_mapped((MAIN_WINDOW.width, MAIN_WINDOW.height), timeout=15)
            if window is not None and self.watcher.wait_pixel(window, *PROBE, painted, timeout=10):
                self.painted_at = time.monotonic()
                if settle:
                    time.sleep(0.3)
                return program, window
            program.kill()
            time.sleep(1)
        raise RuntimeError(f"{exe.name} showed no main window")

    def _stop(self, program, window):
        program.kill()
        self.watcher.wait_destroyed(window, timeout=10)
        time.sleep(0.2)

    def _point_at(self, tile):
        self.watcher.move(*tile_centre(tile))
        time.sleep(0.2)  # the tile has taken its border

    # "Ver fondo actual"

    def _viewer_shows(self, viewer, size, colour):
        def shown():
            outer = self.watcher.size(viewer)
            if not outer or outer[0] < size[0] or outer[1] < size[1]:
                return False
            frame = (outer[0] - size[0]) // 2
            top = outer[1] - size[1] - frame
            return self.watcher.pixel(viewer, frame + VIEW_PROBE[0], top + VIEW_PROBE[1]) == colour
        return self.watcher.wait_until(shown, timeout=20)

    def view(self, exe, size, record=True):
        picture, colour = self.views[size]
        shutil.copyfile(picture, self.background)
        program, main = self._start(exe, () if exe == self.velmora else ("C:\\msn\\lvback.gif",))
        try:
            self._point_at("ImgVerFondoActual")
            for use in ("first use",) + ("again",) * LATER_USES:
                self.watcher.drain()
                start = time.monotonic()
                self.watcher.click(*tile_centre("ImgVerFondoActual"))
                viewer = self.watcher.wait_mapped_any(timeout=20, exclude={main})
                if viewer is None or not self._viewer_shows(viewer, size, colour):
                    raise RuntimeError(f"{exe.name} showed no {size[0]} x {size[1]} picture")
                if record:
                    add = self.times.add if use == "first use" else self.times.add_later
                    add((exe == self.velmora, f"view {size[0]}x{size[1]}, {use}"),
                        (time.monotonic() - start) * 1000)
                self.watcher.key("Escape")
                if not self.watcher.wait_until(lambda: self._unmapped(viewer), timeout=10):
                    raise RuntimeError(f"{exe.name} kept its viewer open")
                time.sleep(0.3)
            self.times.end_launch()
            if exe == self.velmora and record:
                self._hover_and_drag(main)
        finally:
            self._stop(program, main)

    def _unmapped(self, window):
        return self.watcher.viewable(window) is not True

    # Hover and drag, on velmora.exe's main window

    def _border_shows(self, tile):
        x, y, _, _ = TILES[tile]
        return self.watcher.pixel(self._main, x + 40, y) == BORDER_RGB

    def _hover_and_drag(self, main):
        self._main = main
        tiles = ("ImgVerFondoActual", "ImgCambiarFondo")
        self._point_at(tiles[0])
        for i in range(HOVER_REPEATS):
            to = tiles[(i + 1) % 2]
            start = time.monotonic()
            self.watcher.move(*tile_centre(to))
            if not self.watcher.wait_until(lambda: self._border_shows(to), timeout=5):
                raise RuntimeError("the hovered tile took no border")
            self.times.add((True, "hover"), (time.monotonic() - start) * 1000)
            time.sleep(0.1)
        x, y = MAIN_WINDOW.x + PANEL[0], MAIN_WINDOW.y + PANEL[1]
        self.watcher.move(x, y)
        time.sleep(0.1)
        self.watcher.button(True)
        time.sleep(0.1)
        for step in range(1, DRAG_STEPS + 1):
            at = (MAIN_WINDOW.x + DRAG_STEP[0] * step, MAIN_WINDOW.y + DRAG_STEP[1] * step)
            start = time.monotonic()
            self.watcher.move(x + DRAG_STEP[0] * step, y + DRAG_STEP[1] * step)

            def moved_and_painted():
                return (self.watcher.position(main) == at and
                        self.watcher.screen_pixel(at[0] + PROBE[0], at[1] + PROBE[1]) == MAIN_PAINTED)
            if not self.watcher.wait_until(moved_and_painted, timeout=5):
                raise RuntimeError("the main window did not follow the drag")
            self.times.add((True, "drag step"), (time.monotonic() - start) * 1000)
            time.sleep(0.1)
        self.watcher.button(False)

    # "Cambiar fondo" and the replacement

    DIALOG_POINTS = ((0.5, 0.02), (0.5, 0.5), (0.1, 0.9), (0.9, 0.9))

    def _look(self, dialog):
        outer = self.watcher.size(dialog)
        if not outer:
            return None
        return tuple(self.watcher.pixel(dialog, int(outer[0] * fx), max(int(outer[1] * fy), 8))
                     for fx, fy in self.DIALOG_POINTS)

    def _open_dialog(self, exe, main, learn):
        self.watcher.drain()
        start = time.monotonic()
        self.watcher.click(*tile_centre("ImgCambiarFondo"))
        dialog = self.watcher.wait_mapped_any(timeout=20, exclude={main})
        if dialog is None:
            raise RuntimeError(f"{exe.name} opened no dialog")
        if learn:
            time.sleep(1.5)
            self.dialog_look[exe] = self._look(dialog)
        elif not self.watcher.wait_until(lambda: self._look(dialog) == self.dialog_look[exe], timeout=20):
            raise RuntimeError(f"{exe.name}'s dialog never took its look")
        return dialog, (time.monotonic() - start) * 1000

    def _replaced_by(self, source):
        size = source.stat().st_size
        before = self.background.stat().st_ino

        def replaced():
            try:
                now = self.background.stat()
            except FileNotFoundError:
                return False
            return now.st_ino != before and now.st_size == size
        return replaced

    def _choose(self, dialog, name):
        self.session.type(f"C:\\pics\\{name}")
        time.sleep(0.3)
        replaced = self._replaced_by(self.big[name])
        start = time.monotonic()
        self.watcher.key("Return")
        if not self.watcher.wait_until(replaced, timeout=30):
            raise RuntimeError(f"the picture was not replaced by {name}")
        ms = (time.monotonic() - start) * 1000
        self.watcher.wait_until(lambda: self._unmapped(dialog), timeout=10)
        time.sleep(0.5)
        return ms

    def change(self, exe, learn=False):
        shutil.copyfile(self.original, self.background)
        shutil.rmtree(self.kept, ignore_errors=True)
        program, main = self._start(exe, () if exe == self.velmora else ("C:\\msn\\lvback.gif",))
        ours = exe == self.velmora
        try:
            self._point_at("ImgCambiarFondo")
            dialog, ms = self._open_dialog(exe, main, learn)
            if not learn:
                self.times.add((ours, "dialog, first use"), ms)
            self.watcher.key("Escape")
            self.watcher.wait_until(lambda: self._unmapped(dialog), timeout=10)
            time.sleep(0.5)
            if learn:
                return
            # Each later dialog chooses a file: the first keeps the messenger's
            # own picture, the others only replace it.
            for use in range(LATER_USES):
                dialog, ms = self._open_dialog(exe, main, False)
                self.times.add_later((ours, "dialog, again"), ms)
                if use == 0:
                    self.times.add((ours, "replace 5 MB, first use (keeps the original)"),
                                   self._choose(dialog, "cinco.gif"))
                    if not (self.kept / "Fondo original del Messenger.gif").is_file():
                        raise RuntimeError(f"{exe.name} kept no copy of the messenger's picture")
                else:
                    name = ("otro.gif", "cinco.gif")[(use - 1) % 2]
                    self.times.add_later((ours, "replace 5 MB, again"), self._choose(dialog, name))
            self.times.end_launch()
        finally:
            self._stop(program, main)

    # A photo made into the background

    def photo(self):
        shutil.copyfile(self.original, self.background)
        shutil.rmtree(self.kept, ignore_errors=True)
        # No pause after the paint: the question's mapping is timed as it comes.
        program, main = self._start(self.velmora, ("C:\\pics\\foto.jpg",), settle=False)
        try:
            # The photo is made into its GIF from the first idle moment after
            # the first paint, and only then asked about.
            start = self.painted_at
            question = self.watcher.wait_mapped_any(timeout=120, exclude={main})
            if question is None:
                raise RuntimeError("velmora.exe asked nothing about the photo")
            made_ms = (time.monotonic() - start) * 1000
            time.sleep(0.5)
            before = self.background.stat().st_ino
            start = time.monotonic()
            self.watcher.key("y")

            def made():
                try:
                    now = self.background.stat()
                except FileNotFoundError:
                    return False
                return now.st_ino != before
            if not self.watcher.wait_until(made, timeout=120):
                raise RuntimeError("the photo did not become the picture")
            self.times.add((True, PHOTO_FIGURE), made_ms + (time.monotonic() - start) * 1000)
            size = subprocess.run(["convert", str(self.background), "-format", "%w %h", "info:"],
                                  check=True, capture_output=True, text=True).stdout.split()
            if size != ["1024", "683"]:
                raise RuntimeError(f"the photo became a GIF of {' x '.join(size)}")
        finally:
            self._stop(program, main)
        decoded = self.session.wine(str(self.gdiplus), "--decode", "C:\\pics\\foto.jpg", timeout=300).split()
        if not decoded or decoded[0] == "failed":
            raise RuntimeError(f"GDI+ did not decode the photo: {' '.join(decoded)}")
        self.times.add((False, PHOTO_FIGURE), float(decoded[0]))

    def run(self, runs, log):
        floors = {"view": self.viewer_floor, "change": self.dialog_floor}
        for exe in (self.velmora, self.dialog_floor):
            self.change(exe, learn=True)
        for size in VIEW_SIZES:
            for exe in (self.velmora, self.viewer_floor):
                self.view(exe, size, record=False)  # what the first run loads, the others find warm
        for i in range(runs):
            for size in VIEW_SIZES:
                order = (self.velmora, floors["view"]) if i % 2 == 0 else (floors["view"], self.velmora)
                for exe in order:
                    self.view(exe, size)
            order = (self.velmora, floors["change"]) if i % 2 == 0 else (floors["change"], self.velmora)
            for exe in order:
                self.change(exe)
            self.photo()
            log(f"  commands run {i + 1}: " + ", ".join(
                f"{figure} {'velmora' if ours else 'floor'} {values[-1]:.0f}"
                for (ours, figure), values in self.times.values.items()))
        return self.times

    @staticmethod
    def rows(times, row):
        figures = [f for ours, f in times.values if ours]
        for figure in dict.fromkeys(figures):
            ours = (True, figure)
            if (False, figure) in times.values:
                floor = (False, figure)
                ratio = paired_ratio(times.values[ours], times.values[floor])
                goal = PHOTO_RATIO_GOAL if figure == PHOTO_FIGURE else COMMAND_RATIO_GOAL
                row(f"{figure}, ms (median, range)", f"{times.median(ours):.0f} ({times.spread(ours)})",
                    f"{times.median(floor):.0f} ({times.spread(floor)})", f"{ratio:.2f}",
                    f"≤ {goal:.2f}", ratio <= goal)
            else:
                row(f"{figure}, ms (median, range)", f"{times.median(ours):.1f} ({times.spread(ours)})", "", "",
                    f"≤ {FRAME_MS:.1f}", times.median(ours) <= FRAME_MS)
