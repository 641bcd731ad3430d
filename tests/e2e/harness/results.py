"""What the test programs report: one JSON object per line, in a file of its own under C:\\banco.

The test bench, the assistant stand-in and the copy program each write to the
file named on their command line; a test reads it while they run. Each
program is found next to velmora.exe, or where its environment variable says.
"""

import itertools
import json
import os
from pathlib import Path

from .session import program_path

_serial = itertools.count(1)


def test_program(variable, name):
    """The test program name: $variable, or the one next to the program under test."""
    exe = Path(os.environ.get(variable) or program_path().with_name(name))
    if not exe.is_file():
        raise FileNotFoundError(f"{name} not found at {exe}: build the windows preset, "
                                f"or point {variable} at a build")
    return exe


class ResultsFile:
    """A fresh results file of a session: its Windows path for the program, its objects for the test."""

    def __init__(self, session, kind):
        session.host_path("C:\\").joinpath("banco").mkdir(exist_ok=True)
        self.windows_path = f"C:\\banco\\{kind}-{next(_serial)}.jsonl"
        self.path = session.host_path(self.windows_path)

    def read(self):
        """The objects written so far, in order."""
        try:
            lines = self.path.read_text(encoding="utf-8").splitlines()
        except FileNotFoundError:
            return []
        return [json.loads(line) for line in lines]
