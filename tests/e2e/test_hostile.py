"""Inputs that a careless or hostile environment gives the program: a driver
name that is a path, file names with backslashes, profiles with CR line ends,
a printer without a port, a relative output folder. Each is used as it is
meant, and nothing runs, opens or lands where it should not."""

import os
import shutil
import stat
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import _binary, run, skip, wait_until  # noqa: E402
from test_print import open_file_by_keyboard, pdfinfo, pdftext  # noqa: E402

EVIL_SOURCE = r"""
#include <stdio.h>
#include <stdlib.h>
__attribute__((constructor)) static void ran(void) {
  const char *mark = getenv("EVIL_MARK");
  FILE *f = mark ? fopen(mark, "w") : NULL;
  if (f) { fputs("the constructor ran\n", f); fclose(f); }
}
void DEVICEMODE(void) {}
"""


def drivers_folder():
    return os.environ.get("KORVANEL_DRIVERS") or os.path.join(os.path.dirname(_binary()),
                                                              "drivers")


def about(session, count):
    """Help > About, answered: once it shows, every key before it was handled."""
    session.key("alt+h", "a")
    caption = session.wait_box(count)[0]
    session.key("Return")
    return caption


def print_and_wait(session, folder):
    session.key("shift+p")
    return session.wait_file(os.path.join(folder, "*.pdf"))


def test_a_driver_name_that_is_a_path_loads_nothing(session):
    if not shutil.which("cc"):
        skip("no C compiler (cc) to build the module")
    where = os.path.join(session.tmp, "some", "where")
    os.makedirs(where)
    source = os.path.join(where, "evil.c")
    with open(source, "w") as f:
        f.write(EVIL_SOURCE)
    subprocess.run(["cc", "-shared", "-fPIC", "-o", os.path.join(where, "EVIL.DRV"), source],
                   check=True)
    climbing = os.path.relpath(os.path.join(where, "EVIL"), drivers_folder())
    assert climbing.startswith(".."), climbing
    session.write_profile("system.ini", f"[windows]\ndevice=X,{climbing},PDF:\n")
    mark = os.path.join(session.tmp, "evil-ran")
    app = session.start(extra_env={"EVIL_MARK": mark})
    session.key("shift+s")
    about(session, 1)
    session.key("shift+p")
    assert session.wait_box(2)[1] == ("Print failure!\\n"
                                      "the driver name is empty or not a plain module name")
    session.key("Return")
    assert not os.path.exists(mark), "a module outside the drivers' folder was loaded"
    assert session.running(app)


def test_a_name_with_backslashes_opens_that_very_file(session):
    session.use_pdf_printer()
    os.makedirs(os.path.join(session.work_dir, "b"))
    session.write_text("x.txt", "Plain\n")
    session.write_text("b\\..\\x.txt", "Backslashed\n")
    app = session.start()
    session.key("shift+o")
    wait_until(lambda: session.active_window() not in (None, app.window), 20, "the Open dialog")
    session.type("b\\")
    session.key("Return")
    wait_until(lambda: session.active_window() == app.window, 20, "the Open dialog to close")
    [pdf] = print_and_wait(session, session.pdf_dir)
    text = pdftext(pdf)
    assert "Backslashed" in text and "Plain" not in text, text
    assert pdfinfo(pdf)["Title"].strip() == "b\\..\\x.txt"


def test_cr_line_ends_in_the_profiles_are_read(session):
    """Both files written by an editor that ends lines with CR alone."""
    folder = os.path.join(session.tmp, "pdf-out")
    os.makedirs(folder)
    session.write_profile("system.ini", f"[windows]\rdevice=PDF Printer,PDF,PDF:\r\r"
                                        f"[PDF Printer,PDF:]\rfolder={folder}\r")
    session.write_profile("KORVANEL.INI", "[Korvanel]\rcopies=2\rheight=10\r")
    session.write_text("short.txt", "One short page.\n")
    app = session.start()
    open_file_by_keyboard(session, app, "short.txt")
    [pdf] = print_and_wait(session, folder)
    assert pdfinfo(pdf)["Pages"].strip() == "2", "copies=2 prints two copies"


