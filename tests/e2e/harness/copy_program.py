"""velmora_e2e_copy.exe: the file service's replacement alone, on real files under Wine.

It reads a file and writes it over another as the change command does, and reports
{"ok": True} or {"error": message}, the message exactly as the user would read
it. It can keep a file open meanwhile, as another program would: as a reader
(the running messenger with its picture), as a writer that shares it with
nobody, or as a reader that shares it with everyone (reading, writing and
deleting it). $VELMORA_E2E_COPY, or velmora_e2e_copy.exe next to the program under
test (the windows presets build both).
"""

from .results import ResultsFile, test_program


def copy_program_path():
    return test_program("VELMORA_E2E_COPY", "velmora_e2e_copy.exe")


class CopyProgram:
    def __init__(self, session):
        self.session = session
        self.exe = copy_program_path()

    def run(self, source, destination, reading=None, writing=None, sharing=None):
        """Copies source over destination (Windows paths); returns the outcome."""
        results = ResultsFile(self.session, "copia")
        held = (["lectura", reading] if reading else ["escritura", writing] if writing
                else ["compartida", sharing] if sharing else [])
        # Started like the program under test: `wine` run with its output captured
        # can outlive the copy, held open by a Wine helper that inherited it.
        program = self.session.launch(self.exe, [results.windows_path, source, destination, *held])
        status = program.wait_exit(timeout=20)
        assert status == 0, f"{self.exe.name} ended with status {status}"
        outcome = results.read()
        assert len(outcome) == 1, outcome
        return outcome[0]
