"""Files dropped on the main window from a drag source, over a real XDND
drag: the first file opens as Open would open it (printing shows its text
under its own name), a file that cannot be read is named in a box, and a
drag of anything but local files is refused."""

import os
import subprocess
import sys
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import _binary, run, wait_until  # noqa: E402

TEXT = "".join(f"Dropped line {i:02d}, carried over from the file manager.\n"
               for i in range(1, 41))


def dragsource():
    return os.path.join(os.path.dirname(os.path.abspath(_binary())), "tests",
                        "korvanel-dragsource")


def uri(path):
    return "file://" + urllib.parse.quote(path)


def drag(s, app, uris):
    """Presses on the drag source, moves over Korvanel's client area and
    releases there; returns the action the source says was taken, and how
    many times Korvanel had read the drag's list by then."""
    source = subprocess.Popen([dragsource(), *uris], env=s.env, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, text=True)
    s._helpers.append(source)
    window = s.wait_window("^Drag source$")[0]
    start = s.geometry(window)
    target = s.geometry(app.window)
    x0, y0 = start["X"] + 60, start["Y"] + 50
    x1, y1 = target["X"] + target["WIDTH"] // 2, target["Y"] + target["HEIGHT"] // 2
    s._run(["xdotool", "mousemove", "--sync", str(x0), str(y0), "mousedown", "1"])
    steps = 12
    for i in range(1, steps + 1):
        s._run(["xdotool", "mousemove", "--sync", str(x0 + (x1 - x0) * i // steps),
                str(y0 + (y1 - y0) * i // steps)])
    s._run(["xdotool", "mouseup", "1"])
    # The source stays to serve the data that the drop reads.
    action = source.stdout.readline().strip()
    reads = source.stdout.readline().split()
    assert reads[:1] == ["reads"], reads
    return action, int(reads[1])


def print_and_read(s, app):
    s.focus(app.window)
    s.key("shift+p")
    [pdf] = s.wait_file(os.path.join(s.pdf_dir, "*.pdf"))
    text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True,
                          check=True).stdout
    return os.path.basename(pdf), text


def test_a_dropped_file_opens_and_prints_under_its_own_name(s):
    s.use_pdf_printer()
    s.write_profile("KORVANEL.INI", "[Korvanel]\nheight=10\n")
    folder = os.path.join(s.tmp, "from the file manager")
    os.makedirs(folder)
    name = "notes #1 100% \u00e9t\u00e9.txt"
    path = os.path.join(folder, name)
    with open(path, "w", encoding="utf-8") as f:
        f.write(TEXT)
    other = os.path.join(folder, "second.txt")
    with open(other, "w") as f:
        f.write("The second file is not opened.\n")
    app = s.start()
    # A dozen moves over the window, and the list is read once, as it enters.
    assert drag(s, app, [uri(path), uri(other)]) == ("copy", 1)
    pdf, text = print_and_read(s, app)
    assert pdf == name + ".pdf"
    assert "Dropped line 01, carried over" in text and "second file" not in text
    assert os.path.exists(path) and os.path.exists(other), "a drop copies, never moves"
    assert s.boxes() == []


def test_a_file_that_cannot_be_read_is_named_and_the_text_stays(s):
    app = s.start()
    missing = os.path.join(s.tmp, "gone.txt")
    assert drag(s, app, [uri(missing)])[0] == "copy"
    box = s.wait_box()
    assert box == ("Korvanel", f"Cannot open the file\\n{missing}\\nNo such file or directory")
    assert ("beep", "48") in s.trace()


def test_a_drag_without_local_files_is_refused(s):
    app = s.start()
    assert drag(s, app, ["https://example.org/notes.txt"])[0] == "ignore"
    assert s.running(app) and s.boxes() == []


run(globals())
