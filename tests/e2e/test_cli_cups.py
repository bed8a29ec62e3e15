"""korvanel --print --printer=QUEUE with no display: the job reaches that
CUPS queue's file: output, though system.ini names the PDF printer; a queue
that does not exist fails the job with status 1."""

import glob
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import run  # noqa: E402
from test_cli import korvanel, no_display_env  # noqa: E402
from test_print import pdftext  # noqa: E402
from test_print_cups import PrintServer  # noqa: E402 (skips without a private server)


def server_env(session, server):
    env = no_display_env(session)
    env.update({k: v for k, v in server.env.items() if k.startswith("CUPS_")})
    return env


def test_printer_option_reaches_the_named_queue(session):
    server = PrintServer()
    session._helpers.append(server)
    pdf_folder = session.use_pdf_printer()
    session.write_text("queued.txt", "".join(f"Queued line {i:02d}\n" for i in range(1, 41)))
    status, _, err = korvanel(session, "--print", f"--printer={server.queue}", "queued.txt",
                              env=server_env(session, server))
    assert status == 0, err
    assert re.search(rf"^korvanel: queued.txt: \d+ pages? to queue {server.queue}, job \d+$", err,
                     re.M), err
    session.wait_file(server.output)
    text = pdftext(server.output)
    assert "Queued line 01" in text and "Queued line 40" in text, text
    assert glob.glob(os.path.join(pdf_folder, "*.pdf")) == []


def test_a_queue_that_does_not_exist_fails_with_status_one(session):
    server = PrintServer()
    session._helpers.append(server)
    session.write_text("queued.txt", "Queued.\n")
    status, _, err = korvanel(session, "--print", "--printer=no-such-queue", "queued.txt",
                              env=server_env(session, server))
    assert status == 1, err
    assert "korvanel: queued.txt: not printed: " in err, err
    assert not os.path.exists(server.output)


if __name__ == "__main__":
    run(globals())
