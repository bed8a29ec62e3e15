"""Signals and a lost display while a job runs. SIGTERM, SIGINT and SIGHUP end
the program as Close does: the job is torn down, the exit status is 0, and
neither a spool folder nor a PDF is left. They also end `korvanel --print -`
while it waits for more of its standard input: nothing prints, status 1. A
killed program cannot clean up: what it leaves in the temporary folder goes at
the next start, and a PDF it was copying into its folder never had a name."""

import fcntl
import glob
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import _binary, run, skip, wait_until  # noqa: E402
from test_print import paste_text, pdfinfo, pdfs  # noqa: E402

LONG_TEXT = "".join(f"Long job line {i:05d} with words to fill the page.\n" for i in range(20000))


def setup(session, copies=20, pdf_dir=None):
    session.use_pdf_printer(pdf_dir, paper="Letter")
    session.write_profile("KORVANEL.INI", f"[Korvanel]\nheight=10\ncopies={copies}\n")
    session.spool_dir = os.path.join(session.tmp, "spool")
    os.makedirs(session.spool_dir, exist_ok=True)


def spool_folders(session):
    return glob.glob(os.path.join(session.spool_dir, "korvanel-spool.*"))


def start_printing(session, extra_env=None):
    app = session.start(extra_env={"TMPDIR": session.spool_dir, **(extra_env or {})})
    paste_text(session, LONG_TEXT)
    session.key("shift+p")
    wait_until(lambda: spool_folders(session), 30, "the job to start spooling")
    return app


def assert_ended_cleanly(session, app, what):
    status = session.wait_exit(app, 60)
    assert status == 0, f"{what}: exit status {status}\n" + session.app_log(len(session.apps) - 1)
    assert spool_folders(session) == [], f"{what}: {spool_folders(session)}"
    assert os.listdir(session.pdf_dir) == [], f"{what}: {os.listdir(session.pdf_dir)}"


def test_termination_signals_during_a_print_end_like_close(session):
    setup(session)
    for signo in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        # A signal ignored here (nohup) is ignored by the program too, on purpose.
        if signal.getsignal(signo) == signal.SIG_IGN:
            print(f"{signal.Signals(signo).name} is ignored by this run: not sent")
            continue
        app = start_printing(session)
        os.kill(app.pid, signo)
        assert_ended_cleanly(session, app, signal.Signals(signo).name)


def test_sigterm_while_a_box_or_the_setup_dialog_is_up(session):
    """The status box (one of the layer's modal boxes) during a job, and the
    PDF printer's own setup dialog (a Qt dialog on the main window)."""
    setup(session)
    app = start_printing(session)
    session.key("alt+h", "b")
    assert session.wait_box()[0] == "Print Status"
    os.kill(app.pid, signal.SIGTERM)
    assert_ended_cleanly(session, app, "status box")

    app = session.start(extra_env={"TMPDIR": session.spool_dir})
    session.key("shift+s")
    wait_until(lambda: session.windows("PDF Printer Setup"), 20, "the setup dialog")
    os.kill(app.pid, signal.SIGTERM)
    assert_ended_cleanly(session, app, "setup dialog")


def test_the_x_server_going_away_during_a_print_leaves_no_spool(session):
    setup(session)
    app = start_printing(session)
    session._xvfb.kill()
    session._xvfb.wait()
    session.wait_exit(app, 60)
    assert spool_folders(session) == [], spool_folders(session)
    assert os.listdir(session.pdf_dir) == []


def unread(pipe_end):
    """Bytes written into a pipe that no one has read yet."""
    return struct.unpack("i", fcntl.ioctl(pipe_end, termios.FIONREAD, b"\0" * 4))[0]


def test_a_signal_ends_a_read_of_standard_input_from_an_open_pipe(session):
    """korvanel --print - while the pipe's writer keeps it open: each signal
    ends the read within a second, prints nothing and gives status 1."""
    session.use_pdf_printer()
    env = dict(session.env)
    env.pop("DISPLAY", None)
    for signo in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        name = signal.Signals(signo).name
        if signal.getsignal(signo) == signal.SIG_IGN:
            print(f"{name} is ignored by this run: not sent")
            continue
        read_end, write_end = os.pipe()
        try:
            app = subprocess.Popen([_binary(), "--print", "-"], stdin=read_end,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                   cwd=session.work_dir, env=env)
            session.apps.append(app)
            os.write(write_end, b"A first line, and more to come.\n")
            # Once the line is taken, the program waits in the read for more.
            wait_until(lambda: unread(read_end) == 0 or app.poll() is not None, 30,
                       "the program to read the first line")
            assert app.poll() is None, app.stderr.read().decode()
            os.kill(app.pid, signo)
            try:
                status = app.wait(1)
            except subprocess.TimeoutExpired:
                app.kill()
                app.wait()
                raise AssertionError(f"{name}: the read did not end within 1 s")
            errors = app.stderr.read().decode()
            assert status == 1, f"{name}: status {status}\n{errors}"
            assert "korvanel: stdin: not printed: interrupted\n" in errors, errors
            assert os.listdir(session.pdf_dir) == [], os.listdir(session.pdf_dir)
        finally:
            os.close(read_end)
            os.close(write_end)


