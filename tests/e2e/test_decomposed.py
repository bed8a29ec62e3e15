"""Decomposed text (NFD, as macOS writes it) against its precomposed form
(NFC): a letter with two marks keeps both over itself, so both forms give
nearly the same pixels, in the preview on screen and on the printed page
(the PDF rendered by poppler). Once in the default face, whose marks and
precomposed letters come from two faces, and once in Arial, which lends both
from another face."""

import glob
import os
import subprocess
import sys
import unicodedata

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import _binary, run, wait_until  # noqa: E402

LINE = "Tiếng Việt: Tiếng Việt, tiếng việt!"
TEXT = "\n".join([LINE] * 12) + "\n"
FACES = (None, "Arial")  # None: no typeface key, the default face


def forms():
    nfc = unicodedata.normalize("NFC", TEXT)
    nfd = unicodedata.normalize("NFD", TEXT)
    assert nfc != nfd and len(nfd) > len(nfc)
    return nfc, nfd


def profile(session, face):
    session.use_pdf_printer(paper="A4")
    keys = "[Korvanel]\nheight=28\n" + (f"typeface={face}\n" if face else "")
    session.write_profile("KORVANEL.INI", keys)


def differing(a, b):
    """Pixels of two same-sized images whose gray levels differ by more than
    a quarter (antialiasing at the edges of shifted glyphs stays under it)."""
    result = subprocess.run(["compare", "-metric", "AE", "-fuzz", "25%", a, b, "null:"],
                            capture_output=True, text=True)
    assert result.returncode in (0, 1), result.stderr
    return int(float(result.stderr.split()[0]))


def assert_alike(session, nfc_png, nfd_png, what):
    ink = session.dark_pixels(nfc_png)
    assert ink > 2000, f"{what}: too little ink to compare ({ink})"
    assert session.image_size(nfc_png) == session.image_size(nfd_png)
    diff = differing(nfc_png, nfd_png)
    assert diff <= ink * 0.03, f"{what}: {diff} of {ink} inked pixels differ"


def preview_shot(session, name, text):
    path = session.write_text(name, text)
    app = session.start(args=[path])
    session.resize(app.window, 600, 820)

    def settled():
        # Two shots in a row alike, with ink: the preview has painted.
        first = session.screenshot(window=app.window)
        second = session.screenshot(window=app.window)
        if session.dark_pixels(second) < 2000 or differing(first, second) > 0:
            return None
        return second
    shot = wait_until(settled, 30, f"the preview of {name}")
    session.close_window(app.window)
    assert session.wait_exit(app) == 0
    return shot


def test_the_preview_draws_both_forms_alike(session):
    nfc, nfd = forms()
    for face in FACES:
        profile(session, face)
        nfc_png = preview_shot(session, "nfc.txt", nfc)
        nfd_png = preview_shot(session, "nfd.txt", nfd)
        assert_alike(session, nfc_png, nfd_png, f"preview in {face or 'the default face'}")


def printed_page(session, name, text):
    path = session.write_text(name, text)
    env = dict(session.env)
    env.pop("DISPLAY", None)
    subprocess.run([_binary(), "--print", path], cwd=session.work_dir, env=env, check=True,
                   capture_output=True, timeout=60)
    [pdf] = glob.glob(os.path.join(session.pdf_dir, name + "*.pdf"))
    out = os.path.join(session.tmp, name)
    subprocess.run(["pdftoppm", "-r", "100", "-f", "1", "-l", "1", "-png", "-gray", pdf, out],
                   check=True)
    [png] = glob.glob(out + "*.png")
    os.rename(pdf, pdf + ".done")
    return png


def test_the_printed_page_draws_both_forms_alike(session):
    nfc, nfd = forms()
    for face in FACES:
        profile(session, face)
        tag = face or "default"
        nfc_png = printed_page(session, f"nfc-{tag}.txt", nfc)
        nfd_png = printed_page(session, f"nfd-{tag}.txt", nfd)
        assert_alike(session, nfc_png, nfd_png, f"printed page in {face or 'the default face'}")


if __name__ == "__main__":
    run(globals())
