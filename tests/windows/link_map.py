"""Reads the map of the link that made clipquote.exe, as GNU ld writes it
(-Map) and as lld's MinGW driver writes it (-Map, lld's own layout): the
input sections that went into the file, and the symbols it names.

GNU ld names an archive's member as ARCHIVE(MEMBER); lld names only the
member, so for lld the archive is told from the member's name where the
libraries name their members after themselves, as MinGW-w64's do."""

import collections
import os
import re

# One input section: the output section it went into, its own name, its
# bytes, and the file it came from: PATH as the map gives it, and the
# ARCHIVE (basename, "" for a plain object or when lld does not tell) and
# MEMBER (basename of the object) it stands for.
Piece = collections.namedtuple("Piece", "output section size path archive member")
Symbol = collections.namedtuple("Symbol", "name path")

LLD_LINE = re.compile(r"^[0-9a-f]{8,16} ([0-9a-f]{8,16}) +\d+ ( *)(\S.*)$")
LLD_INPUT = re.compile(r"^(.*):\((.*)\)$")
GNU_INPUT = re.compile(r"^ (\.\S+)?\s+0x[0-9a-f]+\s+0x([0-9a-f]+)\s+(\S.*)$")
GNU_SYMBOL = re.compile(r"^\s+0x[0-9a-f]+\s+(\S.*)$")
GNU_MEMBER = re.compile(r"([^/]+\.a)\(([^)]*)\)$")

# The start of a map by lld: its header line.
LLD_HEADER = "Address  Size     Align Out     In      Symbol"

# What GCC's libraries name their members, as far as the program could
# need them: the unwinder, emulated TLS, the C++ runtime's support.
LIBGCC_EH_MEMBER = re.compile(r"^(unwind-.*|emutls)\.o$")
LIBSUPCXX_MEMBER = re.compile(r"^(eh_|del_op|new_op|vterminate|guard|pure|bad_|dyncast|tinfo|cp-demangle|.*type_info)")


def archive_of_member(member):
    """The archive that lld's bare MEMBER comes from, or "" when its name
    does not tell."""
    if member.endswith(".obj"):  # CMake's objects: the project's own archives
        return ""
    # MinGW-w64's runtime: lib32_libmingw32_a-crt0_w.o, lib32_libmsvcrt_common_a-...
    match = re.match(r"^lib32_(lib[a-z0-9]+)(_[a-z0-9_]+?)?_a-", member)
    if match:
        return match.group(1) + ".a"
    if member.startswith("libwinpthread_la-"):
        return "libwinpthread.a"
    # Import libraries made by dlltool: libkernel32h.o, libkernel32s00135.o,
    # libkernel32t.o, libmsvcrt_defs00077.o.
    match = re.match(r"^(lib[a-z0-9]+)[a-z0-9_]*?(s\d+|h|t)\.o$", member)
    if match:
        return match.group(1) + ".a"
    if LIBGCC_EH_MEMBER.match(member):
        return "libgcc_eh.a"
    if member.startswith("_"):  # libgcc's helpers: _chkstk_ms.o, _ctors.o
        return "libgcc.a"
    if LIBSUPCXX_MEMBER.match(member):
        return "libstdc++.a"
    return ""


def split_path(path, lld):
    """ARCHIVE and MEMBER of an input file as the map names it."""
    match = GNU_MEMBER.search(path)
    if match:
        return match.groups()
    member = os.path.basename(path)
    if lld and "/" not in path:
        return archive_of_member(member), member
    return "", member


def read_lld(lines):
    pieces, symbols = [], []
    output = None
    path = None
    for line in lines:
        match = LLD_LINE.match(line.rstrip("\n"))
        if not match:
            continue
        size, indent, text = int(match.group(1), 16), len(match.group(2)), match.group(3)
        if indent == 0:
            output = text
            continue
        if indent <= 8:
            named = LLD_INPUT.match(text)
            if named:
                path = named.group(1)
                archive, member = split_path(path, lld=True)
                pieces.append(Piece(output, named.group(2), size, path, archive, member))
            continue
        if path is not None:
            symbols.append(Symbol(text, path))
    # lld's map gives the base relocations only as their output section.
    return pieces, symbols


def read_gnu(lines):
    pieces, symbols = [], []
    counting = False
    output = None
    pending = None
    path = None
    for line in lines:
        if line.startswith("Linker script and memory map"):
            counting = True
            continue
        if not counting:
            continue
        if re.match(r"^[./]\S", line):
            output = line.split()[0]
            continue
        named = re.match(r"^ (\.\S+)\s*$", line)
        if named:  # a long section name: its numbers follow on the next line
            pending = named.group(1)
            continue
        match = GNU_INPUT.match(line)
        section = match and (match.group(1) or pending)
        pending = None
        if section and output:
            path = match.group(3).strip()
            archive, member = split_path(path, lld=False)
            pieces.append(Piece(output, section, int(match.group(2), 16), path, archive, member))
            continue
        symbol = GNU_SYMBOL.match(line)
        if symbol and path is not None and not symbol.group(1).startswith(("0x", ".", "*")):
            symbols.append(Symbol(symbol.group(1), path))
    return pieces, symbols


def read(map_path):
    """The map's pieces and symbols, and whether lld wrote it."""
    with open(map_path, encoding="utf-8", errors="replace") as stream:
        lines = stream.readlines()
    lld = bool(lines) and lines[0].rstrip("\n") == LLD_HEADER
    pieces, symbols = (read_lld if lld else read_gnu)(lines)
    return pieces, symbols, lld


def output_sections(map_path):
    """lld's output sections and their sizes."""
    sizes = {}
    with open(map_path, encoding="utf-8", errors="replace") as stream:
        for line in stream:
            match = LLD_LINE.match(line.rstrip("\n"))
            if match and not match.group(2):
                sizes[match.group(3)] = int(match.group(1), 16)
    return sizes
