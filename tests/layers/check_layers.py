#!/usr/bin/env python3
"""Holds every #include "..." of our sources to the layers of the house.

A file may include its own layer's files and those of the layers below it,
never one above it nor one beside it. Each include is found as the compiler
finds it (beside the including file, then from the source root) and judged by
the folder of the file it names; a folder's subfolders are of its layer.
Angle-bracket includes are the system's and the libraries', not ours to
judge. Every source file must be in a layer of the table, so that a new
folder is placed in the house on purpose.

With --built, the layers the build made and what each links, the build's
arrows must be the table's, no more and no fewer. With --plant, the check
runs on a copy of the sources where a file of one layer includes a header of
another: what the check says of it shows that it still catches that.

Usage: check_layers.py ROOT [--built LAYER=BELOW,BELOW ...]
       check_layers.py ROOT --plant LAYER INCLUDED_LAYER
"""

import re
import shutil
import sys
import tempfile
from pathlib import Path

# Each layer and the layers right below it; what those reach is below it too.
# CMakeLists.txt links the layers' libraries along the same arrows.
BELOW = {
    "program": ["ui", "sys/win32"],
    "ui": ["app"],
    "app": ["sys/forms", "sys/services"],
    # The platforms: each implements the runtime's and the services'
    # interfaces, and only the entry point or a test plugs one in.
    "sys/win32": ["sys/forms", "sys/services"],
    "sys/testing": ["sys/forms", "sys/services"],
    "sys/services": ["image/decode"],
    # The runtime shows only pictures the gate passed, and takes them as such.
    "sys/forms": ["image"],
    "image/decode": ["image"],
    "image": ["base"],
    "base": [],
    # Beside the house: the tests, which may reach every layer but the entry
    # point, and the tool that draws the skin, which needs nothing of ours.
    "tests": ["ui", "sys/win32", "sys/testing", "tools/skin"],
    "tools/skin": [],
}

# Folders that a target also searches for headers, as its CMakeLists.txt says.
ALSO_SEARCHED = {"tests/bench/bare": ["tests/bench/stages"]}
# Headers the build writes into its own folder.
MADE_BY_THE_BUILD = {"velmora_version.h"}

SOURCE_SUFFIXES = {".h", ".c", ".cpp", ".rc"}
# Build folders, and the decoders' sources unpacked there, are not ours.
SKIPPED_FOLDERS = {"build", "dist"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def reach(layer, seen=None):
    """Every layer below `layer`, however far down."""
    seen = set() if seen is None else seen
    for lower in BELOW[layer]:
        if lower not in seen:
            seen.add(lower)
            reach(lower, seen)
    return seen


def layer_of(relative):
    """The layer whose folder holds the file, the deepest one; None if none does."""
    depth = {layer: len(Path(layer).parts) for layer in BELOW}
    folders = [layer for layer in BELOW if relative.parts[: depth[layer]] == Path(layer).parts]
    return max(folders, key=depth.get, default=None)


def sources(root):
    for path in sorted(root.rglob("*")):
        relative = path.relative_to(root)
        if relative.parts[0] in SKIPPED_FOLDERS or any(p.startswith(".") for p in relative.parts):
            continue
        if path.suffix in SOURCE_SUFFIXES and path.is_file():
            yield relative


def find_included(root, including, name):
    """The file an include names, relative to root, or None if it names none of ours."""
    folders = [root / including.parent, root]
    folders += [root / extra for extra in ALSO_SEARCHED.get(including.parent.as_posix(), [])]
    for folder in folders:
        candidate = (folder / name).resolve()
        if candidate.is_file() and candidate.is_relative_to(root):
            return candidate.relative_to(root)
    return None


def table_faults(root):
    faults = [f"the table names {lower}/, which is no layer of it"
              for layer, lowers in BELOW.items() for lower in lowers if lower not in BELOW]
    faults += [f"the table's {layer}/ is no folder of {root}"
               for layer in BELOW if not (root / layer).is_dir()]
    if not faults:
        faults += [f"the table's {layer}/ reaches itself"
                   for layer in BELOW if layer in reach(layer)]
    return faults


def include_faults(root):
    faults = []
    for relative in sources(root):
        layer = layer_of(relative)
        if layer is None:
            faults.append(f"{relative}: its folder is in no layer of the table")
            continue
        allowed = reach(layer) | {layer}
        lines = (root / relative).read_text(encoding="utf-8", errors="replace").splitlines()
        for number, line in enumerate(lines, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            name = match.group(1)
            included = find_included(root, relative, name)
            if included is None:
                if Path(name).name not in MADE_BY_THE_BUILD:
                    faults.append(f'{relative}:{number}: includes "{name}", no file of ours')
                continue
            target = layer_of(included)
            if target in allowed:
                continue
            if target is None:
                where = "in no layer of the table"
            elif layer in reach(target):
                where = f"of {target}/, above {layer}/"
            else:
                where = f"of {target}/, beside {layer}/"
            below = ", ".join(f"{lower}/" for lower in sorted(reach(layer))) or "nothing of ours"
            faults.append(f'{relative}:{number}: includes "{name}", {where} '
                          f"({layer}/ may include {below})")
    return faults


def built_faults(built):
    """The build's arrows against the table's, for the layers the build made."""
    faults = []
    for entry in built:
        layer, _, lowers = entry.partition("=")
        if layer not in BELOW:
            faults.append(f"the build makes a layer of {layer}/, which the table lacks")
            continue
        linked = set(filter(None, lowers.split(",")))
        wanted = set(BELOW[layer])
        for extra in sorted(linked - wanted):
            faults.append(f"the build links {layer}/ to {extra}/, which the table has not below it")
        for missing in sorted(wanted - linked):
            faults.append(f"the build does not link {layer}/ to {missing}/, as the table does")
    return faults


def planted_faults(root, layer, included_layer):
    """What the check says of a copy of the sources where the first file of
    `layer` includes the first header of `included_layer`."""
    def first(wanted, suffixes):
        return next(f for f in sources(root) if layer_of(f) == wanted and f.suffix in suffixes)

    with tempfile.TemporaryDirectory() as copy:
        copy = Path(copy)
        for relative in sources(root):
            (copy / relative).parent.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(root / relative, copy / relative)
        planted = first(layer, {".h", ".cpp"})
        header = first(included_layer, {".h"}).as_posix()
        with open(copy / planted, "a", encoding="utf-8") as file:
            file.write(f'#include "{header}"\n')
        return include_faults(copy)


def main(argv):
    if len(argv) < 2 or (len(argv) > 2 and argv[2] not in ("--built", "--plant")):
        sys.exit(__doc__)
    root = Path(argv[1]).resolve()
    faults = table_faults(root)
    if not faults and argv[2:3] == ["--plant"]:
        faults = planted_faults(root, *argv[3:5])
    elif not faults:
        faults = include_faults(root) + built_faults(argv[3:])
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} against the layers of the house (tests/layers/check_layers.py)")
        return 1
    print(f"every include runs down the house ({len(list(sources(root)))} files)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
