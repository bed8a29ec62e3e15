"""Text in many scripts, printed on the built-in PDF printer: every line
shaped and in its own direction, and still searchable. The PDF is read back
with pdftotext (words in logical order) and pdftotext -bbox (where they lie)."""

import html
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import run  # noqa: E402
from test_cli import page_fills  # noqa: E402
from test_print import pdftext, start_with_file  # noqa: E402

SUPPORT = os.path.join(os.environ.get("KORVANEL_SOURCE_DIR", os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..")), "tests", "support")

ARABIC = "مرحبا بالعالم الجميل"
HEBREW = "שלום עולם יפה"
DEVANAGARI = "नमस्ते दुनिया क्षत्रिय"
CHINESE = "你好 世界"
GREEK = "Καλημέρα κόσμε"
LATIN = "Hello wide world"
LINES = [LATIN, ARABIC, HEBREW, DEVANAGARI, CHINESE, GREEK, LATIN + " " + ARABIC.split()[0]]
# Letter paper, a quarter inch the printer cannot reach, margins of 0.3 inch.
LEFT_EDGE = 18 + 21.6
RIGHT_EDGE = 612 - 18 - 21.6


def words_with_boxes(pdf):
    """(word, xMin, yMin, xMax) for every word on the first page (poppler
    gives a right-to-left word's letters in the order they are drawn, left to
    right)."""
    out = subprocess.run(["pdftotext", "-bbox", "-f", "1", "-l", "1", pdf, "-"],
                         capture_output=True, text=True, check=True).stdout
    pattern = re.compile(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" '
                         r'yMax="[\d.]+">([^<]*)</word>')
    return [(html.unescape(m.group(4)), float(m.group(1)), float(m.group(2)), float(m.group(3)))
            for m in pattern.finditer(out)]


def box_of(words, word):
    found = [w for w in words if w[0] == word]
    assert found, f"{word!r} not among {[w[0] for w in words]}"
    return found[0]


def print_lines(session):
    # A CJK face too, for the Chinese line. A proportional face: in a fixed
    # pitch, the right-to-left lines end so far from the others that
    # pdftotext reads them as a column of their own, after the rest.
    session.env["FONTCONFIG_FILE"] = os.path.join(SUPPORT, "fonts-cjk.conf")
    start_with_file(session, LINES, profile="typeface=Arial\n")
    session.key("shift+p")
    [pdf] = session.wait_file(os.path.join(session.pdf_dir, "*.pdf"))
    return pdf


def read_back(text):
    """The lines pdftotext gives, without the embedding marks it puts around
    right-to-left text, and with no spaces: it splits an Arabic word where a
    letter that does not join leaves a gap."""
    marks = dict.fromkeys(map(ord, "\u202a\u202b\u202c"))
    lines = [line.translate(marks).strip() for line in text.splitlines()]
    return ["".join(line.split()) for line in lines if line]


def test_every_script_prints_its_words_in_logical_order(session):
    pdf = print_lines(session)
    text = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True,
                          check=True).stdout
    assert read_back(text) == ["".join(line.split()) for line in LINES], text
    # The Hebrew and Latin words come back whole, in the order they are read.
    assert HEBREW in text and LATIN in text and DEVANAGARI in text
    assert "\ufffd" not in text and "\u25a1" not in pdftext(pdf)
    # Nothing is painted under the text to keep its words apart.
    assert page_fills(pdf) == 0


def line_of(words, word):
    y = box_of(words, word)[2]
    return [w for w in words if abs(w[2] - y) < 1]


def test_right_to_left_lines_read_right_to_left_and_end_at_the_right_margin(session):
    pdf = print_lines(session)
    words = words_with_boxes(pdf)
    # The three Hebrew words, each whole, the first at the right.
    drawn = [w[::-1] for w in HEBREW.split()]
    hebrew = line_of(words, drawn[0])
    first, second, third = (box_of(hebrew, w) for w in drawn)
    assert first[1] > second[1] > third[1], (first, second, third)
    for line in (hebrew, line_of(words, ARABIC.split()[0][::-1])):
        right = max(w[3] for w in line)
        assert abs(right - RIGHT_EDGE) < 2, (right, RIGHT_EDGE)
    hello = box_of(words, "Hello")
    assert abs(hello[1] - LEFT_EDGE) < 2, (hello, LEFT_EDGE)
    # An Arabic word inside a left-to-right line stays where it is read.
    last_line = sorted((w for w in words if abs(w[2] - words[-1][2]) < 1), key=lambda w: w[1])
    assert [w[0] for w in last_line[:3]] == LATIN.split()
    assert min(w[1] for w in last_line[3:]) > last_line[2][3]


if __name__ == "__main__":
    run(globals())
