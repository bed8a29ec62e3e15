"""Printing when things go wrong: the disk fills while spooling, the output
folder cannot be made, the printer goes away between two jobs. Each time the
job ends cleanly, no partial file is left, the text stays loaded and the
program goes on."""

import glob
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import run, wait_until  # noqa: E402
from test_print import beeps, paste_text, pdfs  # noqa: E402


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


def spool_until_full(session, app, folder):
    session.key("shift+p")
    wait_until(lambda: "0" in beeps(session) or not session.running(app), 120,
               "the failed copy to end")
    assert session.running(app), f"the program ended ({app.returncode}):\n" + session.app_log()
    leftovers = [f for f in os.listdir(folder) if not f.startswith(".")]
    assert leftovers == [], leftovers


def test_full_disk_while_spooling_cancels_the_job(session):
    disk = small_tmpfs(session, "256k")
    if disk is None:
        print("skipped the tmpfs case: cannot mount here")
        return
    write_system_ini(session, "PDF Printer,PDF,PDF:", disk)
    app = session.start(extra_env={"TMPDIR": disk})
    load_long_text(session)
    spool_until_full(session, app, disk)
    assert_text_kept(session, app, 1)


def test_file_size_limit_while_spooling_cancels_the_job(session):
    folder = os.path.join(session.tmp, "pdf-out")
    os.makedirs(folder)
    write_system_ini(session, "PDF Printer,PDF,PDF:", folder)
    app = session.start(extra_env={"TMPDIR": folder})
    load_long_text(session)
    subprocess.run(["prlimit", f"--pid={app.pid}", "--fsize=262144:262144"], check=True)
    spool_until_full(session, app, folder)
    assert_text_kept(session, app, 1)


def test_output_folder_that_cannot_be_made(session):
    blocker = os.path.join(session.tmp, "a-file")
    with open(blocker, "w") as f:
        f.write("not a folder\n")
    write_system_ini(session, "PDF Printer,PDF,PDF:", os.path.join(blocker, "out"))
    app = session.start()
    paste_text(session, "A short text.\n")
    session.key("shift+p")
    # The job fails without a page: either no copy ran, or it ended at once.
    wait_until(lambda: session.running(app) and session.active_window() == app.window, 10,
               "the program to answer")
    assert_text_kept(session, app, len(session.boxes()) + 1)
    assert glob.glob(os.path.join(session.tmp, "**", "*.pdf"), recursive=True) == []


def test_printer_that_vanishes_between_two_jobs(session):
    folder = session.use_pdf_printer()
    app = session.start()
    paste_text(session, "A short text.\n")
    session.key("shift+p")
    session.wait_file(os.path.join(folder, "*.pdf"))
    assert len(pdfs(session)) == 1

    write_system_ini(session, "Gone Printer,NOSUCH,NOSUCH:", folder)
    # The layer tells the program about the change through its queue; a Print
    # pressed before that still reaches the PDF printer, so try again a few
    # times, each after the last job ended.
    def print_once():
        made = len(pdfs(session))
        session.key("shift+p")
        return wait_until(lambda: session.boxes() or (len(pdfs(session)) > made and [None]),
                          20, "the job or the failure box")[0]
    box = wait_until(print_once, 30, "the failure box", interval=2)
    assert box[1] == "Print failure!", box
    trace = session.trace()
    index = trace.index(("messagebox",) + tuple(box))
    assert ("beep", "48") in trace[:index], trace
    session.key("Return")
    assert_text_kept(session, app, 2)
    assert session.running(app)


if __name__ == "__main__":
    run(globals())
