#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that the program's parts keep their layers.

Reads the parts table the build writes (parts.tsv: name, folder, layer,
direct links, PUBLIC links, sources; cmake/JpxPart.cmake) and every source
file under src/, and fails, naming the file and line, when:

1. a part links a part of the same or a higher layer (links point down);
2. a file under src/ lies in no part's folder (every folder is a part);
3. an include "<folder>/<File>.h" names a folder that is no part, a file
   that is not there, or a part that is neither the file's own nor one it
   links (directly, or through those parts' PUBLIC links); a folder with
   two programs (src/app/) tells them apart by their sources;
4. an include without a folder is not a file beside the including file, or
   any include climbs with "..";
5. an include names the folder of a Qt module the part does not link
   (<QtWidgets/QWidget> in a part that links only QtGui), which would slip
   past the include folders of the modules it links, or a part that links
   no Qt at all includes a Qt header.

Under tests/, bench/ and fuzz/ rule 4 is checked too: a bare include there
may also name a file of tests/support (the shared fixtures). Their links
are the build's to check.

Usage: check_layering.py <source folder> <parts.tsv>
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
QT_MODULE_FOLDER = re.compile(r'^Qt([A-Za-z]+)/')
# The Qt modules a module brings with it.
QT_MODULE_NEEDS = {
    'Core': [],
    'Gui': ['Core'],
    'Widgets': ['Gui'],
    'PrintSupport': ['Widgets'],
    'Test': ['Core'],
}
SOURCE_SUFFIXES = ('.cpp', '.h')


class Part:
    def __init__(self, name, folder, layer, links, public, sources):
        self.name = name
        self.folder = folder
        self.layer = layer
        self.links = links
        self.public = public
        self.sources = sources


def read_table(path):
    parts = {}
    with open(path, encoding='utf-8') as table:
        for line in table:
            fields = line.rstrip('\n').split('\t')
            if len(fields) < 3 or not fields[0]:
                continue
            fields += [''] * (6 - len(fields))
            name, folder, layer, links, public, sources = fields[:6]
            parts[name] = Part(name, folder, int(layer), links.split(), public.split(),
                               [os.path.basename(source) for source in sources.split()])
    return parts


def owners(parts, path):
    """The parts whose folder holds `path` (relative to src/): those of the
    deepest such folder, and of those, when the folder has several, the one
    that builds the file (or, for a header, its source)."""
    deepest = max((len(part.folder) for part in parts.values()
                   if path.startswith(part.folder + '/')), default=None)
    if deepest is None:
        return []
    found = [part for part in parts.values()
             if len(part.folder) == deepest and path.startswith(part.folder + '/')]
    if len(found) > 1:
        name = os.path.basename(path)
        stem = os.path.splitext(name)[0]
        building = [part for part in found
                    if name in part.sources or stem + '.cpp' in part.sources]
        if building:
            return building
    return found


def owner(parts, path):
    found = owners(parts, path)
    return found[0] if found else None


def visible(parts, part):
    """The parts whose headers `part` may include."""
    seen = {part.name}
    stack = [link for link in part.links if link in parts]
    while stack:
        name = stack.pop()
        if name in seen:
            continue
        seen.add(name)
        stack += [link for link in parts[name].public if link in parts]
    return seen


def qt_modules(parts, part):
    """The Qt modules a part links, itself or through the parts it links."""
    modules = set()
    seen = set()
    stack = [part.name]
    while stack:
        name = stack.pop()
        if name in seen:
            continue
        seen.add(name)
        for link in parts[name].links:
            if link.startswith('Qt6::'):
                modules.add(link[len('Qt6::'):])
            elif link in parts:
                stack.append(link)
    grown = list(modules)
    while grown:
        for needed in QT_MODULE_NEEDS.get(grown.pop(), []):
            if needed not in modules:
                modules.add(needed)
                grown.append(needed)
    return modules


def source_files(root, folder):
    top = os.path.join(root, folder)
    for here, dirs, files in os.walk(top):
        dirs.sort()
        for name in sorted(files):
            yield os.path.relpath(os.path.join(here, name), root)


def includes(path):
    with open(path, encoding='utf-8', errors='replace') as source:
        for number, line in enumerate(source, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1) == '"', match.group(2)


def check(root, parts):
    errors = []

    # 1. Links point down.
    for part in parts.values():
        for link in part.links:
            if link in parts and parts[link].layer >= part.layer:
                errors.append(f'parts.tsv: {part.name} (layer {part.layer}) links '
                              f'{link} (layer {parts[link].layer}): a part links only '
                              f'parts of a lower layer')

    src = os.path.join(root, 'src')
    for path in source_files(root, 'src'):
        inside = os.path.relpath(os.path.join(root, path), src)
        if inside == 'CMakeLists.txt':
            continue
        found = owners(parts, inside)
        # 2. Every file belongs to a part.
        if not found:
            errors.append(f'{path}: in no part\'s folder (each folder under src/ is a '
                          f'part, made by jpx_part)')
            continue
        if not path.endswith(SOURCE_SUFFIXES):
            continue
        part = found[0]
        name_of = ' or '.join(each.name for each in found)
        allowed = set().union(*(visible(parts, each) for each in found))
        modules = set().union(*(qt_modules(parts, each) for each in found))
        for number, quoted, name in includes(os.path.join(root, path)):
            where = f'{path}:{number}'
            if '..' in name.split('/'):
                errors.append(f'{where}: "{name}" climbs with "..": include a part\'s '
                              f'header by its folder from src/')
                continue
            if not quoted:
                # 5. Qt headers.
                module = QT_MODULE_FOLDER.match(name)
                if module and module.group(1) not in modules:
                    errors.append(f'{where}: <{name}> is Qt{module.group(1)}\'s, which '
                                  f'{name_of} does not link')
                elif not modules and name.startswith('Q'):
                    errors.append(f'{where}: <{name}> is Qt, and {name_of} links no Qt')
                continue
            if name.endswith('.moc'):
                continue
            if '/' not in name:
                # 4. A bare name is a file beside the including file.
                beside = os.path.join(os.path.dirname(os.path.join(root, path)), name)
                if not os.path.isfile(beside):
                    errors.append(f'{where}: "{name}" is not beside this file: name '
                                  f'another folder\'s header by its folder from src/')
                continue
            # 3. A folder's header: a part this one may see.
            target = owner(parts, name)
            if target is None:
                errors.append(f'{where}: "{name}" names a folder that is no part')
            elif not os.path.isfile(os.path.join(src, name)):
                errors.append(f'{where}: "{name}" is not a file of {target.name}')
            elif target.name not in allowed:
                if target.layer >= part.layer:
                    why = f'a higher part (layer {target.layer} over {part.layer})'
                    if target.layer == part.layer:
                        why = f'a part of the same layer ({part.layer})'
                    errors.append(f'{where}: {name_of} includes {target.name}\'s header '
                                  f'"{name}", {why}')
                else:
                    errors.append(f'{where}: {name_of} includes {target.name}\'s header '
                                  f'"{name}" but does not link {target.name}')

    # 4. The same for tests, benchmarks and fuzz targets.
    support = os.path.join(root, 'tests', 'support')
    for folder in ('tests', 'bench', 'fuzz'):
        if not os.path.isdir(os.path.join(root, folder)):
            continue
        for path in source_files(root, folder):
            if not path.endswith(SOURCE_SUFFIXES):
                continue
            for number, quoted, name in includes(os.path.join(root, path)):
                where = f'{path}:{number}'
                if not quoted or name.endswith('.moc'):
                    continue
                if '..' in name.split('/'):
                    errors.append(f'{where}: "{name}" climbs with ".."')
                elif '/' not in name:
                    beside = os.path.join(os.path.dirname(os.path.join(root, path)), name)
                    if not (os.path.isfile(beside) or
                            os.path.isfile(os.path.join(support, name))):
                        errors.append(f'{where}: "{name}" is neither beside this file nor '
                                      f'in tests/support')
                elif not os.path.isfile(os.path.join(src, name)):
                    errors.append(f'{where}: "{name}" is no header of a part')
    return errors


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    root, table = argv[1], argv[2]
    parts = read_table(table)
    if not parts:
        print(f'{table}: no parts', file=sys.stderr)
        return 2
    errors = check(root, parts)
    for error in errors:
        print(error)
    if errors:
        print(f'{len(errors)} layering error(s)')
        return 1
    print(f'ok: {len(parts)} parts, links point down')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
