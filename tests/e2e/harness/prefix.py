"""Wine prefixes for tests: one template of each kind made once and cached, a fresh copy per session.

Making a prefix takes 10 to 15 s (a 32-bit one, through qemu, a little more);
copying the template takes about one. A template is rebuilt when Wine's
version changes, and its creation holds a lock so that two runs starting
together build it once and never see half of it; a copy holds it shared, so
that no rebuild replaces the template under it.

A prefix's server is started on its own, before any program and waited for
(start_server), for two faults of Debian's Wine 8 when a program starts it:

- The name of the prefix's socket folder, under /tmp, is kept in
  $WINEPREFIX/wineserver, which the first Wine process creates and only then
  writes. Another one starting in the prefix meanwhile reads it empty,
  deletes it and gives up ("fixed a temporary directory error"), or finds a
  folder the first one has not made yet ("chdir to /tmp/wine-...: No such
  file or directory"); the next one may make a second server for the prefix.
- That server stays 0 s after the prefix's last program: it ends Wine's
  services and exits over the next second, and a program started in that
  second (the session's next, right after its first) meets a dying server,
  waits for it to go and boots the prefix again from cold.
"""

import contextlib
import fcntl
import getpass
import glob
import os
import shutil
import subprocess
import tempfile
from pathlib import Path, PureWindowsPath

from .wine import SYSTEM32, WINE32

_MARKER = ".velmora-template"
# Part of the cache key with Wine's version: raise it when _build_template changes.
_RECIPE = 2

# Seconds a prefix's server stays once its last program has ended: far longer
# than the harness leaves a prefix with none (between its first program and
# the next, a cold start under qemu included), short enough that a server left
# by a harness killed outright goes by itself.
SERVER_PERSISTENCE = 30


def wine_environment(wine, prefix, display, path_first=None):
    # One locale for every run: Wine takes its UI language (the "Yes" of a
    # message box, and its "y" shortcut) from the Unix locale. Without
    # winemenubuilder, a shortcut or file type a program makes stays in the
    # prefix instead of reaching the Linux desktop's menus in the real home.
    env = dict(os.environ, WINEPREFIX=str(prefix), DISPLAY=display, WINEDEBUG="-all",
               WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d", LC_ALL="C.UTF-8",
               **wine.environment())
    if path_first:
        env["PATH"] = f"{path_first}{os.pathsep}{env.get('PATH', '')}"
    return env


def _wine_version(wine):
    try:
        return subprocess.run(wine.command("--version"), capture_output=True, text=True, timeout=30,
                              env=dict(os.environ, WINEDEBUG="-all")).stdout.strip()
    except FileNotFoundError:
        raise RuntimeError("Wine is missing: install the Debian packages wine and wine64") from None


def _run(args, env, timeout=180):
    # Output to a file: the services a command starts inherit it, and stay.
    with tempfile.TemporaryFile() as out:
        done = subprocess.run(args, env=env, stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT,
                              timeout=timeout)
        out.seek(0)
        output = out.read().decode(errors="replace")
    if done.returncode != 0:
        raise RuntimeError(f"{' '.join(args)} failed ({done.returncode}): {output}")


def start_server(wine, env, debug_log=None):
    """Starts the server of env's prefix, which stays SERVER_PERSISTENCE s after its last program; returns once it
    takes connections. With debug_log, it writes every request and reply there (wineserver -d1)."""
    args = [f"-p{SERVER_PERSISTENCE}", *(["-d1"] if debug_log else [])]
    for attempt in range(2):
        # The server forks itself into the background once it listens, and
        # only then does this command return. It keeps its stderr: a file,
        # never a pipe, which would stay open as long as the server runs.
        with tempfile.TemporaryFile() as errors:
            done = subprocess.run(wine.server_command(*args), env=env, stdin=subprocess.DEVNULL,
                                  stdout=subprocess.DEVNULL, stderr=debug_log or errors, timeout=30)
            errors.seek(0)
            said = errors.read().decode(errors="replace")
        if done.returncode == 0:
            return
        # Status 2: another server holds the prefix's socket folder. Where
        # Wine keys that folder by the prefix's inode (in /run/user/<uid>, or
        # upstream's /tmp/.wine-<uid>), it is one of a removed prefix whose
        # inode the copy got, still exiting: wait for it to go.
        if done.returncode != 2 or attempt == 1:
            break
        subprocess.run(wine.server_command("-w"), env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=30)
    raise RuntimeError(f"{' '.join(wine.server_command(*args))} failed ({done.returncode}) for {env['WINEPREFIX']}: "
                       f"{said}")


