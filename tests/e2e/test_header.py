"""The page header on the real program with the built-in PDF printer: each
printed page starts with the file's name and "Page N of M", the preview
shows the header, and the Layout dialog's "Header" box turns it on.
Set KORVANEL_SHOTS to a folder to keep the screenshots."""

import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import run, wait_until  # noqa: E402
from test_preview import Gray  # noqa: E402
from test_print import page_texts  # noqa: E402

LINES = [f"Line {i:03d} of a file printed with a header on every page." for i in range(1, 601)]
NAME = "HEADED.TXT"


def start(session, profile="header=1\n"):
    session.use_pdf_printer(paper="A4")
    session.write_profile("KORVANEL.INI", "[Korvanel]\n" + profile)
    session.write_text(NAME, "\n".join(LINES) + "\n")
    app = session.start()
    session.resize(app.window, 600, 820)
    session.key("shift+o")
    wait_until(lambda: session.active_window() not in (None, app.window), 20, "the Open dialog")
    session.type("he")
    session.key("Return")
    wait_until(lambda: session.active_window() == app.window, 20, "the Open dialog to close")
    return app


def keep(session, shot, name):
    folder = os.environ.get("KORVANEL_SHOTS")
    if folder:
        os.makedirs(folder, exist_ok=True)
        shutil.copy(shot, os.path.join(folder, name))


def printed(session):
    session.key("shift+p")
    [pdf] = session.wait_file(os.path.join(session.pdf_dir, "*.pdf"), timeout=60)
    texts = page_texts(pdf)
    return len(texts), texts


def first_line(text):
    return next(line for line in text.splitlines() if line.strip()).strip()


def assert_numbered(texts, total):
    for i, text in enumerate(texts):
        line = first_line(text)
        assert line.startswith(NAME), (i + 1, line)
        assert line.endswith(f"Page {i + 1} of {total}"), (i + 1, line)


def test_each_printed_page_starts_with_the_name_and_page_n_of_m(session):
    start(session)
    count, texts = printed(session)
    assert count > 3, count
    assert_numbered(texts, count)
    body = "".join(texts)
    positions = [body.find(line) for line in LINES]
    assert -1 not in positions and positions == sorted(positions), "the body lost lines"


def test_two_copies_each_number_their_pages_from_one(session):
    start(session, "header=1\ncopies=2\n")
    count, texts = printed(session)
    assert count % 2 == 0, count
    per_copy = count // 2
    assert_numbered(texts[:per_copy], per_copy)
    assert_numbered(texts[per_copy:], per_copy)


def rule_rows(gray, top):
    """Rows of the client area holding a dark run across most of the page
    width: the header's rule (lines of text are broken by word spaces)."""
    rows = []
    for y in range(top, gray.height):
        row = gray.row(y)
        run = best = 0
        for value in row:
            run = run + 1 if value < 160 else 0
            best = max(best, run)
        if best > gray.width * 0.6:
            rows.append(y - top)
    return rows


def client(session, app):
    def painted():
        gray = Gray(session.screenshot(window=app.window))
        top = gray.client_top()
        return (gray, top) if top is not None and gray.ink_box(top) else None
    return wait_until(painted, 20, "the preview")


def test_the_preview_shows_the_header_above_the_body(session):
    app = start(session)
    gray, top = client(session, app)
    rows = wait_until(lambda: rule_rows(*client(session, app)), 20, "the header's rule")
    shot = session.screenshot(window=app.window)
    keep(session, shot, "preview-header.png")
    gray, top = client(session, app)
    box = gray.ink_box(top)
    # The header's text lies above the rule, the body below it.
    assert box[1] < rows[0], (box, rows)
    assert rows[0] < (gray.height - top) * 0.1, rows


def test_the_layout_dialogs_header_box_turns_the_header_on(session):
    app = start(session, "")
    gray, top = client(session, app)
    assert not rule_rows(gray, top), "no header without the setting"
    session.key("shift+l")
    dialog = wait_until(lambda: (lambda a: a if a not in (None, app.window) else None)(
        session.active_window()), 20, "the Layout dialog")
    keep(session, session.screenshot(window=dialog), "layout-dialog.png")
    # The box comes before "Line numbers", the last tab stop: two Shift+Tabs
    # back from "One".
    session.key("shift+Tab", "shift+Tab", "space")
    keep(session, session.screenshot(window=dialog), "layout-dialog-checked.png")
    session.key("Return")
    keys = wait_until(lambda: (lambda k: k if "header" in k else None)(session.profile_keys()),
                      20, "the layout keys")
    assert keys["header"] == "1", keys
    assert set(keys) >= {"fanfold", "copies", "spacing", "column", "left", "right", "top",
                         "bottom", "header"}, keys
    wait_until(lambda: rule_rows(*client(session, app)), 20, "the header in the preview")


if __name__ == "__main__":
    run(globals())
