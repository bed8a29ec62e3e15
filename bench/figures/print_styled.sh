#!/usr/bin/env bash
# Styled print figures: the whole Print job for 100,000 lines of text as
# grep --color=always writes it (file name, line number and match in colour,
# the match in bold) through the built-in PDF printer (print_styled_s), and
# its time per megabyte over that of the same lines without their escape
# sequences, printed the same way in the same run (print_styled_vs_plain).
set -euo pipefail
build=${BENCH_BUILD:?BENCH_BUILD names the benchmark build}
work=${BENCH_WORK:?BENCH_WORK names a scratch folder}/print_styled
rm -rf "$work"
mkdir -p "$work/config/korvanel" "$work/pdf"

# grep's own sequences, the same text on every run.
awk 'BEGIN {
  srand(13)
  split("the of and to in is was for on that with as by at from it an be this are or", w, " ")
  e = "\033"; sep = e "[36m" e "[K:" e "[m" e "[K"
  for (i = 1; i <= 100000; i++) {
    n = 4 + int(rand() * 8); m = int(rand() * n); line = ""
    for (j = 0; j < n; j++) {
      word = w[1 + int(rand() * 21)]
      if (j == m) word = e "[01;31m" e "[K" word e "[m" e "[K"
      line = line word " "
    }
    printf "%s[35m%s[Ksrc/file%d.c%s[m%s[K%s%s[32m%s[K%d%s[m%s[K%s%s\n", \
      e, e, i % 97, e, e, sep, e, e, i, e, e, sep, line
  }
}' >"$work/styled.txt"
sed 's/\x1b\[[0-9;]*[mK]//g' "$work/styled.txt" >"$work/plain.txt"
if grep -q $'\x1b' "$work/plain.txt"; then
  echo "print_styled.sh: the plain text still holds escapes" >&2
  exit 1
fi

# The PDF printer and a 10-point font, the seconds of a whole print, and the
# ratio of two per byte.
source "$(dirname "$0")/print_seconds.bash"
use_pdf_printer
styled_s=$(print_seconds "$work/styled.txt")
plain_s=$(print_seconds "$work/plain.txt")

echo "print_styled_s $styled_s"
per_byte_ratio print_styled_vs_plain "$styled_s" "$work/styled.txt" "$plain_s" "$work/plain.txt"
