"""Pages in the window with the built-in PDF printer: Page Down, Page Up,
Home, End and the wheel move the preview, File > Print Pages... prints the
page shown (its From and To start there), pages keep their real numbers,
the label tells the page with the header off, and the Layout dialog's "Line
numbers" box numbers the printed lines. What the preview shows is read back
through what Print Pages prints, with pdftotext.
Set KORVANEL_SHOTS to a folder to keep the screenshots."""

import glob
import os
import re
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import run, wait_until  # noqa: E402
from test_preview import Gray  # noqa: E402
from test_print import page_texts  # noqa: E402

LINES = [f"Line {i:03d} of a file looked at page by page." for i in range(1, 301)]
OTHER = [f"Other {i:03d} of a second file." for i in range(1, 301)]


def start(session, profile="", lines=LINES, name="PAGES.TXT"):
    session.use_pdf_printer(paper="A4")
    session.write_profile("KORVANEL.INI", "[Korvanel]\n" + profile)
    session.write_text(name, "\n".join(lines) + "\n")
    app = session.start()
    session.resize(app.window, 600, 820)
    open_file(session, app, name)
    return app


def open_file(session, app, name):
    session.key("shift+o")
    wait_until(lambda: session.active_window() not in (None, app.window), 20, "the Open dialog")
    session.type(name[:3].lower())
    session.key("Return")
    wait_until(lambda: session.active_window() == app.window, 20, "the Open dialog to close")


def keep(shot, name):
    folder = os.environ.get("KORVANEL_SHOTS")
    if folder:
        os.makedirs(folder, exist_ok=True)
        shutil.copy(shot, os.path.join(folder, name))


def pdfs(session):
    return set(glob.glob(os.path.join(session.pdf_dir, "*.pdf")))


def new_pdf(session, before, keys):
    """Runs keys, then waits for the one PDF they print; its pages' text."""
    session.key(*keys)
    def written():
        fresh = pdfs(session) - before
        return fresh if fresh else None
    fresh = wait_until(written, 60, "the printed PDF")
    [pdf] = session.wait_file(fresh.pop(), timeout=60)
    return page_texts(pdf)


def print_all(session):
    return new_pdf(session, pdfs(session), ["shift+p"])


def print_pages(session, app, keys=("Return",)):
    """File > Print Pages... by its accelerator; keys go to its dialog."""
    before = pdfs(session)
    session.key("shift+g")
    wait_until(lambda: session.active_window() not in (None, app.window), 20,
               "the Print Pages dialog")
    return new_pdf(session, before, list(keys))


def retype(session, text):
    """Replaces the focused box's text."""
    session.key("End", *["BackSpace"] * 8)
    session.type(text)


def body(text):
    return [l.strip() for l in text.splitlines() if l.strip().startswith(("Line", "Other"))]


def settled_shot(session, app, unlike=None):
    """The client area once it has stopped changing (and, with unlike, once
    it differs from that shot)."""
    last = [None]

    def steady():
        gray = Gray(session.screenshot(window=app.window))
        now = gray.pixels
        same = now == last[0]
        last[0] = now
        if not same or (unlike is not None and now == unlike):
            return None
        return now
    return wait_until(steady, 20, "the preview to settle", interval=0.2)


def test_page_down_twice_then_print_pages_prints_page_3(session):
    app = start(session, "header=1\n")
    whole = print_all(session)
    assert len(whole) >= 4, len(whole)
    first = settled_shot(session, app)
    session.key("Next", "Next")
    settled_shot(session, app, unlike=first)
    keep(session.screenshot(window=app.window), "page-3.png")
    [page] = print_pages(session, app)
    assert body(page) == body(whole[2]), (body(page)[:2], body(whole[2])[:2])
    header = next(l for l in page.splitlines() if l.strip()).strip()
    assert header.startswith("PAGES.TXT"), header
    assert header.endswith(f"Page 3 of {len(whole)}"), header


def test_end_shows_the_last_page_home_the_first_and_a_new_file_page_1(session):
    app = start(session)
    whole = print_all(session)
    first = settled_shot(session, app)
    session.key("End")
    settled_shot(session, app, unlike=first)
    [page] = print_pages(session, app)
    assert body(page) == body(whole[-1]), body(page)[:2]
    session.key("Home")
    settled_shot(session, app)
    [page] = print_pages(session, app)
    assert body(page) == body(whole[0]), body(page)[:2]

    session.key("Next", "Next")
    settled_shot(session, app, unlike=first)
    session.write_text("OTHER.TXT", "\n".join(OTHER) + "\n")
    open_file(session, app, "OTHER.TXT")
    settled_shot(session, app)
    [page] = print_pages(session, app)
    assert body(page)[0] == OTHER[0], body(page)[:2]


