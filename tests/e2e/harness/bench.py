"""The test bench: velmora_e2e_driver.exe, until the main window has buttons of its own.

Two benches run on it. Bench stands in for the main window and drives the
program's parts; CommandBench runs the program's own main window and, under it,
label buttons that run the background commands.

Its one window, "Banco de pruebas", stands where the main window stands and has
the main window's size, so that what is centred over the main window can be
checked over it. Its three label buttons run the program's own code on the real
Win32 backend: the viewer with a picture file, the web page opener, and the
change command's open-file dialog. What the program hands back arrives in a
results file, one JSON object per line.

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

# Centres of the label buttons in screen pixels: the bench's design, in twips
# from its corner, at 15 twips per pixel.
VER_IMAGEN = (WINDOW.x + 88, WINDOW.y + 110)
ABRIR_PAGINA = (WINDOW.x + 238, WINDOW.y + 110)
ELEGIR_ARCHIVO = (WINDOW.x + 388, WINDOW.y + 110)

# The picture the viewer button shows, read again at every click.
PICTURE = "C:\\banco\\imagen.gif"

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
        self.picture_file = session.host_path(PICTURE)
        self.program = session.launch(bench_path(), [results, PICTURE])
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


class CommandBench:
    """The program's main window and the command bench under it; one results file."""

    TITLE = "Comandos"
    MAIN = Geometry(x=192, y=170, width=475, height=236)
    WINDOW = Geometry(x=192, y=450, width=475, height=60)
    # Centres of the four label buttons, 112 x 40 pixels each, 6 apart.
    VER_FONDO_ACTUAL = (254, 480)
    CAMBIAR_FONDO = (372, 480)
    BUSCAR_FONDOS = (490, 480)
    MOSTRAR_AYUDA = (608, 480)

    def __init__(self, session):
        self.session = session
        session.host_path("C:\\").joinpath("banco").mkdir(exist_ok=True)
        results = f"C:\\banco\\comandos-{next(_serial)}.jsonl"
        self.results_file = session.host_path(results)
        self.program = session.launch(bench_path(), [results, "--comandos"])
        self.window = self.program.wait_window(self.TITLE)
        self.main_window = self.program.wait_window("Velmora")

    def run(self, command):
        """Clicks a command's button; the command runs until what it opened is closed."""
        self.session.click(*command)

    def ended(self):
        """The commands that have returned, in order."""
        try:
            lines = self.results_file.read_text(encoding="utf-8").splitlines()
        except FileNotFoundError:
            return []
        return [json.loads(line)["Ended"] for line in lines]

    def wait_ended(self, count, timeout=5):
        return self.session.wait(lambda: len(self.ended()) >= count and self.ended(), timeout,
                                 f"{count} command(s) to return")

    def other_window(self, title, timeout=10):
        """A window of the program with this title that is neither the main window nor the bench."""
        return self.program.wait_window(title, timeout=timeout, exclude={self.main_window, self.window})
