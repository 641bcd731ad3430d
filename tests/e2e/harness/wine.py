"""Which build is under test, and which Wine runs it: Debian's loaders and server, called by name.

The suite runs on either Windows build: $VELMORA_E2E_BUILD names the preset
("windows", the default, or "windows-x86"), which gives the program's folder
and the kind of prefix a session makes: a 64-bit one for the x86_64 build, a
32-bit-only one (WINEARCH=win32, as the messenger's own prefixes are) for the
i686 build. A scenario may ask for the other kind, as the i686 build meets a
64-bit prefix through WOW64.

Debian's `wine`, `wineboot` and `wineserver` are scripts that choose a loader
for you, and once the 32-bit Wine (wine32:i386) is installed they choose the
32-bit one. The harness never goes through them: it names the loader of the
prefix's kind itself, sets WINELOADER to it (Wine starts its own helpers,
wineboot and the services, with that loader) and WINESERVER to the 64-bit
server, which serves both kinds and runs natively where the 32-bit loader
needs qemu. Started directly, the loader is the process whose id the
program's windows carry (_NET_WM_PID); a wrapper or a shell function in its
place would hide it. In a 64-bit prefix the 64-bit loader also starts 32-bit
programs, handing them to the 32-bit loader in the same process.
"""

import os
import shutil
from pathlib import Path
from typing import NamedTuple

# Where Debian's wine64 and wine32 packages put their loaders and server.
LIBRARY = Path("/usr/lib/wine")

BUILDS = ("windows", "windows-x86")

# Where Wine's own programs live in a prefix of either kind. Named by this
# path, the loader runs one itself; a bare name ("reg") goes through start.exe
# and the shell's ShellExecuteEx, a second process on the way.
SYSTEM32 = "C:\\windows\\system32\\"


class Wine(NamedTuple):
    arch: str
    loader: Path
    server: Path
    package: str

    def command(self, *args):
        """The command line that runs a Windows program (or a Wine tool such as reg) with this Wine."""
        return [str(self.loader), *(str(a) for a in args)]

    def server_command(self, *args):
        return [str(self.server), *(str(a) for a in args)]

    def environment(self):
        return {"WINELOADER": str(self.loader), "WINESERVER": str(self.server)}

    def check(self):
        for tool in (self.loader, self.server):
            if not os.access(tool, os.X_OK):
                raise RuntimeError(f"{tool} is missing: install Debian's {self.package} (make deps)")
        return self


WINE64 = Wine("win64", LIBRARY / "wine64", LIBRARY / "wineserver64", "wine and wine64 packages")
WINE32 = Wine("win32", LIBRARY / "wine", LIBRARY / "wineserver64", "wine32:i386 package")


def build():
    """The preset whose programs are under test."""
    name = os.environ.get("VELMORA_E2E_BUILD") or "windows"
    if name not in BUILDS:
        raise ValueError(f"VELMORA_E2E_BUILD={name!r}: expected one of {', '.join(BUILDS)}")
    return name


def for_prefix(arch=None):
    """The Wine for a prefix of this kind ("win64" or "win32"); by default, the kind the build under test runs in."""
    arch = arch or ("win64" if build() == "windows" else "win32")
    return {"win64": WINE64, "win32": WINE32}[arch].check()


def c_compiler(arch):
    """mingw-w64's C compiler for the small helper programs run in a prefix of this kind."""
    name, package = {"win64": ("x86_64-w64-mingw32-gcc", "g++-mingw-w64-x86-64"),
                     "win32": ("i686-w64-mingw32-gcc", "g++-mingw-w64-i686")}[arch]
    compiler = shutil.which(name)
    if compiler is None:
        raise RuntimeError(f"{name} is missing: install {package}")
    return compiler


def time_factor():
    """How many times longer than natively the programs under test take to react.

    The i686 build's processes run through qemu where the kernel runs no
    i386 code: what waits for them waits that much longer.
    """
    if build() == "windows-x86" and Path("/proc/sys/fs/binfmt_misc/qemu-i386").exists():
        return 3
    return 1
