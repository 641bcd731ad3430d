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

from .display import Geometry
from .results import ResultsFile, test_program

TITLE = "Banco de pruebas"
WINDOW = Geometry(x=192, y=170, width=475, height=236)

# Centre of the label button in screen pixels: the bench's design, in twips
# from its corner, at 15 twips per pixel.
ELEGIR_ARCHIVO = (WINDOW.x + 388, WINDOW.y + 110)


def bench_path():
    return test_program("VELMORA_E2E_DRIVER", "velmora_e2e_driver.exe")


class Bench:
    """One run of the bench in a session, with a results file of its own."""

    def __init__(self, session):
        self.session = session
        self.results_file = ResultsFile(session, "resultados")
        self.program = session.launch(bench_path(), [self.results_file.windows_path])
        self.window = self.program.wait_window(TITLE)

    def click(self, button):
        self.session.click(*button)

    def results(self):
        return self.results_file.read()

    def wait_results(self, count, timeout=5):
        """The results so far, once there are at least count."""
        return self.session.wait(lambda: len(self.results()) >= count and self.results(), timeout,
                                 f"{count} result(s) from the bench")
