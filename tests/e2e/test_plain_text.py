"""Printing the ordinary files of a Linux system as text printers do, with
korvanel --print on the PDF printer and files made here: the columns of ls -l
and of a tab-aligned table at one x, a page for each form feed, a UTF-16
file read back as its text, a man page's overstrikes as bold with each word
once, and grep's colours drawn, not printed."""

import glob
import html
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import _binary, run  # noqa: E402
from test_print import pdftext  # noqa: E402

WORD = re.compile(r'<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">'
                  r"(.*?)</word>")


def print_file(session, name, data):
    """Prints a file of the work folder with no display; its PDF."""
    path = session.write_text(name, data, binary=isinstance(data, bytes))
    env = dict(session.env)
    env.pop("DISPLAY", None)
    result = subprocess.run([_binary(), "--print", path], cwd=session.work_dir, env=env,
                            capture_output=True, text=True, timeout=120)
    assert result.returncode == 0, result.stderr
    [pdf] = glob.glob(os.path.join(session.pdf_dir, name + "*.pdf"))
    return pdf


def pages(pdf):
    out = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
    return int(re.search(r"^Pages:\s+(\d+)", out, re.M).group(1))


def page_text(pdf, page):
    return subprocess.run(["pdftotext", "-f", str(page), "-l", str(page), pdf, "-"],
                          capture_output=True, text=True, check=True).stdout


def word_lines(pdf):
    """The words of page 1, line by line: (xMin, xMax, text) in reading order."""
    out = subprocess.run(["pdftotext", "-bbox", "-f", "1", "-l", "1", pdf, "-"],
                         capture_output=True, text=True, check=True).stdout
    lines = {}
    for x0, y0, x1, _, text in WORD.findall(out):
        lines.setdefault(round(float(y0), 1), []).append((float(x0), float(x1),
                                                           html.unescape(text)))
    return [sorted(words) for _, words in sorted(lines.items())]


def assert_columns_line_up(session, name, text):
    """Every word that starts (or ends) at one character column of the text,
    tabs expanded to every eighth, starts (or ends) at one x on the page."""
    pdf = print_file(session, name, text)
    source = [line.expandtabs(8) for line in text.splitlines() if line.strip()]
    printed = word_lines(pdf)
    assert len(printed) == len(source), (printed, source)
    starts, ends = {}, {}
    for line, words in zip(source, printed):
        columns = [(m.start(), m.end(), m.group()) for m in re.finditer(r"\S+", line)]
        assert [w[2] for w in words] == [c[2] for c in columns], (words, columns)
        for (x0, x1, _), (start, end, _) in zip(words, columns):
            starts.setdefault(start, []).append(x0)
            ends.setdefault(end, []).append(x1)
    shared = 0
    for column, xs in list(starts.items()) + list(ends.items()):
        if len(xs) > 1:
            shared += 1
            assert max(xs) - min(xs) < 0.3, f"{name}: column {column} at x {xs}"
    assert shared >= 4, f"{name}: too few columns shared by several lines to tell"


def test_ls_and_a_tab_aligned_table_keep_their_columns(session):
    session.use_pdf_printer()
    folder = os.path.join(session.tmp, "listing")
    os.makedirs(folder)
    for name, size in (("a", 1), ("bb.txt", 12345), ("ccc.tar.gz", 999999), ("d", 0),
                       ("eeeeeeee.c", 42), ("Makefile", 777)):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(b"x" * size)
    listing = subprocess.run(["ls", "-l", "--time-style=+%Y-%m-%d %H:%M", folder],
                             env=dict(os.environ, LC_ALL="C"), capture_output=True, text=True,
                             check=True).stdout
    assert_columns_line_up(session, "ls.txt", listing)

    table = "".join(f"{a}\t{b}\t{c}\n" for a, b, c in (
        ("id", "name", "value"), ("1", "Ada", "36.5"), ("22", "Grace", "7"),
        ("333", "Lin", "1234567"), ("4444444", "W", "-")))
    assert_columns_line_up(session, "table.txt", table)


def test_each_form_feed_begins_a_page(session):
    session.use_pdf_printer()
    sections = ["/* one */\nint one;\n", "/* two */\nint two;\n", "/* three */\nint three;\n",
                "/* four */\nint four;\n"]
    # As GNU sources have them: a form feed on a line of its own.
    pdf = print_file(session, "feeds.c", "\f\n".join(sections))
    assert pages(pdf) == 4
    for page, section in enumerate(sections, 1):
        assert page_text(pdf, page).split() == section.split(), page


