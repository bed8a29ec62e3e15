"""Capture on a Wayland-only desktop: a nested weston on the private Xvfb,
and the program on Qt's wayland platform with no X display of its own. The
keys reach it through weston's window on Xvfb."""

import os
import shutil
import subprocess

from harness import _binary, run, skip, wait_until

NO_CAPTURE = ("This desktop tells Korvanel only of copies made in its own windows.\\n"
              "Capture cannot start: it would lose the copies made in other programs.\\n"
              "Paste still works. To capture, run Korvanel on X11 or Xwayland.")


def start_on_weston(s):
    """Starts weston (one full-screen window per client) and the program in
    it; returns once the program waits for input and has the focus."""
    if not shutil.which("weston"):
        skip("weston is not installed")
    socket = "korvanel-wayland"
    weston = subprocess.Popen(
        ["weston", "--backend=x11-backend.so", "--shell=kiosk-shell.so", "--no-config",
         f"--socket={socket}", "--width=1000", "--height=700"],
        env=s.env, stdout=subprocess.DEVNULL,
        stderr=open(os.path.join(s.tmp, "weston.log"), "wb"))
    s._helpers.append(weston)
    wait_until(lambda: os.path.exists(os.path.join(s.tmp, socket)), 20, "weston's socket")
    # weston's window is found by its class: xdotool finds no name on it.
    output = wait_until(lambda: s._run(["xdotool", "search", "--class", "Weston Compositor"],
                                       check=False).split(), 20, "weston's window")[0]

    env = dict(s.env, WAYLAND_DISPLAY=socket, QT_QPA_PLATFORM="wayland")
    env.pop("DISPLAY")
    app = subprocess.Popen([_binary()],
                           cwd=s.work_dir, env=env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
    s.apps.append(app)
    wait_until(lambda: ("ready", str(app.pid)) in s._trace_lines() or app.poll() is not None,
               30, "the program to wait for input")
    assert app.poll() is None, f"korvanel exited with {app.returncode}"
    click(s, output)
    return app, output


def click(s, output):
    """A click inside weston's window gives the program the keyboard."""
    s.focus(output)
    box = s.geometry(output)
    # weston hears the pointer only once it moves inside the window.
    s._run(["xdotool", "mousemove", str(box["X"] + 300), str(box["Y"] + 300)])
    s._run(["xdotool", "mousemove", str(box["X"] + 310), str(box["Y"] + 310), "click", "1"])


def test_capture_says_it_cannot_hear_other_programs_and_does_not_start(s):
    app, output = start_on_weston(s)
    s.key("shift+c")
    caption, text = s.wait_box(1)[:2]
    assert (caption, text) == ("Korvanel", NO_CAPTURE)
    assert ("beep", "48") in s.trace(), "the exclamation beep"
    s.key("Return")

    # Capture did not start: a second Capture asks again (its item is not
    # grayed as it would be while capturing).
    click(s, output)
    s.key("shift+c")
    assert s.wait_box(2)[:2] == ("Korvanel", NO_CAPTURE)
    s.key("Return")
    assert app.poll() is None


if __name__ == "__main__":
    run(globals())