def _build_template(wine, dest, display):
    env = dict(wine_environment(wine, dest, display), WINEARCH=wine.arch)
    # The server needs the folder: its socket's name comes from the folder's
    # inode. Without a registry yet, it takes the prefix's kind from WINEARCH.
    Path(dest).mkdir()
    start_server(wine, env)
    try:
        _fill_template(wine, dest, env)
    except BaseException:
        subprocess.run(wine.server_command("-k"), env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=30)
        raise


def _fill_template(wine, dest, env):
    _run(wine.command("wineboot", "-i"), env)
    # Debian's Wine does not look in its own font folder; without Marlett the
    # caption buttons of message boxes would show as letters.
    fonts = Path(dest, "drive_c/windows/Fonts")
    for font in glob.glob("/usr/share/wine/fonts/*.ttf") + glob.glob("/usr/share/wine/fonts/*.fon"):
        shutil.copy(font, fonts)
    # With no window manager, Wine must draw frames itself and place windows
    # where Win32 puts them; this also makes hiding a window instant.
    _run(wine.command(SYSTEM32 + "reg.exe", "add", r"HKCU\Software\Wine\X11 Driver", "/v", "Managed", "/t",
                      "REG_SZ", "/d", "N", "/f"), env)
    # The registry reaches the disk only when the server exits: -k ends it
    # now, and it saves the registry on the way unless it had to be killed.
    _run(wine.server_command("-k"), env)
    if '"Managed"="N"' not in Path(dest, "user.reg").read_text(errors="replace"):
        raise RuntimeError(f"the server of {dest} exited without saving its registry")


@contextlib.contextmanager
def template(wine, root, display):
    """The cached template prefix of wine's kind under root, built first if missing or stale, and kept as it is
    while the caller copies it."""
    root = Path(root)
    root.mkdir(parents=True, exist_ok=True)
    tpl = root / f"template-prefix-{wine.arch}"
    # A 64-bit prefix made before the 32-bit Wine was installed has no
    # 32-bit system libraries, and runs no 32-bit program.
    wow64 = ", with 32-bit Wine" if wine.arch == "win64" and WINE32.loader.exists() else ""
    version = f"{_wine_version(wine)}, {wine.arch}{wow64}, recipe {_RECIPE}"
    marker = tpl / _MARKER
    with open(root / "template.lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_SH)
        if not (marker.exists() and marker.read_text() == version):
            fcntl.flock(lock, fcntl.LOCK_EX)
            # Another run may have built it while this one waited.
            if not (marker.exists() and marker.read_text() == version):
                _rebuild(wine, root, tpl, version, display)
            fcntl.flock(lock, fcntl.LOCK_SH)
        yield tpl


def _rebuild(wine, root, tpl, version, display):
    # Only the lock holder builds, so any partial build left here is stale.
    for stale in root.glob(f"{tpl.name}.*"):
        shutil.rmtree(stale, ignore_errors=True)
    tmp = root / f"{tpl.name}.{os.getpid()}"
    _build_template(wine, tmp, display)
    (tmp / _MARKER).write_text(version)
    if tpl.exists():
        tpl.rename(root / f"{tpl.name}.old{os.getpid()}")
    tmp.rename(tpl)
    shutil.rmtree(root / f"{tpl.name}.old{os.getpid()}", ignore_errors=True)


def copy(tpl, dest):
    subprocess.run(["cp", "-a", str(tpl), str(dest)], check=True)
    # The copy gets its own server (the socket is keyed by the folder's inode);
    # the template's lock file must not come along.
    Path(dest, "wineserver").unlink(missing_ok=True)
    # Wine links the profile's Documents, Desktop, ... to the Unix home: a test
    # writing there would write into the real home. Each session gets its own.
    for folder in Path(dest, "drive_c", "users").glob("*/*"):
        if folder.is_symlink():
            folder.unlink()
            folder.mkdir()


def host_path(prefix, windows_path):
    """Where a C:\\ path of the prefix lives on Linux, matching existing names in any case."""
    p = PureWindowsPath(windows_path)
    if p.drive.upper() != "C:":
        raise ValueError(f"only C:\\ paths map into the prefix: {windows_path}")
    here = Path(prefix, "drive_c")
    for part in p.parts[1:]:
        exact = here / part
        if not exact.exists() and here.is_dir():
            same = [e for e in os.listdir(here) if e.lower() == part.lower()]
            exact = here / same[0] if same else exact
        here = exact
    return here


def user_name():
    # Wine names the profile folder after the Unix user.
    return getpass.getuser()
