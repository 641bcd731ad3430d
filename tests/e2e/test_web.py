#!/usr/bin/python3
"""Looking for backgrounds on the web under Wine: the product's site, handed to the browser as it is.

"Buscar fondos", from its tile or from the menu, opens the product's site
once per click and shows nothing of its own. Wine's shell passes web
addresses on to xdg-open, which the session records.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import SessionTestCase, main  # noqa: E402
from harness.program import Program  # noqa: E402

URL_PROGRAMA = "http://www.velmora.example/"


class LookingForBackgrounds(SessionTestCase):
    def test_each_click_opens_the_site_once_and_shows_nothing(self):
        app = Program(self.session)
        runs = [lambda: app.run(app.BUSCAR_FONDOS), lambda: app.run_from_menu("LblBuscarFondos")]
        for clicks, run in enumerate(runs, start=1):
            with self.subTest(click=clicks):
                run()
                self.assertEqual(self.session.wait_opened(clicks), [URL_PROGRAMA] * clicks)
        # The browser runs late: any further address, or a box of ours, would show by now.
        self.session.settle(1.5)
        self.assertEqual(self.session.opened_urls(), [URL_PROGRAMA] * 2)
        self.assertEqual(app.program.windows("Velmora"), [app.main_window])


if __name__ == "__main__":
    main()
