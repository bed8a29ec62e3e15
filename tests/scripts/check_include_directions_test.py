"""The include-direction check on small trees of its own: what it lets
through, what it refuses, and how it says so."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts")
SCRIPT = os.path.join(SCRIPTS, "check_include_directions.py")
sys.path.insert(0, SCRIPTS)
import check_include_directions  # noqa: E402


class Tree:
    """A throwaway source tree: path -> text."""

    def __init__(self, files):
        self._dir = tempfile.TemporaryDirectory()
        self.root = self._dir.name
        for path, text in files.items():
            self.write(path, text)

    def write(self, path, text):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)

    def check(self):
        return check_include_directions.check(self.root)[0]

    def run(self):
        return subprocess.run([sys.executable, SCRIPT, self.root], capture_output=True, text=True)

    def close(self):
        self._dir.cleanup()


def including(source, header, spelled=None):
    """A tree where source includes header (as spelled, by default its path
    in quotes) on line 3, behind a comment of two lines."""
    spelled = spelled or '"%s"' % header
    return Tree({
        header: "#pragma once\n",
        source: "// A file.\n// Another line.\n#include %s\n" % spelled,
    })


class Directions(unittest.TestCase):
    def test_allowed_directions_pass(self):
        cases = [
            ("app/a.cpp", "platform/api.h"),
            ("app/a.cpp", "platform/entry/entry.h"),
            ("app/a.cpp", "output/layout.h"),  # the program's folders share
            ("platform/qt/a.cpp", "platform/user/backend_window.h"),
            ("platform/qt/a.cpp", "platform/shell/backend_drop.h"),
            ("platform/qt/a.cpp", "platform/user/user.h"),
            ("platform/qt/a.cpp", "platform/qt/backend_state.h"),  # its own folder
            ("platform/qt/a.cpp", "platform/internal/errors.h"),
            ("platform/qt/a.cpp", "platform/kernel/charset.h"),
            ("platform/user/a.cpp", "platform/user/window_internal.h"),
            ("platform/user/a.cpp", "platform/gdi/gdi.h"),
            ("platform/user/a.cpp", "platform/kernel/charset.h"),
            ("platform/gdi/a.cpp", "platform/kernel/profile_folder.h"),
            ("platform/shell/a.cpp", "platform/kernel/strings.h"),
            ("platform/shell/a.cpp", "platform/user/user.h"),
            ("platform/kernel/a.cpp", "platform/testing/seams.h"),
            ("platform/entry/a.cpp", "platform/internal/command_line.h"),
            ("drivers/pdf/a.cpp", "drivers/common/spool.h"),
            ("drivers/pdf/a.cpp", "platform/gdi/driver.h"),
            ("drivers/pdf/a.cpp", "platform/kernel/charset.h"),
            ("drivers/common/a.cpp", "platform/user/user.h"),
            ("tests/platform/a.cpp", "platform/qt/backend_state.h"),
            ("bench/a.cpp", "platform/user/window_internal.h"),
        ]
        for source, header in cases:
            with self.subTest(source=source, header=header):
                tree = including(source, header)
                self.assertEqual(tree.check(), [])
                tree.close()

    def test_other_directions_are_refused_with_file_line_and_direction(self):
        cases = [
            # A back end into a manager's private headers.
            ("platform/qt/a.cpp", "platform/user/window_internal.h"),
            ("platform/qt/a.cpp", "platform/user/window_table.h"),
            ("platform/qt/a.cpp", "platform/shell/uri_list.h"),
            ("platform/qt/a.cpp", "platform/kernel/profile_io.h"),
            # A manager into its back end, or into a module above it.
            ("platform/user/a.cpp", "platform/qt/widgets.h"),
            ("platform/shell/a.cpp", "platform/user/backend_window.h"),
            ("platform/kernel/a.cpp", "platform/gdi/gdi.h"),
            ("platform/gdi/a.cpp", "platform/user/user.h"),
            ("platform/user/a.cpp", "app/appstate.h"),
            # The program past the API.
            ("app/a.cpp", "platform/internal/errors.h"),
            ("output/a.cpp", "platform/kernel/strings.h"),
            ("text/a.cpp", "platform/user/backend_clipboard.h"),
            ("app/a.cpp", "platform/testing/seams.h"),
            ("app/a.cpp", "drivers/common/spool.h"),
            # A driver past its part of the layer, or into another driver.
            ("drivers/pdf/a.cpp", "drivers/cups/submit.h"),
            ("drivers/cups/a.cpp", "platform/user/window_internal.h"),
            ("drivers/common/a.cpp", "platform/gdi/dc.h"),
        ]
        for source, header in cases:
            with self.subTest(source=source, header=header):
                tree = including(source, header)
                problems = tree.check()
                self.assertEqual(len(problems), 1, problems)
                folder = os.path.dirname(source)
                self.assertTrue(problems[0].startswith(f"{source}:3: {folder} -> {header} "),
                                problems[0])
                tree.close()

    def test_an_include_is_found_as_the_compiler_finds_it(self):
        # Beside the including file first, then from the source root.
        cases = [
            ("platform/qt/a.cpp", "platform/user/window_internal.h",
             '"../user/window_internal.h"', False),
            ("platform/qt/a.cpp", "platform/qt/widgets.h", '"widgets.h"', True),
            ("platform/user/a.cpp", "platform/user/user.h", '"./user.h"', True),
            # The source root is on every target's include path.
            ("platform/qt/a.cpp", "platform/user/window_internal.h",
             "<platform/user/window_internal.h>", False),
        ]
        for source, header, spelled, passes in cases:
            with self.subTest(spelled=spelled):
                tree = including(source, header, spelled)
                self.assertEqual(tree.check() == [], passes, tree.check())
                tree.close()

    def test_what_is_not_an_include_of_a_tree_file_is_left_alone(self):
        tree = Tree({
            "platform/user/window_internal.h": "#pragma once\n",
            "platform/qt/a.cpp": (
                '// #include "platform/user/window_internal.h"\n'
                '#include "moc_a.cpp"\n'
                '#include "/usr/include/stdio.h"\n'
                '#include "../../../outside.h"\n'
                '#include <string>\n'
                'const char *name = "#include \\"platform/user/window_internal.h\\"";\n'),
        })
        self.assertEqual(tree.check(), [])
        tree.close()

    def test_a_folder_that_no_row_names_fails(self):
        tree = including("platform/vulkan/a.cpp", "platform/types.h")
        problems = tree.check()
        self.assertEqual(len(problems), 1, problems)
        self.assertIn("platform/vulkan", problems[0])
        tree.close()

    def test_build_trees_and_hidden_folders_are_not_sources(self):
        tree = Tree({
            "platform/user/window_internal.h": "#pragma once\n",
            "build/CMakeCache.txt": "",
            "build/platform/qt/a.cpp": '#include "platform/user/window_internal.h"\n',
            ".git/a.cpp": '#include "platform/user/window_internal.h"\n',
        })
        self.assertEqual(tree.check(), [])
        tree.close()


class CommandLine(unittest.TestCase):
    def test_fails_on_a_refused_include_and_passes_without_it(self):
        tree = Tree({
            "platform/user/window_internal.h": "#pragma once\n",
            "platform/user/backend_window.h": "#pragma once\n",
            "platform/qt/native.cpp": ('#include "platform/user/backend_window.h"\n'
                                       '#include "platform/user/window_internal.h"\n'),
        })
        result = tree.run()
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        self.assertIn("platform/qt/native.cpp:2: platform/qt -> platform/user/window_internal.h "
                      "is not an allowed direction", result.stderr)
        self.assertNotIn("native.cpp:1:", result.stderr)

        tree.write("platform/qt/native.cpp", '#include "platform/user/backend_window.h"\n')
        result = tree.run()
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        tree.close()

    def test_prints_its_table(self):
        result = subprocess.run([sys.executable, SCRIPT, "--directions"], capture_output=True,
                                text=True)
        self.assertEqual(result.returncode, 0)
        self.assertIn("platform/qt: its own folder", result.stdout)


if __name__ == "__main__":
    unittest.main()
