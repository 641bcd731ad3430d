#!/usr/bin/python3
"""The change command's replacement on real files under Wine: every way it can fail.

velmora_e2e_copy.exe reads the chosen file and writes it over the picture
with the file service exactly as the change command does, and reports the message the user would read. Each failure must
say what went wrong and what to do, leave the messenger's picture byte for
byte as it was, and leave no temporary file behind; the successes must put
exactly the chosen bytes in place.
"""

import os
import subprocess
import sys
import uuid

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import SessionTestCase, main  # noqa: E402
from harness.copy_program import CopyProgram  # noqa: E402

OLD = b"GIF89a\x10\x00\x10\x00" + b"la imagen de antes" * 40
NEW = b"GIF89a\x20\x00\x20\x00" + b"la imagen nueva" * 4000  # longer than one read

MSN = "C:\\copia\\msn"
BACKGROUND = MSN + "\\lvback.gif"
CHOSEN = "C:\\copia\\fotos\\nuevo.gif"


class CopyFailures(SessionTestCase):
    builds = ("windows", "windows-x86")

    def setUp(self):
        super().setUp()
        self.copy = CopyProgram(self.session)
        self.msn = self.session.host_path(MSN)
        self.fotos = self.session.host_path("C:\\copia\\fotos")
        for folder in (self.msn, self.fotos):
            folder.mkdir(parents=True, exist_ok=True)
            for f in folder.iterdir():
                f.chmod(0o644)
                f.unlink()
        self.background = self.session.host_path(BACKGROUND)
        self.background.write_bytes(OLD)
        self.session.host_path(CHOSEN).write_bytes(NEW)

    def assert_failed_and_kept(self, outcome, message):
        self.assertEqual(outcome, {"error": message})
        self.assertEqual(self.background.read_bytes(), OLD, "the old picture changed")
        self.assertEqual(sorted(p.name for p in self.msn.iterdir()), ["lvback.gif"], "something was left behind")

    def test_a_chosen_file_that_does_not_exist(self):
        # A name typed in the dialog, whose creation the user agreed to.
        missing = "C:\\copia\\fotos\\nueva.gif"
        self.assert_failed_and_kept(
            self.copy.run(missing, BACKGROUND),
            f"No se encuentra el archivo «{missing}».")

    def test_a_chosen_file_that_cannot_be_read(self):
        cases = [
            ("open for writing by another program", dict(writing=CHOSEN), CHOSEN,
             f"Otro programa está usando el archivo «{CHOSEN}» y no deja leerlo. Ciérralo y vuelve a probar."),
            ("a folder", {}, "C:\\copia\\fotos",
             "«C:\\copia\\fotos» es una carpeta, no una imagen. Elige una imagen."),
        ]
        for what, hold, source, message in cases:
            with self.subTest(source=what):
                self.assert_failed_and_kept(self.copy.run(source, BACKGROUND, **hold), message)

    def test_a_chosen_name_that_is_no_file_is_never_read(self):
        # Opening COM1 or a pipe could wait for ever; the copy says what it is
        # before anything is opened, and writes nothing.
        cases = [
            ("COM1", "«COM1» no es un archivo sino un dispositivo del equipo (un puerto, una impresora...). "
                     "Elige una imagen."),
            # A DOS device's name in any folder is that device.
            ("C:\\copia\\fotos\\com1.gif", "«C:\\copia\\fotos\\com1.gif» no es un archivo sino un dispositivo "
                                         "del equipo (un puerto, una impresora...). Elige una imagen."),
            ("\\\\.\\pipe\\velmora-nadie", "«\\\\.\\pipe\\velmora-nadie» no es un archivo sino una "
                                         "canalización entre programas. Elige una imagen."),
        ]
        # A Unix pipe nobody writes to has no attributes under Wine: what the
        # open handle is tells it.
        fifo = self.fotos / "tuberia.gif"
        os.mkfifo(fifo)
        self.addCleanup(fifo.unlink)
        cases.append(("C:\\copia\\fotos\\tuberia.gif", "«C:\\copia\\fotos\\tuberia.gif» no es un archivo sino "
                                                     "una canalización entre programas. Elige una imagen."))
        for source, message in cases:
            with self.subTest(source=source):
                self.assert_failed_and_kept(self.copy.run(source, BACKGROUND), message)

    def test_a_folder_in_the_pictures_place_is_the_problem_named(self):
        self.background.unlink()
        self.background.mkdir()
        self.addCleanup(self.background.rmdir)
        self.assertEqual(
            self.copy.run(CHOSEN, BACKGROUND),
            {"error": f"En el lugar del archivo «{BACKGROUND}» hay una carpeta. Cámbiale el nombre o bórrala y "
                      "vuelve a probar."})
        self.assertEqual(sorted(p.name for p in self.msn.iterdir()), ["lvback.gif"], "something was left behind")

    def test_what_a_copy_killed_half_way_left_goes_at_the_next_attempt(self):
        leftover = self.msn / "lvback.gif.velmora-tmp"
        for mode, outcome in [(0o444, "error"), (0o644, "ok")]:  # read-only, then writable again
            with self.subTest(outcome=outcome):
                self.background.chmod(mode)
                leftover.write_bytes(NEW[:1000])
                self.assertIn(outcome, self.copy.run(CHOSEN, BACKGROUND))
                self.assertFalse(leftover.exists())

    def test_a_read_only_picture(self):
        self.background.chmod(0o444)  # how Wine keeps the read-only attribute
        self.assert_failed_and_kept(
            self.copy.run(CHOSEN, BACKGROUND),
            f"El archivo «{BACKGROUND}» es de solo lectura. Quítale esa marca (botón derecho del ratón, "
            "Propiedades, «Solo lectura») y vuelve a probar.")

    def test_a_picture_another_program_holds_open_is_in_use_whatever_it_shares(self):
        # The running messenger reads it sharing reading only; a viewer may
        # share everything, and the system still renames nothing over it.
        for hold in (dict(reading=BACKGROUND), dict(writing=BACKGROUND), dict(sharing=BACKGROUND)):
            with self.subTest(**hold):
                self.assert_failed_and_kept(
                    self.copy.run(CHOSEN, BACKGROUND, **hold),
                    f"Otro programa está usando el archivo «{BACKGROUND}». Ciérralo y vuelve a probar.")

    def test_a_messenger_folder_that_is_gone(self):
        gone = "C:\\copia\\desinstalado"
        self.assertEqual(
            self.copy.run(CHOSEN, gone + "\\lvback.gif"),
            {"error": f"No existe la carpeta «{gone}». Si has desinstalado o movido el programa que la usa, "
                      "vuelve a instalarlo y prueba otra vez."})
        self.assertFalse(self.session.host_path(gone).exists(), "the folder was made")

    def test_a_folder_windows_does_not_let_us_write_in(self):
        # Root writes wherever Unix permissions say no; an immutable folder stops it too.
        made = subprocess.run(["chattr", "+i", str(self.msn)], capture_output=True, text=True)
        if made.returncode != 0:
            self.skipTest(f"this file system cannot make a folder immutable: {made.stderr.strip()}")
        self.addCleanup(subprocess.run, ["chattr", "-i", str(self.msn)], check=True)
        self.assert_failed_and_kept(
            self.copy.run(CHOSEN, BACKGROUND),
            f"Windows no deja escribir en la carpeta «{MSN}». Pide permiso de escritura a quien administra el "
            "equipo, o abre Velmora con el botón derecho del ratón y «Ejecutar como administrador».")

    def test_a_copy_puts_exactly_the_chosen_bytes_in_place(self):
        self.assertEqual(self.copy.run(CHOSEN, BACKGROUND), {"ok": True})
        self.assertEqual(self.background.read_bytes(), NEW)
        self.assertEqual(sorted(p.name for p in self.msn.iterdir()), ["lvback.gif"])

    def test_a_read_only_chosen_file_does_not_make_the_picture_read_only(self):
        self.session.host_path(CHOSEN).chmod(0o444)
        self.assertEqual(self.copy.run(CHOSEN, BACKGROUND), {"ok": True})
        second = self.fotos / "otro.gif"
        second.write_bytes(OLD + b"otra vez")
        self.assertEqual(self.copy.run("C:\\copia\\fotos\\otro.gif", BACKGROUND), {"ok": True},
                         "the next change was refused")
        self.assertEqual(self.background.read_bytes(), OLD + b"otra vez")

    def test_the_messengers_own_picture_as_the_source_stays_whole(self):
        for name in [BACKGROUND, BACKGROUND.upper(), "C:\\copia\\fotos\\..\\msn\\lvback.gif"]:
            with self.subTest(source=name):
                self.assertEqual(self.copy.run(name, BACKGROUND), {"ok": True})
                self.assertEqual(self.background.read_bytes(), OLD)
                self.assertEqual(sorted(p.name for p in self.msn.iterdir()), ["lvback.gif"])


if __name__ == "__main__":
    main()
