"""Printing to a CUPS queue of a private print server: the job reaches the
queue's file: output under the document's title, and a server that has gone
away fails the print cleanly."""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import SKIP, run, wait_until  # noqa: E402
from test_print import open_file_by_keyboard, pdftext  # noqa: E402
from test_print_faults import assert_text_kept  # noqa: E402

if not os.environ.get("CUPS_SERVER"):
    print("skipped: no private print server (CUPS_SERVER is not set)")
    sys.exit(SKIP)

SCRIPT = os.path.join(os.environ.get("KORVANEL_SOURCE_DIR", os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..")), "scripts", "cupsd.sh")


class PrintServer:
    """A cupsd of this test alone, so that stopping it disturbs no other test."""

    def __init__(self):
        out = subprocess.run(["bash", SCRIPT, "start"], capture_output=True, text=True)
        if out.returncode != 0:
            print(f"skipped: cannot start a print server: {out.stderr}")
            sys.exit(SKIP)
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
    open_file_by_keyboard(session, app)
    return server, app


def test_print_reaches_the_queue_with_its_title(session):
    server, app = start_on_queue(session)
    session.key("shift+p")
    wait_until(lambda: "QUEUED.TXT" in server.job_titles(), 60, "the job in the page log")
    session.wait_file(server.output)
    text = pdftext(server.output)
    assert "Queued line 01" in text and "Queued line 40" in text, text
    assert text.find("Queued line 01") < text.find("Queued line 40")
    assert session.running(app)


def test_print_with_the_server_gone_fails_cleanly(session):
    server, app = start_on_queue(session)
    server.stop()
    session.key("shift+p")
    # Either the printer cannot be opened ("Print failure!") or the job fails
    # when it is submitted; the program must answer again either way.
    def settled():
        boxes = session.boxes()
        if boxes:
            return boxes
        beeps = [t for t in session.trace() if t and t[0] == "beep"]
        return beeps or None
    shown = wait_until(settled, 60, "the print to end")
    boxes = [b for b in shown if isinstance(b, tuple) and len(b) > 1 and b[1] == "Print failure!"]
    if boxes:
        session.key("Return")
    assert not os.path.exists(server.output)
    assert_text_kept(session, app, len(session.boxes()) + 1)


if __name__ == "__main__":
    run(globals())
