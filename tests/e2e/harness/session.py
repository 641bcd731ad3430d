"""A test session: its own X server, its own Wine prefix, the programs started in it.

A session lives under <workdir>/sessions/<name>-<pid>-<start>/ (the prefix, logs, the
xdg-open recorder). Closing it ends every process it started, also when a test
failed; a session whose harness was killed outright is swept away by the next
one (its Xvfb and its programs already died with the harness).
"""

import atexit
import itertools
import os
import shlex
import shutil
import signal
import subprocess
import tempfile
import time
from pathlib import Path

from . import prefix as wineprefix
from . import processes, wine
from .display import Display

REPO = Path(__file__).resolve().parents[3]
MESSENGER_KEY = r"HKLM\SOFTWARE\Microsoft\MSNMessenger"
CMD = wine.SYSTEM32 + "cmd.exe"
REG = wine.SYSTEM32 + "reg.exe"
DPI_KEY = r"HKCU\Control Panel\Desktop"
_serial = itertools.count(1)


class WaitTimeout(AssertionError):
    """A waited-for state did not come; an assertion failure, not a harness error."""


def program_path():
    """velmora.exe of the build under test: $VELMORA_EXE, or build/<preset>/velmora.exe."""
    preset = wine.build()
    exe = Path(os.environ.get("VELMORA_EXE") or REPO / "build" / preset / "velmora.exe")
    if not exe.is_file():
        raise FileNotFoundError(
            f"velmora.exe not found at {exe}: build it first (make build-{preset}, or make test), "
            "or point VELMORA_EXE at a build")
    return exe


def workdir():
    return Path(os.environ.get("VELMORA_E2E_DIR") or REPO / "build" / "e2e")


def _sweep_stale_sessions(root):
    # A session's folder is named <name>-<pid>-<start time> after the harness
    # that owns it, so that ownership is known the moment the folder exists.
    for d in root.glob("*-*-*"):
        try:
            owner, started = (int(v) for v in d.name.rsplit("-", 2)[1:])
        except ValueError:
            continue
        if processes.start_time(owner) == started:
            continue  # its harness still runs
        _end_processes_of(d / "prefix")
        shutil.rmtree(d, ignore_errors=True)


def _end_processes_of(prefix):
    """Kills what still runs in prefix and waits (a while) until it has gone."""
    for pid in processes.with_environment("WINEPREFIX", str(prefix)):
        processes.kill(pid)
    # Only then may the folder go: a new prefix may get its inode, and where
    # Wine keys a server's socket by inode, the new one would meet this one's.
    processes.wait_until(lambda: not processes.with_environment("WINEPREFIX", str(prefix)), 10)


def _describe(title):
    return "a window" if title is None else f"a window titled {title!r}"


class Program:
    """A Windows program started by the session; pid is that of its Wine process."""

    def __init__(self, session, popen, exe):
        self.session = session
        self.exe = exe
        self._popen = popen
        self.pid = popen.pid

    def is_running(self):
        # poll() reaps the process when it has ended: no zombie left behind.
        return self._popen.poll() is None

    @property
    def returncode(self):
        return self._popen.poll()

    def windows(self, title=None):
        return self.session.display.windows(title=title, pid=self.pid)

    def wait_window(self, title=None, timeout=10, exclude=()):
        """The first visible window of this program with this title (any, if None), not in exclude."""

        def found():
            running = self.is_running()
            window = next((w for w in self.windows(title) if w not in exclude), None)
            if window is None and not running:
                raise WaitTimeout(f"{self.exe.name} ended (status {self.returncode}) without showing "
                                  f"{_describe(title)}; Wine said:\n{self.session.wine_log_tail()}")
            return window

        return self.session.wait(found, timeout, f"{_describe(title)} of {self.exe.name}")

    def wait_no_window(self, window, timeout=5):
        self.session.wait(lambda: window not in self.windows(), timeout, f"window {window} to disappear")

    def wait_exit(self, timeout=10):
        """Waits for the process to end; returns its exit status."""
        self.session.wait(lambda: not self.is_running(), timeout, f"{self.exe.name} (pid {self.pid}) to end")
        return self._popen.returncode

    def kill(self):
        if self.is_running():
            self._popen.kill()
            self._popen.wait()


