"""The test bench: velmora_e2e_driver.exe, for what no user action shows.

Its one window, "Banco de pruebas", stands where the main window stands and has
the main window's size, so that what is centred over the main window can be
checked over it. Its label button runs the change command's open-file dialog
with the program's own code on the real Win32 backend, and the result the
program reads of the dialog (names, folder, buffer length) arrives in a
results file, one JSON object per line. With --asistente (harness.assistant)
the bench runs the program as it is, beside a stand-in for an assistive tool.

The bench is $VELMORA_E2E_DRIVER, or velmora_e2e_driver.exe next to the program
under test (the windows presets build both).
"""

import itertools
import json
import os
from pathlib import Path

from .display import Geometry
from .session import program_path

TITLE = "Banco de pruebas"
WINDOW = Geometry(x=192, y=170, width=475, height=236)

# Centre of the label button in screen pixels: the bench's design, in twips
# from its corner, at 15 twips per pixel.
ELEGIR_ARCHIVO = (WINDOW.x + 388, WINDOW.y + 110)

_serial = itertools.count(1)


def bench_path():
    exe = Path(os.environ.get("VELMORA_E2E_DRIVER") or program_path().with_name("velmora_e2e_driver.exe"))
    if not exe.is_file():
        raise FileNotFoundError(f"velmora_e2e_driver.exe not found at {exe}: build the windows preset, "
                                "or point VELMORA_E2E_DRIVER at a build")
    return exe


class Bench:
    """One run of the bench in a session, with a results file of its own."""

    def __init__(self, session):
        self.session = session
        session.host_path("C:\\").joinpath("banco").mkdir(exist_ok=True)
        results = f"C:\\banco\\resultados-{next(_serial)}.jsonl"
        self.results_file = session.host_path(results)
        self.program = session.launch(bench_path(), [results])
        self.window = self.program.wait_window(TITLE)

    def click(self, button):
        self.session.click(*button)

    def results(self):
        try:
            lines = self.results_file.read_text(encoding="utf-8").splitlines()
        except FileNotFoundError:
            return []
        return [json.loads(line) for line in lines]

    def wait_results(self, count, timeout=5):
        """The results so far, once there are at least count."""
        return self.session.wait(lambda: len(self.results()) >= count and self.results(), timeout,
                                 f"{count} result(s) from the bench")
