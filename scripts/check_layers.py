#!/usr/bin/env python3
"""Fails, naming the file and the line, when a source includes a header of a folder its own
folder may not depend on. The layers (docs/architecture.md):

    app        -> every other room (it wires the programs together)
    scene      -> ephemeris, settings, data_files, strings
    dialog     -> settings, data_files, strings
    installer  -> settings, data_files, strings, unpacker
    unpacker   -> data_files
    settings   -> strings
    data_files -> strings
    shell, ephemeris, strings -> nothing of the others

tools/ and tests/ may use any layer. Usage: check_layers.py [top folder]
"""
import os
import re
import sys

ALLOWED = {
    "app": {"shell", "scene", "ephemeris", "settings", "data_files", "strings", "dialog", "installer", "unpacker"},
    "shell": set(),
    "scene": {"ephemeris", "settings", "data_files", "strings"},
    "ephemeris": set(),
    "strings": set(),
    "data_files": {"strings"},
    "settings": {"strings"},
    "dialog": {"settings", "data_files", "strings"},
    "installer": {"settings", "data_files", "strings", "unpacker"},
    "unpacker": {"data_files"},
}
LAYERS = set(ALLOWED)
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCES = (".cpp", ".h", ".inc", ".c", ".rc")


def crossings(top):
    found = []
    for layer, allowed in sorted(ALLOWED.items()):
        folder = os.path.join(top, layer)
        for base, _, names in os.walk(folder):
            for name in sorted(names):
                if not name.endswith(SOURCES):
                    continue
                path = os.path.join(base, name)
                with open(path, encoding="utf-8", errors="replace") as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        target = match.group(1)
                        head = target.split("/")[0] if "/" in target else layer
                        if head == "..":
                            head = os.path.normpath(os.path.join(layer, target)).split(os.sep)[0]
                        if head in LAYERS and head != layer and head not in allowed:
                            found.append(f"{os.path.relpath(path, top)}:{number}: {layer} includes {target}")
    return found


def main():
    top = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    found = crossings(top)
    for line in found:
        print(line, file=sys.stderr)
    if found:
        print(f"check_layers: {len(found)} include(s) cross a layer the wrong way", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
