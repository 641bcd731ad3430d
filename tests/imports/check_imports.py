#!/usr/bin/env python3
"""Checks what velmora.exe imports against the kept list (imports.txt).

Every function that either build imports statically must be in the list, with
the oldest Windows that has it; the i686 build, the one users download, may
import nothing newer than Windows XP SP3 and must declare subsystem 5.1, or
XP's loader refuses it. Functions looked up at run time are not imports and
are not listed. An entry neither build imports any more fails too, so that the
list stays the true record.

Usage: check_imports.py LIST [ARCH=EXE ...], ARCH being i686 or x86_64.
"""

import subprocess
import sys
from pathlib import Path

# Oldest first. "XP x64" is the first 64-bit Windows: a 32-bit XP lacks what
# only it has.
WINDOWS = ["2000", "XP", "XP SP2", "XP SP3", "XP x64", "Vista", "7", "8", "8.1", "10"]
OLDEST_TARGET = {"i686": "XP SP3"}
SUBSYSTEM_TARGET = {"i686": (5, 1)}


def read_list(path):
    """(dll, function) -> oldest Windows, from lines 'DLL FUNCTION OLDEST'."""
    kept = {}
    for number, line in enumerate(Path(path).read_text(encoding="utf-8").splitlines(), 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        parts = line.split(None, 2)
        if len(parts) != 3 or parts[2] not in WINDOWS:
            sys.exit(f"{path}:{number}: expected 'DLL FUNCTION OLDEST', OLDEST one of {WINDOWS}")
        key = (parts[0].lower(), parts[1])
        if key in kept:
            sys.exit(f"{path}:{number}: {parts[0]} {parts[1]} is listed twice")
        kept[key] = parts[2]
    return kept


def read_executable(arch, exe):
    """The imports and the subsystem version that mingw's objdump reports."""
    if not Path(exe).is_file():
        sys.exit(f"{exe} is missing: build it first (make build)")
    dump = subprocess.run([f"{arch}-w64-mingw32-objdump", "-p", exe],
                          check=True, capture_output=True, text=True).stdout
    imports, dll, subsystem, in_imports = set(), None, [None, None], False
    for line in dump.splitlines():
        fields = line.split()
        if fields[:1] == ["MajorSubsystemVersion"]:
            subsystem[0] = int(fields[1])
        elif fields[:1] == ["MinorSubsystemVersion"]:
            subsystem[1] = int(fields[1])
        elif line.startswith("The Import Tables"):
            in_imports = True
        elif in_imports and line[:1] not in ("", " ", "\t"):
            in_imports = False  # the next table's heading
        elif in_imports and line.startswith("\tDLL Name:"):
            dll = fields[2].lower()
        elif in_imports and dll and line.startswith("\t") and fields[0] != "vma:":
            # "vma  hint  name", or "vma  ordinal  <none>" for an import by ordinal.
            name = fields[2] if len(fields) >= 3 and fields[2] != "<none>" else "#" + fields[1]
            imports.add((dll, name))
    if not imports:
        sys.exit(f"{exe}: objdump listed no imports; its output was not understood")
    return imports, tuple(subsystem)


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    kept = read_list(argv[1])
    faults, used = [], set()
    for arg in argv[2:]:
        arch, _, exe = arg.partition("=")
        imports, subsystem = read_executable(arch, exe)
        used |= imports
        wanted = SUBSYSTEM_TARGET.get(arch)
        if wanted and subsystem != wanted:
            faults.append(f"{arch}: subsystem version {subsystem}, not {wanted}")
        limit = OLDEST_TARGET.get(arch)
        for dll, name in sorted(imports):
            oldest = kept.get((dll, name))
            if oldest is None:
                faults.append(f"{arch}: {dll} {name} is imported but not in the list: "
                              "add it with the oldest Windows that has it")
            elif limit and WINDOWS.index(oldest) > WINDOWS.index(limit):
                faults.append(f"{arch}: {dll} {name} needs Windows {oldest}, newer than {limit}: "
                              "look it up at run time instead")
        print(f"{arch}: {len(imports)} imports from {len({d for d, _ in imports})} DLLs, "
              f"subsystem {subsystem[0]}.{subsystem[1]}")
    for dll, name in sorted(set(kept) - used):
        faults.append(f"{dll} {name} is listed but no build imports it: take it out of the list")
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
