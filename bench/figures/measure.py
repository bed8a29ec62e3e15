#!/usr/bin/env python3
"""Runs a command as a whole process and prints "seconds peak_rss_mb" for it:
the wall time from start to exit, and the child's peak resident set.
Usage: measure.py COMMAND [ARG...] (stdin, stdout and stderr pass through)."""

import resource
import subprocess
import sys
import time

started = time.monotonic()
status = subprocess.run(sys.argv[1:]).returncode
seconds = time.monotonic() - started
peak_kb = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
print(f"{seconds:.3f} {peak_kb / 1024:.1f}", file=sys.stderr if status else sys.stdout)
sys.exit(status)
