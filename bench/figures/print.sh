#!/usr/bin/env bash
# Print figures: korvanel --print of a 100,000-line text (about 5 MB) through
# the built-in PDF printer, timed as a whole process, with the PDF writer
# compressing on as many threads as the machine has cores (up to 8) and on
# one (print_1thread_s), and the same text made into a PDF by enscript, a2ps
# (both through ps2pdf) and paps, in the same run. count.sh's page count, run
# before, is set against the fastest peer too (count_vs_fastest_peer).
set -euo pipefail
build=${BENCH_BUILD:?BENCH_BUILD names the benchmark build}
work=${BENCH_WORK:?BENCH_WORK names a scratch folder}/print
rm -rf "$work"
mkdir -p "$work/config/korvanel" "$work/pdf" "$work/peers"

missing=()
for p in enscript a2ps paps ghostscript; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -q >/dev/null
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends \
    "${missing[@]}" >/dev/null
fi

# Prose-like lines of 30 to 70 characters, the same text on every run.
text=$work/bench.txt
awk 'BEGIN {
  srand(7)
  split("the of and to in is was for on that with as by at from it an be this are or", w, " ")
  for (i = 1; i <= 100000; i++) {
    n = 30 + int(rand() * 41); line = sprintf("%6d ", i)
    while (length(line) < n) line = line w[1 + int(rand() * 21)] " "
    print line
  }
}' >"$text"

now() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }'; }
pages() { pdfinfo "$1" 2>/dev/null | awk '/^Pages:/ { print $2 }'; }
require_pdf() {
  local n
  n=$(pages "$1")
  if [ -z "$n" ] || [ "$n" -lt 1 ]; then
    echo "print.sh: $2 made no readable PDF" >&2
    exit 1
  fi
}

printf '[windows]\ndevice=PDF Printer,PDF,PDF:\n\n[PDF Printer,PDF:]\nfolder=%s\n' "$work/pdf" \
  >"$work/config/korvanel/system.ini"
# A 10-point monospaced font, as the peers print by default.
printf '[Korvanel]\nheight=10\ntypeface=Courier New\nfamily=49\n' \
  >"$work/config/korvanel/KORVANEL.INI"
# The whole process, start-up included, as the peers are timed.
here=$(cd "$(dirname "$0")" && pwd)
ours=$(XDG_CONFIG_HOME=$work/config HOME=$work python3 "$here/measure.py" \
  "$build/korvanel" --print "$text")
read -r print_s rss <<<"$ours"
if [ -z "$print_s" ] || [ -z "$rss" ]; then
  echo "print.sh: korvanel --print gave no figures" >&2
  exit 1
fi
pdf=$(ls "$work"/pdf/*.pdf)
require_pdf "$pdf" "Korvanel"
rm -f "$work"/pdf/*.pdf
ours1=$(KORVANEL_PDF_THREADS=1 XDG_CONFIG_HOME=$work/config HOME=$work python3 "$here/measure.py" \
  "$build/korvanel" --print "$text")
read -r print1_s _ <<<"$ours1"
require_pdf "$(ls "$work"/pdf/*.pdf)" "Korvanel on one thread"

t0=$(now)
enscript -q -p - "$text" | ps2pdf - "$work/peers/enscript.pdf"
t1=$(now)
a2ps -q -1 -o - "$text" | ps2pdf - "$work/peers/a2ps.pdf"
t2=$(now)
if paps --help 2>&1 | grep -q -- '--format'; then
  paps --format=pdf "$text" >"$work/peers/paps.pdf"
else
  paps "$text" | ps2pdf - "$work/peers/paps.pdf"
fi
t3=$(now)
for peer in enscript a2ps paps; do require_pdf "$work/peers/$peer.pdf" "$peer"; done
enscript_s=$(elapsed "$t0" "$t1")
a2ps_s=$(elapsed "$t1" "$t2")
paps_s=$(elapsed "$t2" "$t3")

echo "print_s $print_s"
echo "print_1thread_s $print1_s"
echo "peer_enscript_s $enscript_s"
echo "peer_a2ps_s $a2ps_s"
echo "peer_paps_s $paps_s"
count_s=$(cat "${BENCH_WORK}/count/count_s" 2>/dev/null || true)
awk -v o="$print_s" -v o1="$print1_s" -v k="$count_s" -v a="$enscript_s" -v b="$a2ps_s" \
  -v c="$paps_s" 'BEGIN {
  m = a; if (b < m) m = b; if (c < m) m = c
  printf "print_vs_fastest_peer %.3f\n", o / m
  printf "print_1thread_vs_fastest_peer %.3f\n", o1 / m
  if (k != "") printf "count_vs_fastest_peer %.3f\n", k / m
}'
echo "print_peak_rss_mb $rss"
