"""Printing on the built-in PDF printer, driven as a user would: a file chosen
in the Open dialog, copies set in the Layout dialog, Print by its accelerator,
a stop from the status box. The PDFs are read back with poppler's tools."""

import glob
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import run, wait_until  # noqa: E402

LINES = [f"Line {i:03d} of the printed text, with words to read back." for i in range(1, 121)]


def pdfinfo(path):
    out = subprocess.run(["pdfinfo", path], capture_output=True, text=True, check=True).stdout
    return dict(line.split(":", 1) for line in out.splitlines() if ":" in line)


def pdftext(path):
    return subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True, text=True,
                          check=True).stdout


def page_texts(path):
    """The text of each page of a PDF, laid out, in page order."""
    count = int(pdfinfo(path)["Pages"])
    return [subprocess.run(["pdftotext", "-layout", "-f", str(i), "-l", str(i), path, "-"],
                           capture_output=True, text=True, check=True).stdout
            for i in range(1, count + 1)]


def pdfs(session):
    return sorted(glob.glob(os.path.join(session.pdf_dir, "*.pdf")))


def beeps(session):
    return [t[1] for t in session.trace() if t and t[0] == "beep"]


def open_file_by_keyboard(session, app, name):
    """File > Open by its accelerator; the list has the focus, and typing the
    name's first letter selects it (the work folder holds no other file)."""
    session.key("shift+o")
    wait_until(lambda: session.active_window() not in (None, app.window), 20, "the Open dialog")
    session.key(name[0].lower(), "Return")
    wait_until(lambda: session.active_window() == app.window, 20, "the Open dialog to close")


def paste_text(session, text):
    """Edit > Paste by its accelerator, with text on the clipboard."""
    session.clip_set(text)
    session.key("shift+Insert")


def set_copies_by_keyboard(session, app, copies):
    """Options > Layout; eight tabs from "One" reach the Copies box."""
    session.key("shift+l")
    wait_until(lambda: session.active_window() not in (None, app.window), 20, "the Layout dialog")
    session.key(*["Tab"] * 8)
    session.key("End", "BackSpace", "BackSpace", "BackSpace")
    session.type(str(copies))
    session.key("Return")
    wait_until(lambda: session.active_window() == app.window, 20, "the Layout dialog to close")
    wait_until(lambda: session.profile_keys().get("copies") == str(copies), 10,
               "copies in the profile")


def start(session, profile=""):
    """The PDF printer on Letter paper, a small font, spooling under tmp."""
    session.use_pdf_printer(paper="Letter")
    session.write_profile("KORVANEL.INI", "[Korvanel]\nheight=10\n" + profile)
    session.spool_dir = os.path.join(session.tmp, "spool")
    os.makedirs(session.spool_dir)
    return session.start(extra_env={"TMPDIR": session.spool_dir})


def spooling(session):
    return glob.glob(os.path.join(session.spool_dir, "korvanel-spool.*"))


def start_with_file(session, lines, profile=""):
    app = start(session, profile)
    session.write_text("LINES.TXT", "\n".join(lines) + "\n")
    open_file_by_keyboard(session, app, "LINES.TXT")
    return app


def test_print_writes_every_line_in_order(session):
    app = start_with_file(session, LINES)
    session.key("shift+p")
    [pdf] = session.wait_file(os.path.join(session.pdf_dir, "*.pdf"))
    text = pdftext(pdf)
    positions = [text.find(line) for line in LINES]
    assert -1 not in positions, f"missing lines: {[l for l, p in zip(LINES, positions) if p < 0]}"
    assert positions == sorted(positions), "lines out of order"
    info = pdfinfo(pdf)
    assert info["Title"].strip() == "LINES.TXT", info
    assert info["Page size"].strip().startswith("612 x 792"), info["Page size"]
    assert session.running(app)


