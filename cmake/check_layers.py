#!/usr/bin/env python3
"""Fails when a file of a target includes a header of a component that the target does not link.

    check_layers.py MANIFEST [--stamp FILE]

The build writes one manifest per target (cmake/Layers.cmake) with lines of words separated
by tabs:

    target     <target>
    source     <folder>              the source tree
    build      <folder>              the build tree, which may lie inside the source tree
    allowed    <component>...        the target's own and those it links, transitively
    context    <component>...        those whose files are checked with the target's links:
                                     its own and the shared folders it uses
    owns       <component> <path>    a folder or file of the source tree and its component
    root       <component> <folder>  an include folder that the component publishes
    check      <file>                a source file that the target compiles
    absent     <component>...        components this build does not build: code that includes
                                     their headers is compiled out, and is not checked
    scan       <file>                a file in the target's folders, checked when it is the
                                     target's own (another component may own a file there)

An include is found as the compiler would find it: a quoted one first beside the including
file, then in the include folders of the components the target links, then in those of the
others, so that an undeclared include is named by the component it belongs to. A header found
outside every component's folders and the source tree (the system's, a package's) is not the
build's to check. A header of the target's own component or of a shared folder it uses is
checked in turn, with the same links; another component's headers are checked by the targets
of that component.
"""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
CODE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inc", ".ipp")


class Manifest:
    def __init__(self, path):
        self.target = None
        self.allowed = set()
        self.context = set()
        self.absent = set()
        self.owners = []  # (path, component), longest path first
        self.roots = []  # (component, folder), in the order given
        self.checks = []
        self.scans = []
        self.source_root = None
        self.build_root = None
        with open(path, encoding="utf-8") as lines:
            for number, line in enumerate(lines, 1):
                words = line.rstrip("\n").split("\t")
                kind, values = words[0], words[1:]
                if kind == "target":
                    self.target = values[0]
                elif kind == "source":
                    self.source_root = os.path.realpath(values[0])
                elif kind == "build":
                    self.build_root = os.path.realpath(values[0])
                elif kind == "allowed":
                    self.allowed.update(values)
                elif kind == "absent":
                    self.absent.update(values)
                elif kind == "context":
                    self.context.update(values)
                elif kind == "owns":
                    self.owners.append((os.path.realpath(values[1]), values[0]))
                elif kind == "root":
                    self.roots.append((values[0], values[1]))
                elif kind == "check":
                    self.checks.append(values[0])
                elif kind == "scan":
                    self.scans.append(values[0])
                elif kind:
                    raise SystemExit(f"{path}:{number}: unknown line kind '{kind}'")
        self.owners.sort(key=lambda owner: len(owner[0]), reverse=True)
        # The compiler searches the folders the target may use; the others only name the culprit.
        self.roots.sort(key=lambda root: root[0] not in self.allowed)

    def owner(self, real_path):
        for path, component in self.owners:
            if real_path == path or real_path.startswith(path + os.sep):
                return component
        return None

    def inside_sources(self, real_path):
        def below(root):
            return root is not None and real_path.startswith(root + os.sep)

        return below(self.source_root) and not below(self.build_root)

    def shown(self, real_path):
        if self.inside_sources(real_path):
            return os.path.relpath(real_path, self.source_root)
        return real_path


def find_include(manifest, including_file, quote, header):
    candidates = []
    if quote == '"':
        candidates.append(os.path.join(os.path.dirname(including_file), header))
    candidates.extend(os.path.join(folder, header) for _, folder in manifest.roots)
    for candidate in candidates:
        if os.path.isfile(candidate):
            return os.path.realpath(candidate)
    return None


def includes_of(path):
    with open(path, encoding="utf-8", errors="replace") as lines:
        for number, line in enumerate(lines, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1), match.group(2)


def check(manifest):
    """Returns the faults, one line each, in the order of the files and their lines."""
    faults = []
    own = manifest.owner
    pending = []
    # Other sources (a library's export list) are the build's to place.
    for path in (path for path in manifest.checks if path.endswith(CODE_SUFFIXES)):
        real_path = os.path.realpath(path)
        component = own(real_path)
        if component is not None and component not in manifest.context:
            faults.append(f"{manifest.shown(real_path)}: error: target {manifest.target} compiles this file of "
                          f"component {component}; link {component} instead")
        else:
            pending.append(real_path)
    for path in manifest.scans:
        real_path = os.path.realpath(path)
        if own(real_path) == manifest.target and path.endswith(CODE_SUFFIXES):
            pending.append(real_path)
    pending = list(dict.fromkeys(pending))
    seen = set(pending)
    while pending:
        path = pending.pop(0)
        for line, quote, header in includes_of(path):
            found = find_include(manifest, path, quote, header)
            if found is None:
                continue
            component = own(found)
            if component in manifest.absent:
                continue
            closing = '"' if quote == '"' else ">"
            where = f"{manifest.shown(path)}:{line}: error: #include {quote}{header}{closing}"
            if component is None:
                if manifest.inside_sources(found):
                    faults.append(f"{where} names {manifest.shown(found)}, which belongs to no component; "
                                  f"add it to a component's folders")
                continue
            if component not in manifest.allowed:
                faults.append(f"{where} names {manifest.shown(found)} of component {component}, "
                              f"which target {manifest.target} does not link")
                continue
            if component in manifest.context and found not in seen and found.endswith(CODE_SUFFIXES):
                seen.add(found)
                pending.append(found)
    return faults


def main(arguments):
    if len(arguments) not in (1, 3) or (len(arguments) == 3 and arguments[1] != "--stamp"):
        raise SystemExit("usage: check_layers.py MANIFEST [--stamp FILE]")
    manifest = Manifest(arguments[0])
    faults = check(manifest)
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        return 1
    if len(arguments) == 3:
        with open(arguments[2], "w", encoding="utf-8") as stamp:
            stamp.write(f"{manifest.target}: every include is of a component it links\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
