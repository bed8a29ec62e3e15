#!/usr/bin/env bash
# Start-up figures: Korvanel's first window with a 1 MB file on its command
# line, against a minimal Qt Widgets window, on a private Xvfb in the same run.
set -euo pipefail
build=${BENCH_BUILD:?BENCH_BUILD names the benchmark build}
work=${BENCH_WORK:?BENCH_WORK names a scratch folder}/startup
rm -rf "$work"
mkdir -p "$work/config/korvanel"
here=$(cd "$(dirname "$0")" && pwd)

# About 1 MB of prose-like lines, the same on every run.
text=$work/startup.txt
awk 'BEGIN {
  srand(11)
  split("the of and to in is was for on that with as by at from it an be this are or", w, " ")
  while (size < 1048576) {
    n = 30 + int(rand() * 41); line = ""
    while (length(line) < n) line = line w[1 + int(rand() * 21)] " "
    print line; size += length(line) + 1
  }
}' >"$text"
printf '[windows]\ndevice=PDF Printer,PDF,PDF:\n\n[PDF Printer,PDF:]\nfolder=%s\n' "$work/pdf" \
  >"$work/config/korvanel/system.ini"

python3 "$here/startup.py" "$build/korvanel" "$build/bench/qt_floor" "$text" "$work"
