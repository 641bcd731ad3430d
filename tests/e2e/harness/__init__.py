"""End-to-end harness: velmora.exe under Wine in a private Xvfb, driven like a user would.

    with Session("demo") as s:           # own Xvfb + fresh prefix; everything ends on exit
        app = s.launch()                  # build/windows/velmora.exe, or $VELMORA_EXE
        main = app.wait_window("Velmora")
        s.geometry(main)                  # Geometry(x, y, width, height), screen pixels
        s.pixel(200, 180)                 # '#rrggbb'
        s.key("alt+F4")                   # XTEST: to the active window
        box = app.wait_window("Velmora", exclude={main})
        s.key("Return")
        app.wait_exit()

Test files subclass testcase.SessionTestCase and call testcase.main().
"""

from .display import Display, Geometry, Image
from .session import Program, Session, WaitTimeout, program_path, workdir
from .testcase import SessionTestCase, builds, main

__all__ = ["Display", "Geometry", "Image", "Program", "Session", "SessionTestCase", "WaitTimeout", "builds", "main",
           "program_path", "workdir"]
