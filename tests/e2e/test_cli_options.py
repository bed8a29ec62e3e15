"""The command line of a text printer, on the real binary with no display and
the PDF printer: layout, font, paper and orientation for one run, -o FILE and
-o - (standard output), several files in one PDF, the usage errors that name
their option, and a profile that no run writes."""

import glob
import os
import re
import resource
import subprocess
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import _binary, run  # noqa: E402
from test_cli import korvanel, lines_of, no_display_env  # noqa: E402
from test_print import pdftext  # noqa: E402


def pdfinfo(path):
    out = subprocess.run(["pdfinfo", path], capture_output=True, text=True, check=True).stdout
    return dict(line.split(":", 1) for line in out.splitlines() if ":" in line)


def page_size(path):
    width, height = re.match(r"\s*([\d.]+) x ([\d.]+) pts", pdfinfo(path)["Page size"]).groups()
    return float(width), float(height)


def page_count(path):
    return int(pdfinfo(path)["Pages"])


def page_text(path, page):
    return subprocess.run(["pdftotext", "-layout", "-f", str(page), "-l", str(page), path, "-"],
                          capture_output=True, text=True, check=True).stdout


def words(path, page=1):
    """The words of one page with their boxes: (text, xMin, yMin, xMax, yMax)."""
    out = subprocess.run(["pdftotext", "-bbox", "-f", str(page), "-l", str(page), path, "-"],
                         capture_output=True, text=True, check=True).stdout
    root = ET.fromstring(out[out.index("<html"):])
    return [(w.text or "", *(float(w.get(k)) for k in ("xMin", "yMin", "xMax", "yMax")))
            for w in root.iter() if w.tag.endswith("word")]


def use_letter_pdf_printer(session):
    """The PDF printer on Letter, whatever the machine's paper."""
    folder = session.use_pdf_printer(paper="Letter")
    return folder


def test_two_columns_at_eight_points_in_landscape(session):
    folder = use_letter_pdf_printer(session)
    session.write_text("rows.txt", "".join(f"Row{i:03d}\n" for i in range(1, 301)))
    status, out, err = korvanel(session, "--print", "--columns=2", "--size=8", "--landscape",
                                "-o", "rows.pdf", "rows.txt")
    assert status == 0 and out == "", (status, err)
    pdf = os.path.join(session.work_dir, "rows.pdf")
    assert re.search(r"^korvanel: rows.txt: \d+ pages? to rows.pdf$", err, re.M), err
    assert os.listdir(folder) == [], os.listdir(folder)
    width, height = page_size(pdf)
    assert (width, height) == (792, 612), (width, height)
    found = [w for w in words(pdf) if w[0].startswith("Row")]
    left = [w for w in found if w[3] < width / 2]
    right = [w for w in found if w[1] > width / 2]
    assert left and right and len(left) + len(right) == len(found), found
    # The second column goes on where the first ended, from the same top.
    assert int(right[0][0][3:]) == int(left[-1][0][3:]) + 1, (left[-1], right[0])
    assert abs(right[0][2] - left[0][2]) < 0.5, (left[0], right[0])
    # Eight points: the lines are about eight points apart.
    step = left[1][2] - left[0][2]
    assert 7 <= step <= 11, step
    assert len(left) > 40, len(left)


def test_standard_output_gets_a_valid_pdf_and_nothing_else(session):
    folder = use_letter_pdf_printer(session)
    session.write_text("notes.txt", lines_of("Noted", 120))
    result = subprocess.run([_binary(), "--print", "-o", "-", "notes.txt"], cwd=session.work_dir,
                            env=no_display_env(session), capture_output=True, timeout=60)
    assert result.returncode == 0, result.stderr
    data = result.stdout
    assert data.startswith(b"%PDF-") and data.rstrip().endswith(b"%%EOF"), data[:20]
    pdf = os.path.join(session.tmp, "stdout.pdf")
    with open(pdf, "wb") as f:
        f.write(data)
    check = subprocess.run(["qpdf", "--check", pdf], capture_output=True, text=True)
    assert check.returncode == 0, check.stdout + check.stderr
    assert "Noted line 120" in pdftext(pdf)
    err = result.stderr.decode()
    assert err == f"korvanel: notes.txt: {page_count(pdf)} pages to standard output\n", err
    assert os.listdir(folder) == [], os.listdir(folder)
    # As every filter's output, it goes down a pipe.
    piped = subprocess.run(f"'{_binary()}' --print -o - notes.txt | pdftotext - -", shell=True,
                           cwd=session.work_dir, env=no_display_env(session),
                           capture_output=True, text=True, timeout=60)
    assert piped.returncode == 0 and "Noted line 001" in piped.stdout, piped.stderr


