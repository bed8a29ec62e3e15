"""The Open, Layout and Fonts dialogs on the real program, driven by the
keyboard alone, with the built-in PDF printer."""

import os

from harness import run, wait_until

TEXT = "The quick brown fox jumps over the lazy dog.\n" * 40


def start(session, with_text=True):
    session.use_pdf_printer()
    if with_text:
        session.write_text("notes.txt", TEXT)
        session.write_text("other.txt", "x\n")
        os.makedirs(os.path.join(session.work_dir, "sub"), exist_ok=True)
    return session.start()


def wait_dialog(session, title="^Korvanel$", main=None):
    """Waits for a dialog window: a new window with that title."""
    def shown():
        fresh = [w for w in session.windows(title) if w != main]
        return fresh[0] if fresh else None
    return wait_until(shown, 20, f"a dialog named {title}")


def wait_closed(session, dialog):
    wait_until(lambda: dialog not in session.windows("."), 20, "the dialog to close")


def preview_ink(session, app):
    """Dark pixels in the main window below its menu bar."""
    shot = session.screenshot(window=app.window)
    width, height = session.image_size(shot)
    return session.dark_pixels(shot, 0, 40, width, height - 40)


def open_notes(session, app):
    session.key("shift+o")
    dialog = wait_dialog(session, main=app.window)
    session.type("no")
    session.key("Return")
    wait_closed(session, dialog)
    return wait_until(lambda: (lambda ink: ink if ink > 500 else None)(preview_ink(session, app)),
                      30, "the preview to show the text")


def test_open_by_typing_and_cancel_keeps_the_text(session):
    app = start(session)
    assert preview_ink(session, app) < 200, "no text yet"
    ink = open_notes(session, app)
    session.key("shift+o")
    dialog = wait_dialog(session, main=app.window)
    session.key("Escape")
    wait_closed(session, dialog)
    after = wait_until(lambda: preview_ink(session, app) or None, 10, "a repaint")
    assert after > ink / 2, (ink, after)
    assert session.running(app)


def test_layout_by_keyboard_writes_the_ten_keys(session):
    app = start(session, with_text=False)
    session.key("shift+l")
    dialog = wait_dialog(session, main=app.window)
    main, box = session.geometry(app.window), session.geometry(dialog)
    for axis, size in (("X", "WIDTH"), ("Y", "HEIGHT")):
        offset = (box[axis] + box[size] / 2) - (main[axis] + main[size] / 2)
        assert abs(offset) < 30, f"the dialog is centred on its owner: {main} {box}"
    session.key("Tab", "Tab")
    session.type("200")
    session.key(*["Tab"] * 6)
    session.type("2")
    session.key("Return")
    wait_closed(session, dialog)
    keys = wait_until(lambda: (lambda k: k if "bottom" in k else None)(session.profile_keys()),
                      20, "the layout keys")
    assert set(keys) >= {"fanfold", "copies", "spacing", "column", "left", "right", "top",
                         "bottom", "header", "numbers"}, keys
    assert keys["header"] == "0" and keys["numbers"] == "0", keys
    assert keys["bottom"] == "200" and keys["copies"] == "2", keys
    assert keys["top"] == "150" and keys["left"] == "300", keys


def test_fonts_by_keyboard_choose_liberation_mono_at_12(session):
    app = start(session)
    open_notes(session, app)
    before = session.screenshot(window=app.window)
    session.key("shift+f")
    faces = wait_dialog(session, "^Fonts$")
    session.type("Liberation Mono")
    session.key("Return")
    wait_closed(session, faces)
    styles = wait_dialog(session, "^Fonts$")
    session.key("Return")
    wait_closed(session, styles)
    height = wait_dialog(session, main=app.window)
    session.key("Tab")
    session.type("12")
    session.key("Return")
    wait_closed(session, height)
    keys = wait_until(lambda: (lambda k: k if "typeface" in k else None)(session.profile_keys()),
                      20, "the font keys")
    assert set(keys) == {"height", "width", "escapment", "orientation", "weight", "italic",
                         "charset", "quality", "family", "typeface"}, keys
    assert keys["typeface"] == "Liberation Mono", keys
    assert keys["height"] == "12" and keys["width"] == "0", keys

    wait_until(lambda: session.dark_pixels(before) != session.dark_pixels(
        session.screenshot(window=app.window)), 20, "the preview in the new font")


def test_closing_the_fonts_list_is_cancel(session):
    app = start(session, with_text=False)
    session.key("shift+f")
    faces = wait_dialog(session, "^Fonts$")
    session.close_window(faces)
    wait_closed(session, faces)
    session.key("shift+l")
    layout = wait_dialog(session, main=app.window)
    session.key("Escape")
    wait_closed(session, layout)
    assert session.running(app)
    assert session.read_profile("KORVANEL.INI") is None


run(globals())
