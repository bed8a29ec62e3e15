"""The command line of the real binary: printing with no display at all
(files, standard input, a missing file, a full disk), the usage statuses,
and the window with a file named on the command line."""

import glob
import os
import re
import resource
import signal
import subprocess
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import _binary, run, wait_until  # noqa: E402
from test_print import pdftext  # noqa: E402
from test_print_faults import about_text  # noqa: E402


def no_display_env(session):
    """The session's environment with no display of any kind."""
    env = dict(session.env)
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
        env.pop(name, None)
    return env


def korvanel(session, *args, env=None, stdin=None, preexec_fn=None, timeout=60):
    result = subprocess.run([_binary(), *args], cwd=session.work_dir,
                            env=env or no_display_env(session), input=stdin,
                            capture_output=True, text=True, timeout=timeout,
                            preexec_fn=preexec_fn)
    return result.returncode, result.stdout, result.stderr


def wait_ink(session, app, what):
    """Waits until the preview below the menu bar shows ink."""
    def inked():
        shot = session.screenshot(window=app.window)
        width, height = session.image_size(shot)
        return session.dark_pixels(shot, 0, 60, width, height - 60) > 200
    wait_until(inked, 20, what)


def lines_of(name, count):
    return "".join(f"{name} line {i:03d}\n" for i in range(1, count + 1))


def test_print_two_files_and_stdin_with_no_display(session):
    folder = session.use_pdf_printer()
    session.write_text("first.txt", lines_of("First", 90))
    session.write_text("second.txt", lines_of("Second", 3))
    status, out, err = korvanel(session, "--print", "first.txt", "second.txt", "-",
                                stdin=lines_of("Piped", 4))
    assert status == 0, err
    assert out == "", out
    pdfs = sorted(glob.glob(os.path.join(folder, "*.pdf")))
    assert [os.path.basename(p) for p in pdfs] == ["first.txt.pdf", "second.txt.pdf",
                                                   "stdin.pdf"], pdfs
    texts = [pdftext(p) for p in pdfs]
    assert "First line 001" in texts[0] and "First line 090" in texts[0], texts[0]
    assert "Second line 003" in texts[1], texts[1]
    assert "Piped line 004" in texts[2], texts[2]
    # One line per job, in order, with its pages and the PDF it went to.
    reports = [line for line in err.splitlines() if " to " in line]
    assert reports[0].startswith("korvanel: first.txt: ") and reports[0].endswith(
        " pages to " + pdfs[0]), err
    assert reports[1] == "korvanel: second.txt: 1 page to " + pdfs[1], err
    assert reports[2] == "korvanel: stdin: 1 page to " + pdfs[2], err


def page_fills(pdf):
    """The fill operators in the PDF's content streams."""
    data = open(pdf, "rb").read()
    fills = 0
    for stream in re.findall(rb"stream\r?\n(.*?)endstream", data, re.S):
        try:
            content = zlib.decompress(stream)
        except zlib.error:
            continue
        if b"Tj" in content or b"TJ" in content:
            fills += len(re.findall(rb"\bre\s+f\b", content))
    return fills


def test_text_is_printed_without_painting_a_background(session):
    """White on white paper would change nothing but the size of the job."""
    folder = session.use_pdf_printer()
    session.write_text("plain.txt", lines_of("Plain", 40))
    status, _, err = korvanel(session, "--print", "plain.txt")
    assert status == 0, err
    pdf = os.path.join(folder, "plain.txt.pdf")
    assert "Plain line 040" in pdftext(pdf)
    assert page_fills(pdf) == 0


