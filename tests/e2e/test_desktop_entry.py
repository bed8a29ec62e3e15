"""The installed program as the desktop sees it: `cmake --install` into a
temporary prefix; the desktop entry validates and its Exec line, run as a file
manager runs it for "Open With" (%f replaced by the file), opens the file;
the man page renders, with every option that --help lists and every key a
user may edit."""

import os
import re
import shlex
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import _binary, run, skip, wait_until  # noqa: E402
from test_print_faults import about_text  # noqa: E402


def install(session):
    prefix = os.path.join(session.tmp, "prefix")
    build = os.path.dirname(os.path.abspath(_binary()))
    result = subprocess.run(["cmake", "--install", build, "--prefix", prefix],
                            capture_output=True, text=True)
    assert result.returncode == 0, result.stderr
    return prefix


def desktop_entry(prefix):
    path = os.path.join(prefix, "share", "applications", "korvanel.desktop")
    keys = {}
    with open(path) as f:
        for line in f:
            if "=" in line and not line.startswith("#"):
                key, value = line.rstrip("\n").split("=", 1)
                keys[key] = value
    return path, keys


def test_the_installed_entry_validates_and_offers_text_files(session):
    if not shutil.which("desktop-file-validate"):
        skip("desktop-file-validate is not installed")
    path, keys = desktop_entry(install(session))
    result = subprocess.run(["desktop-file-validate", path], capture_output=True, text=True)
    assert result.returncode == 0 and result.stdout.strip() == "", result.stdout + result.stderr
    assert keys["Exec"] == "korvanel %f", keys
    assert "text/plain" in keys["MimeType"].split(";"), keys
    assert keys.get("Keywords"), keys


def test_open_with_runs_the_exec_line_on_the_file(session):
    prefix = install(session)
    _, keys = desktop_entry(prefix)
    session.use_pdf_printer()
    notes = session.write_text("My Notes.txt", "".join(f"Note {i}\n" for i in range(30)))
    # A file manager splits Exec, puts the file's path for %f and finds the
    # program on PATH. The installed program finds its own drivers.
    command = [notes if word == "%f" else word for word in shlex.split(keys["Exec"])]
    command[0] = shutil.which(command[0], path=os.path.join(prefix, "bin"))
    session.env.pop("KORVANEL_DRIVERS", None)
    app = session.start(command=command)
    assert about_text(session, 1) == f"{os.path.getsize(notes) + 1} bytes."
    assert session.running(app)


def test_the_installed_man_page_renders(session):
    if not shutil.which("man"):
        skip("man is not installed")
    page = os.path.join(install(session), "share", "man", "man1", "korvanel.1")
    result = subprocess.run(["man", "-l", page], capture_output=True, text=True,
                            env={**session.env, "MANPAGER": "cat", "MANWIDTH": "80"})
    assert result.returncode == 0, result.stderr
    page = result.stdout
    for words in ("korvanel --print", "--printer=NAME", "--copies=N", "EXIT STATUS"):
        assert words in page, (words, page)
    # Every option of the help, with its value as the help writes it.
    usage = subprocess.run([_binary(), "--help"], capture_output=True, text=True).stdout
    options = set(re.findall(r"^\s+(?:-\w, )?(--[\w-]+(?:\[?=[A-Z,]+\]?)?)", usage, re.M))
    assert {"--columns=N", "--margins=L,R,T,B", "--line-numbers[=N]", "--output=FILE",
            "--no-header"} <= options, options
    for option in sorted(options):
        assert re.search(rf"^\s+(-\w( [A-Z]+)?, )?{re.escape(option)}\s*$", page, re.M), option
    # Every key of KORVANEL.INI and system.ini that a user may edit.
    keys = ("fanfold", "copies", "spacing", "column", "left, right, top, bottom", "header",
            "numbers", "height", "width", "escapment, orientation", "weight", "italic",
            "charset, quality", "family", "typeface", "[windows] device=DEVICE,DRIVER,PORT",
            "[PDF Printer,PDF:]", "paper", "orientation", "resolution", "folder")
    for key in keys:
        assert re.search(rf"^\s+{re.escape(key)}(\s|$)", page, re.M), key


if __name__ == "__main__":
    run(globals())
