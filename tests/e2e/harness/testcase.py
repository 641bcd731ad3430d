"""unittest glue: one session per test class, each test starting from a quiet screen.

The session (Xvfb, prefix) is shared by the tests of a class, which saves the
prefix copy and Wine's start-up; every test launches its own program, and what
it launched is ended after it. A test that changes the prefix (registry values,
files) undoes it, or its class uses a session of its own.

A class says which builds it runs on (`builds`, the presets' names) and may
ask for a prefix of another kind than its build's (`arch`) or a larger
screen (`screen`); a test may say
so for itself with the `builds` decorator. Under a build a test does not
list, it is skipped, and a file none of whose tests ran tells ctest it was
skipped. A scenario that lists "windows-x86" is registered with ctest a
second time, for that build.

A failing test leaves a screenshot in <workdir>/failures/<file>.<class>.<test>.png.
"""

import inspect
import sys
import unittest
from pathlib import Path

from . import wine
from .session import Session, program_path, workdir


def builds(*names):
    """Decorates a test that runs on these builds, whatever its class's builds."""

    def mark(test):
        test.builds = names
        return test

    return mark


class SessionTestCase(unittest.TestCase):
    session = None
    builds = ("windows",)
    arch = None
    screen = "1024x768x24"  # Xvfb's screen: width x height x depth

    @classmethod
    def _runs_on(cls, build):
        tests = (getattr(cls, name) for name in unittest.defaultTestLoader.getTestCaseNames(cls))
        return any(build in getattr(test, "builds", cls.builds) for test in tests)

    @classmethod
    def setUpClass(cls):
        if not cls._runs_on(wine.build()):
            raise unittest.SkipTest(f"runs on {', '.join(cls.builds)}")
        # A missing program is a failure with a clear message, not a skip.
        program_path()
        cls.session = Session(cls.__name__, size=cls.screen, arch=cls.arch)
        cls.session.start()
        cls.addClassCleanup(cls.session.close)

    def setUp(self):
        test_builds = getattr(getattr(self, self._testMethodName), "builds", type(self).builds)
        if wine.build() not in test_builds:
            self.skipTest(f"runs on {', '.join(test_builds)}")
        # Park the pointer in a corner no window of ours covers.
        display = self.session.display
        self.session.move(display.width - 1, display.height - 1)
        self.addCleanup(self.session.end_programs)
        self._failure_shot().unlink(missing_ok=True)
        self.addCleanup(self._screenshot_on_failure)

    def _failure_shot(self):
        scenario = Path(inspect.getfile(type(self))).stem
        return workdir() / "failures" / f"{scenario}.{type(self).__name__}.{self._testMethodName}.png"

    def run(self, result=None):
        # Kept so that a cleanup, which runs before the outcome is final, can
        # see whether the test has already failed.
        self._result = result
        return super().run(result)

    def _screenshot_on_failure(self):
        result = getattr(self, "_result", None)
        if result is None or not any(test is self for test, _ in result.failures + result.errors):
            return
        path = self._failure_shot()
        path.parent.mkdir(parents=True, exist_ok=True)
        try:
            self.session.screenshot(path)
            print(f"\nscreenshot of the failure: {path}")
        except Exception as e:
            print(f"\nno screenshot of the failure: {e}")


# The status ctest reads as "skipped" (SKIP_RETURN_CODE): no test of the file
# runs on the build under test.
SKIPPED = 77


def main():
    result = unittest.main(verbosity=2, exit=False).result
    ran = result.testsRun - len(result.skipped)
    if result.wasSuccessful() and ran <= 0 and result.skipped:
        sys.exit(SKIPPED)
    sys.exit(0 if result.wasSuccessful() else 1)