def test_a_file_given_with_o_is_replaced_and_a_failed_job_leaves_it(session):
    use_letter_pdf_printer(session)
    session.write_text("short.txt", lines_of("Short", 3))
    session.write_text("long.txt", lines_of("A long text that needs many pages", 20000))
    old = session.write_text("out.pdf", "the old file\n")
    os.chmod(old, 0o640)
    status, _, err = korvanel(session, "--print", "-o", "out.pdf", "short.txt")
    assert status == 0 and err == "korvanel: short.txt: 1 page to out.pdf\n", err
    assert "Short line 003" in pdftext(old)
    assert os.stat(old).st_mode & 0o777 == 0o640
    with open(old, "rb") as f:
        printed = f.read()

    # A full disk fails the job; the file is the one before.
    spool = os.path.join(session.tmp, "spool")
    os.makedirs(spool)
    limit = 64 * 1024

    def small_disk():
        resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))

    env = dict(no_display_env(session), TMPDIR=spool)
    status, _, err = korvanel(session, "--print", "-o", "out.pdf", "long.txt", env=env,
                              preexec_fn=small_disk, timeout=120)
    assert status == 1 and "long.txt: not printed: the disk is full" in err, err
    # A file that cannot be read, among others, prints none of them.
    status, _, err = korvanel(session, "--print", "-o", "out.pdf", "short.txt", "gone.txt")
    assert status == 1 and "gone.txt: cannot read" in err, err
    assert "nothing printed to out.pdf" in err, err
    with open(old, "rb") as f:
        assert f.read() == printed
    assert sorted(os.listdir(session.work_dir)) == ["long.txt", "out.pdf", "short.txt"]
    assert [f for f in os.listdir(spool) if not f.startswith(".")] == [], os.listdir(spool)


def test_several_files_with_o_make_one_pdf_each_from_a_new_page(session):
    use_letter_pdf_printer(session)
    session.write_text("first.txt", lines_of("First", 80))
    session.write_text("second.txt", lines_of("Second", 3))
    status, _, err = korvanel(session, "--print", "--header", "-o", "all.pdf", "first.txt",
                              "second.txt", "-", stdin=lines_of("Piped", 2))
    assert status == 0, err
    pdf = os.path.join(session.work_dir, "all.pdf")
    pages = page_count(pdf)
    assert err == f"korvanel: first.txt, second.txt, stdin: {pages} pages to all.pdf\n", err
    assert pdfinfo(pdf)["Title"].strip() == "first.txt, second.txt, stdin"
    texts = [page_text(pdf, page) for page in range(1, pages + 1)]
    second = next(i for i, text in enumerate(texts) if "Second line 001" in text)
    assert second >= 1 and "First line 080" in texts[second - 1], texts
    assert "First" not in texts[second] and "Piped" not in texts[second], texts[second]
    assert "Piped line 001" in texts[second + 1] and second + 2 == pages, texts
    # Each file's header has its own name and count.
    assert "first.txt" in texts[0] and f"Page 1 of {second}" in texts[0], texts[0]
    assert "second.txt" in texts[second] and "Page 1 of 1" in texts[second], texts[second]
    assert "stdin" in texts[second + 1] and "Page 1 of 1" in texts[second + 1]


def test_font_paper_and_margins_reach_the_pdf(session):
    use_letter_pdf_printer(session)
    session.write_text("mono.txt", lines_of("Mono", 10))
    status, _, err = korvanel(session, "--print", "--font=Courier New", "--size=12",
                              "--paper=A5", "--margins=1in,0,36pt,0", "-o", "a5.pdf", "mono.txt")
    assert status == 0, err
    pdf = os.path.join(session.work_dir, "a5.pdf")
    width, height = page_size(pdf)
    assert abs(width - 419.53) < 0.1 and abs(height - 595.28) < 0.1, (width, height)
    fonts = subprocess.run(["pdffonts", pdf], capture_output=True, text=True, check=True).stdout
    assert "LiberationMono" in fonts and "LiberationSans" not in fonts, fonts
    first = words(pdf)[0]
    # The printable area starts a quarter inch in; the margins add to it.
    assert first[0] == "Mono" and abs(first[1] - (18 + 72)) < 1.5, first
    assert 18 + 36 <= first[2] <= 18 + 36 + 14, first