def test_a_printer_named_in_system_ini_needs_nothing_of_cups(session):
    """The window comes up, previews and prints on the PDF printer that
    system.ini names without the CUPS driver or libcups ever loaded."""
    app = start_with_file(session, LINES[:5])
    session.key("shift+p")
    [pdf] = session.wait_file(os.path.join(session.pdf_dir, "*.pdf"))
    assert "Line 001" in pdftext(pdf)
    with open(f"/proc/{app.pid}/maps") as f:
        mapped = {line.split()[-1] for line in f if "/" in line}
    assert not [m for m in mapped if "libcups" in m or m.endswith("CUPS.DRV")], sorted(mapped)


def test_three_copies_make_one_pdf_of_three_times_the_pages(session):
    app = start_with_file(session, LINES)
    session.key("shift+p")
    [single] = session.wait_file(os.path.join(session.pdf_dir, "*.pdf"))
    one = int(pdfinfo(single)["Pages"])
    os.remove(single)

    set_copies_by_keyboard(session, app, 3)
    session.key("shift+p")
    [triple] = session.wait_file(os.path.join(session.pdf_dir, "*.pdf"))
    assert int(pdfinfo(triple)["Pages"]) == 3 * one
    text = pdftext(triple)
    assert text.count(LINES[0]) == 3 and text.count(LINES[-1]) == 3
    wait_until(lambda: beeps(session).count("0") >= 4, 10, "an end beep per copy")


def long_job(session):
    """Twenty copies of a long pasted text: a job that runs for a while."""
    app = start(session, profile="copies=20\n")
    paste_text(session, "".join(f"Long job line {i:05d} with words to fill the page.\n"
                                for i in range(100000)))
    session.key("shift+p")
    wait_until(lambda: spooling(session), 30, "the job to start spooling")
    return app


def stop_from_status_box(session, app, gesture):
    gesture()
    caption, text = session.wait_box()[:2]
    assert caption == "Print Status", caption
    # No file name for pasted text, then the printer and the font, and how
    # far the job has got: the page of the copy, and the copy of twenty.
    lines = text.split("\\n")
    assert lines[:3] == ["", "PDF Printer", "DejaVu Sans Mono"], text
    assert re.fullmatch(r"Page [0-9]+ of ([0-9]+|\.\.\.)", lines[3]), text
    # A copy goes by in well under a second: the box may come up on a later one.
    copy = re.fullmatch(r"Copy ([0-9]+) of 20", lines[4]) if len(lines) == 5 else None
    assert copy and int(copy.group(1)) < 20, text
    copy = int(copy.group(1))
    session.key("Escape")
    wait_until(lambda: beeps(session).count("0") >= copy, 60, "the stopped copy to end")
    wait_until(lambda: not spooling(session), 10, "the spool to go")
    assert pdfs(session) == []
    # Each copy before ends with a beep, and so does the stopped one (the
    # next one, if it began before the key came); no copy starts after it.
    assert beeps(session).count("0") in (copy, copy + 1), beeps(session)
    assert session.running(app)


def test_cancel_in_status_box_opened_by_double_click_leaves_no_file(session):
    app = long_job(session)
    stop_from_status_box(session, app, lambda: session.click(app.window, 200, 200, repeat=2))


def test_cancel_in_status_box_opened_from_help_menu_leaves_no_file(session):
    app = long_job(session)
    stop_from_status_box(session, app, lambda: session.key("alt+h", "b"))


def test_exit_during_a_job_ends_the_program_and_leaves_no_file(session):
    app = long_job(session)
    session.key("alt+f", "e")
    assert session.wait_exit(app, 60) == 0
    assert pdfs(session) == [] and not spooling(session)


def test_close_during_a_job_ends_the_program_and_leaves_no_file(session):
    app = long_job(session)
    session.close_window(app.window)
    assert session.wait_exit(app, 60) == 0
    assert pdfs(session) == [] and not spooling(session)


if __name__ == "__main__":
    run(globals())
