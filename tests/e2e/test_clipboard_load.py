"""Capture under load on the real program: many changes in a row, copies
whose program quits once it has served them, a large text, owners that are
slow, silent or send too much, and changes while a job prints."""

import glob
import os
import subprocess
import threading
import time

import test_clipboard as steps
from harness import _binary, run, wait_until

LIMIT = 256 * 1024 * 1024  # the largest text a copy may bring


def test_200_changes_50_ms_apart_are_all_captured_once_in_order(s):
    app = steps.start_pdf_session(s)
    s.key("shift+c")
    assert steps.about_bytes(s) == 0
    texts = [f"change {i:03d}\n" for i in range(200)]
    started = time.monotonic()
    for i, text in enumerate(texts):
        # The load's pace: one change every 50 ms (or as fast as xclip allows).
        time.sleep(max(0.0, started + 0.05 * i - time.monotonic()))
        steps.copy(s, text)
    # The first text brings its NUL as a byte of its own, and the terminator.
    steps.wait_bytes(s, sum(len(t) for t in texts) + 2)
    assert steps.pdf_lines(steps.print_pdf(s, app)) == [t.strip() for t in texts]


def copy_served_once(s, text, deadline=20):
    """Another program copies text, serves one request for it and quits
    (xclip -loops 1), as many small tools do. True when it was served and
    quit within the deadline; else it is stopped, its copy missed."""
    proc = subprocess.Popen(["xclip", "-selection", "clipboard", "-i", "-quiet", "-loops", "1"],
                            env=s.env, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    proc.stdin.write(text.encode())
    proc.stdin.close()
    try:
        proc.wait(deadline)
        return True
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
        return False


def test_copies_whose_program_quits_after_serving_them_are_all_captured_in_order(s):
    app = steps.start_pdf_session(s)
    s.key("shift+c")
    assert steps.about_bytes(s) == 0
    five = [f"once {i}\n" for i in range(5)]
    for text in five:
        assert copy_served_once(s, text), f"nobody read {text!r}"
    # The first text brings its NUL as a byte of its own, and the terminator.
    steps.wait_bytes(s, sum(len(t) for t in five) + 2)
    assert steps.pdf_lines(steps.print_pdf(s, app)) == [t.strip() for t in five]

    served = sum(copy_served_once(s, f"copy {i:03d}\n") for i in range(200))
    wait_settled(s)
    lines = steps.pdf_lines(steps.print_pdf(s, app))
    assert lines[:5] == [t.strip() for t in five], lines[:5]
    numbers = captured_numbers(lines[5:], "copy ")
    assert len(set(numbers)) == len(numbers), f"copies appended twice: {numbers}"
    assert numbers == sorted(numbers), f"copies appended out of order: {numbers}"
    assert len(numbers) >= 190, f"{len(numbers)} of 200 captured ({served} served)"
    print(f"captured {len(numbers)} of 200 copies whose program quit")


def captured_numbers(lines, label):
    """The numbers of the copies in the captured lines, in their order."""
    numbers = []
    for line in lines:
        assert line.startswith(label), f"a line that is no copy's text: {line!r}"
        numbers.append(int(line[len(label):]))
    return numbers


def wait_settled(s, timeout=60):
    """Waits until the text stops growing between two looks at About."""
    sizes = [steps.about_bytes(s)]
    wait_until(lambda: sizes.append(steps.about_bytes(s)) or sizes[-1] == sizes[-2],
               timeout, "the capture to settle", interval=0.3)
    return sizes[-1]


def copy_burst(s, count, pause=None):
    """Copies "copy NNN" count times, one xclip after another, each owning the
    clipboard before the next starts. With pause=(first, last), the program
    is stopped from copy first until copy last is made: the owners of those
    copies have gone when it reads them, as for a program that falls behind."""
    stop, resume = pause or (-1, -1)
    # xclip leaves a child behind to own the clipboard and may exit before
    # that child has taken it: the next copy waits until the X server names
    # this one's text as the clipboard's, or two copies could swap places.
    burst = ("i=0; while [ $i -lt $COUNT ]; do"
             " [ $i -eq $STOP ] && kill -STOP $APP;"
             " text=$(printf 'copy %03d' $i);"
             " printf '%s\\n' \"$text\" | xclip -selection clipboard -i;"
             " until [ \"$(xclip -selection clipboard -o)\" = \"$text\" ]; do :; done;"
             " [ $i -eq $RESUME ] && kill -CONT $APP;"
             " i=$((i + 1)); done")
    env = dict(s.env, COUNT=str(count), STOP=str(stop), RESUME=str(resume), APP=str(s.apps[-1].pid))
    subprocess.run(["sh", "-c", burst], env=env, check=True, timeout=120,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def check_captured(s, app, last):
    """Every copy captured once, the last one included; returns their numbers."""
    size = wait_settled(s)
    numbers = captured_numbers(steps.pdf_lines(steps.print_pdf(s, app)), "copy ")
    assert len(set(numbers)) == len(numbers), f"copies appended twice: {numbers}"
    assert numbers and numbers[-1] == last, f"the last copy is captured: {numbers[-3:]}"
    # Each text is "copy NNN\n"; the first brings its NUL and the terminator.
    assert size == len(numbers) * len("copy 000\n") + 2
    return numbers


def test_500_copies_as_fast_as_xclip_goes_are_never_taken_twice_and_keep_their_order(s):
    app = steps.start_pdf_session(s)
    s.key("shift+c")
    assert steps.about_bytes(s) == 0
    copy_burst(s, 500, pause=(150, 349))
    numbers = check_captured(s, app, 499)
    assert numbers == sorted(numbers), f"copies appended out of order: {numbers}"
    # Of the copies made while it was stopped, only the one still on the
    # clipboard when it went on can be read.
    assert [n for n in numbers if 150 <= n < 349] == []
    print(f"captured {len(numbers)} of 500 copies")


def test_500_copies_started_at_once_are_never_taken_twice(s):
    app = steps.start_pdf_session(s)
    s.key("shift+c")
    assert steps.about_bytes(s) == 0
    # The order in which they take the clipboard is the X server's.
    burst = ("for i in $(seq 0 499); do"
             " printf 'copy %03d\\n' $i | xclip -selection clipboard -i & done; wait")
    subprocess.run(["sh", "-c", burst], env=s.env, check=True, timeout=120,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    last = int(s.clip_get().split()[-1])
    check_captured(s, app, last)


def own_without_asking(s, text):
    """Puts a large text on the clipboard without asking xclip for it: xclip
    serves one large (INCR) transfer at a time and hangs when a second reader
    comes in while the program reads."""
    proc = subprocess.Popen(["xclip", "-selection", "clipboard", "-i", "-quiet"], env=s.env,
                            stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    s._helpers.append(proc)
    proc.stdin.write(text.encode())
    proc.stdin.close()


def test_a_10_mb_text_is_captured_whole(s):
    s.start()
    s.key("shift+c")
    line = "0123456789" * 7 + "abcdefghi\n"
    text = line * (10 * 1024 * 1024 // len(line))
    own_without_asking(s, text)
    steps.wait_bytes(s, len(text) + 2, timeout=120)
    # Capture goes on after it, appending to the large text.
    steps.copy(s, "after\n")
    steps.wait_bytes(s, len(text) + 2 + len("after\n"), timeout=120)


class ClipOwner:
    """korvanel-clipowner (tests/e2e/clipowner) owning the clipboard: an
    owner that never answers, or one that sends its text in timed pieces.
    Its lines ("owner", "asked", "sent N", "stopped N") are gathered as it
    prints them."""

    def __init__(self, s, *args):
        program = os.path.join(os.path.dirname(os.path.abspath(_binary())), "tests",
                               "korvanel-clipowner")
        self.proc = subprocess.Popen([program, *map(str, args)], env=s.env,
                                     stdout=subprocess.PIPE, text=True)
        s._helpers.append(self.proc)
        self.lines = []
        threading.Thread(target=lambda: self.lines.extend(self.proc.stdout), daemon=True).start()
        self.wait("owner")

    def wait(self, what, timeout=60):
        """The first line that starts with what."""
        return wait_until(lambda: next((l.strip() for l in self.lines if l.startswith(what)),
                                       None), timeout, f"the owner to say {what!r}")

    def count(self, what, timeout=60):
        return int(self.wait(what, timeout).split()[1])


def beeps(s):
    return [t[1] for t in s.trace() if t[0] == "beep"]


def start_capturing_with(s, text):
    app = steps.start_pdf_session(s)
    s.key("shift+c")
    steps.copy(s, text)
    steps.wait_bytes(s, len(text) + 2)
    return app


def test_an_owner_that_never_answers_is_skipped_with_a_beep_and_capture_goes_on(s):
    app = start_capturing_with(s, "before\n")
    silent = ClipOwner(s, "silent")
    silent.wait("asked")
    # (No key meanwhile: an accelerator updates the menus, and the Paste
    # item asks the silent owner whether it holds text, as Paste reads.)
    wait_until(lambda: "0" in beeps(s), 20, "the beep for the skipped copy")
    assert s.running(app)
    silent.proc.kill()
    silent.proc.wait()
    steps.copy(s, "after\n")
    steps.wait_bytes(s, 9 + len("after\n"))
    assert steps.pdf_lines(steps.print_pdf(s, app)) == ["before", "after"]


def test_a_large_copy_that_keeps_coming_slowly_is_captured_whole(s):
    """Six pieces, 0.4 s apart: longer than the read waits for one piece,
    much longer in all."""
    start_capturing_with(s, "before\n")
    total = 6 * 128 * 1024
    slow = ClipOwner(s, "incr", total, 400, total)
    assert slow.count("sent") == total
    steps.wait_bytes(s, 9 + total)
    assert "0" not in beeps(s)


def test_a_copy_larger_than_256_mib_is_refused_with_a_beep_and_not_gathered(s):
    start_capturing_with(s, "before\n")
    # An owner that says at once how large its text is: not a piece is taken.
    told = ClipOwner(s, "incr", LIMIT + 1, 0, LIMIT + 1)
    assert told.count("stopped") == 0
    wait_until(lambda: beeps(s).count("0") == 1, 20, "the beep for the refused copy")
    # One that says nothing of its size: taken until it passes the bound.
    untold = ClipOwner(s, "incr", LIMIT + 16 * 1024 * 1024, 0, 0)
    sent = untold.count("stopped", timeout=240)
    assert LIMIT < sent <= LIMIT + 128 * 1024, sent
    wait_until(lambda: beeps(s).count("0") == 2, 20, "the beep for the second refused copy")
    assert steps.about_bytes(s) == 9
    steps.copy(s, "after\n")
    steps.wait_bytes(s, 9 + len("after\n"))


def test_capturing_goes_on_while_a_job_prints_and_the_job_is_unharmed(s):
    # Enough copies that the job is still printing once the capture is seen.
    copies = 20
    app = steps.start_pdf_session(s, f"[Korvanel]\ncopies={copies}\n")
    s.key("shift+c")
    job = "".join(f"job line {i:05d}\n" for i in range(20000))
    steps.copy(s, job)
    size = len(job) + 2
    steps.wait_bytes(s, size)

    pattern = os.path.join(s.pdf_dir, "*.pdf")
    s.key("shift+p")
    steps.copy(s, "while printing\n")
    steps.wait_bytes(s, size + len("while printing\n"))
    assert not glob.glob(pattern), "the job ended before the capture could be seen"

    lines = steps.pdf_lines(wait_until(lambda: s.wait_file(pattern, 300), 300, "the job")[0])
    expected = [f"job line {i:05d}" for i in range(20000)]
    printed = [line for line in lines if line != "while printing"]
    assert printed == expected * copies, "every copy prints the whole text in order"
    assert s.running(app)


if __name__ == "__main__":
    run(globals())
