"""A stand-in for the taskbar, which a session without a window manager lacks.

Restoring a minimised window is the taskbar's job on Windows; here a small
Windows program does what a click on the window's taskbar button does. It is
built with the mingw-w64 compiler the windows presets use, once per session,
for the session's kind of prefix (a 32-bit-only one runs no 64-bit program).
"""

import subprocess
from pathlib import Path

from .wine import c_compiler

SOURCE = Path(__file__).resolve().parents[1] / "tools" / "taskbar.c"


def restore(session, title="Velmora"):
    """Restores the window titled title, as a click on its taskbar button would."""
    exe = session.dir / "taskbar.exe"
    if not exe.exists():
        compiler = c_compiler(session.arch)
        subprocess.run([compiler, "-O2", "-mconsole", "-o", str(exe), str(SOURCE)], check=True,
                       capture_output=True, timeout=120)
    session.wine(str(exe), title)
