"""Which Wine runs the programs: Debian's loader and server, called by name.

Debian's `wine`, `wineboot` and `wineserver` are scripts that choose a loader
for you, and once the 32-bit Wine (wine32:i386) is installed they choose the
32-bit one. The harness never goes through them: it names the loader itself,
sets WINELOADER to it (Wine starts its own helpers, wineboot and the services,
with that loader) and WINESERVER to the server. Started directly, the loader
is the process whose id the program's windows carry (_NET_WM_PID); a wrapper
or a shell function in its place would hide it.
"""

import os
from pathlib import Path
from typing import NamedTuple

# Where Debian's wine64 package puts its loader and server.
LIBRARY = Path("/usr/lib/wine")


class Wine(NamedTuple):
    loader: Path
    server: Path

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
                raise RuntimeError(f"{tool} is missing: install Debian's wine and wine64 packages (make deps)")
        return self


WINE64 = Wine(LIBRARY / "wine64", LIBRARY / "wineserver64")


def current():
    """The Wine that runs the program under test."""
    return WINE64.check()
