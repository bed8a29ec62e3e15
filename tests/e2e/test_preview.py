"""The preview in the main window, seen on screen: the first page of a text
chosen in the Open dialog, drawn inside the margins (but for the page label
in the bottom right corner), redrawn at a new scale after a resize, and
blank with no text or no printer."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import run, wait_until  # noqa: E402

# A4 on the PDF printer at 300 dpi with its quarter-inch border: the
# printable page in printer pixels.
PAGE_WIDTH = round((210 / 25.4 - 0.5) * 300)
PAGE_HEIGHT = round((297 / 25.4 - 0.5) * 300)
# The default margins, thousandths of an inch, at 300 dpi.
LEFT = RIGHT = 300 * 300 // 1000
TOP = BOTTOM = 150 * 300 // 1000

WORDS = ("Every line of this text holds words of several lengths, so the preview "
         "wraps them inside the margins of the page. ")
TEXT = "\n".join(f"{i:03d} {WORDS * 2}" for i in range(200)) + "\n"

DARK = 128  # a gray level below this is ink


class Gray:
    """A screenshot as 8-bit gray levels."""

    def __init__(self, png):
        data = subprocess.run(["convert", png, "-colorspace", "Gray", "-depth", "8", "pgm:-"],
                              capture_output=True, check=True).stdout
        fields, at = [], 0
        while len(fields) < 4:
            while data[at:at + 1].isspace():
                at += 1
            start = at
            while not data[at:at + 1].isspace():
                at += 1
            fields.append(data[start:at])
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[at + 1:]

    def row(self, y):
        return self.pixels[y * self.width:(y + 1) * self.width]

    def client_top(self):
        """The first all-white row: the client area starts below the menu bar
        with the top margin, where nothing is drawn. None before the window
        has painted."""
        for y in range(self.height):
            if min(self.row(y)) > 240:
                return y
        return None

    def ink_box(self, top, corner=None):
        """The bounding box (left, top, right, bottom) of the ink below top,
        in client coordinates, or None. corner (x, y), in client coordinates,
        leaves out what lies right of x and below y."""
        box = None
        for y in range(top, self.height):
            row = self.row(y)
            xs = [x for x in range(self.width) if row[x] < DARK]
            if corner and y - top >= corner[1]:
                xs = [x for x in xs if x < corner[0]]
            if xs:
                y0 = y - top
                box = (min(xs), y0, max(xs), y0) if box is None else (
                    min(box[0], min(xs)), box[1], max(box[2], max(xs)), y0)
        return box


def label_corner(width, height):
    """Where the "Page N of M" label of a text of several pages sits, over
    the page's bottom margin: the bottom right corner of the client area."""
    return (width - 160, height - 30)


def client_shot(session, app):
    """The window's screenshot, the client area's top in it and its size,
    once the window has painted."""
    def painted():
        gray = Gray(session.screenshot(window=app.window))
        top = gray.client_top()
        return None if top is None else (gray, top, gray.width, gray.height - top)
    return wait_until(painted, 20, "a painted client area")


def open_page_by_keyboard(session, app):
    """File > Open by its accelerator; typing in the list, which has the
    focus, selects page.txt, and Enter loads it."""
    session.key("shift+o")
    dialog = wait_until(lambda: [w for w in session.windows(".") if w != app.window
                                 and session.active_window() == w], 20, "the Open dialog")[0]
    session.type("pa")
    session.key("Return")
    wait_until(lambda: dialog not in session.windows("."), 20, "the Open dialog to close")


def start_with_text(session):
    session.use_pdf_printer(paper="A4")
    # A small font, so that the text fills the page up to its margins.
    session.write_profile("KORVANEL.INI", "[Korvanel]\nheight=10\n")
    session.write_text("page.txt", TEXT)
    app = session.start()
    session.resize(app.window, 600, 820)
    open_page_by_keyboard(session, app)
    return app


def wait_ink(session, app, what="the text in the preview"):
    def inked():
        gray, top, width, height = client_shot(session, app)
        box = gray.ink_box(top, label_corner(width, height))
        return (box, width, height) if box else None
    return wait_until(inked, 20, what)


def assert_inside_margins(box, width, height):
    """The ink lies inside the margins scaled to the client area, give or
    take two pixels for antialiasing and the screen font's own widths."""
    left, top, right, bottom = box
    sx, sy = width / PAGE_WIDTH, height / PAGE_HEIGHT
    assert left >= LEFT * sx - 2, (box, width, height)
    assert top >= TOP * sy - 2, (box, width, height)
    assert right <= width - RIGHT * sx + 2, (box, width, height)
    assert bottom <= height - BOTTOM * sy + 2, (box, width, height)
    # The text starts at the margins and fills the page.
    assert left <= LEFT * sx + 4, (box, width, height)
    assert top <= TOP * sy + 6, (box, width, height)
    assert right >= width * 0.8, (box, width, height)
    assert bottom >= height * 0.9, (box, width, height)


def test_text_shows_inside_the_margins(session):
    app = start_with_text(session)
    box, width, height = wait_ink(session, app)
    assert_inside_margins(box, width, height)


def test_resize_redraws_at_the_new_scale(session):
    app = start_with_text(session)
    box, width, height = wait_ink(session, app)
    session.resize(app.window, 900, 520)

    def rescaled():
        gray, top, w, h = client_shot(session, app)
        found = gray.ink_box(top, label_corner(w, h))
        return (found, w, h) if found and w > width and found[2] > box[2] + 100 else None
    box2, width2, height2 = wait_until(rescaled, 20, "the preview at the new size")
    assert_inside_margins(box2, width2, height2)
    assert app.poll() is None


def test_no_text_leaves_the_window_blank(session):
    session.use_pdf_printer()
    app = session.start()
    gray, top, width, height = client_shot(session, app)
    assert gray.ink_box(top) is None
    assert session.running(app)


def test_missing_printer_leaves_the_window_blank(session):
    session.write_profile("system.ini", "[windows]\ndevice=Gone,NOSUCH,NONE:\n")
    session.write_text("page.txt", TEXT)
    app = session.start()
    open_page_by_keyboard(session, app)
    session.resize(app.window, 640, 700)
    wait_until(lambda: client_shot(session, app)[2] == 640, 20, "the new size")
    gray, top, width, height = client_shot(session, app)
    assert gray.ink_box(top) is None
    assert session.running(app), session.app_log()


if __name__ == "__main__":
    run(globals())