def test_wrong_values_are_usage_errors_that_name_the_option(session):
    folder = use_letter_pdf_printer(session)
    session.write_text("a.txt", "Some text.\n")
    cases = [
        (["--columns=0"], "--columns: '0' is not a number of columns from 1 to 9"),
        (["--columns=10"], "--columns: '10'"),
        (["--spacing=4"], "--spacing: '4' is not a spacing"),
        (["--size=0"], "--size: '0' is not a size from 1 to 500 points"),
        (["--size=501"], "--size: '501'"),
        (["--font=Nosuch Face"], "--font: 'Nosuch Face' is none of the faces of the printer"),
        (["--margins=4.3in"], "--margins: the left margin, 4.3in, is more than half the "
                              "paper's width: at most 4.25in"),
        (["--landscape", "--margins=0,0,4.3in,0"], "the top margin, 4.3in, is more than half"),
        (["--margins=1cm"], "--margins: '1cm': each margin is a number of points"),
        (["--pages=3-1"], "--pages: '3-1': a range runs from its first page to its last"),
        (["--pages=x"], "--pages: 'x': a page list is pages and ranges"),
        (["--paper=B5"], "--paper: 'B5' is not a paper: A3, A4, A5, Letter or Legal"),
        (["--line-numbers=0"], "--line-numbers: '0'"),
        (["-o", ""], "-o: no file named"),
        (["--printer=office", "-o", "x.pdf"], '-o: the printer "office" writes no file'),
    ]
    for args, said in cases:
        status, out, err = korvanel(session, "--print", *args, "a.txt")
        assert status == 2, (args, status, err)
        assert said in err and out == "", (args, err)
        assert os.listdir(folder) == [] and not glob.glob(os.path.join(session.work_dir, "*.pdf"))
    status, _, err = korvanel(session, "--landscape", "a.txt")
    assert status == 2 and "--landscape: the options of a print run go with --print" in err, err


def test_a_page_list_that_selects_no_page_prints_nothing_with_status_one(session):
    folder = use_letter_pdf_printer(session)
    session.write_text("empty.txt", "")
    status, _, err = korvanel(session, "--print", "--pages=2-", "empty.txt")
    assert status == 1, err
    assert "empty.txt: no page of it is among those of --pages; nothing printed" in err, err
    assert os.listdir(folder) == []


def test_a_page_list_prints_those_pages_with_their_header_numbers(session):
    use_letter_pdf_printer(session)
    session.write_text("long.txt", "".join(f"Line{i:04d}\n" for i in range(1, 601)))
    status, _, err = korvanel(session, "--print", "--header", "-o", "all.pdf", "long.txt")
    assert status == 0, err
    whole = os.path.join(session.work_dir, "all.pdf")
    total = page_count(whole)
    assert total >= 6, total
    status, _, err = korvanel(session, "--print", "--header", "--pages=2-3,5", "-o", "some.pdf",
                              "long.txt")
    assert status == 0 and "long.txt: 3 pages to some.pdf" in err, err
    some = os.path.join(session.work_dir, "some.pdf")
    assert page_count(some) == 3
    for shown, real in ((1, 2), (2, 3), (3, 5)):
        text = page_text(some, shown)
        assert f"Page {real} of {total}" in text, text
        lines = [w for w in text.split() if w.startswith("Line")]
        assert lines == [w for w in page_text(whole, real).split() if w.startswith("Line")], real


def test_line_numbers_number_every_nth_source_line(session):
    use_letter_pdf_printer(session)
    session.write_text("five.txt", "alpha\n\nbeta\ngamma\ndelta\nepsilon\nzeta\n")
    for args, numbered in ((["--line-numbers"], [1, 2, 3, 4, 5, 6, 7]),
                           (["--line-numbers=3"], [3, 6])):
        status, _, err = korvanel(session, "--print", *args, "-o", "n.pdf", "five.txt")
        assert status == 0, err
        text = page_text(os.path.join(session.work_dir, "n.pdf"), 1)
        found = [int(line.split()[0]) for line in text.splitlines()
                 if line.strip() and line.split()[0].isdigit()]
        assert found == numbered, (args, text)


def test_no_run_writes_the_profile(session):
    use_letter_pdf_printer(session)
    profile = session.write_profile("KORVANEL.INI", "[Korvanel]\n; mine\ncolumn=1\nheight=10\n"
                                                    "typeface=DejaVu Sans\nheader=0\n")
    system = os.path.join(session.config_dir, "system.ini")
    before = {path: open(path).read() for path in (profile, system)}
    session.write_text("a.txt", lines_of("Kept", 5))
    status, _, err = korvanel(session, "--print", "--columns=3", "--spacing=2", "--size=14",
                              "--font=Liberation Serif", "--header", "--line-numbers=2",
                              "--margins=10mm", "--pages=1", "--landscape", "--paper=A4",
                              "--copies=2", "-o", "a.pdf", "a.txt")
    assert status == 0, err
    assert {path: open(path).read() for path in before} == before
    assert sorted(os.listdir(session.config_dir)) == ["KORVANEL.INI", "system.ini"]


if __name__ == "__main__":
    run(globals())
