#!/usr/bin/env python3
"""Fails, naming the file and the line, when a folder uses a folder its own folder may not
depend on. The layers (docs/architecture.md):

    app        -> every other room (it wires the programs together)
    scene      -> ephemeris, settings, data_files, strings
    dialog     -> settings, data_files, strings
    installer  -> settings, data_files, strings, unpacker
    unpacker   -> data_files
    settings   -> strings
    data_files -> strings
    resources  -> dialog, strings, installer (what the resource compiler reads)
    shell, ephemeris, strings -> nothing of the others

tools/ and tests/ may use any layer. Three kinds of use are read:
- a source's `#include "dir/..."`;
- CMake: a target a folder declares (add_library, add_executable) linking a target of another
  folder (target_link_libraries), or built from another folder's sources (add_library,
  add_executable, target_sources by ${CMAKE_SOURCE_DIR}/dir/... or ${PROJECT_SOURCE_DIR}/dir/...);
- the resource scripts of resources/ (.rc, .rc.in) and every header they include, followed
  from header to header, since the resource compiler reads them all.

Usage: check_layers.py [top folder]
"""
import os
import re
import sys

PRODUCT = ["shell", "scene", "ephemeris", "settings", "data_files", "strings", "dialog", "installer",
           "unpacker", "resources"]
ALLOWED = {
    "app": set(PRODUCT),
    "shell": set(),
    "scene": {"ephemeris", "settings", "data_files", "strings"},
    "ephemeris": set(),
    "strings": set(),
    "data_files": {"strings"},
    "settings": {"strings"},
    "dialog": {"settings", "data_files", "strings"},
    "installer": {"settings", "data_files", "strings", "unpacker"},
    "unpacker": {"data_files"},
    "resources": {"dialog", "strings", "installer"},
}
LAYERS = set(ALLOWED)
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCES = (".cpp", ".h", ".inc", ".c", ".rc")
RESOURCE_SCRIPTS = (".rc", ".rc.in")
SKIPPED_DIRS = {".git", "build"}


def may_use(user, used):
    return used == user or used not in LAYERS or user not in LAYERS or used in ALLOWED[user]


def walk(top, folder):
    for base, dirs, names in os.walk(os.path.join(top, folder)):
        dirs[:] = sorted(d for d in dirs if d not in SKIPPED_DIRS)
        for name in sorted(names):
            yield os.path.join(base, name)


def included_folder(layer, target):
    head = target.split("/")[0] if "/" in target else layer
    if head == "..":
        head = os.path.normpath(os.path.join(layer, target)).split(os.sep)[0]
    return head


def include_crossings(top):
    found = []
    for layer in sorted(ALLOWED):
        for path in walk(top, layer):
            if not path.endswith(SOURCES):
                continue
            with open(path, encoding="utf-8", errors="replace") as source:
                for number, line in enumerate(source, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = match.group(1)
                    if not may_use(layer, included_folder(layer, target)):
                        found.append(f"{os.path.relpath(path, top)}:{number}: {layer} includes {target}")
    return found


# --- CMake ---------------------------------------------------------------------------------

COMMAND = re.compile(r"\b(add_library|add_executable|target_link_libraries|target_sources)\s*\(", re.I)
KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE", "STATIC", "SHARED", "MODULE", "OBJECT", "WIN32",
            "EXCLUDE_FROM_ALL", "IMPORTED", "ALIAS", "GLOBAL", "MACOSX_BUNDLE", "LINK_PUBLIC",
            "LINK_PRIVATE", "LINK_INTERFACE_LIBRARIES", "debug", "optimized", "general"}
SOURCE_PATH = re.compile(r"^\$\{(CMAKE_SOURCE_DIR|PROJECT_SOURCE_DIR|CMAKE_CURRENT_SOURCE_DIR)\}/(.+)$")


def cmake_files(top):
    for name in sorted(os.listdir(top)):
        if name in SKIPPED_DIRS or not os.path.isdir(os.path.join(top, name)):
            continue
        for path in walk(top, name):
            if os.path.basename(path) == "CMakeLists.txt" or path.endswith(".cmake"):
                yield path


