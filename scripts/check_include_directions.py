#!/usr/bin/env python3
"""Checks that every #include of the source tree points in an allowed direction.

Every target has the source root on its include path, so the build alone
cannot refuse an upward include (a back end reaching into a manager's
internals, a manager into its back end, the program into the layer's
insides). This check can: each folder may include the headers of its own
folder and the kinds of header that its row of DIRECTIONS names. A header
that no kind names is private to its folder.

Usage: check_include_directions.py [ROOT]    (ROOT: the source tree, by default
this script's). Prints each include that breaks a direction as FILE:LINE and
exits with 1 if there is one; --directions prints the table.
"""

import fnmatch
import os
import re
import sys

# Kinds of header, by path from the source root. "dir/*" is any header of
# dir itself (not of its subfolders); "**" is any file at all.
HEADERS = {
    "the API": [
        "platform/api.h",
        "platform/types.h",
        "platform/resource_script.h",
        "platform/kernel/kernel.h",
        "platform/user/user.h",
        "platform/gdi/gdi.h",
        "platform/shell/shell.h",
    ],
    "the entry point": ["platform/entry/entry.h"],
    "the program": ["app/*", "settings/*", "text/*", "output/*", "fonts/*", "resources/*"],
    "the layer's types": ["platform/types.h", "platform/resource_script.h"],
    # What the layer's modules share among themselves: one place for
    # failures, the default printer, modal back-end dialogs, surface contexts.
    "the layer's internals": ["platform/internal/*"],
    "the test seams": ["platform/testing/*"],
    # What each module offers the modules above it.
    "the kernel": [
        "platform/kernel/kernel.h",
        "platform/kernel/charset.h",
        "platform/kernel/handle_table.h",
        "platform/kernel/profile_folder.h",
        "platform/kernel/strings.h",
    ],
    "GDI": ["platform/gdi/gdi.h"],
    "USER": ["platform/user/user.h"],
    "SHELL": ["platform/shell/shell.h"],
    # The interfaces a manager owns and its back end implements.
    "the managers' back-end interfaces": [
        "platform/kernel/backend_*.h",
        "platform/gdi/backend_*.h",
        "platform/user/backend_*.h",
        "platform/shell/backend_*.h",
    ],
    # What a printer driver may use of the layer.
    "the drivers' part of the layer": [
        "platform/types.h",
        "platform/gdi/driver.h",
        "platform/kernel/kernel.h",
        "platform/kernel/charset.h",
        "platform/kernel/profile_folder.h",
        "platform/user/user.h",
        "platform/internal/errors.h",
        "platform/internal/modal.h",
    ],
    "the drivers' common code": ["drivers/common/*"],
    # The PDF writer for text pages: the drivers' document sees its writer only.
    "the PDF writer": ["drivers/common/pdf/document_writer.h"],
    "anything": ["**"],
}

_MODULE = ["the layer's types", "the layer's internals", "the test seams"]

# Who may include what, besides the headers of its own folder. A row names
# folders exactly; "dir/**" covers dir and every folder below it.
DIRECTIONS = [
    ("app settings text output fonts resources", ["the program", "the API", "the entry point"]),
    ("platform", ["the API"]),
    ("platform/internal platform/testing", ["the layer's types"]),
    ("platform/kernel", _MODULE),
    ("platform/gdi", _MODULE + ["the kernel"]),
    ("platform/user", _MODULE + ["the kernel", "GDI"]),
    ("platform/shell", _MODULE + ["the kernel", "GDI", "USER"]),
    ("platform/qt", _MODULE + ["the kernel", "GDI", "USER", "SHELL",
                               "the managers' back-end interfaces"]),
    ("platform/entry", ["the API", "the layer's internals"]),
    ("drivers/common", ["the drivers' part of the layer", "the PDF writer"]),
    ("drivers/common/pdf", ["the drivers' part of the layer"]),
    ("drivers/cups drivers/pdf drivers/test",
     ["the drivers' part of the layer", "the drivers' common code"]),
    ("tests/** bench/**", ["anything"]),
]

SOURCE_SUFFIXES = (".h", ".hpp", ".c", ".cc", ".cpp", ".cxx")
INCLUDE = re.compile(r'^\s*#\s*include\s*(["<])([^">]+)[">]')


def matches(path, pattern):
    if pattern == "**":
        return True
    if pattern.endswith("/**"):
        folder = pattern[:-3]
        return path == folder or path.startswith(folder + "/")
    return (os.path.dirname(path) == os.path.dirname(pattern)
            and fnmatch.fnmatchcase(os.path.basename(path), os.path.basename(pattern)))


def row_of(folder):
    """The kinds a folder may include, or None when no row names it."""
    for folders, kinds in DIRECTIONS:
        if any(matches(folder, f) for f in folders.split()):
            return kinds
    return None


def allowed(source_folder, kinds, target):
    if os.path.dirname(target) == source_folder:
        return True
    return any(matches(target, p) for kind in kinds for p in HEADERS[kind])


def resolve(root, source, name, quoted):
    """The tree path an include names, looked up as the compiler does: a
    quoted name beside the including file first, then any name from the
    source root. None for a file that is not in the tree (a generated file,
    a library's header)."""
    for base in (os.path.dirname(source), "") if quoted else ("",):
        path = os.path.normpath(os.path.join(base, name))
        outside = os.path.isabs(path) or path.split(os.sep)[0] == ".."
        if not outside and os.path.isfile(os.path.join(root, path)):
            return path.replace(os.sep, "/")
    return None


def explain(source_folder, kinds, target):
    target_folder = os.path.dirname(target)
    open_to_it = sorted({p for kind in kinds for p in HEADERS[kind]
                         if os.path.dirname(p) == target_folder})
    if not open_to_it:
        return f"{source_folder} includes nothing of {target_folder or 'the root'}"
    return f"from {target_folder}, {source_folder} may include only {', '.join(open_to_it)}"


def source_files(root):
    for folder, subfolders, files in os.walk(root):
        # Hidden folders and build trees are not sources.
        subfolders[:] = sorted(
            d for d in subfolders
            if not d.startswith(".")
            and not os.path.exists(os.path.join(folder, d, "CMakeCache.txt")))
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def check(root):
    """Every include of the tree at root that breaks a direction, as
    "FILE:LINE: ..." lines; the files checked."""
    problems = []
    checked = 0
    for source in source_files(root):
        folder = os.path.dirname(source)
        kinds = row_of(folder)
        if kinds is None:
            problems.append(f"{source}:1: no row of the include directions names "
                            f"{folder or 'the root folder'}; add one")
            continue
        checked += 1
        with open(os.path.join(root, source), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                target = m and resolve(root, source, m.group(2), m.group(1) == '"')
                if target and not allowed(folder, kinds, target):
                    problems.append(f"{source}:{number}: {folder} -> {target} is not an allowed "
                                    f"direction: {explain(folder, kinds, target)}")
    return problems, checked


def print_directions():
    for folders, kinds in DIRECTIONS:
        print(f"{folders}: its own folder, " + ", ".join(kinds))
    for kind, patterns in HEADERS.items():
        print(f"  {kind}: {' '.join(patterns)}")


def main(argv):
    if argv[1:2] == ["--directions"]:
        print_directions()
        return 0
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    problems, checked = check(os.path.abspath(root))
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        print(f"{len(problems)} include(s) break the tree's include directions", file=sys.stderr)
        return 1
    print(f"Include directions: {checked} files, every include allowed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
