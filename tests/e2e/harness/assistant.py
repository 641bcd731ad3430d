"""The program beside a stand-in for an assistive tool, in its own process.

velmora_e2e_driver.exe RESULTS --asistente runs the program as it is and a
hidden helper that a test commands with tools/asistente.c: it reads a
window's accessible tree, runs a child's default action, or drops a file on
the main window as the system would. Its answers and every focus event the
program raises arrive in the results file, one JSON object per line.
"""

import subprocess
from pathlib import Path

from .bench import bench_path
from .results import ResultsFile
from .wine import c_compiler

SOURCE = Path(__file__).resolve().parents[1] / "tools" / "asistente.c"


class AssistantBench:
    def __init__(self, session):
        self.session = session
        self.results_file = ResultsFile(session, "asistente")
        self.program = session.launch(bench_path(), [self.results_file.windows_path, "--asistente"])
        self.main_window = self.program.wait_window("Velmora")

    def _helper(self):
        exe = self.session.dir / "asistente.exe"
        if not exe.exists():
            compiler = c_compiler(self.session.arch)
            subprocess.run([compiler, "-O2", "-municode", "-mconsole", "-o", str(exe), str(SOURCE)], check=True,
                           capture_output=True, timeout=120)
        return exe

    def ask(self, command):
        """Sends a command; returns once the helper has carried it out."""
        self.session.wine(str(self._helper()), command)

    def results(self):
        return self.results_file.read()

    def tree(self, title):
        """The accessible tree of the program's visible window titled title."""
        before = len(self.results())
        self.ask(f"arbol {title}")
        return self.session.wait(lambda: len(self.results()) > before and self.results()[before], 5,
                                 f"the tree of {title}")

    def focus_events(self):
        return [r["Foco"] for r in self.results() if "Foco" in r]
