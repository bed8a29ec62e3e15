"""The preview at device pixel ratios 1, 1.5 and 2 (QT_SCALE_FACTOR), in a
window of one logical size: the same line breaks at every ratio, drawn at the
screen's own resolution rather than scaled up, and dialogs that scale with
the window."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import run, wait_until  # noqa: E402

# The client area's logical size, chosen so that every ratio gives whole
# device pixels and the largest window still fits the 1280 x 1024 screen.
WIDTH, HEIGHT = 360, 460
RATIOS = (1, 1.5, 2)

WORDS = ("Lines of words of several lengths wrap at the right margin, so each "
         "ends where its last whole word fits. ")
TEXT = "\n".join(f"{i:02d} " + WORDS[i % 7 * 4:] + WORDS for i in range(40)) + "\n"

INK = 128


class Shot:
    """A screenshot of the window as gray levels, and its client area: the
    rows below the menu bar, starting at the first all-white row."""

    def __init__(self, png):
        self.png = png
        size = subprocess.run(["identify", "-format", "%w %h", png], capture_output=True,
                              text=True, check=True).stdout.split()
        self.width, self.height = int(size[0]), int(size[1])
        self.data = subprocess.run(["convert", png, "-colorspace", "Gray", "-depth", "8",
                                    "gray:-"], capture_output=True, check=True).stdout
        self.top = next((y for y in range(self.height) if min(self.row(y)) > 240), None)

    def row(self, y):
        return self.data[y * self.width:(y + 1) * self.width]

    def text_lines(self):
        """Each band of rows holding ink: (first row, last row, rightmost ink
        column), in client coordinates."""
        bands, start, right = [], None, 0
        for y in range(self.top, self.height):
            xs = [x for x, v in enumerate(self.row(y)) if v < INK]
            if xs:
                start = y if start is None else start
                right = max(right, xs[-1])
            elif start is not None:
                bands.append((start - self.top, y - 1 - self.top, right))
                start, right = None, 0
        return bands

    def client(self):
        """The client area's pixels, rows of bytes."""
        return [self.row(y) for y in range(self.top, self.height)]


def mixed_blocks(rows):
    """Of the aligned 2 x 2 blocks that hold ink, the share whose four pixels
    differ: an image doubled from half its resolution has none."""
    inked = mixed = 0
    for y in range(0, len(rows) - 1, 2):
        a, b = rows[y], rows[y + 1]
        for x in range(0, len(a) - 1, 2):
            block = (a[x], a[x + 1], b[x], b[x + 1])
            if min(block) < INK:
                inked += 1
                mixed += max(block) - min(block) > 24
    return mixed / max(inked, 1)


def open_page(s, app):
    """File > Open by its accelerator; typing in the list selects page.txt.
    Returns the dialog's size on the screen."""
    s.key("shift+o")
    dialog = wait_until(lambda: [w for w in s.windows(".") if w != app.window
                                 and s.active_window() == w], 20, "the Open dialog")[0]
    size = s.geometry(dialog)
    s.type("pa")
    s.key("Return")
    wait_until(lambda: dialog not in s.windows("."), 20, "the Open dialog to close")
    return size["WIDTH"], size["HEIGHT"]


def preview_at(s, ratio):
    app = s.start(extra_env={"QT_SCALE_FACTOR": str(ratio)})
    default = s.geometry(app.window)
    width, height = round(WIDTH * ratio), round(HEIGHT * ratio)
    dialog = open_page(s, app)

    def painted():
        # The frame is sized so that the client area has the logical size.
        shot = Shot(s.screenshot(os.path.join(s.tmp, f"ratio-{ratio}.png"), window=app.window))
        if shot.top is None:
            return None
        # A fractional ratio can leave the window a device pixel off.
        if abs(shot.width - width) > 2 or abs(shot.height - shot.top - height) > 2:
            s.resize(app.window, width, shot.top + height)
            return None
        return shot if shot.text_lines() else None
    shot = wait_until(painted, 30, f"the preview at ratio {ratio}")
    s.close_window(app.window)
    assert s.wait_exit(app) == 0
    return shot, default, dialog


def test_the_preview_breaks_lines_alike_and_sharp_at_every_ratio(s):
    s.use_pdf_printer()
    s.write_profile("KORVANEL.INI", "[Korvanel]\nheight=24\n")
    s.write_text("page.txt", TEXT)
    shots = {ratio: preview_at(s, ratio) for ratio in RATIOS}

    first = shots[1][0]
    one = first.text_lines()
    assert len(one) > 10, one
    for ratio in RATIOS[1:]:
        shot, default, dialog = shots[ratio]
        lines = shot.text_lines()
        assert len(lines) == len(one), (ratio, lines, one)
        # The client area's own scale, within a pixel of the ratio.
        sx = shot.width / first.width
        sy = (shot.height - shot.top) / (first.height - first.top)
        for (top, bottom, right), (top1, bottom1, right1) in zip(lines, one):
            # The same words end each line: a word more or less would move the
            # end by several device pixels.
            assert abs(right - right1 * sx) <= ratio + 2, (ratio, right, right1)
            assert abs(top - top1 * sy) <= ratio + 2, (ratio, top, top1)
        # Dialogs follow Qt's scaling, and the default window size is logical:
        # the default window takes the same share of the screen.
        w1, h1 = shots[1][2]
        assert abs(dialog[0] / w1 - ratio) < 0.15 and abs(dialog[1] / h1 - ratio) < 0.15, dialog
        assert abs(default["HEIGHT"] / shots[1][1]["HEIGHT"] - 1) < 0.1, default

    # At ratio 2 glyphs are drawn from their outlines at twice the size: a
    # doubled ratio-1 image has no mixed 2 x 2 block, a real one has many.
    doubled = os.path.join(s.tmp, "ratio-1-doubled.png")
    subprocess.run(["convert", shots[1][0].png, "-filter", "point", "-resize", "200%", doubled],
                   check=True)
    twice = Shot(doubled)
    assert mixed_blocks(twice.client()) < 0.02
    assert mixed_blocks(shots[2][0].client()) > 0.3


run(globals())
