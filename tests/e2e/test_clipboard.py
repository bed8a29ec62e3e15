"""Paste, Capture and Release on the real program, with xclip as the other
program on the desktop's CLIPBOARD."""

import glob
import os
import re
import struct
import subprocess
import zlib

from harness import run, wait_until


# -- steps the clipboard's tests share (test_clipboard_load.py too) ----------

def copy(session, text, target=None):
    """Another program copies text; returns once it owns the clipboard."""
    session.clip_set(text, target=target)
    # The previous owner answers for the targets too: wait for the new text.
    wait_until(lambda: session.clip_get() == text, 20, "xclip to own the new text")


def about_bytes(session):
    """Opens Help > About, reads "N bytes.", closes the box. The box opens
    through the queue, so whatever was queued before it (keys, clipboard
    changes) has been handled by then."""
    shown = len(session.boxes())
    session.key("alt+h")
    session.key("a")
    caption, text = session.wait_box(shown + 1)[:2]
    assert caption == "About Korvanel", caption
    wait_until(lambda: session.windows("^About Korvanel$"), 10, "the About box")
    session.key("Return")
    wait_until(lambda: not session.windows("^About Korvanel$"), 10, "the About box to close")
    match = re.fullmatch(r"(\d+) bytes\.", text)
    assert match, text
    return int(match.group(1))


def wait_bytes(session, expected, timeout=60):
    """Polls the About box until the text has the expected size."""
    seen = []

    def reached():
        seen.append(about_bytes(session))
        return seen[-1] == expected
    try:
        wait_until(reached, timeout, f"a text of {expected} bytes", interval=0.1)
    except AssertionError:
        raise AssertionError(f"text sizes seen {seen[-5:]}, wanted {expected}") from None


def start_pdf_session(session, profile=None):
    session.use_pdf_printer()
    if profile:
        session.write_profile("KORVANEL.INI", profile)
    return session.start()


def print_pdf(session, app, timeout=120):
    """Prints with Shift+P; returns the path of the finished PDF."""
    pattern = os.path.join(session.pdf_dir, "*.pdf")
    before = set(glob.glob(pattern))
    session.focus(app.window)
    session.key("shift+p")
    return wait_until(lambda: [f for f in session.wait_file(pattern, timeout) if f not in before],
                      timeout, "the printed PDF")[0]


def pdf_lines(path):
    out = subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True, text=True,
                         check=True).stdout
    return [line.strip() for line in out.splitlines() if line.strip()]


def png_image():
    """A 2x2 red PNG, for a clipboard that holds an image and no text."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    raw = b"".join(b"\x00" + b"\xff\x00\x00" * 2 for _ in range(2))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 2, 2, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


# -- the tests ------------------------------------------------------------------

def test_capture_adds_each_copy_once_in_order_until_release(s):
    app = start_pdf_session(s)
    s.key("shift+c")
    assert about_bytes(s) == 0, "an empty clipboard makes no text"
    # The first text is copied whole with its NUL (which becomes a space):
    # "alpha\n" + NUL is 7 bytes, the store 8. Later texts add their own bytes.
    copy(s, "alpha\n")
    wait_bytes(s, 8)
    copy(s, "beta\n")
    wait_bytes(s, 13)
    copy(s, "gamma\n")
    wait_bytes(s, 19)

    s.key("shift+r")
    assert about_bytes(s) == 19
    copy(s, "delta\n")
    assert about_bytes(s) == 19, "a copy after Release is not added"

    assert pdf_lines(print_pdf(s, app)) == ["alpha", "beta", "gamma"]


def test_paste_replaces_the_text_with_the_clipboards(s):
    app = start_pdf_session(s)
    copy(s, "pasted words")
    s.key("shift+Insert")
    wait_bytes(s, 14)
    copy(s, "second")
    s.key("shift+Insert")
    wait_bytes(s, 8)
    assert pdf_lines(print_pdf(s, app)) == ["second"]


def test_capture_appends_the_text_that_paste_gets(s):
    """A text with a NUL inside it: the NUL is a byte of the text, and the rest
    of the text is not lost to either way in."""
    app = start_pdf_session(s)
    with_nul = "before\0after the NUL\n"
    s.key("shift+c")
    copy(s, "first\n")
    wait_bytes(s, 8)
    copy(s, with_nul, target="UTF8_STRING")
    # All 21 bytes of the text: its NUL reads as a space, its LF ends the line.
    wait_bytes(s, 8 + len(with_nul))
    # (The printed lines may wrap in a narrow column: compare the words.)
    assert " ".join(pdf_lines(print_pdf(s, app))) == "first before after the NUL"

    s.key("shift+r")
    s.key("shift+Insert")
    # Paste takes the same text, and its NUL as a space: 21 + 1 and the end.
    wait_bytes(s, len(with_nul) + 2)
    assert " ".join(pdf_lines(print_pdf(s, app))) == "before after the NUL"


def paste_item_dark_pixels(s, app):
    """Opens the Edit menu, moves the highlight off its first item (Paste), and
    counts the dark pixels of that item's text: black when it is enabled, light
    gray when it is grayed. A grayed Paste is skipped by the highlight."""
    s.focus(app.window)
    s.key("alt+e")
    popup = wait_until(lambda: [w for w in s.windows(".*") if w != app.window
                                and s._run(["xdotool", "getwindowpid", str(w)],
                                           check=False).strip() == str(app.pid)],
                       10, "the Edit menu")[0]
    s.key("Down")
    box = s.geometry(popup)
    row = box["HEIGHT"] // 3

    def count():
        return s.dark_pixels(s.screenshot(), box["X"] + 2, box["Y"] + 2, box["WIDTH"] - 4, row - 2)
    counts = [count()]
    wait_until(lambda: counts.append(count()) or counts[-1] == counts[-2], 10, "the menu to settle")
    s.key("Escape")
    wait_until(lambda: popup not in s.windows(".*"), 10, "the Edit menu to close")
    return counts[-1]


def test_paste_is_grayed_while_the_clipboard_holds_no_text(s):
    app = s.start()
    for target, data in (("image/png", png_image()),
                         ("text/uri-list", b"file:///tmp/notes.txt\r\n")):
        s.clip_set(data, target=target)
        wait_until(lambda: s._run(["xclip", "-selection", "clipboard", "-o", "-t", "TARGETS"],
                                  check=False).split() == ["TARGETS", target],
                   20, f"only {target} on the clipboard")
        assert paste_item_dark_pixels(s, app) < 10, f"Paste is grayed for {target}"
        s.key("alt+e")
        s.key("p")
        s.key("Escape")
        assert about_bytes(s) == 0, "a grayed Paste cannot be chosen"

    copy(s, "now text")
    assert paste_item_dark_pixels(s, app) > 10, "Paste is enabled for text"
    # The same keys choose Paste now.
    s.key("alt+e")
    s.key("p")
    wait_bytes(s, 10)


if __name__ == "__main__":
    run(globals())
