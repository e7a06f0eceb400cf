#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Checks that the sources include only their own layer and the layers below.

The layers are listed once, below, bottom-up. A file belongs to the deepest
listed folder that contains it. A file may include a file of a lower layer,
and a file of its own layer only when both belong to the same folder. Apart
from that, no two folders (of any depth) may include each other.

Usage: scripts/check-layers.py [REPOSITORY]   (default: this script's clone)
Exit status 0 when the tree keeps the order, 1 with one line per fault.
"""

import os
import re
import sys
from collections import defaultdict

# Bottom-up. Folders on one line form one layer.
LAYERS = [
    ["printer_library"],
    ["app/shell"],
    ["app/server"],
    ["app/printer_bridge"],
    ["app/label/model"],
    ["app/records"],
    ["app/label"],
    ["app/elements"],
    ["app/templates"],
    ["app/documents"],
    ["app/composition"],
    ["host", "cli", "services", "pdf_render"],
]

# Where `#include "..."` is looked up after the including file's own folder,
# as the build's include paths give them.
INCLUDE_ROOTS = [
    "app",
    "host",
    "printer_library/include",
    "printer_library/src",
    "printer_library/decoder",
    "printer_library/testing",
    "services/common",
    "services/catalogue",
    "services/convert",
    "pdf_render",
]

# Files allowed, for now, to include above their layer: {file: reason}.
# Keep it empty; an entry is a debt with its reason.
EXCEPTIONS = {}

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c")
INCLUDE_LINE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def folder_of(path):
    """The deepest listed folder containing path, or None."""
    best = None
    for layer in LAYERS:
        for folder in layer:
            if path.startswith(folder + "/") and (best is None or len(folder) > len(best)):
                best = folder
    return best


LAYER_INDEX = {folder: index for index, layer in enumerate(LAYERS) for folder in layer}


def resolve(root, including, name):
    """The repository-relative path an include names, or None (system, generated)."""
    candidates = [os.path.join(os.path.dirname(including), name)]
    candidates += [os.path.join(r, name) for r in INCLUDE_ROOTS]
    for candidate in candidates:
        candidate = os.path.normpath(candidate)
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def sources(root):
    tops = sorted({folder.split("/")[0] for layer in LAYERS for folder in layer})
    for top in tops:
        for directory, subdirectories, files in os.walk(os.path.join(root, top)):
            subdirectories.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(directory, name), root)


def check(root):
    faults = []
    folder_edges = defaultdict(list)  # (from dir, to dir) -> [(file, include)]
    for path in sources(root):
        own = folder_of(path)
        if own is None:
            faults.append(f"{path}: is in no folder of the layer order")
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE_LINE.match(line)
                if not match:
                    continue
                target = resolve(root, path, match.group(1))
                if target is None:
                    continue
                other = folder_of(target)
                if other is None:
                    continue
                where = f"{path}:{number}: includes {match.group(1)}"
                if own != other and path not in EXCEPTIONS:
                    if LAYER_INDEX[other] > LAYER_INDEX[own]:
                        faults.append(f"{where}: layer {other} is above {own}")
                    elif LAYER_INDEX[other] == LAYER_INDEX[own]:
                        faults.append(f"{where}: {own} and {other} share a layer")
                from_dir, to_dir = os.path.dirname(path), os.path.dirname(target)
                if from_dir != to_dir and path not in EXCEPTIONS:
                    folder_edges[(from_dir, to_dir)].append(f"{path}:{number}")
    for (from_dir, to_dir), places in sorted(folder_edges.items()):
        if from_dir < to_dir and (to_dir, from_dir) in folder_edges:
            back = folder_edges[(to_dir, from_dir)]
            faults.append(f"folders {from_dir} and {to_dir} include each other: "
                          f"{', '.join(places)} / {', '.join(back)}")
    return faults


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    faults = check(os.path.abspath(root))
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) break the layer order (scripts/check-layers.py)")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
