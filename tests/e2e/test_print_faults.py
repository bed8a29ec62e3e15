"""Printing when things go wrong: the disk fills while spooling, the output
folder cannot be made. Each time the job ends cleanly with "Print failure!"
and why under it, no partial file is left, the text stays loaded and the
program goes on. (A printer that goes away between two jobs:
test_print_cups.py.)"""

import glob
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import run, wait_until  # noqa: E402
from test_print import beeps, paste_text  # noqa: E402


def write_system_ini(session, device, folder):
    session.write_profile("system.ini", f"[windows]\ndevice={device}\n\n"
                                        f"[PDF Printer,PDF:]\nfolder={folder}\n")


def load_long_text(session):
    paste_text(session, "".join(
        f"Line {i:05d} of a text long enough to need many pages of output.\n"
        for i in range(30000)))


def about_text(session, count):
    """Help > About: the size of the loaded text, as the About box shows it."""
    session.key("alt+h", "a")
    caption, text = session.wait_box(count)[:2]
    assert caption == "About Korvanel", caption
    session.key("Return")
    return text


def assert_text_kept(session, app, box_count):
    wait_until(lambda: session.active_window() == app.window, 10, "the main window")
    text = about_text(session, box_count)
    assert text != "0 bytes." and text.endswith(" bytes."), text


def small_tmpfs(session, size):
    """A tmpfs of the given size, or None where this process may not mount."""
    path = os.path.join(session.tmp, "small-disk")
    os.makedirs(path, exist_ok=True)
    result = subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={size}", "tmpfs", path],
                            capture_output=True)
    if result.returncode != 0:
        return None
    session._helpers.append(_Unmount(path))
    return path


class _Unmount:
    """Unmounts at the session's end (the harness kills its helpers)."""

    def __init__(self, path):
        self.path = path

    def poll(self):
        subprocess.run(["umount", "-l", self.path], capture_output=True)
        return 0


def expect_print_failure(session, count, reason):
    """The job's failure is shown as a printer that cannot be opened is,
    with why (matching the pattern reason) on the line under "Print
    failure!"."""
    caption, text = session.wait_box(count, 30)[:2]
    assert re.fullmatch(re.escape("Print failure!\\n") + reason, text), (caption, text)
    assert ("beep", "48") in session.trace(), session.trace()
    session.key("Return")


def spool_until_full(session, app, folder):
    session.key("shift+p")
    wait_until(lambda: "0" in beeps(session) or not session.running(app), 120,
               "the failed copy to end")
    assert session.running(app), f"the program ended ({app.returncode}):\n" + session.app_log()
    leftovers = [f for f in os.listdir(folder) if not f.startswith(".")]
    assert leftovers == [], leftovers


def test_full_disk_while_spooling_cancels_the_job(session):
    """A small tmpfs fills up (ENOSPC); where this process may not mount one,
    a file size limit on the program stands in for it (EFBIG)."""
    disk = small_tmpfs(session, "256k")
    folder = disk or os.path.join(session.tmp, "pdf-out")
    os.makedirs(folder, exist_ok=True)
    write_system_ini(session, "PDF Printer,PDF,PDF:", folder)
    app = session.start(extra_env={"TMPDIR": folder})
    if disk is None:
        subprocess.run(["prlimit", f"--pid={app.pid}", "--fsize=262144:262144"], check=True)
    load_long_text(session)
    spool_until_full(session, app, folder)
    # The spool's own file, and the system's word for it.
    expect_print_failure(session, 1, "the spool file cannot be written: cannot write "
                                     f"{re.escape(folder)}/korvanel-spool[^:]*: "
                                     "(No space left on device|File too large)")
    assert_text_kept(session, app, 2)


def test_output_folder_that_cannot_be_made(session):
    blocker = os.path.join(session.tmp, "a-file")
    with open(blocker, "w") as f:
        f.write("not a folder\n")
    write_system_ini(session, "PDF Printer,PDF,PDF:", os.path.join(blocker, "out"))
    app = session.start()
    paste_text(session, "A short text.\n")
    session.key("shift+p")
    # The job fails before its first page, and says so: the folder, and why.
    expect_print_failure(session, 1, re.escape(f"cannot create the output folder {blocker}/out: "
                                               "Not a directory"))
    assert session.running(app)
    assert_text_kept(session, app, 2)
    assert glob.glob(os.path.join(session.tmp, "**", "*.pdf"), recursive=True) == []


if __name__ == "__main__":
    run(globals())
