#!/usr/bin/env python3
"""Start-up: the time from starting a program to its first window mapped on
a private Xvfb, for Korvanel with a 1 MB file on its command line and for a
minimal Qt Widgets window, alternated over several runs; the medians.
Usage: startup.py KORVANEL QT_FLOOR TEXTFILE WORKDIR"""

import os
import statistics
import subprocess
import sys
import time

# The end-to-end tests' way to start a private X server.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests",
                                "e2e"))
from harness import start_xvfb  # noqa: E402

RUNS = 7


def mapped(env, title):
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                         env=env, capture_output=True, text=True).stdout
    return bool(out.split())


def time_to_window(command, title, env):
    started = time.monotonic()
    app = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                           text=True)
    try:
        while not mapped(env, title):
            if app.poll() is not None:
                raise RuntimeError(f"{command[0]} exited with {app.returncode}: "
                                   + app.stderr.read())
            if time.monotonic() - started > 30:
                raise RuntimeError(f"{command[0]} mapped no window")
        return time.monotonic() - started
    finally:
        app.kill()
        app.wait()


def main():
    korvanel, floor, text, work = sys.argv[1:5]
    xvfb, display = start_xvfb()
    try:
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
                   XDG_CONFIG_HOME=os.path.join(work, "config"), HOME=work)
        env.pop("WAYLAND_DISPLAY", None)
        ours, theirs = [], []
        for _ in range(RUNS):
            ours.append(time_to_window([korvanel, text], "Korvanel", env))
            theirs.append(time_to_window([floor], "Qt floor", env))
    finally:
        xvfb.terminate()
        xvfb.wait()
    ours_s, floor_s = statistics.median(ours), statistics.median(theirs)
    print(f"startup_s {ours_s:.3f}")
    print(f"startup_qt_floor_s {floor_s:.3f}")
    print(f"startup_vs_qt_floor {ours_s / floor_s:.3f}")


main()
