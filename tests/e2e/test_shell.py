"""The program's shell as a user meets it: the main window, context help,
About, and the ways it ends."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import run, wait_until  # noqa: E402

GENERAL_HELP = ("To use context-\\nsensitive help,\\nclick right button,\\n"
                "or press shift + F1,\\nand select a command\\nfrom menu.")
PRINT_HELP = "Send loaded text\\nto printer."


def close_box(s, app):
    """Answers the message box that is up with Enter and waits until it is gone."""
    box = wait_until(lambda: [w for w in s.windows("Korvanel") if w != app.window],
                     20, "the message box")[0]
    s.focus(box)
    s.key("Return")
    wait_until(lambda: box not in s.windows("Korvanel"), 20, "the box to close")


def test_the_main_window_appears_page_shaped(s):
    app = s.start()
    assert s.window_name(app.window) == "Korvanel"
    size = s.geometry(app.window)
    assert size["HEIGHT"] > size["WIDTH"] > 200
    s.close_window(app.window)
    assert s.wait_exit() == 0


def test_f1_shows_the_general_help_after_a_beep(s):
    app = s.start()
    s.key("F1")
    assert s.wait_box() == ("Korvanel", GENERAL_HELP)
    assert s.trace()[:2] == [("beep", "64"), ("messagebox", "Korvanel", GENERAL_HELP)]
    close_box(s, app)
    assert s.running()


def test_shift_f1_then_the_print_key_shows_the_print_help(s):
    app = s.start()
    s.key("shift+F1", "shift+p")
    assert s.wait_box() == ("Korvanel", PRINT_HELP)
    close_box(s, app)
    # Help mode is over: F1 now shows the general text.
    s.key("F1")
    assert s.wait_box(2) == ("Korvanel", GENERAL_HELP)
    close_box(s, app)


def test_right_button_then_exit_keeps_running_and_the_next_exit_ends(s):
    app = s.start()
    s.click(app.window, 120, 240, button=3)
    s.key("shift+x")
    # Messages are taken in order: once F1's box is up, Exit has been seen.
    s.key("F1")
    assert s.wait_box() == ("Korvanel", GENERAL_HELP)
    assert len(s.boxes()) == 1
    assert s.running()
    close_box(s, app)
    s.key("shift+x")
    assert s.wait_exit() == 0


def test_about_from_the_help_menu_shows_no_bytes(s):
    app = s.start()
    s.key("alt+h")
    s.key("a")
    assert s.wait_box() == ("About Korvanel", "0 bytes.")
    close_box(s, app)
    s.key("shift+x")
    assert s.wait_exit() == 0


def test_exit_from_the_file_menu_by_its_mnemonics_ends_with_zero(s):
    s.start()
    s.key("alt+f")
    s.key("e")
    assert s.wait_exit() == 0
    assert s.boxes() == []


def test_closing_from_the_window_manager_ends_with_zero(s):
    app = s.start()
    s.close_window(app.window)
    assert s.wait_exit() == 0
    assert s.boxes() == []


def test_a_second_process_starts_its_own_window(s):
    first = s.start()
    second = s.start()
    assert first.window != second.window
    assert s.running(first) and s.running(second)
    s.close_window(second.window)
    assert s.wait_exit(second) == 0
    assert s.running(first)
    s.close_window(first.window)
    assert s.wait_exit(first) == 0


if __name__ == "__main__":
    run(globals())
