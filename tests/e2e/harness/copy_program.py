"""velmora_e2e_copy.exe: the runtime's file copy alone, on real files under Wine.

It copies a file over another as the change command does and reports
{"ok": True} or {"error": message}, the message exactly as the user would read
it. It can keep a file open meanwhile, as another program would: as a reader
(the running messenger with its picture) or as a writer that shares it with
nobody. $VELMORA_E2E_COPY, or velmora_e2e_copy.exe next to the program under
test (the windows presets build both).
"""

import itertools
import json
import os
from pathlib import Path

from .session import program_path

_serial = itertools.count(1)


def copy_program_path():
    exe = Path(os.environ.get("VELMORA_E2E_COPY") or program_path().with_name("velmora_e2e_copy.exe"))
    if not exe.is_file():
        raise FileNotFoundError(f"velmora_e2e_copy.exe not found at {exe}: build the windows preset, "
                                "or point VELMORA_E2E_COPY at a build")
    return exe


class CopyProgram:
    def __init__(self, session):
        self.session = session
        self.exe = copy_program_path()
        session.host_path("C:\\").joinpath("banco").mkdir(exist_ok=True)

    def run(self, source, destination, reading=None, writing=None):
        """Copies source over destination (Windows paths); returns the outcome."""
        results = f"C:\\banco\\copia-{next(_serial)}.jsonl"
        held = ["lectura", reading] if reading else ["escritura", writing] if writing else []
        # Started like the program under test: `wine` run with its output captured
        # can outlive the copy, held open by a Wine helper that inherited it.
        program = self.session.launch(self.exe, [results, source, destination, *held])
        status = program.wait_exit(timeout=20)
        assert status == 0, f"{self.exe.name} ended with status {status}"
        lines = self.session.host_path(results).read_text(encoding="utf-8").splitlines()
        assert len(lines) == 1, lines
        return json.loads(lines[0])
