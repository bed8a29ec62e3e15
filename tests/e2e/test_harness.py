"""The harness's own rule for a test that cannot run here: it is skipped
alone, with its reason, and the tests after it in its file still run; where
every test must run (scripts/test.sh, and so CI) it fails instead."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import run  # noqa: E402

SAMPLE = """
import os
import sys

sys.path.insert(0, {here!r})
from harness import run, skip


def test_a_before(session):
    pass


def test_b_cannot_run(session):
    skip("no frobnicator is installed")


def test_c_after(session):
    open(os.environ["SAMPLE_MARK"], "w").close()


run(globals())
"""


def test_a_skip_ends_its_test_alone_and_fails_where_every_test_must_run(session):
    sample = os.path.join(session.tmp, "test_sample.py")
    with open(sample, "w") as f:
        f.write(SAMPLE.format(here=os.path.dirname(os.path.abspath(__file__))))
    cases = [
        # must run, status, what the run says
        ("", 77, ["SKIP test_b_cannot_run: no frobnicator is installed",
                  "2 passed, 0 failed, 1 skipped"]),
        ("1", 1, ["FAIL test_b_cannot_run: cannot run here: no frobnicator is installed",
                  "2 passed, 1 failed"]),
    ]
    for must, status, lines in cases:
        mark = os.path.join(session.tmp, f"ran-after{must}")
        env = dict(os.environ, SAMPLE_MARK=mark, KORVANEL_TESTS_MUST_RUN=must)
        result = subprocess.run([sys.executable, sample], env=env, capture_output=True,
                                text=True, timeout=120)
        said = result.stdout.splitlines()
        assert result.returncode == status, (must, result.returncode, result.stdout,
                                             result.stderr)
        for line in lines:
            assert line in said, (must, line, said)
        assert os.path.exists(mark), f"the test after the skipped one did not run: {said}"


if __name__ == "__main__":
    run(globals())