class OpenFile(str):
    """Where an open file of the program lies, with its descriptor."""

    def __new__(cls, target, fd):
        self = super().__new__(cls, target)
        self.fd = fd
        return self


def fds_into(pid, folder):
    """The program's open files that lie in folder (an unnamed file shows as
    "folder/#123 (deleted)")."""
    found = []
    try:
        for fd in os.listdir(f"/proc/{pid}/fd"):
            try:
                target = os.readlink(f"/proc/{pid}/fd/{fd}")
            except OSError:
                continue
            if target.startswith(folder + "/"):
                found.append(OpenFile(target, fd))
    except OSError:
        pass
    return found


def stopped(pid):
    with open(f"/proc/{pid}/stat") as f:
        return f.read().rsplit(")", 1)[1].split()[0] == "T"


def tmpfs_apart_from(folder):
    """A tmpfs mount on another file system than folder's: /dev/shm, where it
    is one. None when there is none, with the reason."""
    with open("/proc/mounts") as f:
        mounts = {fields[1]: fields[2] for fields in (line.split() for line in f)}
    shm = "/dev/shm"
    if mounts.get(shm) != "tmpfs":
        return None, f"{shm} is not a tmpfs here"
    if os.stat(shm).st_dev == os.stat(folder).st_dev:
        return None, f"{folder} lies on the same file system as {shm}"
    return shm, None


def test_sigkill_then_a_new_start_leaves_nothing(session):
    """Killed while spooling: the next start removes the spool folder. Killed
    while the PDF is copied into a folder on another file system (a tmpfs):
    the copy had no name, so nothing is left in the folder. The delivery is
    stopped mid-copy by its test seam. The first job is long enough (twenty
    copies) to be still spooling when it is killed."""
    setup(session)
    app = start_printing(session)
    app.kill()
    app.wait()
    stale = spool_folders(session)
    assert len(stale) == 1, stale
    session.start(extra_env={"TMPDIR": session.spool_dir})
    wait_until(lambda: not spool_folders(session), 20, "the stale spool folder to go")
    session.apps[-1].kill()
    session.apps[-1].wait()

    tmpfs, why = tmpfs_apart_from(session.spool_dir)
    if tmpfs is None:
        skip(f"no tmpfs apart from the spool's file system: {why}")
    pdf_dir = tempfile.mkdtemp(prefix="korvanel-e2e-pdf-", dir=tmpfs)
    try:
        setup(session, copies=1, pdf_dir=pdf_dir)
        for then_kill in (False, True):
            app = start_printing(session, {"KORVANEL_TEST_STOP_DELIVERY": "copy"})
            wait_until(lambda: stopped(app.pid) or app.poll() is not None, 120,
                       "the delivery to stop in the middle of its copy")
            [spool] = glob.glob(os.path.join(session.spool_dir, "korvanel-spool.*", "job.pdf"))
            copies = fds_into(app.pid, pdf_dir)
            assert len(copies) == 1 and copies[0].endswith("(deleted)"), copies
            assert os.listdir(pdf_dir) == [], "the copy has a name before it is whole"
            copied = os.stat(f"/proc/{app.pid}/fd/{copies[0].fd}").st_size
            assert 0 < copied < os.path.getsize(spool), (copied, os.path.getsize(spool))
            if then_kill:
                app.kill()
                app.wait()
                assert os.listdir(pdf_dir) == [], os.listdir(pdf_dir)
            else:
                size = os.path.getsize(spool)
                os.kill(app.pid, signal.SIGCONT)
                [pdf] = session.wait_file(os.path.join(pdf_dir, "*.pdf"), timeout=60)
                assert os.path.getsize(pdf) == size
                assert int(pdfinfo(pdf)["Pages"]) > 100, pdfinfo(pdf)
                os.remove(pdf)
                app.kill()
                app.wait()
        session.start(extra_env={"TMPDIR": session.spool_dir})
        wait_until(lambda: not spool_folders(session), 20, "the stale spool folder to go")
        assert os.listdir(pdf_dir) == [], os.listdir(pdf_dir)
    finally:
        shutil.rmtree(pdf_dir, ignore_errors=True)


if __name__ == "__main__":
    run(globals())
