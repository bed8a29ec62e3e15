#!/usr/bin/env bash
# Preview paint times with the built-in PDF printer: preview_ms_1k,
# preview_ms_100mb and preview_ms_10mb_one_line with no profile, and
# preview_last_page_vs_first, the last page of the 100 MB text once counted
# against its first (at most 2); a flatness for a profile with the header on
# and one with spacing 0 (which reads as single spacing), and
# preview_flatness, the worst of the three.
set -euo pipefail
system_ini() {
  mkdir -p "$1"
  cat >"$1/system.ini" <<INI
[windows]
device=PDF Printer,PDF,PDF:

[PDF Printer,PDF:]
folder=$BENCH_WORK/preview-pdf
INI
}
mkdir -p "$BENCH_WORK/preview-pdf"
plain=$BENCH_WORK/preview-config
header=$BENCH_WORK/preview-header
spacing=$BENCH_WORK/preview-spacing0
for folder in "$plain" "$header" "$spacing"; do system_ini "$folder"; done
printf '[Korvanel]\nheader=1\n' >"$header/KORVANEL.INI"
printf '[Korvanel]\nspacing=0\n' >"$spacing/KORVANEL.INI"
QT_QPA_PLATFORM=offscreen "$BENCH_BUILD/bench/preview_bench" "plain=$plain" "header=$header" \
  "spacing0=$spacing"