def test_a_utf16_file_reads_back_as_its_text(session):
    session.use_pdf_printer()
    text = "Grüße aus Köln\r\nΚαλημέρα κόσμε\r\nПривет, мир\r\n"
    for name, data in (("little.txt", b"\xff\xfe" + text.encode("utf-16-le")),
                       ("big.txt", b"\xfe\xff" + text.encode("utf-16-be"))):
        printed = pdftext(print_file(session, name, data))
        assert printed.split() == text.split(), (name, printed)
        assert "ÿþ" not in printed and "þÿ" not in printed


def test_a_man_page_with_overstrikes_prints_bold_and_each_word_once(session):
    session.use_pdf_printer()
    page = os.path.join(os.environ["KORVANEL_SOURCE_DIR"], "docs", "korvanel.1")
    env = dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8")
    struck = subprocess.run(["man", "-l", page], env=dict(env, MAN_KEEP_FORMATTING="1"),
                            capture_output=True, text=True, check=True).stdout
    plain = subprocess.run(["man", "-l", page], env=env, capture_output=True, text=True,
                           check=True).stdout
    assert "N\bNA\bAM\bME\bE" in struck, "man kept no overstrikes"
    pdf = print_file(session, "korvanel.1.txt", struck)
    assert pdftext(pdf).split() == plain.split()
    fonts = subprocess.run(["pdffonts", pdf], capture_output=True, text=True, check=True).stdout
    assert re.search(r"Mono-?Bold|Mono Bold", fonts), fonts


def red_pixels(pdf, box):
    """Pixels of page 1 at 72 dpi that are clearly red, inside box (points)
    and outside it."""
    ppm = subprocess.run(["pdftoppm", "-r", "72", "-f", "1", "-l", "1", pdf],
                         capture_output=True, check=True).stdout
    header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", ppm)
    width = int(header.group(1))
    pixels = ppm[header.end():]
    inside = outside = 0
    for i in range(0, len(pixels), 3):
        r, g, b = pixels[i], pixels[i + 1], pixels[i + 2]
        if r > 120 and g < 80 and b < 80:
            x, y = (i // 3) % width, (i // 3) // width
            if box[0] - 1 <= x <= box[2] + 1 and box[1] - 1 <= y <= box[3] + 1:
                inside += 1
            else:
                outside += 1
    return inside, outside


def test_grep_colours_are_drawn_not_printed(session):
    session.use_pdf_printer()
    session.write_text("words.txt", "".join(f"line {i} of the words\n" for i in range(1, 30))
                       + "here is the needle in a line\nand no more\n")
    colored = subprocess.run(["grep", "--color=always", "-n", "-H", "needle", "words.txt"],
                             cwd=session.work_dir, capture_output=True, text=True,
                             check=True).stdout
    assert "\x1b[" in colored
    pdf = print_file(session, "grep.txt", colored)
    printed = pdftext(pdf)
    assert printed.split() == ["words.txt:30:here", "is", "the", "needle", "in", "a", "line"], \
        printed
    assert "\x1b" not in printed and "[m" not in printed and "[K" not in printed
    # The match is drawn in red (bold): its red lies inside its box.
    out = subprocess.run(["pdftotext", "-bbox", pdf, "-"], capture_output=True, text=True,
                         check=True).stdout
    [box] = [tuple(float(v) for v in w[:4]) for w in WORD.findall(out) if w[4] == "needle"]
    inside, outside = red_pixels(pdf, box)
    assert inside > 20, (inside, outside)
    assert outside == 0, (inside, outside)


def test_a_character_no_face_covers_reads_back_as_itself(session):
    """A flag and a face emoji have no glyph in the test fonts: each prints as
    the missing-glyph box, and the PDF's text still holds the characters."""
    session.use_pdf_printer()
    text = "Release 2.4 \U0001F1EB\U0001F1F7 done \U0001F600 thanks\n"
    pdf = print_file(session, "emoji.txt", text)
    read = page_text(pdf, 1)
    assert "\U0001F1EB\U0001F1F7" in read and "\U0001F600" in read, ascii(read)
    assert "\ufffd" not in read, ascii(read)
    assert "Release 2.4" in read and "thanks" in read, read


def test_right_to_left_lines_in_the_default_face_lose_nothing(session):
    """The default face holds Arabic and Hebrew letters and the spaces
    between them, so a right-to-left run there mixes characters of one and
    two bytes: every line after such a line still prints."""
    session.use_pdf_printer()
    lines = ["مرحبا بالعالم الجميل", "Latin after Arabic", "שלום עולם יפה", "and after Hebrew"]
    printed = pdftext(print_file(session, "rtl.txt", "\n".join(lines) + "\n"))
    marks = dict.fromkeys(map(ord, "\u202a\u202b\u202c"))
    words = "".join(printed.translate(marks).split())
    for line in lines:
        assert "".join(line.split()) in words, (line, printed)


if __name__ == "__main__":
    run(globals())
