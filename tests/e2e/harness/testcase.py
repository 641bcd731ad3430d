"""unittest glue: one session per test class, each test starting from a quiet screen.

The session (Xvfb, prefix) is shared by the tests of a class, which saves the
prefix copy and Wine's start-up; every test launches its own program, and what
it launched is ended after it. A test that changes the prefix (registry values,
files) undoes it, or its class uses a session of its own.

A failing test leaves a screenshot in <workdir>/failures/<test id>.png.
"""

import unittest

from .session import Session, program_path, workdir


class SessionTestCase(unittest.TestCase):
    session = None

    @classmethod
    def setUpClass(cls):
        # A missing program is a failure with a clear message, not a skip.
        program_path()
        cls.session = Session(cls.__name__)
        cls.session.start()
        cls.addClassCleanup(cls.session.close)

    def setUp(self):
        # Park the pointer in a corner no window of ours covers.
        self.session.move(1023, 767)
        self.addCleanup(self.session.end_programs)
        self.addCleanup(self._screenshot_on_failure)

    def _screenshot_on_failure(self):
        # Cleanups run before the result is reported; the outcome object is the
        # only place that already knows whether the test failed.
        outcome = getattr(self, "_outcome", None)
        if outcome is None or outcome.success:
            return
        folder = workdir() / "failures"
        folder.mkdir(parents=True, exist_ok=True)
        path = folder / f"{self.id()}.png"
        try:
            self.session.screenshot(path)
            print(f"\nscreenshot of the failure: {path}")
        except Exception as e:
            print(f"\nno screenshot of the failure: {e}")


def main():
    unittest.main(verbosity=2)
