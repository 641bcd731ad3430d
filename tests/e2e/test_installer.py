#!/usr/bin/python3
"""The installer, dist/velmora-<version>-setup.exe, run silently as a deployment would.

It installs the 32-bit build for the current user (no administrator rights:
the harness's prefixes give none) in AppData\\Local\\Programs\\Velmora, makes
a Start menu shortcut whose target starts the program, offers the program in
"Open with" for GIF, PNG, JPEG and BMP pictures, and lists it among the installed programs. Its
uninstaller, run as that list runs it, takes away all of that and nothing
else: the messenger's picture, the original the program kept in Documents,
another program's "Open with" entry and every other file stay as they were.
The same run is made in a 32-bit-only prefix (Windows XP's world) and, through
WOW64, in a 64-bit one.
"""

import os
import re
import struct
import sys
import zipfile
from pathlib import Path, PureWindowsPath

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import SessionTestCase, main  # noqa: E402
from harness.pictures import make_picture  # noqa: E402
from harness.session import REG, REPO  # noqa: E402

TITLE = "Velmora"
CLASSES = "HKCU\\Software\\Classes"
UNINSTALL = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Velmora"
ORIGINAL = b"GIF89a el fondo que traia el Messenger"
# Offered in "Open with" besides GIF: the pictures the program makes into GIFs.
OTHER_PICTURES = (".png", ".jpg", ".jpeg", ".bmp")


def version():
    text = (REPO / "CMakeLists.txt").read_text()
    return re.search(r"project\(Velmora VERSION ([0-9.]+)", text).group(1)


def setup_path():
    setup = Path(os.environ.get("VELMORA_SETUP") or REPO / "dist" / f"velmora-{version()}-setup.exe")
    if not setup.is_file():
        raise FileNotFoundError(f"{setup} is missing: run make package, or point VELMORA_SETUP at an installer")
    return setup


def released_program():
    """The velmora.exe users download in the 32-bit zip, which the installer must install as it is."""
    with zipfile.ZipFile(REPO / "dist" / f"velmora-{version()}-windows-x86.zip") as z:
        return z.read("velmora.exe")


def shortcut_target(lnk):
    """The local path a shell link (.lnk) points to, from its LinkInfo."""
    data = lnk.read_bytes()
    flags = struct.unpack_from("<I", data, 0x14)[0]
    at = 0x4C
    if flags & 0x1:  # HasLinkTargetIDList
        at += 2 + struct.unpack_from("<H", data, at)[0]
    assert flags & 0x2, f"{lnk.name} has no LinkInfo"
    info_flags, _, base_offset = struct.unpack_from("<III", data, at + 8)
    assert info_flags & 0x1, f"{lnk.name} has no local base path"
    start = at + base_offset
    return data[start:data.index(b"\0", start)].decode("latin-1")


def files_under(folder):
    """Every file and folder under folder, as paths relative to it; Wine's temporary files left out."""
    found = set()
    for path in folder.rglob("*"):
        relative = path.relative_to(folder)
        if "temp" not in (part.lower() for part in relative.parts):
            found.add(relative)
    return found


