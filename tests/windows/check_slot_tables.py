#!/usr/bin/env python3
"""Compares the tables of operations that the compiler laid out with the slot table.

usage: check_slot_tables.py SLOT_TABLE OBJECT...

Reads OBJECT.layout, the compiler's dump of every table it laid out while compiling
OBJECT (cmake/dump-layouts), and checks every class of SLOT_TABLE against it: the
operation at each slot the table names, and the number of slots where the table gives
an end. Prints one line per difference and a last line with the counts; fails on any.
"""

import re
import sys

HEADER = re.compile(r"^VFTable for (.+) \((\d+) entr(?:y|ies)\)\.$")
ENTRY = re.compile(r"^\s+(\d+) \| (.*)$")
CLASS_NAME = re.compile(r"'([^']+)'")
OPERATION = re.compile(r"::(~?[A-Za-z_][A-Za-z0-9_]*)\(")


class TableError(Exception):
    pass


def operation_of(entry):
    """The unqualified name of the operation of a dumped entry; "destructor" for one."""
    if "[scalar deleting]" in entry or "[vector deleting]" in entry:
        return "destructor"
    match = OPERATION.search(entry)
    return match.group(1) if match else entry


def read_layouts(paths):
    """{class: {chain of bases: [operation per slot]}} from the dumps. The dump names a
    class template's instances alike, so a class may come with several chains."""
    layouts = {}
    origin = {}
    for path in paths:
        with open(path, encoding="utf-8", errors="replace") as f:
            lines = f.read().splitlines()
        index = 0
        while index < len(lines):
            header = HEADER.match(lines[index])
            index += 1
            if not header:
                continue
            chain = header.group(1)
            entries = []
            while index < len(lines) and lines[index].strip():
                entry = ENTRY.match(lines[index])
                if entry:
                    entries.append(entry.group(2))
                index += 1
            # The dump numbers the type descriptor's pointer first: it lies before slot 0.
            if entries and entries[0].endswith(" RTTI"):
                entries = entries[1:]
            operations = [operation_of(entry) for entry in entries]
            tables = layouts.setdefault(CLASS_NAME.findall(chain)[-1], {})
            if chain in tables and tables[chain] != operations:
                raise TableError(f"{path}: {chain} is laid out otherwise than in {origin[chain]}")
            tables[chain] = operations
            origin[chain] = path
    return layouts


def read_table(path):
    """[(line, class, {slot: operation}, end or None)], with every "like" resolved."""
    classes = {}
    order = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            if len(words) != 3:
                raise TableError(f"{path}:{number}: expected CLASS SLOT OPERATION, CLASS SLOT end or CLASS like OTHER")
            name, slot, operation = words
            if name not in classes:
                classes[name] = {"line": number, "slots": {}, "end": None}
                order.append(name)
            entry = classes[name]
            if slot == "like":
                if operation not in classes:
                    raise TableError(f"{path}:{number}: {name} is like {operation}, which no line above names")
                entry["slots"].update(classes[operation]["slots"])
            elif not slot.isdigit():
                raise TableError(f"{path}:{number}: the slot {slot!r} is no number")
            elif operation == "end":
                entry["end"] = int(slot)
            elif int(slot) in entry["slots"] and entry["slots"][int(slot)] != operation:
                raise TableError(f"{path}:{number}: {name} slot {slot} is {entry['slots'][int(slot)]} already")
            else:
                entry["slots"][int(slot)] = operation
    return [(classes[name]["line"], name, classes[name]["slots"], classes[name]["end"]) for name in order]


def compare(table_path, table, layouts):
    failures = []
    slots_checked = 0
    for line, name, slots, end in table:
        where = f"{table_path}:{line}: {name}"
        tables = layouts.get(name, {})
        if len(tables) != 1:
            failures.append(f"{where}: the compiler laid out {len(tables)} tables of it, not one")
            continue
        (laid_out,) = tables.values()
        for slot, operation in sorted(slots.items()):
            slots_checked += 1
            if slot >= len(laid_out):
                failures.append(f"{where}: slot {slot} should be {operation}, the table has {len(laid_out)} slots")
            elif laid_out[slot] != operation:
                failures.append(f"{where}: slot {slot} should be {operation}, the compiler put {laid_out[slot]} there")
        if end is not None and len(laid_out) != end:
            failures.append(f"{where}: should have {end} slots, the compiler laid out {len(laid_out)}")
    return failures, slots_checked


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    try:
        table = read_table(argv[0])
        layouts = read_layouts(path + ".layout" for path in argv[1:])
    except (OSError, TableError) as error:
        print(f"check_slot_tables.py: {error}", file=sys.stderr)
        return 2
    failures, slots_checked = compare(argv[0], table, layouts)
    for failure in failures:
        print(failure)
    print(f"{len(table)} classes, {slots_checked} slots checked, {len(failures)} differ")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
