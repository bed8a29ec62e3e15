#!/usr/bin/env bash
# The page count before each printed copy: count_s for a 100,000-line text
# through the built-in PDF printer, the whole Print job that includes it
# (count_print_s), and count_vs_print, the first over the second.
set -euo pipefail
build=${BENCH_BUILD:?BENCH_BUILD names the benchmark build}
work=${BENCH_WORK:?BENCH_WORK names a scratch folder}/count
rm -rf "$work"
mkdir -p "$work/config/korvanel" "$work/pdf"
printf '[windows]\ndevice=PDF Printer,PDF,PDF:\n\n[PDF Printer,PDF:]\nfolder=%s\n' "$work/pdf" \
  >"$work/config/korvanel/system.ini"
# The header on, so that the pages counted are the pages it numbers.
printf '[Korvanel]\nheight=10\ntypeface=Courier New\nfamily=49\nheader=1\n' \
  >"$work/config/korvanel/KORVANEL.INI"
out=$(XDG_CONFIG_HOME=$work/config HOME=$work "$build/bench/count_bench") || true
ratio=$(awk '$1 == "count_vs_print" { print $2 }' <<<"$out")
if [ -z "$ratio" ] || ! ls "$work"/pdf/*.pdf >/dev/null 2>&1; then
  echo "count.sh: count_bench gave no figures or no PDF" >&2
  exit 1
fi
echo "$out"
# For print.sh, which times the peers: the count against the fastest of them.
awk '$1 == "count_s" { print $2 }' <<<"$out" >"$work/count_s"
