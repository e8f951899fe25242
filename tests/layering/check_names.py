#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails when a C++ source file holds a control, window or handler name of the
old form-designer style again (TForm1, Edit6, Button1Click, DateTimePicker4,
FormCreate, Unit1.h, ...): controls are named by meaning plus kind (floorBox,
chartDate) and handlers by what they do (spanBoxChanged, redraw).

The files are those git knows in the source folder (new ones included,
ignored ones not); outside a git checkout, every .cpp and .h file under the
folder except build folders. Comments and strings are read too, so that an
object name or a comment cannot bring an old name back either.

Usage: check_names.py [source folder]
"""

import os
import re
import subprocess
import sys

OLD_NAME = re.compile(
    r"\b("
    r"TForm\w*"
    r"|Unit(?:[0-9]+\w*|Wn\w*)"
    r"|Form(?:[0-9]+|Wn|Year|Diary|Create|Paint|Close)\w*"
    r"|(?:Edit|Label|Panel|Button|CheckBox|ComboBox|DateTimePicker|SpeedButton|Timer"
    r"|UpDown|Memo|Image|ListBox|RadioGroup|PopupMenu|N)[0-9]+\w*"
    r")\b"
)


def is_build_folder(path):
    return os.path.exists(os.path.join(path, "CMakeCache.txt"))


def walked_sources(root):
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(
            name
            for name in subfolders
            if not name.startswith(".") and not is_build_folder(os.path.join(folder, name))
        )
        for name in sorted(files):
            if name.endswith((".cpp", ".h")):
                yield os.path.relpath(os.path.join(folder, name), root)


def sources(root):
    try:
        listed = subprocess.run(
            ["git", "-C", root, "ls-files", "--cached", "--others", "--exclude-standard",
             "--", "*.cpp", "*.h"],
            check=True, capture_output=True, text=True,
        ).stdout.splitlines()
    except (OSError, subprocess.CalledProcessError):
        return list(walked_sources(root))
    return [path for path in listed if os.path.isfile(os.path.join(root, path))]


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    files = sources(root)
    if not files:
        print(f"no C++ source files found under {root}")
        return 1
    hits = []
    for path in files:
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                for match in OLD_NAME.finditer(line):
                    hits.append(f"{path}:{number}: {match.group(1)}")
    if hits:
        print("Old form-designer names; name the control by what it is, "
              "the handler by what it does:")
        print("\n".join(f"  {hit}" for hit in hits))
        return 1
    print(f"ok: {len(files)} files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
