"""Texts as Linux has them, printed on the built-in PDF printer with no
profile: blank lines kept, a readable default size, and tab-separated
tables kept inside the margins. The PDFs are read back with poppler."""

import glob
import os
import subprocess
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import run, skip, wait_until  # noqa: E402

GPL = "/usr/share/common-licenses/GPL-3"
# A4 and the PDF printer's quarter-inch border, in points; the default
# margins of 300 thousandths of an inch inside it.
A4_WIDTH = 595.28
BORDER = 18
MARGIN = 0.3 * 72


def start(session):
    """The PDF printer on A4, and no KORVANEL.INI at all."""
    session.use_pdf_printer(paper="A4")
    return session.start()


def open_by_keyboard(session, app, prefix):
    session.key("shift+o")
    wait_until(lambda: session.active_window() not in (None, app.window), 20, "the Open dialog")
    session.type(prefix)
    session.key("Return")
    wait_until(lambda: session.active_window() == app.window, 20, "the Open dialog to close")


def print_file(session, name, data):
    app = start(session)
    session.write_text(name, data)
    open_by_keyboard(session, app, name[:2].lower())
    session.key("shift+p")
    [pdf] = session.wait_file(os.path.join(session.pdf_dir, "*.pdf"), timeout=60)
    return pdf


def pages(pdf):
    out = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
    return int(next(line.split(":")[1] for line in out.splitlines() if line.startswith("Pages:")))


def words(pdf):
    """Every word of the PDF with its box, from pdftotext -bbox."""
    out = subprocess.run(["pdftotext", "-bbox", pdf, "-"], capture_output=True, text=True,
                         check=True).stdout
    # The doctype names an external DTD, which ElementTree need not read.
    root = ET.fromstring(out[out.index("<html"):])
    found = []
    for element in root.iter():
        if element.tag.endswith("word"):
            found.append((element.text or "", float(element.get("xMin")),
                          float(element.get("xMax"))))
    return found


def test_gpl3_with_no_profile_keeps_its_blank_lines_on_8_to_16_pages(session):
    if not os.path.exists(GPL):
        skip(f"{GPL} is not installed")
    with open(GPL, encoding="utf-8") as f:
        source = f.read()
    pdf = print_file(session, "GPL-3.txt", source)
    count = pages(pdf)
    assert 8 <= count <= 16, f"{count} pages"
    text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True,
                          check=True).stdout
    # The blank line between the title and the next paragraph, and between
    # paragraphs, is still there.
    lines = [line.strip() for line in text.splitlines()]
    at = lines.index("Preamble")
    assert lines[at + 1] == "" and lines[at + 2].startswith("The GNU General Public"), \
        lines[at - 2:at + 4]
    blank = sum(1 for line in source.splitlines() if not line.strip())
    assert sum(1 for line in lines if not line) >= blank * 0.9, "blank lines went missing"


def test_a_tab_separated_table_stays_inside_the_margins(session):
    # Sixteen short cells a row: tabs stop every eight average widths, so a
    # row is wider than the column and must be broken at a tab.
    rows = ["\t".join(f"r{r:02d}c{c:02d}" for c in range(16)) for r in range(30)]
    pdf = print_file(session, "table.txt", "\n".join(rows) + "\n")
    found = words(pdf)
    cells = [w for w in found if w[0].startswith("r")]
    assert len(cells) == 16 * 30, f"{len(cells)} cells of {16 * 30}"
    left, right = BORDER + MARGIN, A4_WIDTH - BORDER - MARGIN
    outside = [w for w in cells if w[1] < left - 1 or w[2] > right + 1]
    assert not outside, f"past the margins ({left:.1f} to {right:.1f}): {outside[:5]}"
    assert max(w[2] for w in cells) > right - 80, "the rows fill the line"


if __name__ == "__main__":
    run(globals())