def without_comments(text):
    # A '#' outside quotes starts a comment; the line breaks stay, for the line numbers.
    out = []
    for line in text.split("\n"):
        quoted = False
        for i, char in enumerate(line):
            if char == '"':
                quoted = not quoted
            elif char == "#" and not quoted:
                line = line[:i]
                break
        out.append(line)
    return "\n".join(out)


def cmake_commands(path):
    """(command, arguments, line) of each target command in a CMake file."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = without_comments(f.read())
    for match in COMMAND.finditer(text):
        depth, end = 1, match.end()
        while end < len(text) and depth:
            depth += {"(": 1, ")": -1}.get(text[end], 0)
            end += 1
        arguments = [a.strip('"') for a in re.findall(r'"[^"]*"|[^\s()]+', text[match.end():end - 1])]
        yield match.group(1).lower(), arguments, text.count("\n", 0, match.start()) + 1


def folder_of(top, path):
    return os.path.relpath(path, top).split(os.sep)[0]


def source_folder(cmake_folder, argument):
    """The top folder a source argument names, or None for a generated or unknown one."""
    if "$<" in argument or argument in KEYWORDS:
        return None
    match = SOURCE_PATH.match(argument)
    if match:
        return cmake_folder if match.group(1) == "CMAKE_CURRENT_SOURCE_DIR" else match.group(2).split("/")[0]
    if "$" in argument or "/" in argument or not re.search(r"\.(cpp|c|rc|h)$", argument):
        return None
    return cmake_folder


def link_crossings(top):
    commands = [(path, folder_of(top, path), c) for path in cmake_files(top) for c in cmake_commands(path)]
    target_folder = {}
    for path, folder, (command, arguments, _) in commands:
        if command in ("add_library", "add_executable") and arguments:
            target_folder.setdefault(arguments[0], folder)
    found = []
    for path, folder, (command, arguments, line) in commands:
        if not arguments:
            continue
        user = target_folder.get(arguments[0], folder)
        where = f"{os.path.relpath(path, top)}:{line}"
        if command == "target_link_libraries":
            for library in arguments[1:]:
                used = target_folder.get(library)
                if used is not None and not may_use(user, used):
                    found.append(f"{where}: {user} links {library} ({used})")
        else:
            for argument in arguments[1:]:
                used = source_folder(folder, argument)
                if used is not None and not may_use(user, used):
                    found.append(f"{where}: {user} builds {argument} ({used})")
    return found


# --- resources -------------------------------------------------------------------------------

def resolve(top, including, target):
    for candidate in (os.path.join(os.path.dirname(including), target), os.path.join(top, target)):
        if os.path.isfile(candidate):
            return os.path.normpath(candidate)
    return None


def resource_crossings(top):
    """Every file a resource script reads, through any chain of includes, must lie in a
    folder resources/ may use."""
    found = []
    for script in walk(top, "resources"):
        if not script.endswith(RESOURCE_SCRIPTS):
            continue
        seen = set()
        pending = [(script, [])]
        while pending:
            path, chain = pending.pop()
            if path in seen:
                continue
            seen.add(path)
            with open(path, encoding="utf-8", errors="replace") as source:
                for number, line in enumerate(source, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = match.group(1)
                    resolved = resolve(top, path, target)
                    here = f"{os.path.relpath(path, top)}:{number}"
                    used = folder_of(top, resolved) if resolved else included_folder("resources", target)
                    if not may_use("resources", used):
                        through = "".join(f" through {c}" for c in chain)
                        found.append(f"{here}: resources reads {target}{through}")
                        continue
                    if resolved:
                        pending.append((resolved, chain + [os.path.relpath(resolved, top)]))
    return found


def main():
    top = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    top = os.path.abspath(top)
    found = include_crossings(top) + link_crossings(top) + resource_crossings(top)
    for line in found:
        print(line, file=sys.stderr)
    if found:
        print(f"check_layers: {len(found)} use(s) cross a layer the wrong way", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
