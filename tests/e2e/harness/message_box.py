"""What a message box of the program says, read as the user reads it: its text and its buttons.

tools/caja.c, built for the prefix's kind with mingw-w64 on first use, finds
the shown box by its title and prints {"Texto": ..., "Botones": [...]}.
"""

import json
import subprocess
from pathlib import Path

from .wine import c_compiler

SOURCE = Path(__file__).resolve().parents[1] / "tools" / "caja.c"


def read_box(session, title="Velmora"):
    """The shown box titled title: (its text, the list of its buttons)."""
    exe = session.dir / "caja.exe"
    if not exe.exists():
        subprocess.run([c_compiler(session.arch), "-O2", "-municode", "-mconsole", "-o", str(exe), str(SOURCE)],
                       check=True, capture_output=True, timeout=120)
    output = session.wine(str(exe), title)
    line = [line for line in output.splitlines() if line.startswith("{")][-1]
    box = json.loads(line)
    return box["Texto"], box["Botones"]
