#!/usr/bin/env bash
# Preview paint times with the built-in PDF printer: preview_ms_1k,
# preview_ms_100mb, preview_ms_10mb_one_line and preview_flatness.
set -euo pipefail
config=$BENCH_WORK/preview-config
mkdir -p "$config" "$BENCH_WORK/preview-pdf"
cat >"$config/system.ini" <<INI
[windows]
device=PDF Printer,PDF,PDF:

[PDF Printer,PDF:]
folder=$BENCH_WORK/preview-pdf
INI
QT_QPA_PLATFORM=offscreen "$BENCH_BUILD/bench/preview_bench" "$config"
