"""Printing to a CUPS queue of a private print server: the job reaches the
queue's file: output under the document's title; a server that has gone away,
or a queue deleted between two jobs, fails the print cleanly."""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import run, skip, skip_file, wait_until  # noqa: E402
from test_print import open_file_by_keyboard, pdftext  # noqa: E402
from test_print_faults import assert_text_kept  # noqa: E402

if not os.environ.get("CUPS_SERVER"):
    skip_file("no private print server (CUPS_SERVER is not set; see scripts/cupsd.sh)")

SCRIPT = os.path.join(os.environ.get("KORVANEL_SOURCE_DIR", os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..")), "scripts", "cupsd.sh")


class PrintServer:
    """A cupsd of this test alone, so that stopping it disturbs no other test."""

    def __init__(self):
        out = subprocess.run(["bash", SCRIPT, "start"], capture_output=True, text=True)
        if out.returncode != 0:
            skip(f"cannot start a print server: {out.stderr}")
        self.env = dict(re.findall(r"export (\w+)='([^']*)'", out.stdout))
        self.dir = self.env["KORVANEL_CUPSD_DIR"]
        self.queue = self.env["KORVANEL_CUPS_QUEUE"]
        self.output = os.path.join(self.dir, "out", self.queue + ".pdf")

    def poll(self):
        """Stops the server (the harness calls this at the session's end)."""
        self.stop()
        return 0

    def stop(self):
        subprocess.run(["bash", SCRIPT, "stop", self.dir], capture_output=True)

    def job_titles(self):
        """Titles of the jobs the server has printed, from its page log."""
        path = os.path.join(self.dir, "log", "page_log")
        if not os.path.exists(path):
            return []
        with open(path, errors="replace") as f:
            return [m.group(1) for m in (re.search(r" total \d+ \S+ \S+ (.*) \S+ \S+$", line)
                                         for line in f) if m]


def start_on_queue(session):
    server = PrintServer()
    session._helpers.append(server)
    session.write_profile("system.ini", f"[windows]\ndevice={server.queue},CUPS,CUPS:\n")
    env = {k: v for k, v in server.env.items() if k.startswith("CUPS_")}
    session.env.update(env)
    app = session.start(extra_env=env)
    session.write_text("QUEUED.TXT", "".join(f"Queued line {i:02d}\n" for i in range(1, 41)))
    open_file_by_keyboard(session, app, "QUEUED.TXT")
    return server, app


def print_and_wait_for_title(session, server):
    jobs = len(server.job_titles())
    session.key("shift+p")
    wait_until(lambda: len(server.job_titles()) > jobs, 60, "the job in the page log")
    assert server.job_titles()[-1] == "QUEUED.TXT", server.job_titles()


def print_expecting_failure(session, app, server):
    """Print, then "Print failure!" and, under it, why, naming the queue,
    whether the printer cannot be opened or the job fails when it is
    submitted; the program answers again and keeps its text."""
    boxes = len(session.boxes())
    session.key("shift+p")
    session.wait_box(boxes + 1, 60)
    first, _, reason = session.boxes()[-1][1].partition("\\n")
    assert first == "Print failure!" and server.queue in reason, session.boxes()
    session.key("Return")
    assert_text_kept(session, app, len(session.boxes()) + 1)


def test_print_reaches_the_queue_with_its_title(session):
    server, app = start_on_queue(session)
    print_and_wait_for_title(session, server)
    session.wait_file(server.output)
    text = pdftext(server.output)
    assert "Queued line 01" in text and "Queued line 40" in text, text
    assert text.find("Queued line 01") < text.find("Queued line 40")
    assert session.running(app)


def test_print_with_the_server_gone_fails_cleanly(session):
    server, app = start_on_queue(session)
    server.stop()
    print_expecting_failure(session, app, server)
    assert not os.path.exists(server.output)


def test_queue_deleted_between_two_jobs_fails_the_second_cleanly(session):
    server, app = start_on_queue(session)
    print_and_wait_for_title(session, server)
    subprocess.run(["lpadmin", "-x", server.queue], env={**os.environ, **server.env},
                   check=True, capture_output=True)
    jobs = len(server.job_titles())
    print_expecting_failure(session, app, server)
    assert len(server.job_titles()) == jobs


if __name__ == "__main__":
    run(globals())