class Session:
    """arch: the prefix's kind, "win64" or "win32"; by default the one the build under test runs in."""

    def __init__(self, name="e2e", size="1024x768x24", arch=None):
        self.name = name
        self.size = size
        self._wine = wine.for_prefix(arch)
        self.time_factor = wine.time_factor()
        self.arch = self._wine.arch
        self.dir = None
        self.display = None
        self.prefix = None
        self.env = None
        self._programs = []
        self._keeper = None
        self._closed = False

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.close()

    # Lifetime

    def start(self):
        root = workdir() / "sessions"
        root.mkdir(parents=True, exist_ok=True)
        _sweep_stale_sessions(root)
        self.dir = root / f"{self.name}.{next(_serial)}-{os.getpid()}-{processes.start_time(os.getpid())}"
        self.dir.mkdir()
        atexit.register(self.close)
        _close_on_termination()
        try:
            self.display = Display(self.dir, self.size)
            self.display.start()
            self.prefix = self.dir / "prefix"
            with wineprefix.template(self._wine, workdir(), self.display.name) as tpl:
                wineprefix.copy(tpl, self.prefix)
            self._make_browser_recorder()
            self.env = wineprefix.wine_environment(self._wine, self.prefix, self.display.name,
                                                   path_first=self.dir / "bin")
            self._start_wine()
        except BaseException:
            self.close()
            raise

    def _make_browser_recorder(self):
        # Wine's winebrowser hands every address to xdg-open, found on PATH.
        bin_dir = self.dir / "bin"
        bin_dir.mkdir()
        recorder = bin_dir / "xdg-open"
        recorder.write_text(f"#!/bin/sh\nprintf '%s\\n' \"$1\" >> {shlex.quote(str(self.dir / 'opened.txt'))}\n")
        recorder.chmod(0o755)

    def _start_wine(self):
        # One step at a time, each waited for: the prefix's server, alone
        # (harness/prefix.py says why); then a short program run to its end,
        # which boots the prefix (wineboot, Wine's services) and returns once
        # it has, so that the first test starts as warm as the others (under
        # qemu a cold start takes several seconds); then a program that stays,
        # which keeps the services up, so that a test's program shows its
        # window in a quarter second instead of two.
        # Now and then a cold start under qemu hangs for good (seen once in
        # CI); the prefix's processes then go, and the start is tried again.
        for attempt in range(3):
            try:
                wineprefix.start_server(self._wine, self.env)
                self.wine(CMD, "/c", "exit", timeout=90)
                break
            except subprocess.TimeoutExpired:
                if attempt == 2:
                    raise
                self._end_prefix_processes()
        self._keeper = self._spawn(self._wine.command(CMD, "/q", "/k"), stdin=subprocess.PIPE)

    def _end_prefix_processes(self):
        try:
            subprocess.run(self._wine.server_command("-k"),
                           env=self.env or os.environ | {"WINEPREFIX": str(self.prefix)},
                           timeout=15, capture_output=True)
        except subprocess.TimeoutExpired:
            pass
        # What the server did not end (a loader that lost it) goes by pid.
        _end_processes_of(self.prefix)

    def trace_server(self, log):
        """Puts in the running server's place one that writes every request
        and reply to log (wineserver -d1); it ends with the session."""
        self._end_prefix_processes()
        wineprefix.start_server(self._wine, self.env, debug_log=log)

    def close(self):
        if self._closed or self.dir is None:
            return
        self._closed = True
        for p in self._programs:
            p.kill()
        if self.prefix is not None and self.prefix.exists():
            self._end_prefix_processes()
        if self._keeper is not None:
            self._keeper.kill()
            self._keeper.wait()
        if self.display is not None:
            self.display.stop()
        if not os.environ.get("VELMORA_E2E_KEEP"):
            shutil.rmtree(self.dir, ignore_errors=True)

    def wine_log_tail(self, lines=30):
        """The last lines Wine and the session's programs wrote, for a failure's report."""
        try:
            text = (self.dir / "wine.log").read_bytes().decode("utf-8", "replace")
        except OSError:
            return "(no log)"
        return "\n".join(text.splitlines()[-lines:]) or "(nothing)"

    def _spawn(self, args, stdin=subprocess.DEVNULL):
        log = open(self.dir / "wine.log", "ab")
        try:
            return subprocess.Popen(args, env=self.env, cwd=self.dir, stdin=stdin, stdout=log,
                                    stderr=subprocess.STDOUT, preexec_fn=processes.die_with_parent)
        finally:
            log.close()

    # Programs

    def launch(self, exe=None, args=()):
        """Starts velmora.exe (or exe) under Wine; returns at once."""
        exe = Path(exe) if exe else program_path()
        program = Program(self, self._spawn(self._wine.command(exe, *args)), exe)
        self._programs.append(program)
        return program

    def end_programs(self):
        """Kills the programs this session launched that still run (not the keeper)."""
        for p in self._programs:
            p.kill()
        self._programs.clear()

    # Waiting

    def wait(self, predicate, timeout, what):
        """Waits until predicate gives a true value, and returns it; timeout in a native program's seconds."""
        timeout *= self.time_factor
        value = processes.wait_until(predicate, timeout)
        if not value:
            raise WaitTimeout(f"timed out after {timeout} s waiting for {what}")
        return value

    # Wine prefix: registry and files

    def wine(self, *args, timeout=60):
        """Runs a Windows command in the prefix (wine reg ..., wine cmd /c ...); returns its output."""
        # Output goes to a file, not a pipe: a Wine helper started on the way
        # inherits it and can keep a pipe open long after the command ended.
        with tempfile.TemporaryFile(dir=self.dir) as out:
            done = subprocess.run(self._wine.command(*args), env=self.env, stdin=subprocess.DEVNULL, stdout=out,
                                  stderr=subprocess.STDOUT, timeout=timeout)
            out.seek(0)
            output = out.read().decode(errors="replace")
        if done.returncode != 0:
            raise RuntimeError(f"wine {' '.join(args)} failed ({done.returncode}): {output}")
        return output

    def reg_add(self, key, name, data, kind="REG_SZ", view32=False):
        self.wine(REG, "add", key, "/v", name, "/t", kind, "/d", data, "/f", *(["/reg:32"] if view32 else []))

    def reg_delete(self, key, name, view32=False):
        self.wine(REG, "delete", key, "/v", name, "/f", *(["/reg:32"] if view32 else []))

    def add_messenger(self, install_dir="C:\\msn\\", make_dir=True):
        """Registers the messenger as its 32-bit installer does; returns the folder on Linux."""
        self.reg_add(MESSENGER_KEY, "InstallationDirectory", install_dir, view32=True)
        folder = self.host_path(install_dir)
        if make_dir:
            folder.mkdir(parents=True, exist_ok=True)
        return folder

    def set_dpi(self, dpi):
        """The screen's DPI for the programs started from now on (96 is 100 %, 192 is 200 %)."""
        # Wine 8 reads the user's LogPixels as each program starts.
        self.reg_add(DPI_KEY, "LogPixels", str(dpi), kind="REG_DWORD")

    def remove_messenger(self):
        self.reg_delete(MESSENGER_KEY, "InstallationDirectory", view32=True)

    def host_path(self, windows_path):
        return wineprefix.host_path(self.prefix, windows_path)

    def documents(self):
        return self.host_path(f"C:\\users\\{wineprefix.user_name()}\\Documents")

    # Browser

    def opened_urls(self):
        try:
            return (self.dir / "opened.txt").read_text().splitlines()
        except FileNotFoundError:
            return []

    def wait_opened(self, count=1, timeout=5):
        """The addresses opened so far, once there are at least count (xdg-open runs late)."""
        return self.wait(lambda: len(self.opened_urls()) >= count and self.opened_urls(), timeout,
                         f"{count} address(es) handed to the browser")

    # The screen and input, on this session's display

    def windows(self, title=None, pid=None):
        return self.display.windows(title, pid)

    def title(self, window):
        return self.display.title(window)

    def geometry(self, window):
        return self.display.geometry(window)

    def pixel(self, x, y):
        return self.display.pixel(x, y)

    def grab(self, x, y, width, height):
        return self.display.grab(x, y, width, height)

    def screenshot(self, path):
        return self.display.screenshot(path)

    def keep_screen(self, name):
        """Keeps the screen as it is now in <workdir>/screens for people to look at."""
        shots = workdir() / "screens"
        shots.mkdir(parents=True, exist_ok=True)
        return self.screenshot(shots / name)

    def move(self, x, y):
        self.display.move(x, y)

    def click(self, x, y, button=1):
        self.display.click(x, y, button)

    def drag(self, points, button=1, pause=0.0):
        self.display.drag(points, button, pause)

    def key(self, *keys):
        self.display.key(*keys)

    def type(self, text):
        self.display.type(text)

    def settle(self, seconds=0.5):
        """Lets a program react to what it should not react to, before checking it did not."""
        time.sleep(seconds)


_handlers_installed = False


def _close_on_termination():
    # On SIGTERM or SIGHUP, unwind through KeyboardInterrupt (which unittest
    # does not swallow) so that atexit closes the sessions. A SIGKILL, as from
    # ctest's timeout, is covered by die_with_parent and the next run's sweep.
    global _handlers_installed
    if _handlers_installed:
        return
    _handlers_installed = True

    def interrupt(signum, frame):
        raise KeyboardInterrupt(f"signal {signum}")

    for sig in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(sig, interrupt)