class Installer(SessionTestCase):
    builds = ("windows-x86",)

    def reg_query(self, key, name=None):
        """The data of key's value name ("" for the default one), or True for an existing key; None if missing."""
        args = [REG, "query", key, *([] if name is None else ["/ve"] if name == "" else ["/v", name])]
        for attempt in range(3):
            try:
                out = self.session.wine(*args)
                break
            except RuntimeError as failure:
                # "Missing" is an answer; anything else (a Wine tool that died on
                # the way) is asked again, and said in full if it persists.
                if "Unable to find" in str(failure):
                    return None
                if attempt == 2:
                    raise
        if name is None:
            return True
        for line in out.splitlines():
            parts = line.strip().split("    ")
            if parts[0] in ((name or "(Default)"), name) and len(parts) >= 2 and parts[1].startswith("REG_"):
                return parts[2] if len(parts) > 2 else ""
        return None

    def install(self):
        setup = self.session.launch(setup_path(), ["/S"])
        self.assertEqual(setup.wait_exit(timeout=180), 0, "the silent install failed")

    def test_installs_opens_gifs_and_uninstalls_all_it_added_and_nothing_else(self):
        s = self.session
        messenger = s.add_messenger("C:\\msn\\")
        background = messenger / "lvback.gif"
        background.write_bytes(ORIGINAL)
        make_picture(s.host_path("C:\\nuevo.gif"), 20, 10)
        s.wine(REG, "add", f"{CLASSES}\\.gif\\OpenWithList\\otro.exe", "/f")
        drive = s.host_path("C:\\")
        before = files_under(drive)

        self.install()
        folder = PureWindowsPath(self.reg_query(UNINSTALL, "InstallLocation"))
        self.assertEqual(folder.parts[-2:], ("Programs", "Velmora"))
        self.assertEqual(folder.parent.parent.name.lower(), "local", "installed outside the user's local AppData")
        exe = str(folder / "velmora.exe")
        self.assertEqual(s.host_path(exe).read_bytes(), released_program())
        open_command = f'"{exe}" "%1"'
        for key, name, data in [
            (UNINSTALL, "DisplayName", "Velmora"),
            (UNINSTALL, "DisplayVersion", version()),
            (UNINSTALL, "Publisher", "Ostrane Software"),
            (UNINSTALL, "UninstallString", f'"{folder}\\Desinstalar.exe"'),
            (UNINSTALL, "QuietUninstallString", f'"{folder}\\Desinstalar.exe" /S'),
            (f"{CLASSES}\\Applications\\velmora.exe", "FriendlyAppName", "Velmora"),
            (f"{CLASSES}\\Applications\\velmora.exe\\shell\\open\\command", "", open_command),
            (f"{CLASSES}\\Applications\\velmora.exe\\SupportedTypes", ".gif", ""),
            (f"{CLASSES}\\.gif\\OpenWithList\\velmora.exe", None, True),
            (f"{CLASSES}\\.gif\\OpenWithProgids", "Velmora.gif", ""),
            (f"{CLASSES}\\Velmora.gif\\shell\\open\\command", "", open_command),
            *[(f"{CLASSES}\\Applications\\velmora.exe\\SupportedTypes", ext, "") for ext in OTHER_PICTURES],
            *[(f"{CLASSES}\\{ext}\\OpenWithList\\velmora.exe", None, True) for ext in OTHER_PICTURES],
        ]:
            self.assertEqual(self.reg_query(key, name), data, f"{key} {name}")

        added = files_under(drive) - before
        shortcuts = [f for f in added if f.suffix == ".lnk"]
        self.assertEqual(len(shortcuts), 1, f"one shortcut: {sorted(map(str, added))}")
        shortcut = shortcuts[0]
        self.assertEqual([p.lower() for p in shortcut.parts[-3:]], ["start menu", "programs", "velmora.lnk"])
        installed = {Path(*PureWindowsPath(exe).parent.parts[1:]) / name
                     for name in ("velmora.exe", "LEEME.txt", "Desinstalar.exe")}
        self.assertEqual({f for f in added if f.suffix} - {shortcut}, installed, "the files installed")

        # The shortcut starts the program; "Open with" hands it a picture.
        target = shortcut_target(drive / shortcut)
        self.assertEqual(target.lower(), exe.lower())
        app = s.launch(s.host_path(target))
        main_window = app.wait_window(TITLE, timeout=30)
        s.settle()
        s.key("alt+F4")
        app.wait_window(TITLE, exclude={main_window})
        s.key("y")
        app.wait_exit()
        opened = s.launch(s.host_path(exe), ["C:\\nuevo.gif"])
        main_window = opened.wait_window(TITLE, timeout=30)
        opened.wait_window(TITLE, exclude={main_window})
        s.settle(0.3)
        s.key("y")
        picture = s.host_path("C:\\nuevo.gif").read_bytes()
        s.wait(lambda: background.read_bytes() == picture, 10, "the picture opened with Velmora in place")
        kept = s.documents() / "Velmora" / "Fondo original del Messenger.gif"
        self.assertEqual(kept.read_bytes(), ORIGINAL)
        s.end_programs()

        # Uninstalled as the list of installed programs does it, silently.
        uninstaller, switch = re.fullmatch(r'"(.+)" (/S)', self.reg_query(UNINSTALL, "QuietUninstallString")).groups()
        s.launch(s.host_path(uninstaller), [switch]).wait_exit(timeout=60)
        # The uninstaller hands its work to a copy of itself and ends at once.
        s.wait(lambda: not s.host_path(str(folder)).exists(), 120, "the uninstaller to remove its folder")
        for key in (UNINSTALL, f"{CLASSES}\\Applications\\velmora.exe", f"{CLASSES}\\Velmora.gif",
                    f"{CLASSES}\\.gif\\OpenWithList\\velmora.exe",
                    *[f"{CLASSES}\\{ext}\\OpenWithList\\velmora.exe" for ext in OTHER_PICTURES]):
            self.assertIsNone(self.reg_query(key), f"{key} is left")
        self.assertIsNone(self.reg_query(f"{CLASSES}\\.gif\\OpenWithProgids", "Velmora.gif"))
        self.assertTrue(self.reg_query(f"{CLASSES}\\.gif\\OpenWithList\\otro.exe"), "another program's entry went")
        self.assertEqual(background.read_bytes(), picture, "lvback.gif was touched")
        self.assertEqual(kept.read_bytes(), ORIGINAL, "the kept original was touched")
        left = files_under(drive) - before - {kept.relative_to(drive), kept.parent.relative_to(drive)}
        self.assertEqual(sorted(map(str, left)), [], "files left behind")


class InstallerUnderWow64(Installer):
    """The same, in a 64-bit prefix: the 32-bit installer and program through WOW64."""

    arch = "win64"


if __name__ == "__main__":
    main()
