#!/usr/bin/env bash
# The PDF writer alone on the print benchmark's pages: seconds with
# libdeflate and zlib at levels 6 and 1, compressing on the writer's thread
# (inline), on one worker thread and on as many as the machine has cores (up
# to 8), and the size of each file.
set -euo pipefail
build=${BENCH_BUILD:?BENCH_BUILD names the benchmark build}
font=/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf
if [ ! -f "$font" ]; then
  echo "pdf_writer.sh: $font is missing (fonts-liberation)" >&2
  exit 1
fi
"$build/bench/pdf_writer_bench" "$font"
