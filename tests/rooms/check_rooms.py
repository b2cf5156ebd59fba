#!/usr/bin/env python3
"""The house rules of the source tree, checked over its files.

  check_rooms.py ROOT one-way     no folder includes a folder that includes it
  check_rooms.py ROOT mains-only  nothing includes a file of programs/ (it holds only the mains)
  check_rooms.py ROOT page-only   __EMSCRIPTEN__ is named only in platform/web/

A folder is the room of the files in it; a private/ folder belongs to the room around it.
Includes are "path/from/the/root.h"; system headers (<...>) are not the tree's."""
import os
import re
import sys
from collections import defaultdict

SOURCE_ENDINGS = (".cpp", ".h")
INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')


def source_files(root):
    for folder, subfolders, files in os.walk(root):
        # Build trees (build, build-web, ...) and git's own files are not the source.
        subfolders[:] = sorted(d for d in subfolders if not d.startswith((".", "build")))
        for name in sorted(files):
            if name.endswith(SOURCE_ENDINGS):
                yield os.path.relpath(os.path.join(folder, name), root)


def room_of(path):
    parts = os.path.dirname(path).split(os.sep)
    if parts[-1] == "private":
        parts = parts[:-1]
    return "/".join(p for p in parts if p) or "."


def includes(root, path):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
        for number, line in enumerate(source, 1):
            match = INCLUDE.match(line)
            if match and os.path.isfile(os.path.join(root, match.group(1))):
                yield number, match.group(1)


def check_one_way(root):
    reasons = defaultdict(list)  # (from room, to room) -> "file:line includes header"
    for path in source_files(root):
        for number, header in includes(root, path):
            here, there = room_of(path), room_of(header)
            if here != there:
                reasons[(here, there)].append(f"{path}:{number} includes {header}")
    faults = []
    for (here, there), why in sorted(reasons.items()):
        if here < there and (there, here) in reasons:
            faults.append(f"{here} and {there} include each other:")
            faults += ["  " + line for line in why + reasons[(there, here)]]
    return faults


def check_mains_only(root):
    return [f"{path}:{number} includes {header}, a main's folder"
            for path in source_files(root)
            for number, header in includes(root, path)
            if header.startswith("programs/")]


def check_page_only(root):
    faults = []
    for path in source_files(root):
        if path.startswith("platform/web/"):
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                if "__EMSCRIPTEN__" in line:
                    faults.append(f"{path}:{number} tests __EMSCRIPTEN__: give the page its own version in platform/web")
    return faults


CHECKS = {"one-way": check_one_way, "mains-only": check_mains_only, "page-only": check_page_only}

if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[2] not in CHECKS:
        sys.exit("usage: check_rooms.py ROOT " + "|".join(CHECKS))
    found = CHECKS[sys.argv[2]](sys.argv[1])
    print("\n".join(found) if found else f"{sys.argv[2]}: the tree keeps the rule")
    sys.exit(1 if found else 0)
