#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The layering check on small trees: a clean tree passes, and each broken
rule fails with its message.

Usage: test_check_layering.py
"""
import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'check_layering.py')

# name, folder, layer, links, PUBLIC links, sources
TABLE = [
    ('engine', 'engine', 0, '', '', 'dates.cpp'),
    ('paint', 'paint', 1, 'Qt6::Gui', 'Qt6::Gui', 'Palette.cpp'),
    ('widgets', 'widgets', 3, 'engine Qt6::Widgets', 'engine Qt6::Widgets', 'DateField.cpp'),
    ('windows-help', 'windows/help', 5, 'widgets', '', 'HelpWindow.cpp'),
    ('windows-roster', 'windows/roster', 5, 'widgets', '', 'RosterEditor.cpp'),
    ('windows-main', 'windows/main', 6, 'windows-help windows-roster', '', 'MainWindow.cpp'),
    # Two programs in one folder.
    ('program', 'app', 8, 'engine', '', 'main.cpp'),
    ('window-library', 'app', 8, 'windows-main', '', 'WindowMain.cpp'),
]

FILES = {
    'src/CMakeLists.txt': '',
    'src/engine/CMakeLists.txt': '',
    'src/engine/dates.h': '#pragma once\n#include <string>\n',
    'src/engine/dates.cpp': '#include "dates.h"\n',
    'src/widgets/DateField.h': '#pragma once\n#include "engine/dates.h"\n#include <QWidget>\n',
    'src/widgets/DateField.cpp': ('#include "DateField.h"\n'
                                  '#include <QtGui/qguiapplication_platform.h>\n'),
    'src/paint/Palette.cpp': '#include <QColor>\n',
    'src/windows/help/HelpWindow.h': '#pragma once\n#include "widgets/DateField.h"\n',
    'src/windows/help/HelpWindow.cpp': '#include "HelpWindow.h"\n#include "engine/dates.h"\n',
    'src/windows/roster/RosterEditor.h': '#pragma once\n#include "widgets/DateField.h"\n',
    'src/windows/roster/RosterEditor.cpp': '#include "RosterEditor.h"\n',
    'src/windows/main/MainWindow.h': '#pragma once\n',
    'src/windows/main/MainWindow.cpp': ('#include "windows/help/HelpWindow.h"\n'
                                        '#include "windows/roster/RosterEditor.h"\n'
                                        '#include "main.moc"\n'),
    'src/app/main.cpp': '#include "engine/dates.h"\n',
    'src/app/WindowMain.cpp': '#include "windows/main/MainWindow.h"\n',
    'tests/support/Fixture.h': '#pragma once\n',
    'tests/windows/test_help.cpp': ('#include "Fixture.h"\n'
                                    '#include "windows/help/HelpWindow.h"\n'
                                    '#include "test_help.moc"\n'),
}

# What each case changes in the clean tree: files written over (or added),
# a replaced parts table, and a piece of the message it must fail with
# (None: it passes).
CASES = [
    ('clean tree', {}, None, None),
    ('upward include', {'src/engine/dates.cpp': '#include "widgets/DateField.h"\n'},
     None, 'src/engine/dates.cpp:1: engine includes widgets\'s header'),
    ('peer window header', {'src/windows/roster/RosterEditor.cpp':
                            '#include "windows/help/HelpWindow.h"\n'},
     None, 'a part of the same layer (5)'),
    ('unlinked lower part', {'src/windows/main/MainWindow.cpp': '#include "engine/dates.h"\n'},
     None, 'does not link engine'),
    ('climbing include', {'src/windows/help/HelpWindow.cpp': '#include "../main/x.h"\n'},
     None, 'climbs with ".."'),
    ('bare include from elsewhere', {'src/windows/help/HelpWindow.cpp': '#include "DateField.h"\n'},
     None, 'is not beside this file'),
    ('folder that is no part', {'src/widgets/DateField.cpp': '#include "ui/Unit1.h"\n'},
     None, 'names a folder that is no part'),
    ('file in no part', {'src/stray/Stray.cpp': ''}, None, 'src/stray/Stray.cpp: in no part'),
    ('peer window link',
     {}, [row if row[0] != 'windows-roster' else
          ('windows-roster', 'windows/roster', 5, 'widgets windows-help', '')
          for row in TABLE],
     'windows-roster (layer 5) links windows-help (layer 5)'),
    ('Qt module not linked', {'src/paint/Palette.cpp': '#include <QtWidgets/QWidget>\n'},
     None, 'is QtWidgets\'s, which paint does not link'),
    ('program of a shared folder', {'src/app/main.cpp': '#include "windows/main/MainWindow.h"\n'},
     None, 'program includes windows-main\'s header'),
    ('Qt in a Qt-free part', {'src/engine/dates.cpp': '#include <QString>\n'},
     None, 'engine links no Qt'),
    ('test include out of reach', {'tests/windows/test_help.cpp': '#include "HelpWindow.h"\n'},
     None, 'neither beside this file nor in tests/support'),
]


def write_tree(root, changes, table):
    for path, text in {**FILES, **changes}.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, 'w', encoding='utf-8') as out:
            out.write(text)
    with open(os.path.join(root, 'parts.tsv'), 'w', encoding='utf-8') as out:
        for row in table:
            out.write('\t'.join(str(field) for field in row) + '\n')


def main():
    failures = 0
    for name, changes, table, expected in CASES:
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, changes, table or TABLE)
            run = subprocess.run([sys.executable, CHECK, root, os.path.join(root, 'parts.tsv')],
                                 capture_output=True, text=True)
        said = run.stdout + run.stderr
        if expected is None:
            ok = run.returncode == 0
        else:
            ok = run.returncode == 1 and expected in said
        print(f'{"ok  " if ok else "FAIL"} {name}')
        if not ok:
            failures += 1
            print(f'     expected {"success" if expected is None else repr(expected)}, '
                  f'status {run.returncode}:\n     ' + said.replace('\n', '\n     '))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