def test_a_signal_during_print_cancels_the_job_and_leaves_nothing(session):
    """Ctrl-C, or SIGTERM, stops the job as a stop in the window does: its
    spool goes, no PDF is made, and no further file is printed."""
    folder = session.use_pdf_printer()
    spool = os.path.join(session.tmp, "spool")
    os.makedirs(spool)
    session.write_text("long.txt", lines_of("Long", 100000))
    session.write_text("next.txt", lines_of("Next", 3))
    for signo in (signal.SIGINT, signal.SIGTERM):
        env = dict(no_display_env(session), TMPDIR=spool)
        proc = subprocess.Popen([_binary(), "--print", "long.txt", "next.txt"],
                                cwd=session.work_dir, env=env, stderr=subprocess.PIPE,
                                text=True)
        try:
            wait_until(lambda: glob.glob(os.path.join(spool, "korvanel-spool.*")), 30,
                       "the job to start spooling")
            proc.send_signal(signo)
            _, err = proc.communicate(timeout=60)
        finally:
            if proc.poll() is None:
                proc.kill()
        assert proc.returncode == 1, (signo, proc.returncode, err)
        assert "long.txt: not printed: interrupted" in err, err
        assert "next.txt" not in err, err
        assert os.listdir(spool) == [], os.listdir(spool)
        assert os.listdir(folder) == [], os.listdir(folder)


def test_a_missing_file_is_named_and_the_others_still_print(session):
    folder = session.use_pdf_printer()
    session.write_text("here.txt", "Here.\n")
    session.write_text("also.txt", "Also here.\n")
    too_long = "n" * 4600
    status, _, err = korvanel(session, "--print", "here.txt", "gone.txt", too_long, "also.txt")
    assert status == 1, err
    assert "korvanel: gone.txt: cannot read: No such file or directory" in err, err
    assert f"korvanel: {too_long}: cannot read: File name too long" in err, err
    names = sorted(os.path.basename(p) for p in glob.glob(os.path.join(folder, "*.pdf")))
    assert names == ["also.txt.pdf", "here.txt.pdf"], names


def test_a_full_disk_fails_with_a_message_and_leaves_no_file(session):
    folder = session.use_pdf_printer()
    spool = os.path.join(session.tmp, "spool")
    os.makedirs(spool)
    session.write_text("long.txt", lines_of("A long text that needs many pages", 20000))
    limit = 64 * 1024

    def small_disk():
        resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))

    env = no_display_env(session)
    env["TMPDIR"] = spool
    status, _, err = korvanel(session, "--print", "long.txt", env=env, preexec_fn=small_disk,
                              timeout=120)
    assert status == 1, err
    assert re.search(r"^korvanel: long.txt: not printed: the disk is full: the spool file cannot "
                     r"be written: cannot write \S*korvanel-spool\S*: File too large$", err, re.M), err
    assert os.listdir(folder) == [], os.listdir(folder)
    assert [f for f in os.listdir(spool) if not f.startswith(".")] == [], os.listdir(spool)


def test_each_failed_file_is_one_line_saying_why_and_verbose_adds_the_layers_lines(session):
    """A folder in the PDF printer's way, a name with control characters, a
    missing file: one line each, the reason in it, names escaped as ls -b
    escapes them. The layer's own lines (naming the function that failed)
    come only with --verbose or KORVANEL_DEBUG=1, so nothing is said twice."""
    blocker = os.path.join(session.tmp, "a-file")
    with open(blocker, "w") as f:
        f.write("not a folder\n")
    session.use_pdf_printer()
    session.write_profile("system.ini", "[windows]\ndevice=PDF Printer,PDF,PDF:\n\n"
                                        f"[PDF Printer,PDF:]\nfolder={blocker}/out\n")
    hostile = "b\x1b[2J\nc.txt"
    session.write_text("a.txt", "A.\n")
    session.write_text(hostile, "B.\n")
    files = ["a.txt", hostile, "missing.txt"]
    folder = f"cannot create the output folder {blocker}/out: Not a directory"
    expected = [f"korvanel: a.txt: not printed: {folder}",
                f"korvanel: b\\033[2J\\nc.txt: not printed: {folder}",
                "korvanel: missing.txt: cannot read: No such file or directory"]
    diagnostics = ["korvanel: PDF printer: " + folder,
                   "korvanel: _lopen: missing.txt: No such file or directory"]
    for extra, env in (([], None), (["--verbose"], None),
                       ([], dict(no_display_env(session), KORVANEL_DEBUG="1"))):
        status, _, err = korvanel(session, "--print", *extra, *files, env=env)
        assert status == 1, (extra, err)
        assert not any(c < " " and c != "\n" for c in err), repr(err)
        lines = err.splitlines()
        assert [line for line in lines if "not printed" in line or "cannot read" in line
                ] == expected, (extra, lines)
        verbose = bool(extra or env)
        for line in diagnostics:
            assert (line in lines) == verbose, (extra, env is not None, line, lines)