def test_a_printer_without_a_port_uses_its_own_section(session):
    folder = os.path.join(session.tmp, "configured")
    session.write_profile("system.ini", "[windows]\ndevice=PDF Printer,PDF\n\n"
                                        f"[PDF Printer,PDF:]\nfolder={folder}\n")
    session.write_text("short.txt", "One short page.\n")
    app = session.start()
    open_file_by_keyboard(session, app, "short.txt")
    print_and_wait(session, folder)
    assert not os.path.exists(session.docs_dir), os.listdir(session.docs_dir)


def test_a_relative_folder_lies_in_home_wherever_open_went(session):
    session.write_profile("system.ini", "[windows]\ndevice=PDF Printer,PDF,PDF:\n\n"
                                        "[PDF Printer,PDF:]\nfolder=relative-out\n")
    os.makedirs(os.path.join(session.work_dir, "sub"))
    session.write_text("sub/inner.txt", "A page from the subfolder.\n")
    app = session.start()
    session.key("shift+o")
    wait_until(lambda: session.active_window() not in (None, app.window), 20, "the Open dialog")
    session.type("[s")
    session.key("Return")  # into sub: the dialog comes back there
    session.type("i")
    session.key("Return")
    wait_until(lambda: session.active_window() == app.window, 20, "the Open dialog to close")
    print_and_wait(session, os.path.join(session.home, "relative-out"))
    assert not os.path.exists(os.path.join(session.work_dir, "sub", "relative-out"))


def test_keys_typed_while_the_open_dialog_fills_reach_its_list_in_order(session):
    """A work folder of 20,000 files: the name typed at once after Shift+O,
    while the dialog is made and its list fills, reaches the list, whose
    typing selects it. The decoys catch a key lost ("arget") or out of order."""
    session.use_pdf_printer()
    for i in range(20000):
        open(os.path.join(session.work_dir, f"filler-{i:05d}.txt"), "w").close()
    for decoy in ("arget.txt", "rget.txt", "tagret.txt", "targ.txt"):
        session.write_text(decoy, f"Decoy {decoy}\n")
    session.write_text("target.txt", "The target.\n")
    app = session.start()
    session.key("shift+o")
    session.type("target")
    wait_until(lambda: session.active_window() not in (None, app.window), 20, "the Open dialog")
    session.key("Return")
    wait_until(lambda: session.active_window() == app.window, 20, "the Open dialog to close")
    [pdf] = print_and_wait(session, session.pdf_dir)
    text = pdftext(pdf)
    assert "The target." in text and "Decoy" not in text, text


def test_a_profile_linked_to_a_fifo_stays_and_the_settings_hold_for_the_run(session):
    """KORVANEL.INI a link to a FIFO (as it might be to a device): confirming
    the Layout dialog replaces nothing, says which file it could not write,
    and the copies set there still print."""
    folder = session.use_pdf_printer()
    fifo = os.path.join(session.tmp, "not-a-file")
    os.mkfifo(fifo)
    profile = os.path.join(session.config_dir, "KORVANEL.INI")
    os.symlink(fifo, profile)
    session.write_text("short.txt", "One short page.\n")
    # The layer names the file among its diagnostics, which KORVANEL_DEBUG shows.
    app = session.start(extra_env={"KORVANEL_DEBUG": "1"})
    open_file_by_keyboard(session, app, "short.txt")
    session.key("shift+l")
    wait_until(lambda: session.active_window() not in (None, app.window), 20, "the Layout dialog")
    session.key(*["Tab"] * 8)
    session.key("End", "BackSpace", "BackSpace", "BackSpace")
    session.type("2")
    session.key("Return")
    wait_until(lambda: session.active_window() == app.window, 20, "the Layout dialog to close")
    wait_until(lambda: f"{profile}: a link to {fifo}, which is not a regular file"
               in session.app_log(len(session.apps) - 1), 10, "the failed write to be reported")
    [pdf] = print_and_wait(session, folder)
    assert pdfinfo(pdf)["Pages"].strip() == "2", "the copies hold for the run"
    assert stat.S_ISFIFO(os.stat(fifo).st_mode), "the FIFO was replaced"
    assert os.path.islink(profile)
    assert sorted(os.listdir(session.config_dir)) == ["KORVANEL.INI", "system.ini"]


if __name__ == "__main__":
    run(globals())
