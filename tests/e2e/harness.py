"""End-to-end harness: the real korvanel binary under its own X server.

Each Session starts a private Xvfb (and openbox, so windows get focus and a
close button as on a desktop), a fresh HOME with its own configuration and
documents folders, and the program in a work folder. Keys and clicks go
through xdotool, the clipboard through xclip, screenshots through ImageMagick.
Every wait polls a condition with a deadline.

The layer writes one line per message box and beep to $KORVANEL_TRACE, which
lets tests see what the user was shown: Session.trace() reads it.

A test file defines test_* functions taking a Session and ends with
`run(globals())`. A test that cannot run here (a tool or a server is missing)
calls skip(reason): by hand it is skipped, and the others still run; where
every test must run (KORVANEL_TESTS_MUST_RUN=1, as scripts/test.sh and so CI
set it) it fails, with its reason.
"""

import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time
import traceback

SKIP = 77  # ctest's SKIP_RETURN_CODE for these tests


class Skipped(Exception):
    """Raised by skip(): the running test cannot run here."""


def must_run():
    """True where a test that cannot run is a failure, never a skip."""
    return os.environ.get("KORVANEL_TESTS_MUST_RUN") == "1"


def skip(reason):
    """Ends the running test as not run, saying why (a missing tool, server
    or file); run() goes on with the next test."""
    raise Skipped(reason)


def skip_file(reason):
    """For a file none of whose tests can run, before run() is reached."""
    if must_run():
        print(f"FAIL: cannot run: {reason}")
        sys.exit(1)
    print(f"skipped: {reason}")
    sys.exit(SKIP)


