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

printf '[windows]\ndevice=PDF Printer,PDF,PDF:\n\n[PDF Printer,PDF:]\nfolder=%s\n' "$work/pdf" \
  >"$work/config/korvanel/system.ini"
printf '[Korvanel]\nheight=10\n' >"$work/config/korvanel/KORVANEL.INI"

# Seconds of one whole `korvanel --print` of a file, as print.sh times it.
here=$(cd "$(dirname "$0")" && pwd)
print_seconds() {
  local out s
  out=$(XDG_CONFIG_HOME=$work/config HOME=$work python3 "$here/measure.py" \
    "$build/korvanel" --print "$1") || true
  read -r s _ <<<"$out"
  if [ -z "$s" ] || ! ls "$work"/pdf/*.pdf >/dev/null 2>&1; then
    echo "print_styled.sh: printing $1 gave no figures or no PDF" >&2
    exit 1
  fi
  rm -f "$work"/pdf/*.pdf
  echo "$s"
}
styled_s=$(print_seconds "$work/styled.txt")
plain_s=$(print_seconds "$work/plain.txt")
styled_bytes=$(stat -c %s "$work/styled.txt")
plain_bytes=$(stat -c %s "$work/plain.txt")

echo "print_styled_s $styled_s"
awk -v s="$styled_s" -v p="$plain_s" -v sb="$styled_bytes" -v pb="$plain_bytes" 'BEGIN {
  printf "print_styled_vs_plain %.3f\n", (s / sb) / (p / pb)
}'
