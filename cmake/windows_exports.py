#!/usr/bin/env python3
"""Writes the export list (.def) of a DLL of the Windows-layout build from its object files.

lld-link exports nothing by itself. A DLL of the SDK exports what its own objects define
once: every external symbol of a section that is not a COMDAT section. Inline functions,
template instantiations, tables of operations and type descriptors lie in COMDAT sections,
of which every module has its own copy, so they are left out, and so are the objects of
the module's runtime, which are not given here.

usage: windows_exports.py LIBRARY OUTPUT.def OBJECT...
"""

import struct
import sys

IMAGE_FILE_MACHINE_I386 = 0x14C
IMAGE_SCN_LNK_COMDAT = 0x1000
IMAGE_SYM_CLASS_EXTERNAL = 2
IMAGE_SCN_CNT_CODE = 0x20
FILE_HEADER = struct.Struct("<HHIIIHH")
SECTION_HEADER = struct.Struct("<8sIIIIIIHHI")
SYMBOL = struct.Struct("<8sIhHBB")


class ObjectError(Exception):
    pass


def unpack(layout, data, offset, path, what):
    if offset < 0 or offset + layout.size > len(data):
        raise ObjectError(f"{path}: {what} at offset {offset} needs {layout.size} bytes, the file has {len(data)}")
    return layout.unpack_from(data, offset)


def symbol_name(raw, data, strings_at, path, offset):
    if raw[:4] != b"\0\0\0\0":
        return raw.rstrip(b"\0").decode("latin-1")
    (at,) = struct.unpack_from("<I", raw, 4)
    start = strings_at + at
    end = data.find(b"\0", start)
    if start >= len(data) or end < 0:
        raise ObjectError(f"{path}: the name of the symbol at offset {offset} lies past the string table")
    return data[start:end].decode("latin-1")


def exported_symbols(path):
    """(name, is_code) of every symbol that the object defines outside a COMDAT section."""
    with open(path, "rb") as f:
        data = f.read()
    machine, sections, _, symbols_at, symbol_count, optional_size, _ = unpack(FILE_HEADER, data, 0, path, "the file header")
    if machine != IMAGE_FILE_MACHINE_I386:
        raise ObjectError(f"{path}: machine 0x{machine:04X} at offset 0, expected i386 (0x{IMAGE_FILE_MACHINE_I386:04X})")
    characteristics = []
    for index in range(sections):
        offset = FILE_HEADER.size + optional_size + index * SECTION_HEADER.size
        characteristics.append(unpack(SECTION_HEADER, data, offset, path, f"section header {index + 1}")[-1])
    strings_at = symbols_at + symbol_count * SYMBOL.size
    found = []
    index = 0
    while index < symbol_count:
        offset = symbols_at + index * SYMBOL.size
        raw, _, section, _, storage, aux = unpack(SYMBOL, data, offset, path, f"symbol {index}")
        index += 1 + aux
        if storage != IMAGE_SYM_CLASS_EXTERNAL or section <= 0:
            continue
        if section > sections:
            raise ObjectError(f"{path}: symbol at offset {offset} names section {section}, the file has {sections}")
        flags = characteristics[section - 1]
        if flags & IMAGE_SCN_LNK_COMDAT:
            continue
        found.append((symbol_name(raw, data, strings_at, path, offset), bool(flags & IMAGE_SCN_CNT_CODE)))
    return found


def def_name(symbol):
    # A C name carries the i386 underscore, which the .def leaves to the linker.
    return symbol[1:] if symbol.startswith("_") else symbol


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    library, output, objects = argv[0], argv[1], argv[2:]
    try:
        symbols = sorted({symbol for path in objects for symbol in exported_symbols(path)})
    except (OSError, ObjectError) as error:
        print(f"windows_exports.py: {error}", file=sys.stderr)
        return 1
    lines = [f"LIBRARY {library}", "EXPORTS"]
    lines += [f"    {def_name(name)}" + ("" if code else " DATA") for name, code in symbols]
    text = "\n".join(lines) + "\n"
    try:
        with open(output, encoding="ascii") as f:
            if f.read() == text:
                return 0
    except OSError:
        pass
    with open(output, "w", encoding="ascii") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