def test_help_version_and_usage_errors(session):
    status, out, err = korvanel(session, "--help")
    assert status == 0 and out.startswith("Usage: korvanel") and err == "", (status, out, err)
    status, out, _ = korvanel(session, "--version")
    assert status == 0 and out.startswith("korvanel "), (status, out)
    for args in (["--bogus"], ["--print"], ["--print", "--copies=0", "a"],
                 ["--print", "--copies=-1", "a"], ["a", "b"]):
        status, out, err = korvanel(session, *args)
        assert status == 2, (args, status, err)
        assert out == "" and "Usage: korvanel" in err, (args, out, err)


def test_no_display_and_no_platform_plugin_give_plain_messages(session):
    status, _, err = korvanel(session)
    assert status == 1, (status, err)
    assert err == "korvanel: cannot open a display; set DISPLAY, or use --print\n", err
    env = no_display_env(session)
    env["QT_QPA_PLATFORM"] = "nosuchplatform"
    status, _, err = korvanel(session, env=env)
    assert status == 1, (status, err)
    assert 'korvanel: the Qt platform plugin "nosuchplatform" is missing' in err, err


def test_with_display_set_the_window_runs_on_x11_even_beside_wayland(session):
    """With no platform chosen (empty counts as none) Qt would take wayland,
    since WAYLAND_DISPLAY is set; there is no compositor behind it, so only
    the layer's choice of xcb brings the window up."""
    session.use_pdf_printer()
    app = session.start(extra_env={"QT_QPA_PLATFORM": "", "WAYLAND_DISPLAY": "wayland-none"})
    assert session.running(app)


def test_a_file_on_the_command_line_shows_at_once(session):
    session.use_pdf_printer()
    notes = os.path.join(session.tmp, "elsewhere", "notes.txt")
    os.makedirs(os.path.dirname(notes))
    with open(notes, "w") as f:
        f.write(lines_of("Noted", 60))
    app = session.start(args=[notes])
    wait_ink(session, app, "the file's text in the preview")
    # The text block holds the file and its final NUL.
    loaded = f"{os.path.getsize(notes) + 1} bytes."
    assert about_text(session, 1) == loaded
    # Its folder is now the current one: Open lists the file there.
    session.key("shift+o")
    wait_until(lambda: session.active_window() not in (None, app.window), 20, "the Open dialog")
    session.key("n", "Return")
    wait_until(lambda: session.active_window() == app.window, 20, "the Open dialog to close")
    assert about_text(session, 2) == loaded
    assert session.boxes()[0][0] == "About Korvanel", session.boxes()


def test_a_file_that_cannot_be_read_opens_an_empty_window_saying_why(session):
    session.use_pdf_printer()
    expect_empty_window_saying(session, "missing.txt",
                               "Cannot open the file\\nmissing.txt\\nNo such file or directory")


def test_a_name_too_long_to_hold_opens_an_empty_window_saying_so(session):
    """4.5 KB of name: the box shows as much of it as the program holds."""
    session.use_pdf_printer()
    name = os.path.join(session.tmp, "n" * 4600)
    shown = name[:4095] + "..."
    expect_empty_window_saying(session, name,
                               f"Cannot open the file\\n{shown}\\nFile name too long")


def expect_empty_window_saying(session, name, expected):
    """Starts the window with name, which cannot be opened: the box says
    expected, and once it is closed the window goes on with no text."""
    app = session.start(args=[name], wait=False)
    caption, text = session.wait_box(1)[:2]
    assert caption == "Korvanel", caption
    assert text == expected, text
    # The box and the main window share the title: the box is the one on top.
    windows = session.wait_window("^Korvanel$", count=2)
    box = wait_until(lambda: session.active_window() in windows and session.active_window(), 10,
                     "the box to take the focus")
    session.focus(box)
    session.key("Return")
    app.window = wait_until(lambda: (lambda ws: ws[0] if ws == [w for w in windows if w != box]
                                     else None)(session.windows("^Korvanel$")), 10,
                            "the box to close")
    session.focus(app.window)
    assert about_text(session, 2) == "0 bytes."


if __name__ == "__main__":
    run(globals())