def test_the_wheel_turns_a_page_a_notch(session):
    app = start(session)
    whole = print_all(session)
    first = settled_shot(session, app)
    # Button 5 turns the wheel towards the user: the next page.
    session.click(app.window, 300, 400, button=5, repeat=3)
    session.click(app.window, 300, 400, button=4, repeat=1)
    settled_shot(session, app, unlike=first)
    [page] = print_pages(session, app)
    assert body(page) == body(whole[2]), body(page)[:2]


def test_print_pages_refuses_from_after_to_and_prints_a_range(session):
    app = start(session, "header=1\n")
    whole = print_all(session)
    session.key("shift+g")
    dialog = wait_until(lambda: (lambda a: a if a not in (None, app.window) else None)(
        session.active_window()), 20, "the Print Pages dialog")
    keep(session.screenshot(window=dialog), "print-pages.png")
    # From has the focus, as the first tab stop.
    retype(session, "4")
    session.key("Tab")
    retype(session, "2")
    session.key("Return")
    box = session.wait_box()
    assert box[1] == "From must not be greater than To.", box
    session.key("Return")
    wait_until(lambda: session.active_window() == dialog, 20, "the dialog again")
    before = pdfs(session)
    # The focus is back on From.
    retype(session, "2")
    session.key("Tab")
    retype(session, "3")
    printed = new_pdf(session, before, ["Return"])
    assert [body(p) for p in printed] == [body(whole[1]), body(whole[2])]
    numbers = [next(l for l in p.splitlines() if l.strip()).strip() for p in printed]
    assert numbers[0].endswith(f"Page 2 of {len(whole)}"), numbers
    assert numbers[1].endswith(f"Page 3 of {len(whole)}"), numbers


def corner_ink(session, app):
    gray = Gray(session.screenshot(window=app.window))
    top = gray.client_top() or 0
    height = gray.height - top
    ink = 0
    for y in range(top + height - 30, gray.height):
        row = gray.row(y)
        ink += sum(1 for x in range(gray.width - 160, gray.width) if row[x] < 128)
    return ink


def test_the_label_tells_the_page_with_the_header_off(session):
    app = start(session, lines=LINES[:5], name="SHORT.TXT")
    settled_shot(session, app)
    assert corner_ink(session, app) == 0, "one page needs no label"
    session.write_text("PAGES.TXT", "\n".join(LINES) + "\n")
    open_file(session, app, "PAGES.TXT")
    wait_until(lambda: corner_ink(session, app) > 20, 20, "the label")
    keep(session.screenshot(window=app.window), "label.png")
    first = settled_shot(session, app)
    session.key("Next")
    settled_shot(session, app, unlike=first)
    assert corner_ink(session, app) > 20


def numbered(text):
    """(number, line) for each numbered line of a page, as pdftotext lays it out."""
    out = []
    for line in text.splitlines():
        m = re.match(r"^\s*(\d+)\s+(Line \d{3})", line)
        if m:
            out.append((int(m.group(1)), int(m.group(2)[5:])))
    return out


def test_the_line_numbers_box_numbers_every_line(session):
    app = start(session)
    session.key("shift+l")
    dialog = wait_until(lambda: (lambda a: a if a not in (None, app.window) else None)(
        session.active_window()), 20, "the Layout dialog")
    # The box is the last tab stop: one Shift+Tab back from "One".
    session.key("shift+Tab", "space")
    keep(session.screenshot(window=dialog), "layout-line-numbers.png")
    session.key("Return")
    keys = wait_until(lambda: (lambda k: k if "numbers" in k else None)(session.profile_keys()),
                      20, "the layout keys")
    assert keys["numbers"] == "1", keys
    pages = print_all(session)
    pairs = [pair for page in pages for pair in numbered(page)]
    assert len(pairs) == len(LINES), len(pairs)
    assert all(number == line for number, line in pairs), pairs[:5]


def test_every_fifth_line_numbered_from_the_profile(session):
    start(session, "numbers=5\n")
    pages = print_all(session)
    pairs = [pair for page in pages for pair in numbered(page)]
    assert [n for n, _ in pairs] == list(range(5, len(LINES) + 1, 5)), pairs[:5]
    assert all(number == line for number, line in pairs), pairs[:5]


if __name__ == "__main__":
    run(globals())
