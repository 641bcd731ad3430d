"""Wine prefixes for tests: one template of each kind made once and cached, a fresh copy per session.

Making a prefix takes 10 to 15 s (a 32-bit one, through qemu, a little more);
copying the template takes about one. A template is rebuilt when Wine's
version changes, and its creation holds a lock so that two runs starting
together build it once and never see half of it.
"""

import fcntl
import getpass
import glob
import os
import shutil
import subprocess
from pathlib import Path, PureWindowsPath

from .wine import WINE32

_MARKER = ".velmora-template"
# Part of the cache key with Wine's version: raise it when _build_template changes.
_RECIPE = 1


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
    done = subprocess.run(args, env=env, stdin=subprocess.DEVNULL, capture_output=True, timeout=timeout)
    if done.returncode != 0:
        raise RuntimeError(f"{' '.join(args)} failed ({done.returncode}): {done.stderr.decode(errors='replace')}")


def _build_template(wine, dest, display):
    env = dict(wine_environment(wine, dest, display), WINEARCH=wine.arch)
    _run(wine.command("wineboot", "-i"), env)
    # Debian's Wine does not look in its own font folder; without Marlett the
    # caption buttons of message boxes would show as letters.
    fonts = Path(dest, "drive_c/windows/Fonts")
    for font in glob.glob("/usr/share/wine/fonts/*.ttf") + glob.glob("/usr/share/wine/fonts/*.fon"):
        shutil.copy(font, fonts)
    # With no window manager, Wine must draw frames itself and place windows
    # where Win32 puts them; this also makes hiding a window instant.
    _run(wine.command("reg", "add", r"HKCU\Software\Wine\X11 Driver", "/v", "Managed", "/t", "REG_SZ",
                                "/d", "N", "/f"), env)
    # The registry reaches the disk only when the server exits.
    _run(wine.server_command("-w"), env)


def template(wine, root, display):
    """The cached template prefix of wine's kind under root, built first if missing or stale."""
    root = Path(root)
    root.mkdir(parents=True, exist_ok=True)
    tpl = root / f"template-prefix-{wine.arch}"
    # A 64-bit prefix made before the 32-bit Wine was installed has no
    # 32-bit system libraries, and runs no 32-bit program.
    wow64 = ", with 32-bit Wine" if wine.arch == "win64" and WINE32.loader.exists() else ""
    version = f"{_wine_version(wine)}, {wine.arch}{wow64}, recipe {_RECIPE}"
    with open(root / "template.lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        marker = tpl / _MARKER
        if marker.exists() and marker.read_text() == version:
            return tpl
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
        return tpl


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
