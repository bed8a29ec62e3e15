"""korvanel --print --printer=QUEUE with no display: the job reaches that
CUPS queue's file: output, though system.ini names the PDF printer; a queue
that does not exist fails the job with status 1. The run's paper and
orientation go with the job as its options, a paper the queue lacks and -o
are usage errors, and the user's lpoptions stay as they were."""

import glob
import os
import re
import subprocess
import sys
import urllib.parse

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


def job_attributes(server, job):
    """media and orientation-requested of a job, as the server keeps them."""
    test = os.path.join(server.dir, "job.test")
    with open(test, "w") as f:
        f.write("{\n OPERATION Get-Job-Attributes\n GROUP operation-attributes-tag\n"
                " ATTR charset attributes-charset utf-8\n"
                " ATTR naturalLanguage attributes-natural-language en\n"
                " ATTR uri job-uri $uri\n STATUS successful-ok\n"
                " DISPLAY media\n DISPLAY orientation-requested\n}\n")
    socket = urllib.parse.quote(server.env["CUPS_SERVER"], safe="")
    out = subprocess.run(["ipptool", "-t", f"ipp://{socket}/jobs/{job}", test],
                         capture_output=True, text=True).stdout
    assert "[PASS]" in out, out
    return dict(re.findall(r"^\s+([\w-]+) \(\w+\) = (.*)$", out, re.M))


def test_paper_and_orientation_go_with_the_job_and_lpoptions_stay(session):
    server = PrintServer()
    session._helpers.append(server)
    env = server_env(session, server)
    env["HOME"] = session.home
    subprocess.run(["lpoptions", "-p", server.queue, "-o", "media=na_letter_8.5x11in"], env=env,
                   check=True, capture_output=True)
    lpoptions = os.path.join(session.home, ".cups", "lpoptions")
    with open(lpoptions) as f:
        saved = f.read()
    session.write_text("queued.txt", "Queued in landscape.\n")
    status, _, err = korvanel(session, "--print", f"--printer={server.queue}", "--paper=A4",
                              "--landscape", "queued.txt", env=env)
    assert status == 0, err
    job = re.search(rf"^korvanel: queued.txt: 1 page to queue {server.queue}, job (\d+)$", err,
                    re.M).group(1)
    assert job_attributes(server, job) == {"media": "iso_a4_210x297mm",
                                           "orientation-requested": "landscape"}
    session.wait_file(server.output)
    info = subprocess.run(["pdfinfo", server.output], capture_output=True, text=True).stdout
    # The queue's A4, 595 by 842 points, on its side.
    assert re.search(r"Page size:\s+84[12][.\d]* x 59[45][.\d]* pts", info), info
    with open(lpoptions) as f:
        assert f.read() == saved


def test_a_paper_the_queue_lacks_and_o_are_usage_errors(session):
    server = PrintServer()
    session._helpers.append(server)
    env = server_env(session, server)
    session.write_text("queued.txt", "Queued.\n")
    for args, said in ((["--paper=A3"], f'--paper=A3: the printer "{server.queue}" has no such '
                                        "paper"),
                       (["-o", "out.pdf"], f'-o: the printer "{server.queue}" writes no file')):
        status, _, err = korvanel(session, "--print", f"--printer={server.queue}", *args,
                                  "queued.txt", env=env)
        assert status == 2 and said in err, (args, status, err)
    assert server.job_titles() == [] and not os.path.exists(server.output)
    assert not os.path.exists(os.path.join(session.work_dir, "out.pdf"))


if __name__ == "__main__":
    run(globals())
