"""A private X server (Xvfb, no window manager) and what a test sees and does on it.

Windows are X top-level windows: their name is the Win32 title and their
_NET_WM_PID the pid of the Wine process that owns them. Coordinates are screen
pixels. Input goes through XTEST (xdotool without --window), so it reaches
whatever window is under the pointer or active, as a user's would.
"""

import os
import re
import select
import signal
import subprocess
from dataclasses import dataclass
from pathlib import Path

from . import processes


@dataclass(frozen=True)
class Geometry:
    x: int  # screen pixels, outer top-left corner
    y: int
    width: int
    height: int

    def center(self):
        return (self.x + self.width // 2, self.y + self.height // 2)


class Image:
    """A rectangle of the screen, grabbed at once; pixels as '#rrggbb'."""

    def __init__(self, x, y, width, height, rgb):
        self.x, self.y, self.width, self.height = x, y, width, height
        self._rgb = rgb

    def pixel(self, sx, sy):
        """The colour at screen position (sx, sy), which must lie inside the grab."""
        cx, cy = sx - self.x, sy - self.y
        if not (0 <= cx < self.width and 0 <= cy < self.height):
            raise ValueError(f"({sx}, {sy}) lies outside the grab {self.width}x{self.height}+{self.x}+{self.y}")
        i = 3 * (cy * self.width + cx)
        return "#%02x%02x%02x" % tuple(self._rgb[i : i + 3])


def _ere_escape(text):
    # xdotool matches names with POSIX extended regexes, not Python's.
    return re.sub(r"([.\[\]()*+?{}|^$\\])", r"\\\1", text)


class Display:
    def __init__(self, logdir, size="1024x768x24"):
        self.size = size
        self.width, self.height = (int(v) for v in size.split("x")[:2])
        self.logdir = Path(logdir)
        self.name = None  # ":N" once started
        self._xvfb = None

    # Lifetime

    def start(self, timeout=10):
        # -displayfd makes Xvfb pick a free display number itself and say which
        # once it accepts connections: no guessing, no race with other servers.
        r, w = os.pipe()
        log = open(self.logdir / "xvfb.log", "wb")
        try:
            self._xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(w), "-screen", "0", self.size, "-nolisten", "tcp", "-noreset"],
                pass_fds=(w,), stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                preexec_fn=processes.die_with_parent,
            )
        except FileNotFoundError:
            raise RuntimeError("Xvfb is missing: install the Debian package xvfb") from None
        finally:
            os.close(w)
            log.close()
        try:
            number = b""
            while not number.endswith(b"\n"):
                ready, _, _ = select.select([r], [], [], timeout)
                chunk = os.read(r, 16) if ready else b""
                if not chunk:
                    raise RuntimeError(f"Xvfb did not start; see {self.logdir / 'xvfb.log'}")
                number += chunk
        finally:
            os.close(r)
        self.name = ":" + number.decode().strip()

    def stop(self):
        if self._xvfb is None:
            return
        if self._xvfb.poll() is None:
            self._xvfb.send_signal(signal.SIGTERM)
            try:
                self._xvfb.wait(5)
            except subprocess.TimeoutExpired:
                self._xvfb.kill()
                self._xvfb.wait()
        self._xvfb = None

    @property
    def pid(self):
        return self._xvfb.pid if self._xvfb else None

    def run(self, *args, check=True, stdout=subprocess.PIPE):
        """Runs an X client against this display; returns its stdout."""
        env = dict(os.environ, DISPLAY=self.name)
        done = subprocess.run(args, env=env, stdin=subprocess.DEVNULL, stdout=stdout, stderr=subprocess.PIPE,
                              timeout=30)
        if check and done.returncode != 0:
            raise RuntimeError(f"{' '.join(map(str, args))} failed ({done.returncode}): {done.stderr.decode()}")
        return done.stdout

    # Windows

    def focused(self):
        """Id of the window that has the keyboard, or 0."""
        out = self.run("xdotool", "getwindowfocus", check=False).strip()
        return int(out) if out.isdigit() else 0

    def windows(self, title=None, pid=None):
        """Ids of the visible top-level windows with exactly this title and/or of this pid."""
        args = ["xdotool", "search", "--onlyvisible"]
        if pid is not None:
            args += ["--pid", str(pid)]
        if title is not None:
            args += ["--name", "^" + _ere_escape(title) + "$"]
        # Exit status 1 only means "none found".
        ids = [int(w) for w in self.run(*args, check=False).split()]
        if title is not None:
            # xdotool ignores case: keep only exact matches.
            ids = [w for w in ids if self.title(w) == title]
        return ids

    def title(self, window):
        return self.run("xdotool", "getwindowname", str(window), check=False).decode("utf-8", "replace").rstrip("\n")

    def geometry(self, window):
        info = self.run("xwininfo", "-id", str(window)).decode()

        def field(label):
            return int(re.search(rf"^\s*{label}:\s*(-?\d+)", info, re.M).group(1))

        return Geometry(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
                        field("Height"))

    # Screen

    def grab(self, x, y, width, height):
        raw = self.run("import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}", "+repage", "-depth", "8",
                       "rgb:-")
        if len(raw) != 3 * width * height:
            raise RuntimeError(f"grab {width}x{height}+{x}+{y} returned {len(raw)} bytes")
        return Image(x, y, width, height, raw)

    def pixel(self, x, y):
        return self.grab(x, y, 1, 1).pixel(x, y)

    def screenshot(self, path):
        # Never "import" without -window root: it would wait for a click.
        self.run("import", "-window", "root", str(path))
        return Path(path)

    # Input

    def xdotool(self, *commands):
        self.run("xdotool", *map(str, commands))

    def move(self, x, y):
        self.xdotool("mousemove", x, y)

    def click(self, x, y, button=1):
        self.xdotool("mousemove", x, y, "click", button)

    def drag(self, points, button=1, pause=0.0):
        """Presses at the first point, moves through the others, releases at the last.

        pause (seconds) between steps gives the program time to follow each move.
        """
        (x, y), rest = points[0], points[1:]
        wait = ["sleep", pause] if pause else []
        steps = ["mousemove", x, y, "mousedown", button, *wait]
        for px, py in rest:
            steps += ["mousemove", px, py, *wait]
        self.xdotool(*steps, "mouseup", button)

    def key(self, *keys):
        """Presses keys (xdotool names: Return, alt+F4, y) on the active window, in turn.

        NOTE: never "key --window": a key sent with XSendEvent leaves Wine's
        keyboard state out of step, and the next real key in the same Wine
        server is lost (measured with Wine 8: 100% of the time).
        """
        self.xdotool("key", *keys)

    def type(self, text):
        # Without --window too: XSendEvent would also lose Shift ('"' arrives as "'").
        self.xdotool("type", "--", text)
