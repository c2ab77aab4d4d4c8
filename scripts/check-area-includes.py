#!/usr/bin/env python3
"""Fails when a framework area includes a header of an area it does not build on.

The areas, their folders and what each one needs are read from Source/CMakeLists.txt (its
zorvik_area calls); an include is resolved as the compiler resolves it (beside the file, then
Source/Common, then Source). A header of an area outside the includer's closure links only while
it stays inline, and ties the lower area to the higher one's design.

Usage: check-area-includes.py [root of the sources' tree]
"""
import os
import re
import sys

# Value types every area may hold, although they live in the graphics.
SHARED_HEADERS = {
    "Common/Zorvik/Graphics/CRGBColor.h": "a colour is a value",
    "Common/Zorvik/Graphics/IConst2DSize.h": "a size with its change event is a value",
}

# Crossings the design makes on purpose: the lower area names the higher one's interfaces,
# which are inline, and never links the higher area.
DESIGNED_CROSSINGS = {
    ("DataModel", "Common/Zorvik/Graphics/I2DGraphics.h"):
        "an action's description holds the graphics of its icon",
    ("DataModel", "Common/Zorvik/Audio/Plugin/IMIDICCSetting.h"):
        "the response curve maps a parameter through its MIDI setting",
    ("GUI", "Common/Zorvik/DataModel/Objects/IConstAction.h"):
        "menu items run and follow the model's actions",
    ("GUI", "Common/Zorvik/DataModel/CCaptureText.h"):
        "text widgets and tooltips hold their text as a model text",
}


def read_areas(source):
    with open(os.path.join(source, "CMakeLists.txt"), encoding="utf-8") as file:
        text = file.read()
    variables = dict(re.findall(r"^\s*set\((\w+)\s+([^\s)]+)\)", text, re.M))
    areas = {}
    for call in re.findall(r"zorvik_area\(([^)]*)\)", text):
        words = re.sub(r"\$\{(\w+)\}", lambda m: variables.get(m.group(1), m.group(0)), call).split()
        lists = {"DIRS": [], "EXCLUDE": [], "DEPS": [], "LIBS": []}
        key = None
        for word in words[1:]:
            if word in lists:
                key = word
            elif key is not None:
                lists[key].append(word)
        areas[words[0]] = lists
    return areas


def closure(areas, name):
    needed, waiting = set(), [name]
    while waiting:
        for dep in areas[waiting.pop()]["DEPS"]:
            if dep in areas and dep not in needed:
                needed.add(dep)
                waiting.append(dep)
    return needed


# The area whose folders hold the file (the deepest folder wins); None outside every area.
def area_of(areas, relative):
    found, depth = None, -1
    for name, lists in areas.items():
        if any(relative.startswith(folder + "/") for folder in lists["EXCLUDE"]):
            continue
        for folder in lists["DIRS"]:
            if relative.startswith(folder + "/") and len(folder) > depth:
                found, depth = name, len(folder)
    return found


def resolve(source, folder, name):
    for base in (folder, os.path.join(source, "Common"), source):
        path = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(path):
            return os.path.relpath(path, source)
    return None


def find_upward_includes(root):
    source = os.path.join(root, "Source")
    areas = read_areas(source)
    needs = {name: closure(areas, name) for name in areas}
    include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
    upward = []
    for folder, _, files in sorted(os.walk(source)):
        for file in sorted(files):
            if not file.endswith((".h", ".cpp", ".c")):
                continue
            relative = os.path.relpath(os.path.join(folder, file), source)
            here = area_of(areas, relative)
            if here is None:
                continue
            with open(os.path.join(folder, file), encoding="utf-8", errors="replace") as text:
                names = include.findall(text.read())
            for name in names:
                header = resolve(source, folder, name)
                there = area_of(areas, header) if header is not None else None
                if there is None or there == here or there in needs[here]:
                    continue
                if header in SHARED_HEADERS or (here, header) in DESIGNED_CROSSINGS:
                    continue
                upward.append(f"{relative}: {here} includes {name} of {there}")
    return upward


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    upward = find_upward_includes(root)
    for line in upward:
        print(line)
    if upward:
        print(f"{len(upward)} include(s) of an area the includer does not build on: move the header down to the "
              "lowest area that uses it, or give the includer's area that area in Source/CMakeLists.txt")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