def wait_until(predicate, timeout=20.0, what="condition", interval=0.05):
    """Polls predicate until it returns a true value; returns that value."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(interval)


def start_xvfb():
    """A private Xvfb on a free display: the process and its display name."""
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24",
         "-nolisten", "tcp", "+extension", "XFIXES"],
        pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    number = b""
    with os.fdopen(read_fd, "rb") as pipe:
        while not number.endswith(b"\n"):
            chunk = pipe.read(1)
            if not chunk:
                raise RuntimeError("Xvfb did not start")
            number += chunk
    return xvfb, ":" + number.decode().strip()


def _binary():
    path = os.environ.get("KORVANEL_BINARY")
    if path:
        return path
    here = os.path.dirname(os.path.abspath(__file__))
    return os.path.join(here, "..", "..", "build", "korvanel")


class Session:
    def __init__(self, window_manager=True):
        self.window_manager = window_manager
        self.tmp = tempfile.mkdtemp(prefix="korvanel-e2e-")
        self.home = os.path.join(self.tmp, "home")
        self.config_dir = os.path.join(self.home, ".config", "korvanel")
        self.docs_dir = os.path.join(self.home, "Documents", "Korvanel")
        self.work_dir = os.path.join(self.tmp, "work")
        self.trace_path = os.path.join(self.tmp, "trace.log")
        for d in (self.config_dir, self.work_dir):
            os.makedirs(d, exist_ok=True)
        self.env = dict(os.environ)
        self.env.update(
            HOME=self.home,
            XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
            XDG_RUNTIME_DIR=self.tmp,
            KORVANEL_TRACE=self.trace_path,
            QT_QPA_PLATFORM="xcb",
            LC_ALL=os.environ.get("LC_ALL", "C.UTF-8"),
            # No session bus: without this, libdbus forks dbus-launch from a
            # threaded process, which deadlocks the sanitizers' allocator.
            DBUS_SESSION_BUS_ADDRESS="unix:path=" + os.path.join(self.tmp, "no-bus"),
        )
        self.env.pop("WAYLAND_DISPLAY", None)
        self._xvfb = None
        self._wm = None
        self._helpers = []
        self.apps = []

    # -- the X server -------------------------------------------------------

    def __enter__(self):
        if not shutil.which("Xvfb") or not shutil.which("xdotool"):
            skip("Xvfb or xdotool is not installed")
        self._xvfb, self.display = start_xvfb()
        self.env["DISPLAY"] = self.display
        if self.window_manager and shutil.which("openbox"):
            self._wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            wait_until(lambda: self._run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                         check=False).find("window id") >= 0,
                       10, "the window manager")
        return self

    def __exit__(self, kind, value, tb):
        for p in self.apps + self._helpers:
            if p.poll() is None:
                p.kill()
                p.wait()
        for p in (self._wm, self._xvfb):
            if p and p.poll() is None:
                p.terminate()
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()
        faults = self.pdf_faults() if kind is None else []
        if faults:
            print(f"kept {self.tmp}")
            raise AssertionError("\n".join(faults))
        if kind is None and not os.environ.get("KORVANEL_KEEP_E2E"):
            shutil.rmtree(self.tmp, ignore_errors=True)
        else:
            print(f"kept {self.tmp}")
        return False

    def pdf_faults(self):
        """What is wrong with the PDFs the test left in its folders: every one
        must pass qpdf --check without a warning, and embed each of its fonts
        as a subset."""
        faults = []
        for pdf in sorted(glob.glob(os.path.join(self.tmp, "**", "*.pdf"), recursive=True)):
            if not shutil.which("qpdf"):
                return [f"qpdf is not installed: {pdf} cannot be checked"]
            check = subprocess.run(["qpdf", "--check", pdf], capture_output=True, text=True)
            said = (check.stdout + check.stderr).lower()
            if check.returncode != 0 or "warning" in said or "error:" in said:
                faults.append(f"qpdf --check {pdf}:\n{check.stdout}{check.stderr}")
            fonts = subprocess.run(["pdffonts", pdf], capture_output=True, text=True)
            for row in fonts.stdout.splitlines()[2:]:
                cells = row.split()
                # name type... encoding emb sub uni object-id generation
                if len(cells) < 6 or cells[-5:-3] != ["yes", "yes"]:
                    faults.append(f"{pdf}: a font not embedded as a subset: {row}")
        return faults

    def _run(self, args, check=True, input=None, timeout=30):
        result = subprocess.run(args, env=self.env, capture_output=True, input=input,
                                timeout=timeout)
        if check and result.returncode != 0:
            raise AssertionError(f"{args[0]} failed: {result.stderr.decode(errors='replace')}")
        return result.stdout.decode(errors="replace")

    # -- files ----------------------------------------------------------------

    def write_profile(self, name, text):
        """Writes a file into the program's configuration folder."""
        path = os.path.join(self.config_dir, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def read_profile(self, name):
        path = os.path.join(self.config_dir, name)
        if not os.path.exists(path):
            return None
        with open(path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def profile_keys(self, name="KORVANEL.INI", section="Korvanel"):
        """The keys of one section, lower-cased, as a dict."""
        text = self.read_profile(name) or ""
        keys, current = {}, None
        for line in text.splitlines():
            line = line.strip()
            if line.startswith("[") and line.endswith("]"):
                current = line[1:-1].lower()
            elif current == section.lower() and "=" in line and not line.startswith(";"):
                k, v = line.split("=", 1)
                keys[k.strip().lower()] = v.strip()
        return keys

    def use_pdf_printer(self, folder=None, paper=None):
        """Makes the built-in PDF printer the default, writing into folder,
        on paper when it is named, whatever the machine's paper."""
        folder = folder or os.path.join(self.tmp, "pdf-out")
        os.makedirs(folder, exist_ok=True)
        self.pdf_dir = folder
        self.write_profile("system.ini",
                           "[windows]\ndevice=PDF Printer,PDF,PDF:\n\n"
                           f"[PDF Printer,PDF:]\nfolder={folder}\n"
                           + (f"paper={paper}\n" if paper else ""))
        return folder

    def write_text(self, name, text, binary=False):
        """Writes a file into the work folder (the program's current folder)."""
        path = os.path.join(self.work_dir, name)
        with open(path, "wb" if binary else "w") as f:
            f.write(text)
        return path

    def wait_file(self, pattern, timeout=30):
        """Waits until files match pattern and their sizes stop changing."""
        def settled():
            files = sorted(glob.glob(pattern))
            if not files:
                return None
            sizes = [os.path.getsize(f) for f in files]
            time.sleep(0.2)
            return files if sizes == [os.path.getsize(f) for f in files] else None
        return wait_until(settled, timeout, f"a file matching {pattern}")

    # -- the program ----------------------------------------------------------

    def start(self, wait=True, extra_env=None, args=(), command=None):
        """Starts the program with args (or command, a whole command line as a
        file manager would run it) in the work folder."""
        env = dict(self.env)
        env.update(extra_env or {})
        before = set(self.windows("^Korvanel$"))
        log = open(os.path.join(self.tmp, f"korvanel-{len(self.apps)}.log"), "wb")
        app = subprocess.Popen(command or [_binary(), *args], cwd=self.work_dir, env=env,
                               stdout=log, stderr=subprocess.STDOUT)
        self.apps.append(app)
        if wait:
            def new_window():
                if app.poll() is not None:
                    raise AssertionError(f"korvanel exited with {app.returncode}:\n"
                                         + self.app_log(len(self.apps) - 1))
                fresh = [w for w in self.windows("^Korvanel$") if w not in before]
                return fresh[0] if fresh else None
            app.window = wait_until(new_window, 30, "the Korvanel window")
            # The window can be up before the program takes input.
            wait_until(lambda: ("ready", str(app.pid)) in self._trace_lines() or app.poll() is not None,
                       30, "the program to wait for input")
            self.focus(app.window)
        return app

    def app_log(self, index=0):
        path = os.path.join(self.tmp, f"korvanel-{index}.log")
        with open(path, errors="replace") as f:
            return f.read()

    def wait_exit(self, app=None, timeout=20):
        app = app or self.apps[-1]
        try:
            return app.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"korvanel did not exit within {timeout} s")

    def running(self, app=None):
        return (app or self.apps[-1]).poll() is None

    # -- windows and input ----------------------------------------------------

    def windows(self, name_regex):
        out = self._run(["xdotool", "search", "--onlyvisible", "--name", name_regex],
                        check=False)
        return [int(w) for w in out.split()]

    def wait_window(self, name_regex, count=1, timeout=20):
        """Waits until at least count visible windows match; returns them."""
        return wait_until(lambda: (lambda ws: ws if len(ws) >= count else None)(
            self.windows(name_regex)), timeout, f"{count} window(s) named {name_regex}")

    def window_name(self, window):
        return self._run(["xdotool", "getwindowname", str(window)], check=False).strip()

    def active_window(self):
        out = self._run(["xdotool", "getactivewindow"], check=False).strip()
        return int(out) if out.isdigit() else None

    def focus(self, window):
        if self._wm:
            self._run(["xdotool", "windowactivate", "--sync", str(window)], check=False)
        self._run(["xdotool", "windowfocus", "--sync", str(window)], check=False)

    def key(self, *keys):
        """Keys as xdotool names them ("shift+p", "F1", "alt+h", "Return")."""
        self._run(["xdotool", "key", "--clearmodifiers", "--delay", "60", *keys])

    def type(self, text):
        self._run(["xdotool", "type", "--clearmodifiers", "--delay", "40", text])

    def click(self, window, x, y, button=1, repeat=1):
        self._run(["xdotool", "mousemove", "--window", str(window), str(x), str(y),
                   "click", "--repeat", str(repeat), "--delay", "80", str(button)])

    def resize(self, window, width, height):
        self._run(["xdotool", "windowsize", "--sync", str(window), str(width), str(height)],
                  check=False)

    def geometry(self, window):
        out = self._run(["xdotool", "getwindowgeometry", "--shell", str(window)])
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return {k: int(v) for k, v in values.items() if v.lstrip("-").isdigit()}

    def close_window(self, window):
        """Closes a window as the window manager's close button does."""
        if shutil.which("wmctrl") and self._wm:
            self._run(["wmctrl", "-i", "-c", hex(window)])
        else:
            self.focus(window)
            self.key("alt+F4")

    def screenshot(self, path=None, window=None):
        path = path or os.path.join(self.tmp, f"shot-{time.monotonic_ns()}.png")
        target = str(window) if window else "root"
        self._run(["import", "-window", target, path])
        return path

    # -- what the user was shown ----------------------------------------------

    def _trace_lines(self):
        if not os.path.exists(self.trace_path):
            return []
        with open(self.trace_path, encoding="utf-8", errors="replace") as f:
            return [tuple(line.rstrip("\n").split("\t")) for line in f if line.strip()]

    def trace(self):
        """Message boxes and beeps: a list of tuples such as
        ("messagebox", caption, text) and ("beep", type)."""
        return [t for t in self._trace_lines() if t[0] != "ready"]

    def boxes(self):
        return [t[1:] for t in self.trace() if t and t[0] == "messagebox"]

    def wait_box(self, count=1, timeout=20):
        """Waits until count message boxes have been shown; returns the last.
        The trace names a box as it is made, before the window manager has
        given it the focus: when it is the newest box, wait for that too, so
        that the keys a test sends next reach the box."""
        box = wait_until(lambda: (lambda b: b[count - 1] if len(b) >= count else None)(
            self.boxes()), timeout, f"message box #{count}")
        if len(self.boxes()) == count:
            deadline = time.monotonic() + 5
            while time.monotonic() < deadline and self.active_window_name() != box[0]:
                time.sleep(0.05)
        return box

    def active_window_name(self):
        return self._run(["xdotool", "getactivewindow", "getwindowname"], check=False).strip()

    # -- the clipboard ---------------------------------------------------------

    def clip_set(self, data, target=None):
        """Puts text (or bytes of target type) on the CLIPBOARD, owned by xclip."""
        if isinstance(data, str):
            data = data.encode()
        args = ["xclip", "-selection", "clipboard", "-i", "-quiet"]
        if target:
            args += ["-t", target]
        proc = subprocess.Popen(args, env=self.env, stdin=subprocess.PIPE,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        proc.stdin.write(data)
        proc.stdin.close()
        self._helpers.append(proc)
        # xclip is the owner once it answers a request for the targets.
        wait_until(lambda: "TARGETS" in self._run(
            ["xclip", "-selection", "clipboard", "-o", "-t", "TARGETS"], check=False)
            or proc.poll() is not None, 10, "xclip to own the clipboard")
        return proc

    def clip_get(self):
        return self._run(["xclip", "-selection", "clipboard", "-o"], check=False)

    # -- images ----------------------------------------------------------------

    @staticmethod
    def dark_pixels(png, x=0, y=0, width=None, height=None, threshold=50):
        """Counts pixels darker than threshold percent in a region."""
        crop = f"{width}x{height}+{x}+{y}" if width and height else None
        args = ["convert", png]
        if crop:
            args += ["-crop", crop, "+repage"]
        args += ["-colorspace", "Gray", "-threshold", f"{threshold}%", "-negate",
                 "-format", "%[fx:mean*w*h]", "info:"]
        out = subprocess.run(args, capture_output=True, text=True, check=True).stdout
        return int(round(float(out.strip() or 0)))

    @staticmethod
    def image_size(png):
        out = subprocess.run(["identify", "-format", "%w %h", png], capture_output=True,
                             text=True, check=True).stdout.split()
        return int(out[0]), int(out[1])


def run(namespace):
    """Runs every test_* function of a test file, each in a new Session. The
    status is 1 when any failed, else SKIP when any was skipped, else 0."""
    tests = [(name, fn) for name, fn in sorted(namespace.items())
             if name.startswith("test_") and callable(fn)]
    only = sys.argv[1:]
    unknown = [name for name in only if name not in dict(tests)]
    passed, failed, skipped = 0, len(unknown), 0
    for name in unknown:
        print(f"FAIL {name}: no such test")
    for name, fn in tests:
        if only and name not in only:
            continue
        started = time.monotonic()
        try:
            with Session() as session:
                fn(session)
            passed += 1
            print(f"PASS {name} ({time.monotonic() - started:.1f} s)")
        except SystemExit:
            raise
        except Skipped as why:
            if must_run():
                failed += 1
                print(f"FAIL {name}: cannot run here: {why}")
            else:
                skipped += 1
                print(f"SKIP {name}: {why}")
        except BaseException:
            failed += 1
            print(f"FAIL {name}")
            traceback.print_exc()
    print(f"{passed} passed, {failed} failed" + (f", {skipped} skipped" if skipped else ""))
    sys.exit(1 if failed else SKIP if skipped else 0)
